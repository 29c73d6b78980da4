#include "upgradecommand.h"
#include "initcommand.h"

#include "base/settings.h"
#include "database/dberror.h"
#include "database/dblogins.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "database/schemaauthority.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <optional>

namespace admin {

namespace {

constexpr int kOldVersion = 1;

QString currentMode(const QString& folder)
{
    const QSettings settings(QDir(folder).filePath(app::SettingsFiles::currentRelative()), QSettings::IniFormat);
    return app::ReadSettingString(settings, QStringLiteral("Mode"));
}

// A file as it was before the upgrade wrote it, put back when the upgrade
// fails after writing it: its bytes (its mode stays that of the file then
// in place, 0600 for the secrets), or no file when there was none.
class KeptFile {
public:
    explicit KeptFile(QString path)
        : m_path(std::move(path))
    {
        QFile file(m_path);
        if (file.exists()) {
            if (!file.open(QIODevice::ReadOnly))
                throw AdminError {QCoreApplication::translate("UpgradeCommand", "Cannot read %1: %2")
                                      .arg(m_path, file.errorString())};
            m_bytes = file.readAll();
        }
    }
    void putBack() const noexcept
    {
        QFile file(m_path);
        if (!m_bytes) {
            file.remove();
            return;
        }
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(*m_bytes);
    }

private:
    QString m_path;
    std::optional<QByteArray> m_bytes;
};

// The version the schema marker of the owner's connection holds, the
// marker locked until the transaction ends (a second upgrade at the same
// time waits, then finds it done); 0 when there is no marker.
int lockedMarkerVersion(db::Connection& con)
{
    const QString table = QString::fromLatin1(db::SchemaMarker::kTable);
    const QString column = QString::fromLatin1(db::SchemaMarker::kColumn);
    auto found = con.query(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM information_schema.columns WHERE "
                                          "table_schema = current_schema() AND table_name = ? AND column_name = ?"),
                           {db::Param::text(table), db::Param::text(column)});
    if (found->value(QStringLiteral("N")).toInt() == 0)
        return 0;
    con.execute(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(db::schema::quotedIdentifier(table)));
    auto version = con.query(QStringLiteral("SELECT MAX(%1) AS \"V\" FROM %2")
                                 .arg(db::schema::quotedIdentifier(column), db::schema::quotedIdentifier(table)));
    return version->value(QStringLiteral("V")).toInt();
}

} // namespace

void runUpgrade(const Options& options, QTextStream& out)
{
    const db::Target owner = db::Target::fromDbName(options.db);
    if (owner.database.isEmpty())
        throw AdminError {
            QCoreApplication::translate("UpgradeCommand", "The address %1 names no database").arg(owner.displayName())};
    const QString shown = owner.withLogin(QString(), QString()).displayName();
    // Checked before the database is changed, so that a folder we cannot
    // write does not leave an upgraded database without its new login.
    const QString folder = settingsFolder(options);
    QString mode = currentMode(folder);
    if (mode.isEmpty())
        mode = QString::fromLatin1(app::kSchoolMode);

    db::schema::Installed installed;
    installed.engine = db::Engine::PostgreSQL;
    installed.dbName = owner.withLogin(QString(), QString()).toDbName();
    bool alreadyDone = false;
    QString written; // what writing the settings reports, shown once it is committed
    const KeptFile settingsBefore(QDir(folder).filePath(app::SettingsFiles::currentRelative()));
    const KeptFile secretsBefore(db::secretsFilePath(folder));
    bool filesWritten = false;

    db::Connection con(db::uniqueConnectionName(QStringLiteral("mirthel-upgrade")));
    con.open(owner, db::Access::ReadWrite, false);
    try {
        con.transaction([&] {
            const int version = lockedMarkerVersion(con);
            if (version == 0)
                throw AdminError {
                    QCoreApplication::translate("UpgradeCommand",
                                                "The database %1 holds no Mirthel scores database (it has no schema "
                                                "marker); nothing was changed")
                        .arg(shown)};
            if (version == db::SchemaMarker::kServerAuthorityVersion) {
                alreadyDone = true;
                return;
            }
            if (version != kOldVersion)
                throw AdminError {
                    QCoreApplication::translate("UpgradeCommand",
                                                "The scores database %1 has schema version %2, which this version "
                                                "of mirthel-admin cannot upgrade; nothing was changed")
                        .arg(shown)
                        .arg(version)};
            db::schema::createAuthority(con);
            installed.logins = db::schema::provisionClassroom(con, owner.database);
            db::schema::retireOldRoles(con, owner.database);
            // Written last inside the transaction: when they cannot be, the
            // database stays as it was.
            filesWritten = true;
            QTextStream report(&written);
            writeInstallation(folder, installed, mode, report);
        });
    } catch (...) {
        if (filesWritten) {
            settingsBefore.putBack();
            secretsBefore.putBack();
        }
        throw;
    }

    if (alreadyDone) {
        out << QCoreApplication::translate("UpgradeCommand",
                                           "The scores database %1 is already upgraded; nothing was changed")
                   .arg(shown)
            << Qt::endl;
        return;
    }
    out << QCoreApplication::translate("UpgradeCommand",
                                       "Upgraded the scores database %1: the classroom computers now log in as %2, "
                                       "and the roles %3 and %4 are gone")
               .arg(shown, installed.logins.reader.user, db::readerRoleName(owner.database),
                    db::writerRoleName(owner.database))
        << Qt::endl;
    out << written;
    const QString here = QDir(folder).filePath(QStringLiteral("Mirthel"));
    out << QCoreApplication::translate("UpgradeCommand",
                                       "Copy %1 and %2 to every classroom computer, as /etc/xdg/Mirthel/Quantora.conf "
                                       "and /etc/xdg/Mirthel/Quantora-secrets.conf: until they have "
                                       "them, Mirthel cannot open the database there.")
               .arg(QDir(here).filePath(QStringLiteral("Quantora.conf")),
                    QDir(here).filePath(QStringLiteral("Quantora-secrets.conf")))
        << Qt::endl;
}

} // namespace admin
