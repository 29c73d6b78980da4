// The installation settings: any bytes as the settings file (and as the
// database logins beside it), read as at start-up, and the scores database
// named in it taken apart as when it is opened.
#include "fuzzsupport.h"
#include "base/settings.h"
#include "database/connection.h"
#include "database/dblogins.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QTemporaryDir* g_folder = nullptr;

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    static QTemporaryDir folder;
    g_folder = &folder;
    QDir(folder.path()).mkpath(QStringLiteral("Mirthel"));
    app::SettingsFiles::setFolderOverride(folder.path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytes(data, size);
    const QDir folder(g_folder->path());
    writeFile(folder.filePath(app::SettingsFiles::currentRelative()), bytes);
    writeFile(db::secretsFilePath(folder.path()), bytes);

    app::Settings::reset();
    if (app::ReadSettings()) {
        const app::Settings& settings = app::Settings::instance();
        (void)settings.isSchool();
        (void)db::Target::fromDbName(settings.databasePath()).displayName();
    }
    (void)db::readLogins(folder.path());
    return 0;
}
