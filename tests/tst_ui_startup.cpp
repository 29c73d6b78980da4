// The start-up procedure with its windows: screen check, splash, settings,
// the engine's initialisation, the first-run check against a real scores
// database (SQLite and PostgreSQL), the main window and the failure exit;
// also the widget message box and the splash itself.
#include "main/testmain.h"
#include "support/scriptedprompter.h"

#include "base/appstate.h"
#include "base/settings.h"
#include "database/connection.h"
#include "database/dataenvironment.h"
#include "database/dblogins.h"
#include "database/password.h"
#include "database/schemainstall.h"
#include "forms/dialogrunner.h"
#include "forms/twips.h"
#include "forms/widgetprompter.h"
#include "mainwindow/shell/frmmirthel.h"
#include "startup/drillengine.h"
#include "startup/frmsplash.h"
#include "startup/startup.h"

#include "buildconfig.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// Expected messages are compared character by character, line ends included, so they are built
// with the same CR LF pairs.
const QString kCrLf = QStringLiteral("\r\n");

// The visible top-level windows by object name, sorted.
QStringList visibleForms()
{
    // Sorting makes the result independent of the order in which Qt lists its windows. A visible
    // window without an object name still counts, as an empty string.
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            names << w->objectName();
    }
    names.sort();
    return names;
}

// Records which windows were showing whenever a message was shown, and
// answers through a ScriptedPrompter.
class ObservingPrompter final : public ui::Prompter {
public:
    // The inner prompter is held by reference and must outlive this one, so tests declare it
    // first.
    explicit ObservingPrompter(ScriptedPrompter& inner) : m_inner(inner) {}
    ui::Answer ask(const QString& text, const QString& title, ui::Buttons buttons, ui::Icon icon) override
    {
        // Adds one entry for each message, taken before the answer is given. With no window
        // visible the entry is an empty string, which is not the same as having no entry.
        formsWhenAsked << visibleForms().join(QLatin1Char(','));
        return m_inner.ask(text, title, buttons, icon);
    }
    QStringList formsWhenAsked;

private:
    ScriptedPrompter& m_inner;
    // Stays the last member: members are set up in order of declaration, so the list and the inner
    // prompter are ready before this object is installed, and they are destroyed only after this
    // member.
    sys::Installed<ui::Prompter> m_installed {ui::setPrompter, this};
};

// An engine that writes down what start-up asks of it.
class FakeEngine final : public StartupEngine {
public:
    // The log is shared with the test by reference, but the outcome is copied, so a test must set
    // m_initialises before the engine is created.
    FakeEngine(QStringList& log, bool initialises) : m_log(log), m_initialises(initialises) {}
    void setDbName(const QString& dbName) override
    {
        m_log << QStringLiteral("setDbName ") + dbName;
        db::DataEnvironment::setDbName(dbName); // as the engine does: the window reads through it
    }
    bool InitialiseVars() override
    {
        // A false result is expected to end start-up as Failed, with no first-run check after it.
        m_log << QStringLiteral("InitialiseVars");
        return m_initialises;
    }

private:
    QStringList& m_log;
    bool m_initialises;
};

void flushDeletes()
{
    // deleteLater() only posts an event, and the tests run no event loop that would deliver it.
    // Sending these events here, for all receivers, lets a following check see which windows are
    // really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Empty when the variable isn't set; the PostgreSQL rows are then skipped.
QString pgUri() { return qEnvironmentVariable("MIRTHEL_TEST_PG_URI"); }

// The owner URI of the test server, pointing at the given database.
QString pgUriFor(const QString& database)
{
    // Only the path is replaced, so the server, the user and any options stay: a path of /a
    // becomes /b when the database is "b".
    QUrl url(pgUri());
    url.setPath(QLatin1Char('/') + database);
    return url.toString();
}

} // namespace

// The tests run the whole of Startup::Main() with its surroundings replaced through hooks. The
// fake hooks write each call to m_log, which shows how far start-up got and in what order; the
// program hooks use the real engine and a real database. Settings, application state and the data
// environment are global, so init() and cleanup() reset them around each test.
class TestUiStartup : public QObject {
    Q_OBJECT

private:
    // A new folder for each test and each data row; it holds the settings and any SQLite file, and
    // is removed when init() replaces it.
    QScopedPointer<QTemporaryDir> m_dir;
    QStringList m_log;
    // This and the next two fields script the fake hooks. They are read when a hook runs, not when
    // fakeHooks() is called.
    bool m_initialises = true;
    bool m_onlySample = false;
    // When set, the first-run check throws this error and gives no answer.
    std::optional<db::Error> m_firstRunError;

    // The same folder serves as the settings override in init() and as the place where the
    // PostgreSQL logins are written.
    QString settingsDir() const { return m_dir->filePath(QStringLiteral("settings")); }

    // An empty scores database in the test's folder, for the tests in which
    // the main window comes up and reads its lists.
    QString scoresDb()
    {
        const QString path = m_dir->filePath(QStringLiteral("scores.db"));
        // Installs only once in a test; a second call returns the path of the database already
        // there.
        if (!QFileInfo::exists(path))
            db::schema::install({path, true});
        return path;
    }

    void writeSettings(const QString& dbName, const QString& mode)
    {
        app::SettingsError error;
        // QVERIFY returns from this helper only: a failed write marks the test as failed, but the
        // calling test still goes on.
        QVERIFY(app::WriteSettings({dbName, mode, QStringLiteral("1.0.60")}, &error));
    }

    // Hooks with a fake engine and a scripted first-run answer.
    Startup::Hooks fakeHooks(QSize screen = QSize(1280, 1024))
    {
        // The default screen is large enough to pass the screen check, so only the tests of that
        // check need to give a size.
        Startup::Hooks h;
        h.createEngine = [this] {
            m_log << QStringLiteral("createEngine");
            return std::make_unique<FakeEngine>(m_log, m_initialises);
        };
        // The size is captured by value, because the hook is called long after this function has
        // returned.
        h.screenSize = [screen] { return screen; };
        h.onlySampleStudent = [this] {
            m_log << QStringLiteral("OnlySampleStudent");
            // The call is logged before the throw, so the log shows the check was reached even
            // when it fails.
            if (m_firstRunError)
                throw *m_firstRunError;
            return m_onlySample;
        };
        // Notes which windows are visible at the moment of the call, which proves that the dialog
        // comes while the splash is up and before the main window.
        h.showHomeUsers = [this] { m_log << QStringLiteral("HomeUsers with ") + visibleForms().join(','); };
        // The help file's path is built from this folder; the missing-settings test expects
        // /opt/mirthel/mxhelp.qhc.
        h.programFolder = QStringLiteral("/opt/mirthel");
        return h;
    }

    // Hooks with the engine of the program and the real first-run check;
    // the home-users dialog is answered and written down.
    Startup::Hooks programHooks()
    {
        // Only the engine and the screen size are set, so the other hooks keep what Startup gives
        // them. The fixed size keeps the screen question away on a small test display.
        Startup::Hooks h;
        h.createEngine = [] { return std::make_unique<DrillEngine>(); };
        h.screenSize = [] { return QSize(1280, 1024); };
        return h;
    }

private slots:
    // Qt Test calls this before every test function and every data row, so no row sees what an
    // earlier one left in the global state.
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        app::resetState();
        app::Settings::reset();
        // Without the override the tests would work on the settings of whoever runs them.
        app::SettingsFiles::setFolderOverride(settingsDir());
        db::DataEnvironment::reset();
        // Logins read for a PostgreSQL row must not carry over to the next one.
        db::DataEnvironment::setLogins(std::nullopt);
        m_log.clear();
        m_initialises = true;
        m_onlySample = false;
        m_firstRunError.reset();
    }
    // Runs after failed and skipped tests too. The windows go first and their deferred deletions
    // are carried out, because the main window reads through the data environment that is reset
    // next.
    void cleanup()
    {
        UnloadAllForms();
        flushDeletes();
        db::DataEnvironment::reset();
        app::SettingsFiles::setFolderOverride(QString());
    }

    // --- Screen check ------------------------------------------------------

    void screenCheck_asksBelow800x600_data()
    {
        // The limits belong to the accepted range and each side counts on its own: 800 x 600
        // passes, while 799 x 600 and 800 x 599, one pixel short on one side, both ask.
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("asks");
        QTest::newRow("800 x 600") << QSize(800, 600) << false;
        QTest::newRow("1280 x 1024") << QSize(1280, 1024) << false;
        QTest::newRow("799 x 600") << QSize(799, 600) << true;
        QTest::newRow("800 x 599") << QSize(800, 599) << true;
        QTest::newRow("640 x 480") << QSize(640, 480) << true;
    }
    void screenCheck_asksBelow800x600()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, asks);
        writeSettings(scoresDb(), QStringLiteral("School"));
        ScriptedPrompter prompter;
        ObservingPrompter observer(prompter);
        Startup startup(fakeHooks(screen));

        // No answer is queued, yet start-up is expected to run on in every row, so the prompter's
        // default answer must count as going on.
        QCOMPARE(startup.Main(), Startup::Result::Running);
        // The flag tells the rest of the program about the small screen even though the user chose
        // to continue.
        QCOMPARE(app::state().bLowResolution, asks);
        QCOMPARE(prompter.asked.size(), asks ? 1 : 0);
        if (asks) {
            const auto& q = prompter.asked.first();
            QCOMPARE(q.text, QStringLiteral("Your screen has a low resolution (%1x%2 pixels).")
                                     .arg(screen.width())
                                     .arg(screen.height())
                         + kCrLf + "Mirthel works best on screens of 800x600 pixels or better." + kCrLf + kCrLf
                         + "Continue?");
            QCOMPARE(q.title, QStringLiteral("Screen Resolution"));
            QCOMPARE(q.icon, ui::Icon::Question);
            QCOMPARE(q.buttons, ui::Buttons::YesNo);
            // One entry holding an empty string: one question was asked, and no window was visible
            // at that time, not even the splash.
            QCOMPARE(observer.formsWhenAsked, QStringList({QString()}));
        }
        QVERIFY(startup.mainWindow());
    }

    // The settings written here are valid, so it is the answer alone that ends start-up.
    void screenCheck_noEndsBeforeTheSplash()
    {
        writeSettings(QStringLiteral("/srv/mirthel/scores.db"), QStringLiteral("Home"));
        ScriptedPrompter prompter;
        prompter.queue(ui::Answer::No);
        Startup startup(fakeHooks(QSize(799, 600)));

        const Startup::Result result = startup.Main();
        QCOMPARE(result, Startup::Result::Declined);
        // Declining is a normal end with exit code 0; a failed start gives 1.
        QCOMPARE(Startup::exitCode(result), 0);
        QCOMPARE(prompter.titles(), QStringList({"Screen Resolution"}));
        // Checked without flushDeletes(), so even a window that was hidden or waiting for its
        // deletion would fail here.
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        QVERIFY(!app::Settings::instance().isLoaded());
        // The engine already exists when the question comes, but it hasn't been given a database.
        QCOMPARE(m_log, QStringList({"createEngine"}));
    }

    // --- The sequence ------------------------------------------------------

    void missingSettings_corruptSettingsThenEveryFormUnloaded()
    {
        // Nothing was written to the settings folder, which init() has just made new, so reading
        // the settings fails.
        ScriptedPrompter prompter;
        ObservingPrompter observer(prompter);
        Startup startup(fakeHooks());

        const Startup::Result result = startup.Main();
        QCOMPARE(result, Startup::Result::Failed);
        QCOMPARE(Startup::exitCode(result), 1);
        QCOMPARE(prompter.asked.size(), 1);
        QCOMPARE(prompter.asked[0].text,
                 QStringLiteral("43260Settings not found: Your settings are corrupt. Reinstall the program."));
        QCOMPARE(prompter.asked[0].title, QStringLiteral("Corrupt Settings"));
        // The splash was up while the message showed, and is gone now.
        QCOMPARE(observer.formsWhenAsked, QStringList({"frmSplash"}));
        // Forms may still be waiting for their deferred deletion when Main() returns, and they
        // would be counted as top-level windows until then.
        flushDeletes();
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        QCOMPARE(m_log, QStringList({"createEngine"}));
        // The help file is set although start-up failed, so this must happen before the settings
        // are read.
        QCOMPARE(app::state().helpFile, QStringLiteral("/opt/mirthel/mxhelp.qhc"));
    }

    void initialiseVarsFails_everyFormUnloaded()
    {
        // The file needn't exist: the fake engine only passes the name on, and start-up ends
        // before the main window reads anything.
        writeSettings(QStringLiteral("/srv/mirthel/scores.db"), QStringLiteral("Home"));
        m_initialises = false;
        ScriptedPrompter prompter;
        Startup startup(fakeHooks());

        QCOMPARE(startup.Main(), Startup::Result::Failed);
        // The log ends at InitialiseVars: after its failure neither the first-run check nor the
        // home-users dialog may be reached.
        QCOMPARE(m_log, QStringList({"createEngine", "setDbName /srv/mirthel/scores.db", "InitialiseVars"}));
        flushDeletes();
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void success_showsMainWindow_data()
    {
        QTest::addColumn<bool>("onlySample");
        QTest::newRow("first run") << true;
        QTest::newRow("students set up") << false;
    }
    void success_showsMainWindow()
    {
        QFETCH(bool, onlySample);
        const QString dbPath = scoresDb();
        writeSettings(dbPath, QStringLiteral("Home"));
        // Must be set before Main(), as the hook reads it during start-up.
        m_onlySample = onlySample;
        ScriptedPrompter prompter;
        Startup startup(fakeHooks());

        QCOMPARE(startup.Main(), Startup::Result::Running);
        // The log is compared as a whole, so a step that is missing, repeated or out of order
        // fails the test.
        QStringList expected = {"createEngine", "setDbName " + dbPath, "InitialiseVars", "OnlySampleStudent"};
        if (onlySample)
            expected << "HomeUsers with frmSplash"; // before the main window
        QCOMPARE(m_log, expected);
        QVERIFY(prompter.asked.isEmpty());
        // The main window took the splash down.
        flushDeletes();
        QVERIFY(!frmSplash::current());
        QCOMPARE(visibleForms(), QStringList({"frmMirthel"}));
        QCOMPARE(startup.mainWindow()->objectName(), QStringLiteral("frmMirthel"));
    }

    void firstRunQueryFails_reportedThenEveryFormUnloaded()
    {
        writeSettings(QStringLiteral("/srv/mirthel/scores.db"), QStringLiteral("Home"));
        // The number and text given here must come back in the message as "3000: no such table:
        // mxStudents".
        m_firstRunError = db::Error(db::Error::Kind::Statement, 3000, QStringLiteral("no such table: mxStudents"));
        ScriptedPrompter prompter;
        Startup startup(fakeHooks());

        QCOMPARE(startup.Main(), Startup::Result::Failed);
        QCOMPARE(prompter.asked.size(), 1);
        QCOMPARE(prompter.asked[0].text, QStringLiteral("3000: no such table: mxStudents"));
        QCOMPARE(prompter.asked[0].title, ui::appTitle());
        flushDeletes();
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        // The first-run check comes before the main window, so an error there leaves none.
        QVERIFY(!startup.mainWindow());
    }

    // --- Against a real scores database -------------------------------------

    void openFailures_messages_data()
    {
        QTest::addColumn<QString>("relativeDb");
        QTest::addColumn<QByteArray>("content"); // written to the file when not empty
        QTest::addColumn<QStringList>("titles");
        // True only when the folder is there but the file isn't; the other two failures bring a
        // second message under the program's own title.
        QTest::addColumn<bool>("databaseGone");
        // A missing file: one message, no follow-on from the engine.
        QTest::newRow("file missing") << "scores.db" << QByteArray() << QStringList({"Scores Database Gone"}) << true;
        QTest::newRow("folder missing") << "gone/scores.db" << QByteArray()
                                        << QStringList({"Scores File Moved", ui::appTitle()}) << false;
        // The file exists and can be read, but 4096 times the letter x lacks the header every
        // SQLite database begins with.
        QTest::newRow("not a database") << "scores.db" << QByteArray(4096, 'x')
                                        << QStringList({"Wrong Database Type", ui::appTitle()}) << false;
    }
    void openFailures_messages()
    {
        QFETCH(QString, relativeDb);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, titles);
        QFETCH(bool, databaseGone);
        const QString dbPath = m_dir->filePath(relativeDb);
        // Empty content means that no file is written. In the "folder missing" row the folder
        // isn't made either, so the path leads nowhere.
        if (!content.isEmpty()) {
            QFile f(dbPath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        writeSettings(dbPath, QStringLiteral("Home"));
        ScriptedPrompter prompter;
        Startup startup(programHooks());

        QCOMPARE(startup.Main(), Startup::Result::Failed);
        QCOMPARE(prompter.titles(), titles);
        QCOMPARE(app::state().bDatabaseGone, databaseGone);
        if (databaseGone) {
            // The message names the folder with a slash at its end, not the database file itself.
            QCOMPARE(prompter.asked[0].text, "I can't find the scores database in " + m_dir->path() + "/" + kCrLf
                                                 + "You need to reinstall the program and/or the scores file."
                                                 + kCrLf);
        }
        flushDeletes();
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        // The file must exist exactly when this test wrote it. In the two rows with empty content
        // it must still be missing after the failed open.
        QVERIFY(QFile::exists(dbPath) == !content.isEmpty()); // opening never creates a file
    }

    void firstRun_againstScoresDatabase_data()
    {
        // Each row makes one change to a new database and says whether the home-users dialog is
        // then expected. It should appear only outside school mode and while the one student is
        // still the unchanged sample.
        QTest::addColumn<bool>("postgres");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("change"); // SQL run on the new database, "" for none
        QTest::addColumn<QString>("changeText");
        QTest::addColumn<bool>("hashed"); // changeText goes in as a password hash
        QTest::addColumn<bool>("homeUsers");

        // The SELECT with MAX gives exactly one row, so one student is added under the teacher
        // with the highest number. The sample student stays, which makes two.
        const QString addStudent = QStringLiteral(
            "INSERT INTO \"mxStudents\" (\"Student_FName\", \"Student_LName\", \"Student_Year\", "
            "\"Student_Teacher_No\", \"Student_Password\") "
            "SELECT ?, 'Brown', 1, MAX(\"Teacher_No\"), 'x' FROM \"mxTeachers\"");
        // These updates have no WHERE: in a new database the sample is the only student, so they
        // change just that row.
        const QString setPassword = QStringLiteral("UPDATE \"mxStudents\" SET \"Student_Password\" = ?");
        const QString setFirstName = QStringLiteral("UPDATE \"mxStudents\" SET \"Student_FName\" = ?");
        const QString setLastName = QStringLiteral("UPDATE \"mxStudents\" SET \"Student_LName\" = ?");

        // Every case runs on both engines, because how text compares, letter case above all, may
        // differ between databases.
        for (bool pg : {false, true}) {
            const char* engine = pg ? "PostgreSQL" : "SQLite";
            // Puts the engine's name before the row's and returns the row by reference, so the
            // values can be streamed into it.
            auto row = [&](const char* name) -> QTestData& { return QTest::addRow("%s: %s", engine, name); };
            row("home, only the sample") << pg << "Home" << "" << "" << false << true;
            row("school, only the sample") << pg << "School" << "" << "" << false << false;
            // The mode is compared with its case: "school" isn't "School", so it counts as home
            // and the dialog appears.
            row("mode 'school' is home") << pg << "school" << "" << "" << false << true;
            row("two students") << pg << "Home" << addStudent << "Amy" << false << false;
            row("password changed") << pg << "Home" << setPassword << "secret" << true << false;
            row("plain-text sample password")
                << pg << "Home" << setPassword << MIRTHEL_SAMPLE_PASSWORD << false << true;
            // Names are compared with their case too, so "sample" no longer counts as the sample
            // student's first name.
            row("first name in other case") << pg << "Home" << setFirstName << "sample" << false << false;
            row("last name changed") << pg << "Home" << setLastName << "Students" << false << false;
        }
    }
    void firstRun_againstScoresDatabase()
    {
        QFETCH(bool, postgres);
        QFETCH(QString, mode);
        QFETCH(QString, change);
        QFETCH(QString, changeText);
        QFETCH(bool, hashed);
        QFETCH(bool, homeUsers);
        // Skips this row alone; the SQLite rows still run.
        if (postgres && pgUri().isEmpty())
            QSKIP("MIRTHEL_TEST_PG_URI is not set");

        // The PostgreSQL database can't live in the temporary folder, so it has a name of its own
        // for this test.
        const QString request = postgres ? pgUriFor(QStringLiteral("mirthel_tst_ui_startup"))
                                         : m_dir->filePath(QStringLiteral("scores.db"));
        const db::schema::Installed installed = db::schema::install({request, true});
        // The installer returns the logins it made; they go to the settings folder, since the
        // program is to connect with them and not with the owner's URI.
        if (postgres)
            db::writeLogins(settingsDir(), installed.logins);
        if (!change.isEmpty()) {
            // This connection lives only within the block, so it is closed before start-up opens
            // the same database.
            db::Connection owner(QStringLiteral("tst_ui_startup_owner"));
            owner.open(db::Target::fromDbName(request), db::Access::ReadWrite);
            owner.execute(change, {db::Param::text(hashed ? db::hashPassword(changeText) : changeText)});
        }
        // The settings get the name the installer returned and not the request, which for
        // PostgreSQL is the owner's URI.
        writeSettings(installed.dbName, mode);

        QStringList dialogs;
        // Takes the place of showing a dialog: it notes the name and accepts at once, so Main()
        // doesn't wait for a user. It must exist before Main() runs.
        ui::ScopedDialogHandler answer([&](QDialog& d) {
            dialogs << d.objectName();
            return int(QDialog::Accepted);
        });
        ScriptedPrompter prompter;
        Startup startup(programHooks());

        QCOMPARE(startup.Main(), Startup::Result::Running);
        QVERIFY2(prompter.asked.isEmpty(), qPrintable(prompter.asked.value(0).text));
        // Compares the whole list, so a second dialog, or a different one, fails as well.
        QCOMPARE(dialogs, homeUsers ? QStringList({"frmHomeUsers"}) : QStringList());
        QVERIFY(startup.mainWindow());
    }

    // --- Splash --------------------------------------------------------------

    void splash_layoutAndVersion()
    {
        // 1440 twips are one logical inch.
        QCOMPARE(ui::twipsToPixelsX(1440), qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX()));
        // Half an inch, checked for the vertical direction on its own: at 96 dots per inch, 720
        // twips are 48 pixels.
        QCOMPARE(ui::twipsToPixelsY(720), qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 2));

        frmSplash splash;
        // The design size is in twips; at 96 dots per inch, 15 twips make a pixel and the splash
        // measures 414 x 293.
        QCOMPARE(splash.size(), ui::twipsToPixels(QSize(6210, 4395)));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(splash.Label1->text(), QStringLiteral("Quantora"));
        QCOMPARE(splash.lblVersion->text(), QStringLiteral("v ") + MIRTHEL_VERSION_TEXT);
        // The version must be three numbers with dots between them, whatever the build puts in.
        QVERIFY(QRegularExpression("^v \\d+\\.\\d+\\.\\d+$").match(splash.lblVersion->text()).hasMatch());
        // Right-aligned labels keep the design's common right edge.
        QCOMPARE(splash.Label1->geometry().right(), splash.lblVersion->geometry().right());
        // A label lying partly outside the splash would be cut off.
        QVERIFY(splash.rect().contains(splash.Label1->geometry()));
        QVERIFY(splash.rect().contains(splash.lblVersion->geometry()));
    }

    void splash_keyPressUnloadsIt()
    {
        // Made with new because the key press is to delete it; a splash on the stack would be
        // destroyed a second time at the end of the test.
        auto* splash = new frmSplash;
        splash->show();
        // The key is sent only once the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        QCOMPARE(frmSplash::current(), splash);
        QTest::keyClick(splash, Qt::Key_Space);
        flushDeletes();
        QVERIFY(!frmSplash::current());
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // --- Failure exit --------------------------------------------------------

    void unloadAllForms_deletesOwnedWindowsOnce()
    {
        auto* main = new QWidget;
        // Deleting the main window deletes this dialog too, so UnloadAllForms() must not go on to
        // delete it from a list made earlier.
        auto* owned = new QDialog(main); // a top-level window deleted with its owner
        main->show();
        owned->show();
        new QWidget; // hidden, loaded all the same
        // The dialog counts as a top-level window although it has a parent, and so does the widget
        // that was never shown.
        QCOMPARE(QApplication::topLevelWidgets().size(), 3);
        UnloadAllForms();
        // There is no flushDeletes() in between: the windows must be gone by the time
        // UnloadAllForms() returns.
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // --- Message box -----------------------------------------------------------

    void widgetPrompter_showsTheQuestionAndReturnsTheButton_data()
    {
        // The enum values travel as int, so their types needn't be known to Qt's meta-type system.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("click");
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes/No, No") << int(ui::Buttons::YesNo) << int(QMessageBox::No) << int(ui::Answer::No);
        QTest::newRow("Yes/No, Yes") << int(ui::Buttons::YesNo) << int(QMessageBox::Yes) << int(ui::Answer::Yes);
        QTest::newRow("OK") << int(ui::Buttons::Ok) << int(QMessageBox::Ok) << int(ui::Answer::Ok);
        QTest::newRow("Retry/Cancel, Cancel")
            << int(ui::Buttons::RetryCancel) << int(QMessageBox::Cancel) << int(ui::Answer::Cancel);
    }
    void widgetPrompter_showsTheQuestionAndReturnsTheButton()
    {
        QFETCH(int, buttons);
        QFETCH(int, click);
        QFETCH(int, answer);
        QString shownText, shownTitle;
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        // ask() blocks in the message box's own event loop, so the click has to come from a timer
        // started beforehand.
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&] {
            // Null until the box is up; the timer then tries again 10 ms later.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Stopped before the click, so that a later tick can't press a button twice.
            poll.stop();
            // The texts and the icon are copied now, because the box belongs to ask() and the
            // click ends it.
            shownText = box->text();
            shownTitle = box->windowTitle();
            shownIcon = box->icon();
            // The button must be one that the box offers, since button() returns null for others;
            // each data row therefore pairs its click with a fitting set of buttons.
            box->button(QMessageBox::StandardButton(click))->click();
        });
        poll.start();

        ui::WidgetPrompter prompter;
        const ui::Answer got
            = prompter.ask("First line\r\nSecond line", "Screen Resolution", ui::Buttons(buttons), ui::Icon::Question);
        QCOMPARE(int(got), answer);
        // The CR LF in the question must reach the box as a plain line feed.
        QCOMPARE(shownText, QStringLiteral("First line\nSecond line"));
        QCOMPARE(shownTitle, QStringLiteral("Screen Resolution"));
        QCOMPARE(shownIcon, QMessageBox::Question);
    }
};

// As the test class is declared in this source file, its moc output has to be included below.
MIRTHEL_TEST_MAIN(TestUiStartup)
#include "tst_ui_startup.moc"
