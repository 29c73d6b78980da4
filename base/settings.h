#pragma once
#include <QString>
#include <QStringList>

class QSettings;

// The installation settings: where the scores database is (`dbName`),
// school or home installation (`Mode`) and the installed version
// (`Version`). They live in a system-wide INI file, Mirthel/Quantora.conf,
// in one of the folders of XDG_CONFIG_DIRS; an older release kept them in
// Quenlow/Mirthel.conf, which is moved to the current place once.
namespace app {

inline constexpr char kSchoolMode[] = "School";

// The values as read at start-up and those derived from them; they stay for
// the whole run.
class Settings {
public:
    static Settings& instance();
    // Forgets everything read (tests).
    static void reset();

    // Takes the three values and derives the others.
    void load(const QString& dbName, const QString& mode, const QString& version,
              const QString& settingsFolder = QString());

    bool isLoaded() const { return m_loaded; }
    // `dbName` as read: an SQLite file path or a postgresql:// URI.
    const QString& databasePath() const { return m_databasePath; }
    // The database path up to and including its last separator.
    const QString& databaseFolder() const { return m_databaseFolder; }
    // `Mode` as read.
    const QString& mode() const { return m_mode; }
    const QString& version() const { return m_version; }
    // School mode: `Mode` is exactly "School" (case-sensitive); anything
    // else is a home installation.
    bool isSchool() const { return m_mode == QLatin1String(kSchoolMode); }
    // The configuration folder whose Mirthel/Quantora.conf was read; other
    // installation files (the database logins) lie beside it.
    const QString& settingsFolder() const { return m_settingsFolder; }

private:
    bool m_loaded = false;
    QString m_databasePath;
    QString m_databaseFolder;
    QString m_mode;
    QString m_version;
    QString m_settingsFolder;
};

// Where the settings files lie. Reading takes the first configuration
// folder that holds the file; writing goes to the first folder of all.
class SettingsFiles {
public:
    static QString currentRelative(); // "Mirthel/Quantora.conf"
    static QString legacyRelative();  // "Quenlow/Mirthel.conf"

    // One folder to use instead of XDG_CONFIG_DIRS (the setup tool's
    // --settings-dir); an empty text returns to XDG_CONFIG_DIRS.
    static void setFolderOverride(const QString& folder);
    static QString folderOverride();

    // The configuration folders in order: the override alone, or the
    // absolute entries of XDG_CONFIG_DIRS, or /etc/xdg when it names none.
    static QStringList searchFolders();
    // The first folder holding `relative` as a file; empty when none does.
    static QString folderHolding(const QString& relative);
    // The full path of `relative` in the first folder holding it; empty
    // when none does.
    static QString findForReading(const QString& relative);
    // The full path of `relative` in the first folder.
    static QString pathForWriting(const QString& relative);
};

struct SettingsValues {
    QString dbName;
    QString mode;
    QString version;
};

// A failure of the settings reader, shown as "Corrupt Settings".
struct SettingsError {
    // The program's own error numbers for settings.
    static constexpr int kNotFound = 43260;   // neither current nor legacy settings
    static constexpr int kUnreadable = 43261; // a settings file that cannot be read
    static constexpr int kAccess = 75;        // writing the settings was refused

    int number = 0;
    QString description;
};

// The text of a value as the administrator wrote it, commas, semicolons and
// quotes included; the INI writer's own forms (a text in double quotes, with
// backslash escapes) read as that writer meant them. Empty when the value is
// missing or stored as a typed value (a @Variant, a @ByteArray).
QString ReadSettingString(const QSettings& store, const QString& valueName);

// Writes the three values into the current settings file of the first
// configuration folder, creating it and its folder when needed, and makes
// sure they reached the disk. False with `error` filled when that fails.
bool WriteSettings(const SettingsValues& values, SettingsError* error = nullptr);

// Reads the settings into Settings::instance(), first moving legacy
// settings to the current place when only those exist. True on success; on
// failure "Corrupt Settings" has been shown.
bool ReadSettings();

// Shows "Corrupt Settings" for `error`.
void reportCorruptSettings(const SettingsError& error);

// The path up to and including its last "\" or "/"; empty when it has
// neither.
QString FolderOf(const QString& path);

} // namespace app
