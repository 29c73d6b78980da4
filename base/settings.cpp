#include "settings.h"

#include "prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <optional>

namespace app {
namespace {

const QString kDbName = QStringLiteral("dbName");
const QString kMode = QStringLiteral("Mode");
const QString kVersion = QStringLiteral("Version");

Settings g_settings;
QString g_folderOverride;

SettingsError notFound()
{
    return {SettingsError::kNotFound, QCoreApplication::translate("Settings", "Settings not found")};
}

SettingsError unreadable(const QString& file)
{
    return {SettingsError::kUnreadable, QCoreApplication::translate("Settings",
        "Cannot read the settings file %1").arg(file)};
}

// False with `error` filled when the file could not be read or parsed.
bool readable(const QSettings& store, SettingsError* error)
{
    if (store.status() == QSettings::NoError)
        return true;
    *error = unreadable(store.fileName());
    return false;
}

// The text written after "=" on the line of a value of the general section
// (spaces at both ends trimmed; the last such line when there are several);
// nothing when the file holds no such line.
std::optional<QString> writtenText(const QString& file, const QString& valueName)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<QString> text;
    bool general = true; // the values before any [section] are general ones
    for (const QString& rawLine : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            general = line == QLatin1String("[General]");
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (general && eq > 0 && line.left(eq).trimmed() == valueName)
            text = line.mid(eq + 1).trimmed();
    }
    return text;
}

SettingsValues readValues(const QSettings& store)
{
    return {ReadSettingString(store, kDbName), ReadSettingString(store, kMode),
            ReadSettingString(store, kVersion)};
}

// Removes the legacy settings file with every group in it, then its
// folder when nothing else is left there. A step that fails ends the
// removal quietly.
void removeLegacySettings(const QString& legacyFile)
{
    if (!QFile::remove(legacyFile))
        return;
    const QString parent = QFileInfo(legacyFile).absolutePath();
    if (QDir(parent).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        QDir().rmdir(parent);
}

enum class Found { Settings, None, Error };

// Step 1: the current file, when one exists and holds `dbName`.
Found readCurrent(SettingsValues* values, QString* folder, SettingsError* error)
{
    const QString holder = SettingsFiles::folderHolding(SettingsFiles::currentRelative());
    if (holder.isEmpty())
        return Found::None;
    QSettings store(QDir(holder).filePath(SettingsFiles::currentRelative()), QSettings::IniFormat);
    if (!readable(store, error))
        return Found::Error;
    if (!store.contains(kDbName))
        return Found::None;
    *values = readValues(store);
    *folder = holder;
    return Found::Settings;
}

// Step 2: moves legacy settings to the current file. The values are
// written and on disk before the legacy file goes, so a refused write
// loses nothing.
Found moveLegacy(SettingsError* error)
{
    const QString legacyFile = SettingsFiles::findForReading(SettingsFiles::legacyRelative());
    if (legacyFile.isEmpty())
        return Found::None;
    SettingsValues values;
    {
        QSettings legacy(legacyFile, QSettings::IniFormat);
        if (!readable(legacy, error))
            return Found::Error;
        if (!legacy.contains(kDbName))
            return Found::None;
        values = readValues(legacy);
    }
    if (!WriteSettings(values, error))
        return Found::Error;
    removeLegacySettings(legacyFile);
    return Found::Settings;
}

} // namespace

// --- Settings -------------------------------------------------------------

Settings& Settings::instance() { return g_settings; }

void Settings::reset() { g_settings = Settings(); }

void Settings::load(const QString& dbName, const QString& mode, const QString& version,
                    const QString& settingsFolder)
{
    m_databasePath = dbName;
    m_databaseFolder = FolderOf(dbName);
    m_mode = mode;
    m_version = version;
    m_settingsFolder = settingsFolder;
    m_loaded = true;
}

// --- SettingsFiles --------------------------------------------------------

QString SettingsFiles::currentRelative() { return QStringLiteral("Mirthel/Quantora.conf"); }

QString SettingsFiles::legacyRelative() { return QStringLiteral("Quenlow/Mirthel.conf"); }

void SettingsFiles::setFolderOverride(const QString& folder) { g_folderOverride = folder; }

QString SettingsFiles::folderOverride() { return g_folderOverride; }

QStringList SettingsFiles::searchFolders()
{
    if (!g_folderOverride.isEmpty())
        return {QDir(g_folderOverride).absolutePath()};
    QStringList folders;
    const QString list = qEnvironmentVariable("XDG_CONFIG_DIRS");
    for (const QString& entry : list.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // Relative entries are not valid here and are passed over.
        if (QDir::isAbsolutePath(entry))
            folders << QDir::cleanPath(entry);
    }
    if (folders.isEmpty())
        folders << QStringLiteral("/etc/xdg");
    return folders;
}

QString SettingsFiles::folderHolding(const QString& relative)
{
    for (const QString& folder : searchFolders()) {
        if (QFileInfo(QDir(folder).filePath(relative)).isFile())
            return folder;
    }
    return QString();
}

QString SettingsFiles::findForReading(const QString& relative)
{
    const QString folder = folderHolding(relative);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(relative);
}

QString SettingsFiles::pathForWriting(const QString& relative)
{
    return QDir(searchFolders().constFirst()).filePath(relative);
}

// --- Reading and writing --------------------------------------------------

QString ReadSettingString(const QSettings& store, const QString& valueName)
{
    // The INI reader takes an unquoted "," as a list, ";" as the start of a
    // comment and '"' as a quote, which a hand-edited path or address may
    // well hold: such a value is read as written. The writer's own forms
    // (a value in double quotes, a backslash escape, a typed @ value) go
    // through the INI reader.
    const std::optional<QString> written = writtenText(store.fileName(), valueName);
    if (written && !written->startsWith(u'"') && !written->startsWith(u'@') && !written->contains(u'\\'))
        return *written;
    const QVariant value = store.value(valueName);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

bool WriteSettings(const SettingsValues& values, SettingsError* error)
{
    const QString file = SettingsFiles::pathForWriting(SettingsFiles::currentRelative());
    QSettings store(file, QSettings::IniFormat);
    SettingsError failure;
    if (readable(store, &failure)) {
        store.setValue(kMode, values.mode);
        store.setValue(kDbName, values.dbName);
        store.setValue(kVersion, values.version);
        store.sync();
        if (store.status() == QSettings::NoError)
            return true;
        failure = {SettingsError::kAccess, QCoreApplication::translate("Settings",
            "Path/File access error (%1)").arg(file)};
    }
    if (error)
        *error = failure;
    return false;
}

bool ReadSettings()
{
    SettingsError error = notFound();
    bool moved = false;
    for (;;) {
        SettingsValues values;
        QString folder;
        const Found current = readCurrent(&values, &folder, &error);
        if (current == Found::Settings) {
            Settings::instance().load(values.dbName, values.mode, values.version, folder);
            return true;
        }
        // The legacy settings move once; settings still missing after that
        // are missing for good.
        if (current == Found::Error || moved)
            break;
        const Found legacy = moveLegacy(&error);
        if (legacy != Found::Settings)
            break;
        moved = true;
    }
    reportCorruptSettings(error);
    return false;
}

void reportCorruptSettings(const SettingsError& error)
{
    ui::message(QCoreApplication::translate("Settings", "%1%2: Your settings are corrupt. Reinstall the program.")
                    .arg(QString::number(error.number), error.description),
                QCoreApplication::translate("Settings", "Corrupt Settings"), ui::Icon::Critical);
}

QString FolderOf(const QString& path)
{
    const qsizetype last = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return last < 0 ? QString() : path.left(last + 1);
}

} // namespace app
