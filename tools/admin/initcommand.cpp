#include "initcommand.h"

#include "base/settings.h"
#include "buildconfig.h"
#include "database/dblogins.h"
#include "database/schemainstall.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace admin {

namespace {

void checkWritable(const QString& folder)
{
    const QString mirthel = QDir(folder).filePath(QStringLiteral("Mirthel"));
    QTemporaryFile probe(QDir(mirthel).filePath(QStringLiteral(".probe.XXXXXX")));
    if (!QDir().mkpath(mirthel) || !probe.open())
        throw AdminError {QStringLiteral("Cannot write the settings in %1 (use --settings-dir, or run as a user "
                                         "who may write there)")
                              .arg(mirthel)};
}

} // namespace

QString settingsFolder(const Options& options)
{
    app::SettingsFiles::setFolderOverride(options.settingsDir.isEmpty()
                                              ? QString()
                                              : QFileInfo(options.settingsDir).absoluteFilePath());
    const QStringList folders = app::SettingsFiles::searchFolders();
    if (folders.isEmpty())
        throw AdminError {QStringLiteral("No settings folder: set XDG_CONFIG_DIRS or use --settings-dir")};
    checkWritable(folders.first());
    return folders.first();
}

QList<db::ProtectedFile> outputsToSpare(const QString& dbName)
{
    return db::protectedFiles(dbName, app::SettingsFiles::searchFolders());
}

void writeInstallation(const QString& folder, const db::schema::Installed& installed, const QString& mode,
                       QTextStream& out)
{
    if (installed.engine == db::Engine::PostgreSQL) {
        db::writeLogins(folder, installed.logins);
        if (installed.logins.reader.user == installed.logins.writer.user)
            out << "Classroom login " << installed.logins.reader.user
                << " (no rights on the tables: it calls the database's own functions); its password is in ";
        else
            out << "Database logins " << installed.logins.reader.user << " (read) and "
                << installed.logins.writer.user << " (write); their passwords are in ";
        out << db::secretsFilePath(folder) << " (mode 0600)" << Qt::endl;
    }

    app::SettingsError error;
    if (!app::WriteSettings({installed.dbName, mode, QStringLiteral(MIRTHEL_VERSION_TEXT)}, &error))
        throw AdminError {QStringLiteral("The database was created, but the settings could not be written: %1")
                              .arg(error.description)};
    out << "Settings (" << mode << " mode) written to "
        << QDir(folder).filePath(app::SettingsFiles::currentRelative()) << Qt::endl;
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
    const db::schema::Installed installed = db::schema::install({options.db, options.force, journal});
    out << "Created the scores database " << installed.dbName << Qt::endl;
    writeInstallation(folder, installed, options.mode, out);
    out << "The sample teacher and the sample student have the password \"" << MIRTHEL_SAMPLE_PASSWORD << "\""
        << Qt::endl;
}

} // namespace admin
