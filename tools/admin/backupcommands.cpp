/*
 * Runs the backup and copy commands, leaving the transfer itself to the database layer and
 * reporting the outcome on `out`. Each progress display lives in a block of its own, so it is gone
 * before the result line is printed. A copy settles the settings folder, possible path clashes and
 * the mode before it moves a row, and writes the settings last, from what the transfer returned.
 * Problems leave as exceptions, so each step runs only when the ones before it succeeded.
 */
#include "backupcommands.h"
#include "initcommand.h"

#include "base/settings.h"
#include "base/terminalprogress.h"
#include "database/databasecopy.h"
#include "database/dblogins.h"
#include "database/outputguard.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace admin {

namespace {

// Draws a database layer's progress reports on the terminal.
db::ProgressFn showOn(sys::TerminalProgress& progress)
{
    // The function returned holds a reference to `progress` and must not outlive it; both callers
    // use it only inside the block that owns the display.
    return [&progress](qint64 done, qint64 total) {
        progress.setTotal(total);
        progress.set(done);
    };
}

QString currentMode(const QString& folder)
{
    const QSettings settings(QDir(folder).filePath(app::SettingsFiles::currentRelative()), QSettings::IniFormat);
    return app::ReadSettingString(settings, QStringLiteral("Mode"));
}

} // namespace

void runBackup(const Options& options, QTextStream& out)
{
    // This check is not told of options.force, which goes to backupSqlite alone, so forcing a
    // backup does not switch it off.
    db::checkOutput(options.target, outputsToSpare(options.db));
    db::BackupResult done;
    {
        sys::TerminalProgress progress(QCoreApplication::translate("BackupCommands", "Copying pages"), 0);
        done = db::backupSqlite(options.db, options.target, options.force, showOn(progress));
    }
    out << QCoreApplication::translate("BackupCommands", "Backed up %1 to %2 (%3 KiB)")
               .arg(options.db, done.path, decimalText(done.bytes / 1024.0, 0))
        << Qt::endl;
}

void runCopy(const Options& options, QTextStream& out)
{
    // The engine is judged from the text of the source, before any folder or database is touched.
    if (db::Target::fromDbName(options.source).engine != db::Engine::SQLite)
        throw AdminError {QCoreApplication::translate("BackupCommands",
                                                      "copy reads an SQLite scores file (--from PATH); move a "
                                                      "PostgreSQL database with pg_dump and pg_restore")};
    // Checked before the copy, so that a folder we cannot write does not
    // leave a database without settings.
    const QString folder = settingsFolder(options);
    // The settings written at the end must not land on the file copied.
    for (const QString& file : {QDir(folder).filePath(app::SettingsFiles::currentRelative()), db::secretsFilePath(folder)}) {
        if (db::landsOn(file, options.source))
            throw AdminError {QCoreApplication::translate("BackupCommands",
                                                          "The settings would be written over "
                                                          "the scores file %1: use another "
                                                          "--settings-dir")
                                  .arg(options.source)};
    }
    // A mode on the command line wins; the present settings are read only when none was given.
    QString mode = options.mode.isEmpty() ? currentMode(folder) : options.mode;
    if (mode.isEmpty())
        mode = QString::fromLatin1(app::kSchoolMode);

    db::CopyResult copied;
    {
        sys::TerminalProgress progress(QCoreApplication::translate("BackupCommands", "Copying rows"), 0);
        copied = db::copyDatabase(options.source, options.target, showOn(progress));
    }
    out << QCoreApplication::translate("BackupCommands", "Copied %1 to %2:")
               .arg(options.source, copied.installed.dbName)
        << Qt::endl;
    for (const auto& [table, rows] : copied.rowsCopied)
        out << "  " << QCoreApplication::translate("BackupCommands", "%1: %2 rows").arg(table).arg(rows) << Qt::endl;
    writeInstallation(folder, copied.installed, mode, out);
}

} // namespace admin
