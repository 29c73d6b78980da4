// The settings store: where the settings file is looked for, the one-time
// move of legacy settings, the "Corrupt Settings" failure and the values
// derived from what was read.
#include "main/testmain.h"
#include "base/settings.h"
#include "support/scriptedprompter.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using app::Settings;
using app::SettingsFiles;

namespace {

// The end of each failure message. The error number and its description come first, with nothing
// between number and text.
const QString kCorruptTail = QStringLiteral(": Your settings are corrupt. Reinstall the program.");

// Writes the bytes as they are, so a test can set up text that QSettings would quote or escape
// differently. A failed QVERIFY marks the test as failed but returns only from this helper.
void writeFile(const QString& path, const QByteArray& content)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A missing file reads as empty. Comparing with content that is not empty therefore also proves
// that the file still exists.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lets QSettings do the quoting, for tests in which the exact text of the file does not matter.
void writeSettingsFile(const QString& path, const QString& dbName, const QString& mode, const QString& version)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QSettings s(path, QSettings::IniFormat);
    s.setValue(QStringLiteral("dbName"), dbName);
    s.setValue(QStringLiteral("Mode"), mode);
    s.setValue(QStringLiteral("Version"), version);
    // Forces the write now, so that status() can report a failure and the file is complete before
    // the program reads it.
    s.sync();
    QCOMPARE(s.status(), QSettings::NoError);
}

} // namespace

// The tests share three things that belong to the whole process: XDG_CONFIG_DIRS, the folder
// override and the Settings instance. init() sets them anew for each test and data row. A
// ScriptedPrompter is created before ReadSettings() wherever that is called, and its asked list
// shows which messages the user would have seen.
class TestSettings : public QObject {
    Q_OBJECT

private:
    // A new temporary folder for each test; replacing the old object also deletes its folder from
    // the disk.
    QScopedPointer<QTemporaryDir> m_root;
    QByteArray m_savedXdg;
    // Kept beside the value because qgetenv() returns an empty array both for an unset and for an
    // empty variable, and the two must be restored differently.
    bool m_hadXdg = false;

    QString folder(const QString& name) const { return m_root->filePath(name); }
    // For folder a this gives Mirthel/Quantora.conf below it. The file need not exist; the write
    // helpers create the folders on the way.
    QString currentIn(const QString& name) const { return QDir(folder(name)).filePath(SettingsFiles::currentRelative()); }
    QString legacyIn(const QString& name) const { return QDir(folder(name)).filePath(SettingsFiles::legacyRelative()); }
    // XDG_CONFIG_DIRS = the named folders of the temporary root, in order.
    void useFolders(const QStringList& names)
    {
        QStringList paths;
        for (const QString& n : names) {
            QDir().mkpath(folder(n));
            paths << folder(n);
        }
        // The order of the names is the order of the search: a and b become the full paths of
        // both, joined by a colon.
        qputenv("XDG_CONFIG_DIRS", paths.join(QLatin1Char(':')).toLocal8Bit());
    }

private slots:
    void initTestCase()
    {
        m_hadXdg = qEnvironmentVariableIsSet("XDG_CONFIG_DIRS");
        m_savedXdg = qgetenv("XDG_CONFIG_DIRS");
    }
    void cleanupTestCase()
    {
        if (m_hadXdg)
            qputenv("XDG_CONFIG_DIRS", m_savedXdg);
        else
            qunsetenv("XDG_CONFIG_DIRS");
    }
    void init()
    {
        m_root.reset(new QTemporaryDir);
        QVERIFY(m_root->isValid());
        // The instance outlives a test, so without this a test could see values that an earlier
        // one had read.
        Settings::reset();
        SettingsFiles::setFolderOverride(QString());
        // Must follow the creation of m_root, since folder() builds its paths from it. Tests that
        // need more folders call useFolders() again.
        useFolders({QStringLiteral("a")});
    }
    // Runs after a failed test as well, so an override cannot outlast the test that set it.
    void cleanup() { SettingsFiles::setFolderOverride(QString()); }

    // --- Where the file is -------------------------------------------------

    void searchFolders_followXdgConfigDirs()
    {
        // Of the four entries the empty one and the relative one are dropped. The other two keep
        // their order, and /three/ loses its final slash.
        qputenv("XDG_CONFIG_DIRS", "/one::relative/two:/three/");
        QCOMPARE(SettingsFiles::searchFolders(), QStringList({"/one", "/three"}));
        // An empty variable counts as an unset one: both lead to the default folder /etc/xdg.
        qputenv("XDG_CONFIG_DIRS", "");
        QCOMPARE(SettingsFiles::searchFolders(), QStringList({"/etc/xdg"}));
        qunsetenv("XDG_CONFIG_DIRS");
        QCOMPARE(SettingsFiles::searchFolders(), QStringList({"/etc/xdg"}));

        // The override replaces the whole list, and the path for writing is built on it too.
        SettingsFiles::setFolderOverride(QStringLiteral("/opt/mirthel/settings"));
        QCOMPARE(SettingsFiles::searchFolders(), QStringList({"/opt/mirthel/settings"}));
        QCOMPARE(SettingsFiles::pathForWriting(SettingsFiles::currentRelative()),
                 QStringLiteral("/opt/mirthel/settings/Mirthel/Quantora.conf"));
    }

    // Folder a exists but holds no settings, so the search has to go on to b and stop there. The
    // file in c differs in every value, so a mix of the two would show.
    void read_takesFirstFolderHoldingTheFile()
    {
        useFolders({"a", "b", "c"});
        writeSettingsFile(currentIn("b"), "/srv/b/scores.db", "School", "2.0");
        writeSettingsFile(currentIn("c"), "/srv/c/scores.db", "Home", "3.0");
        ScriptedPrompter prompter;

        QVERIFY(app::ReadSettings());
        QVERIFY(prompter.asked.isEmpty());
        const Settings& s = Settings::instance();
        QVERIFY(s.isLoaded());
        QCOMPARE(s.databasePath(), QStringLiteral("/srv/b/scores.db"));
        // The folder keeps its final separator, so a file name can be appended directly.
        QCOMPARE(s.databaseFolder(), QStringLiteral("/srv/b/"));
        QCOMPARE(s.mode(), QStringLiteral("School"));
        QCOMPARE(s.version(), QStringLiteral("2.0"));
        // This is the search folder, not the Mirthel folder inside it that holds the file.
        QCOMPARE(s.settingsFolder(), folder("b"));
    }

    // Folder a is still named in XDG_CONFIG_DIRS and holds a valid file, yet the override wins,
    // though d is not in the variable.
    void read_fromFolderOverride()
    {
        writeSettingsFile(currentIn("a"), "/srv/a/scores.db", "Home", "1");
        writeSettingsFile(currentIn("d"), "/srv/d/scores.db", "Home", "1");
        SettingsFiles::setFolderOverride(folder("d"));
        ScriptedPrompter prompter;
        QVERIFY(app::ReadSettings());
        QCOMPARE(Settings::instance().databasePath(), QStringLiteral("/srv/d/scores.db"));
    }

    // --- The legacy move ---------------------------------------------------

    void currentPresent_legacyNeitherReadNorRemoved()
    {
        writeSettingsFile(currentIn("a"), "/srv/now/scores.db", "School", "2.0");
        writeSettingsFile(legacyIn("a"), "/srv/old/scores.mdb", "Home", "1.0");
        // Comparing the bytes shows that the legacy file was not even rewritten, which checking
        // only that it exists would miss.
        const QByteArray legacyBefore = readFile(legacyIn("a"));
        ScriptedPrompter prompter;

        QVERIFY(app::ReadSettings());
        QVERIFY(prompter.asked.isEmpty());
        QCOMPARE(Settings::instance().databasePath(), QStringLiteral("/srv/now/scores.db"));
        QCOMPARE(readFile(legacyIn("a")), legacyBefore);
    }

    void onlyLegacy_isMovedOnce_data()
    {
        // Decides whether a second file lies beside the legacy one, and so whether the legacy
        // folder may disappear with it.
        QTest::addColumn<bool>("parentHoldsMore");
        QTest::newRow("legacy folder empty afterwards") << false;
        QTest::newRow("legacy folder holds more") << true;
    }
    void onlyLegacy_isMovedOnce()
    {
        QFETCH(bool, parentHoldsMore);
        // Legacy settings in the second folder; the move writes to the first.
        useFolders({"a", "b"});
        // The comma and the backslashes are characters that the INI format quotes or escapes, so
        // the path survives only if the move reads and writes it properly.
        const QString oddPath = QStringLiteral("C:\\Data, old\\scores.mdb");
        writeSettingsFile(legacyIn("b"), oddPath, "Home", "1.0.42");
        {
            // The inner block matters: the destructor of QSettings writes the extra key to disk
            // before ReadSettings() runs.
            QSettings legacy(legacyIn("b"), QSettings::IniFormat);
            legacy.setValue(QStringLiteral("Window/Left"), 120);
        }
        const QString other = QDir(folder("b")).filePath("Quenlow/Other.conf");
        if (parentHoldsMore)
            writeFile(other, "x=1\n");
        ScriptedPrompter prompter;

        QVERIFY(app::ReadSettings());
        QVERIFY(prompter.asked.isEmpty());
        QCOMPARE(Settings::instance().databasePath(), oddPath);
        QCOMPARE(Settings::instance().mode(), QStringLiteral("Home"));
        QCOMPARE(Settings::instance().version(), QStringLiteral("1.0.42"));
        // The settings were found in b but now belong to a, the first folder of the search.
        QCOMPARE(Settings::instance().settingsFolder(), folder("a"));

        // Opens the new file independently of the Settings class, so the check covers what is on
        // disk and not just what was kept in memory.
        QSettings current(currentIn("a"), QSettings::IniFormat);
        QCOMPARE(current.value("dbName").toString(), oddPath);
        QCOMPARE(current.value("Mode").toString(), QStringLiteral("Home"));
        QCOMPARE(current.value("Version").toString(), QStringLiteral("1.0.42"));
        // Window/Left would appear as a group Window. Only the three known settings are carried
        // over.
        QVERIFY(current.childGroups().isEmpty());

        QVERIFY(!QFile::exists(legacyIn("b")));
        // The legacy folder is removed if the move left it empty and stays if it holds anything
        // else.
        QCOMPARE(QFileInfo::exists(QDir(folder("b")).filePath("Quenlow")), parentHoldsMore);
        if (parentHoldsMore)
            QCOMPARE(readFile(other), QByteArray("x=1\n"));

        // The next start reads the current settings; nothing moves again.
        Settings::reset();
        QVERIFY(app::ReadSettings());
        QCOMPARE(Settings::instance().databasePath(), oddPath);
        QVERIFY(prompter.asked.isEmpty());
    }

    // The move must not give up the old file until the new one is written, as the legacy file is
    // the only copy of the settings.
    void legacyMove_refusedWrite_keepsLegacy()
    {
        // A plain file where the Mirthel folder should be: the current
        // settings cannot be written (whatever the user's rights).
        writeFile(QDir(folder("a")).filePath("Mirthel"), "not a folder");
        writeSettingsFile(legacyIn("a"), "/srv/old/scores.mdb", "Home", "1.0");
        const QByteArray legacyBefore = readFile(legacyIn("a"));
        ScriptedPrompter prompter;

        QVERIFY(!app::ReadSettings());
        QVERIFY(!Settings::instance().isLoaded());
        QCOMPARE(prompter.asked.size(), 1);
        const auto& asked = prompter.asked.first();
        QCOMPARE(asked.title, QStringLiteral("Corrupt Settings"));
        QCOMPARE(asked.icon, ui::Icon::Critical);
        QCOMPARE(asked.buttons, ui::Buttons::Ok);
        // The text starts with the number 75 followed at once by its description; the details in
        // the brackets may vary, so only the fixed parts are compared.
        QVERIFY2(asked.text.startsWith(QStringLiteral("75Path/File access error (")), qPrintable(asked.text));
        QVERIFY(asked.text.contains(currentIn("a")));
        QVERIFY(asked.text.endsWith(kCorruptTail));
        // After the refused write the legacy settings are still there, byte for byte, so a later
        // start can try again.
        QCOMPARE(readFile(legacyIn("a")), legacyBefore);
    }

    // --- Missing settings --------------------------------------------------

    void missing_reportsCorruptSettings_data()
    {
        QTest::addColumn<QByteArray>("currentContent"); // empty: no current file
        QTest::addColumn<QByteArray>("legacyContent");  // empty: no legacy file
        // The rows are three ways to the same message: no file at all, a current file without
        // dbName, and a legacy file without it. What counts is the key, not whether a file exists.
        QTest::newRow("neither file") << QByteArray() << QByteArray();
        QTest::newRow("current without dbName") << QByteArray("Mode=Home\nVersion=1\n") << QByteArray();
        QTest::newRow("legacy without dbName") << QByteArray() << QByteArray("Mode=Home\n");
    }
    void missing_reportsCorruptSettings()
    {
        QFETCH(QByteArray, currentContent);
        QFETCH(QByteArray, legacyContent);
        if (!currentContent.isEmpty())
            writeFile(currentIn("a"), currentContent);
        if (!legacyContent.isEmpty())
            writeFile(legacyIn("a"), legacyContent);
        ScriptedPrompter prompter;

        QVERIFY(!app::ReadSettings());
        QVERIFY(!Settings::instance().isLoaded());
        QCOMPARE(prompter.asked.size(), 1);
        const auto& asked = prompter.asked.first();
        // The whole message is compared here: number, description and tail, with no detail in
        // between.
        QCOMPARE(asked.text, QStringLiteral("43260Settings not found") + kCorruptTail);
        QCOMPARE(asked.title, QStringLiteral("Corrupt Settings"));
        QCOMPARE(asked.icon, ui::Icon::Critical);
        QCOMPARE(asked.buttons, ui::Buttons::Ok);
        // A legacy file that cannot supply a database name is neither moved nor deleted.
        if (!legacyContent.isEmpty())
            QCOMPARE(readFile(legacyIn("a")), legacyContent);
    }

    // --- Values --------------------------------------------------------------

    void typedValues_readEmpty()
    {
        // These are the notations QSettings uses for values that are not plain strings. They are
        // read as empty, neither decoded nor passed on as raw text. Reading still succeeds because
        // the dbName key is present.
        writeFile(currentIn("a"), "dbName=@ByteArray(/srv/scores.db)\nMode=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n"
                                  "Version=@ByteArray(1.0)\n");
        ScriptedPrompter prompter;
        QVERIFY(app::ReadSettings());
        QVERIFY(prompter.asked.isEmpty());
        QCOMPARE(Settings::instance().databasePath(), QString());
        QCOMPARE(Settings::instance().mode(), QString());
        QCOMPARE(Settings::instance().version(), QString());
    }

    // What an administrator types into the file is the value, whatever the
    // INI format would make of a comma, a semicolon or a quote.
    void handEditedValue_readsAsWritten_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("dbName");
        QTest::newRow("comma") << QByteArray("dbName=/srv/school, main/scores.db") << "/srv/school, main/scores.db";
        QTest::newRow("semicolon") << QByteArray("dbName=/srv/a;b/scores.db") << "/srv/a;b/scores.db";
        QTest::newRow("quote inside") << QByteArray("dbName=/srv/\"new\"/scores.db") << "/srv/\"new\"/scores.db";
        QTest::newRow("hosts of a URI")
            << QByteArray("dbName = postgresql://db1,db2/mirthel?target_session_attrs=read-write")
            << "postgresql://db1,db2/mirthel?target_session_attrs=read-write";
        // Spaces around the value and the carriage return of a Windows line ending are dropped.
        QTest::newRow("spaces and CR LF") << QByteArray("dbName =  /srv/scores.db  \r") << "/srv/scores.db";
        // One pair of quotes around the whole value is removed, while quotes inside it, as in the
        // row for a quote inside, stay.
        QTest::newRow("in double quotes") << QByteArray("dbName=\"/srv/my scores.db\"") << "/srv/my scores.db";
        QTest::newRow("quoted comma") << QByteArray("dbName=\"/srv/a,b.db\"") << "/srv/a,b.db";
    }
    void handEditedValue_readsAsWritten()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, dbName);
        // The tested line stands between a comment, another key and a second group. The dbName
        // under Other must not replace the one under General.
        writeFile(currentIn("a"), "; edited by hand\n[General]\nMode=School\n" + line + "\n[Other]\ndbName=x\n");
        ScriptedPrompter prompter;
        QVERIFY(app::ReadSettings());
        QVERIFY(prompter.asked.isEmpty());
        QCOMPARE(Settings::instance().databasePath(), dbName);
        QCOMPARE(Settings::instance().mode(), QStringLiteral("School"));
    }

    // What the settings writer writes reads back the same, however it had
    // to quote or escape it.
    void writtenValue_readsBack_data()
    {
        QTest::addColumn<QString>("dbName");
        QTest::newRow("plain") << "/srv/mirthel/scores.db";
        QTest::newRow("comma and semicolon") << "/srv/a, b;c/scores.db";
        QTest::newRow("URI with options") << "postgresql://db1,db2:5432/mirthel?sslmode=require&connect_timeout=3";
        QTest::newRow("quote and backslash") << "/srv/\"x\"\\y/scores.db";
        // Spaces at the ends are dropped from a bare value, so they come back only if the writer
        // protects them.
        QTest::newRow("spaces at the ends") << " /srv/scores.db ";
        // A leading at sign also begins the typed notations that are read as empty, so the writer
        // must mark this one as plain text.
        QTest::newRow("at sign first") << "@home/scores.db";
        // Letters outside ASCII must survive both the writing and the reading. The escapes keep
        // this source file itself in ASCII.
        QTest::newRow("not ASCII") << "/srv/\u00c9cole \u5b66\u6821/scores.db";
        QTest::newRow("tab") << "/srv/a\tb.db";
    }
    void writtenValue_readsBack()
    {
        QFETCH(QString, dbName);
        // The members are the database name, the mode and the version. The file goes to folder a,
        // which init() made the only search folder, so ReadSettings() finds it there.
        QVERIFY(app::WriteSettings({dbName, QStringLiteral("Home"), QStringLiteral("1.0")}));
        ScriptedPrompter prompter;
        QVERIFY(app::ReadSettings());
        QCOMPARE(Settings::instance().databasePath(), dbName);
        QCOMPARE(Settings::instance().mode(), QStringLiteral("Home"));
    }

    // A dbName key with nothing after it counts as present, so reading succeeds without a message.
    // Only a missing key is reported as corrupt settings. The missing mode reads as empty and does
    // not count as School.
    void emptyDbName_readsWithoutMessage()
    {
        writeFile(currentIn("a"), "dbName=\n");
        ScriptedPrompter prompter;
        QVERIFY(app::ReadSettings());
        QVERIFY(prompter.asked.isEmpty());
        QCOMPARE(Settings::instance().databasePath(), QString());
        QCOMPARE(Settings::instance().mode(), QString());
        QVERIFY(!Settings::instance().isSchool());
    }

    void mode_schoolOnlyWhenExact_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("school");
        QTest::newRow("School") << "School" << true;
        QTest::newRow("school") << "school" << false;
        QTest::newRow("SCHOOL") << "SCHOOL" << false;
        QTest::newRow("trailing space") << "School " << false;
        QTest::newRow("Home") << "Home" << false;
        QTest::newRow("empty") << "" << false;
    }
    // mode() returns the text as stored, while isSchool() accepts only the exact word. Case and a
    // trailing space both count, so the value is not tidied up on the way.
    void mode_schoolOnlyWhenExact()
    {
        QFETCH(QString, mode);
        QFETCH(bool, school);
        writeSettingsFile(currentIn("a"), "/srv/scores.db", mode, "1");
        ScriptedPrompter prompter;
        QVERIFY(app::ReadSettings());
        QCOMPARE(Settings::instance().mode(), mode);
        QCOMPARE(Settings::instance().isSchool(), school);
    }

    void folderOf_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::newRow("windows path") << "C:\\Data\\scores.mdb" << "C:\\Data\\";
        QTest::newRow("unix path") << "/srv/mirthel/scores.db" << "/srv/mirthel/";
        QTest::newRow("no separator") << "scores.db" << "";
        QTest::newRow("empty") << "" << "";
        // Both kinds of separator count on every platform and the last one decides. Here that is
        // the backslash before scores.mdb, so the earlier slash stays inside the result.
        QTest::newRow("mixed, last wins") << "\\\\server\\share/mirthel\\scores.mdb" << "\\\\server\\share/mirthel\\";
        QTest::newRow("root file") << "/scores.db" << "/";
        QTest::newRow("ends in separator") << "/srv/mirthel/" << "/srv/mirthel/";
    }
    // The folder is the path up to and including its last separator. Without a separator it is
    // empty, and a path that ends in one comes back whole.
    void folderOf()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QCOMPARE(app::FolderOf(path), folder);
    }
};

// The settings tests need no windows, since the prompter answers in place of message boxes, so the
// main function without a GUI is enough.
MIRTHEL_TEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
