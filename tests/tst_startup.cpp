// Start-up helpers without windows: FileExists, Pause and the messages of
// the scores database's open step.
#include "main/testmain.h"
#include "base/appstate.h"
#include "base/modmirthel.h"
#include "base/settings.h"
#include "database/dberror.h"
#include "database/openfailure.h"
#include "support/fakeclock.h"
#include "support/scriptedprompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Kind = db::Error::Kind;

// Each slot calls one free function of app and watches it through fakes: ScriptedPrompter keeps
// the messages that were asked, and FakeClock moves time on without waiting. A slot ending in
// _data supplies the rows for the test of the same name.
class TestStartup : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so state set by one row
    // can't reach the next. Without it the "can't read" row, which expects bDatabaseGone to be
    // false, could still see the true left by the "database gone" row before it.
    void init()
    {
        app::resetState();
        app::Settings::reset();
    }

    // --- FileExists ----------------------------------------------------------

    void fileExists_data()
    {
        QTest::addColumn<QString>("relative"); // "<none>" for an empty path
        QTest::addColumn<bool>("exists");
        QTest::newRow("file") << "mxhelp.qhc" << true;
        QTest::newRow("file, trailing slash") << "mxhelp.qhc/" << true;
        // A backslash is an ordinary file name character on Unix, so a plain lookup of this path
        // would miss the file there. The row passes only if FileExists treats it as a trailing
        // separator.
        QTest::newRow("file, trailing backslash") << "mxhelp.qhc\\" << true;
        QTest::newRow("empty file") << "empty.wav" << true;
        // A folder is present on disk and still gives false, with or without a separator at its
        // end: only files count.
        QTest::newRow("folder") << "media" << false;
        QTest::newRow("folder, trailing slash") << "media/" << false;
        QTest::newRow("folder, trailing backslash") << "media\\" << false;
        QTest::newRow("missing file") << "missing.wav" << false;
        QTest::newRow("file in missing folder") << "gone/missing.wav" << false;
        QTest::newRow("empty path") << "<none>" << false;
    }
    void fileExists()
    {
        QFETCH(QString, relative);
        QFETCH(bool, exists);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath("mxhelp.qhc"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("help");
        file.close();
        QFile empty(dir.filePath("empty.wav"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        QVERIFY(QDir(dir.path()).mkdir("media"));

        // The marker turns into a null string. An empty "relative" would not do, because joining
        // it to the folder gives the folder's own path with a slash, which is another case.
        const QString path = relative == "<none>" ? QString() : dir.path() + '/' + relative;
        // The prompter has to exist before the call to catch a message. A missing file must be
        // told by the return value alone.
        ScriptedPrompter prompter;
        QCOMPARE(app::FileExists(path), exists);
        QVERIFY(prompter.asked.isEmpty());
    }

    // The edge of the trailing-slash rows: this path is nothing but a separator, so dropping it
    // would leave an empty path. The answer must be false all the same.
    void fileExists_rootIsAFolder()
    {
        QVERIFY(!app::FileExists("/"));
    }

    // --- Pause -----------------------------------------------------------------

    void pause_zeroReturnsAtOnce()
    {
        FakeClock clock;
        const QDateTime start = clock.now();
        app::Pause(0);
        QCOMPARE(clock.naps, 0);
        QCOMPARE(clock.now(), start);
    }

    // Pause is held to counting how often the clock's whole second changes, not to measuring a
    // length of time, so the wait depends on where in a second it starts.
    void pause_countsSecondBoundaries_data()
    {
        QTest::addColumn<int>("startMs");  // milliseconds past the whole second
        QTest::addColumn<int>("seconds");
        QTest::addColumn<qint64>("stepMs"); // 0: the nap's own length
        QTest::addColumn<qint64>("expectedElapsedMs");
        // Two boundaries crossed 1.6 s after x.400, not 2 s later.
        QTest::newRow("2 from x.400") << 400 << 2 << qint64(0) << qint64(1600);
        // The second it starts in is not counted, so from a whole second two boundaries take the
        // full 2000 ms.
        QTest::newRow("2 from x.000") << 0 << 2 << qint64(0) << qint64(2000);
        // The boundary is only 10 ms away, yet 20 ms pass, because time moves in whole naps and
        // the first reading beyond it is at 1010 ms. Naps of 20 ms fit this row and the two above.
        QTest::newRow("1 from x.990") << 990 << 1 << qint64(0) << qint64(20);
        // A coarse clock: polls at x.100 (1 boundary), x.800, y.500 (2).
        QTest::newRow("2 in 700 ms steps") << 400 << 2 << qint64(700) << qint64(2100);
    }
    void pause_countsSecondBoundaries()
    {
        QFETCH(int, startMs);
        QFETCH(int, seconds);
        QFETCH(qint64, stepMs);
        QFETCH(qint64, expectedElapsedMs);
        FakeClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0, startMs)));
        // Must be set before Pause runs. A value other than 0 replaces the length of each nap, as
        // on a clock that ticks coarsely.
        clock.stepMs = stepMs;
        const QDateTime start = clock.now();
        app::Pause(seconds);
        QCOMPARE(start.msecsTo(clock.now()), expectedElapsedMs);
        // Shows that the time went by in naps of the clock, not by some other way of waiting.
        QVERIFY(clock.naps > 0);
    }

    // --- Open-step messages --------------------------------------------------

    void openFailure_messages_data()
    {
        // Kind and icon travel as int, which Qt Test can store and print without registration; the
        // test casts them back or compares them as int.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("text"); // empty: no message at all
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("databaseGone");

        const int critical = int(ui::Icon::Critical);
        const int none = int(ui::Icon::None);
        const QString appTitle = ui::appTitle();
        // This row and the next differ in number and description but expect the same message: the
        // kind picks the wording.
        QTest::newRow("file moved 3044")
            << int(Kind::FileMoved) << 3044 << "Path not found" << "The scores file has moved"
            << "Scores File Moved" << critical << false;
        QTest::newRow("path not valid 3024")
            << int(Kind::FileMoved) << 3024 << "Path not valid" << "The scores file has moved"
            << "Scores File Moved" << critical << false;
        // The only row that expects the flag to be set. The folder in its text comes from the
        // database path that the test loads into the settings.
        QTest::newRow("database gone")
            << int(Kind::DatabaseGone) << db::Error::kDatabaseGone << "File not found"
            << "I can't find the scores database in /srv/mirthel/\r\n"
               "You need to reinstall the program and/or the scores file.\r\n"
            << "Scores Database Gone" << critical << true;
        QTest::newRow("can't read")
            << int(Kind::CantRead) << 101 << "Permission denied" << "I can't read the scores" << appTitle << none
            << false;
        QTest::newRow("not a database 3078")
            << int(Kind::WrongType) << 3078 << "file is not a database" << "This is not a Mirthel scores file"
            << "Wrong Database Type" << critical << false;
        QTest::newRow("not Mirthel 3343")
            << int(Kind::WrongType) << 3343 << "no schema marker" << "This is not a Mirthel scores file"
            << "Wrong Database Type" << critical << false;
        // With no message expected, the test returns before it compares title and icon, so their
        // values here don't matter.
        QTest::newRow("cancelled") << int(Kind::Cancelled) << 32755 << "Cancelled" << QString() << QString()
                                   << none << false;
        // This kind and the two below have no wording of their own: the text is the number, a
        // colon and the description, under the program's title and without an icon.
        QTest::newRow("server unreachable")
            << int(Kind::ServerUnreachable) << 3151 << "db.example.org:5432 does not answer (timeout expired)"
            << "3151: db.example.org:5432 does not answer (timeout expired)" << appTitle << none << false;
        QTest::newRow("login refused")
            << int(Kind::LoginRefused) << 3029 << "mirthel_student@db.example.org refused the login"
            << "3029: mirthel_student@db.example.org refused the login" << appTitle << none << false;
        QTest::newRow("other") << int(Kind::Statement) << 3000 << "disk I/O error" << "3000: disk I/O error"
                               << appTitle << none << false;
    }
    void openFailure_messages()
    {
        QFETCH(int, kind);
        QFETCH(int, number);
        QFETCH(QString, description);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(bool, databaseGone);
        // Has to come before the report, which takes the folder from here:
        // "/srv/mirthel/scores.db" appears as "/srv/mirthel/" in the "database gone" text.
        app::Settings::instance().load("/srv/mirthel/scores.db", "Home", "1.0.60");
        ScriptedPrompter prompter;

        app::reportOpenFailure(db::Error(Kind(kind), number, description));

        // Checked ahead of the early return, so the cancelled row also proves that the flag stays
        // false.
        QCOMPARE(app::state().bDatabaseGone, databaseGone);
        if (text.isEmpty()) {
            QVERIFY(prompter.asked.isEmpty());
            return;
        }
        // QCOMPARE leaves the function when it fails, so asked[0] below is never read from an
        // empty list.
        QCOMPARE(prompter.asked.size(), 1);
        QCOMPARE(prompter.asked[0].text, text);
        QCOMPARE(prompter.asked[0].title, title);
        QCOMPARE(int(prompter.asked[0].icon), icon);
        QCOMPARE(prompter.asked[0].buttons, ui::Buttons::Ok);
    }
};

MIRTHEL_TEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
