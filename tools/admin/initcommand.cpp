/*
 * Creates a scores database and records it in the settings, and holds helpers the other commands
 * use. settingsFolder() sets the folder override of app::SettingsFiles, which is shared by the
 * whole process: the search folders used by outputsToSpare() depend on it, so with --settings-dir
 * it has to run before them. runInit() goes from the checks to the database, then to the logins
 * and last to the settings, so a failure on the way leaves no settings for a database that was not
 * completed.
 */
#include "initcommand.h"

#include "base/language.h"
#include "base/settings.h"
#include "buildconfig.h"
#include "database/dblogins.h"
#include "database/schemainstall.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace admin {

namespace {

// Tries a real file instead of reading permissions, which also covers a read-only or full file
// system. The probe deletes itself at the end of the function; the Mirthel folder stays.
void checkWritable(const QString& folder)
{
    const QString mirthel = QDir(folder).filePath(QStringLiteral("Mirthel"));
    QTemporaryFile probe(QDir(mirthel).filePath(QStringLiteral(".probe.XXXXXX")));
    // mkpath() also succeeds when the folder exists. It must come before open(), which is what
    // creates the probe file inside that folder.
    if (!QDir().mkpath(mirthel) || !probe.open())
        throw AdminError {QCoreApplication::translate("InitCommand",
                                                      "Cannot write the settings in %1 (use "
                                                      "--settings-dir, or run as a user who may "
                                                      "write there)")
                              .arg(mirthel)};
}

} // namespace

QString settingsFolder(const Options& options)
{
    // An empty option clears the override, which brings back the usual search folders. A given
    // folder is made absolute, so it does not depend on the current directory later.
    app::SettingsFiles::setFolderOverride(options.settingsDir.isEmpty()
                                              ? QString()
                                              : QFileInfo(options.settingsDir).absoluteFilePath());
    const QStringList folders = app::SettingsFiles::searchFolders();
    if (folders.isEmpty())
        throw AdminError {QCoreApplication::translate("InitCommand",
                                                      "No settings folder: set XDG_CONFIG_DIRS or use --settings-dir")};
    // Only the first folder is tested, since it is the one returned for writing.
    checkWritable(folders.first());
    return folders.first();
}

QString decimalText(double value, int decimals)
{
    // QString::number() writes a decimal point whatever the locale, so 12.345 with one decimal
    // gives "12.3" here; the other branch uses the separator of the language in use.
    if (app::inSourceLanguage())
        return QString::number(value, 'f', decimals);
    return app::uiLocale().toString(value, 'f', decimals);
}

QList<db::ProtectedFile> outputsToSpare(const QString& dbName)
{
    return db::protectedFiles(dbName, app::SettingsFiles::searchFolders());
}

void writeInstallation(const QString& folder, const db::schema::Installed& installed, const QString& mode,
                       QTextStream& out)
{
    // An SQLite database has no logins to keep, so for it only the settings are written.
    if (installed.engine == db::Engine::PostgreSQL) {
        // Written before the settings: if this throws, no settings are left naming a database
        // whose logins are missing.
        db::writeLogins(folder, installed.logins);
        const QString secrets = db::secretsFilePath(folder);
        // One user for both reading and writing marks the classroom login; two different users are
        // the separate reader and writer logins.
        if (installed.logins.reader.user == installed.logins.writer.user)
            out << QCoreApplication::translate("InitCommand",
                                               "Classroom login %1 (no rights on the tables: it calls "
                                               "the database's own functions); its password is in %2 "
                                               "(mode 0600)")
                       .arg(installed.logins.reader.user, secrets);
        else
            out << QCoreApplication::translate("InitCommand",
                                               "Database logins %1 (read) and %2 (write); their "
                                               "passwords are in %3 (mode 0600)")
                       .arg(installed.logins.reader.user, installed.logins.writer.user, secrets);
        out << Qt::endl;
    }

    app::SettingsError error;
    // The database exists by now and is not removed on a failure, which is why the message says
    // that it was created.
    if (!app::WriteSettings({installed.dbName, mode, QStringLiteral(MIRTHEL_VERSION_TEXT)}, &error))
        throw AdminError {QCoreApplication::translate("InitCommand",
                                                      "The database was created, but the settings could not be "
                                                      "written: %1")
                              .arg(error.description)};
    out << QCoreApplication::translate("InitCommand", "Settings (%1 mode) written to %2")
               .arg(mode, QDir(folder).filePath(app::SettingsFiles::currentRelative()))
        << Qt::endl;
}

void runInit(const Options& options, QTextStream& out)
{
    // Checked before the database is made, so that a folder we cannot write
    // does not leave a database without settings.
    const QString folder = settingsFolder(options);
    // The new file must not take the place of the settings or of another
    // database's journal.
    if (db::Target::fromDbName(options.db).engine == db::Engine::SQLite)
        db::checkOutput(options.db, outputsToSpare(QString()));
    // A home installation's file serves one computer and gets WAL; a
    // school's file may be shared over the network and keeps the rollback
    // journal, which every computer can use.
    const db::SqliteJournal journal =
        options.mode == QLatin1String(app::kSchoolMode) ? db::SqliteJournal::Rollback : db::SqliteJournal::Wal;
    // The name recorded in the settings is the one install() returns, not the text of the option.
    const db::schema::Installed installed = db::schema::install({options.db, options.force, journal});
    out << QCoreApplication::translate("InitCommand", "Created the scores database %1").arg(installed.dbName)
        << Qt::endl;
    writeInstallation(folder, installed, options.mode, out);
    out << QCoreApplication::translate("InitCommand",
                                       "The sample teacher and the sample student have the password \"%1\"")
               .arg(QStringLiteral(MIRTHEL_SAMPLE_PASSWORD))
        << Qt::endl;
}

} // namespace admin
