// The purge, school settings and about dialogs as a teacher uses them:
// purging before a chosen day with its question, progress window and count
// (and a delete that fails), the settings record edited through its bound
// boxes with the save question, the about box and its system-information
// button; their openings from the admin page and the Help menu, names and
// keyboard order. Database cases on both engines.
#include "main/testmain.h"
#include "tst_ui_mainwindow_fixture.h"

#include "buildconfig.h"
#include "database/sqlvalue.h"
#include "dialogs/frmabout.h"
#include "dialogs/frmpurgescores.h"
#include "dialogs/frmschoolsettings.h"
#include "forms/animationwidget.h"
#include "mainwindow/admin/adminpage.h"
#include "forms/twips.h"
#include "support/dialogprobe.h"
#include "support/school.h"

#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QMenuBar>
#include <QTemporaryDir>

namespace {

using ui::Answer;

// A scores database with its settings, clock and prompter (the clock's day:
// 2 March 2026).
class DialogRig {
public:
    explicit DialogRig(EngineDb& database, const QString& mode = QStringLiteral("School"))
        : school(database)
        , m_db(database)
    {
        app::Settings::reset();
        app::Settings::instance().load(database.dbName(), mode, QStringLiteral("1.0.60"));
        useSourceMedia();
    }
    ~DialogRig() { app::Settings::reset(); }

    QVariant control(const QString& column)
    {
        return m_db.row(QStringLiteral("SELECT * FROM \"mxControl\""))->value(column);
    }
    int scores() { return school.count(QStringLiteral("\"mxMathsScores\"")); }
    qint32 sampleStudent()
    {
        return m_db.row(QStringLiteral("SELECT MIN(\"Student_No\") AS \"N\" FROM \"mxStudents\""))
            ->value(QStringLiteral("N"))
            .toInt();
    }

    FakeClock clock;
    ScriptedPrompter prompter;
    testsupport::School school;

private:
    EngineDb& m_db;
};

// What the progress window showed each time it came up.
class ProgressWatch : public QObject {
public:
    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }

    struct Seen {
        QString caption, label, clip;
        bool playing;
    };
    QList<Seen> seen;

    static bool anyShowing()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmAnimation*>(w) && w->isVisible())
                return true;
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* w = qobject_cast<frmAnimation*>(watched))
                seen.append({w->windowTitle(), w->Label1()->text(), QFileInfo(w->Animation1()->fileName()).fileName(),
                             w->Animation1()->isPlaying()});
        return false;
    }
};

QVariant dateOnly(const QVariant& stored)
{
    const auto date = db::sqlvalue::toDateTime(stored);
    return date ? QVariant(date->date()) : QVariant();
}

// An executable shell script named `name` in `dir`.
void writeScript(const QString& dir, const QString& name, const QByteArray& body)
{
    QFile script(dir + QLatin1Char('/') + name);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(body);
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// PATH for the length of a test.
class ScopedPath {
public:
    explicit ScopedPath(const QString& path) : m_old(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
    ~ScopedPath() { qputenv("PATH", m_old); }

private:
    QByteArray m_old;
};

const QDate kChosenDay(2025, 11, 15);

} // namespace

class TestUiSchoolDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void purgeKeepsTheChosenDay_data() { testsupport::DbFixture::addEngineRows(); }
    void purgeKeepsTheChosenDay();
    void purgeLimitsNoAndNothingToDelete();
    void aFailingPurgeIsReported();
    void schoolSettingsSaveQuestion_data() { testsupport::DbFixture::addEngineRows(); }
    void schoolSettingsSaveQuestion();
    void schoolSettingsNullsAndTooBig_data() { testsupport::DbFixture::addEngineRows(); }
    void schoolSettingsNullsAndTooBig();
    void schoolSettingsAtHome();
    void aboutBox();
    void aboutTellsTheInstallation_data();
    void aboutTellsTheInstallation();
    void aboutSystemInformation();
    void openedFromTheAdminPageAndTheHelpMenu();
    void namesAndKeyboardOrder();
};

void TestUiSchoolDialogs::purgeKeepsTheChosenDay()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    DialogRig rig(database);
    const qint32 student = rig.sampleStudent();
    for (const QDateTime& when : {QDateTime(QDate(2024, 1, 1), QTime(10, 0)),
                                  QDateTime(kChosenDay.addDays(-1), QTime(23, 59, 59)),
                                  QDateTime(kChosenDay, QTime(0, 0)), QDateTime(kChosenDay, QTime(12, 0)),
                                  QDateTime(QDate(2026, 3, 1), QTime(9, 0))})
        rig.school.score(student, when, 50);
    ProgressWatch progress;

    dialogs::frmPurgeScores dialog(nullptr);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Purge Historical Scores"));
    dialog.DTPicker1()->setDate(kChosenDay);
    QTest::mouseClick(dialog.cmdPurge(), Qt::LeftButton);

    QCOMPARE(rig.prompter.asked.size(), 2);
    const auto& question = rig.prompter.asked.at(0);
    QCOMPARE(question.text, QStringLiteral("You are about to permanently remove all student scores prior to 15 November "
                                           "2025. This is the FINAL confirmation. Do you wish to proceed with this "
                                           "purge?"));
    QCOMPARE(question.title, QStringLiteral("Purge Scores"));
    QCOMPARE(question.buttons, ui::Buttons::YesNo);
    QCOMPARE(question.icon, ui::Icon::Question);
    QCOMPARE(asked(rig.prompter), QStringLiteral("2 score records have just been permanently deleted."));
    QCOMPARE(rig.prompter.asked.last().icon, ui::Icon::Information);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // The progress window played the shredder while the rows went.
    QCOMPARE(progress.seen.size(), 1);
    QCOMPARE(progress.seen[0].caption, QStringLiteral("Purging Student Scores..."));
    QCOMPARE(progress.seen[0].label, QStringLiteral("Deleting all student scores prior to 15 November 2025"));
    QCOMPARE(progress.seen[0].clip, QStringLiteral("filedelr.avi"));
    QVERIFY(progress.seen[0].playing);
    QVERIFY(!ProgressWatch::anyShowing());

    // The chosen day's scores stay, and the later ones.
    QCOMPARE(rig.scores(), 3);
    QCOMPARE(rig.school.count(QStringLiteral("\"mxMathsScores\" WHERE \"Maths_Date\" < ?"),
                              {db::Param::date(QDateTime(kChosenDay, QTime(0, 0)))}),
             0);
}

void TestUiSchoolDialogs::purgeLimitsNoAndNothingToDelete()
{
    ENGINE_DB(database, db::Engine::SQLite);
    DialogRig rig(database);
    rig.school.score(rig.sampleStudent(), QDateTime(QDate(2025, 12, 20), QTime(9, 0)), 50);

    dialogs::frmPurgeScores dialog(nullptr);
    dialog.show();
    QDateEdit* picker = dialog.DTPicker1();
    // Nothing of the last three calendar months, nothing before 2000.
    QCOMPARE(picker->date(), QDate(2025, 12, 2));
    QCOMPARE(picker->maximumDate(), QDate(2025, 12, 2));
    QCOMPARE(picker->minimumDate(), QDate(2000, 1, 1));
    picker->setDate(QDate(2026, 1, 10));
    QCOMPARE(picker->date(), QDate(2025, 12, 2));
    picker->setDate(QDate(1999, 12, 31));
    QCOMPARE(picker->date(), QDate(2000, 1, 1));
    QCOMPARE(picker->displayFormat(), QStringLiteral("dd MMMM yyyy"));

    // No: the dialog stays open on the chosen day; nothing goes.
    picker->setDate(kChosenDay);
    rig.prompter.queue(Answer::No);
    QTest::mouseClick(dialog.cmdPurge(), Qt::LeftButton);
    QCOMPARE(rig.prompter.asked.size(), 1);
    QVERIFY(dialog.isVisible());
    QCOMPARE(picker->date(), kChosenDay);
    QCOMPARE(rig.scores(), 1);

    // Yes with nothing before the day: 0.
    QTest::mouseClick(dialog.cmdPurge(), Qt::LeftButton);
    QCOMPARE(asked(rig.prompter), QStringLiteral("0 score records have just been permanently deleted."));
    QCOMPARE(rig.scores(), 1);

    // Cancel closes without a question.
    dialogs::frmPurgeScores again(nullptr);
    again.show();
    QTest::mouseClick(again.cmdExit(), Qt::LeftButton);
    QVERIFY(!again.isVisible());
    QCOMPARE(rig.prompter.asked.size(), 3);
}

void TestUiSchoolDialogs::aFailingPurgeIsReported()
{
    ENGINE_DB(database, db::Engine::SQLite);
    DialogRig rig(database);
    for (int day = 1; day <= 3; ++day)
        rig.school.score(rig.sampleStudent(), QDateTime(QDate(2024, 5, day), QTime(9, 0)), 50);
    // The last row refuses to go: the others stay with it.
    database.owner().execute(QStringLiteral("CREATE TRIGGER \"kept\" BEFORE DELETE ON \"mxMathsScores\" "
                                            "WHEN OLD.\"Maths_Date\" >= '2024-05-03' "
                                            "BEGIN SELECT RAISE(ABORT, 'the backup holds these scores'); END"));
    ProgressWatch progress;
    dialogs::frmPurgeScores dialog(nullptr);
    dialog.show();
    QTest::mouseClick(dialog.cmdPurge(), Qt::LeftButton);

    QCOMPARE(rig.prompter.asked.size(), 2);
    QVERIFY2(asked(rig.prompter).contains(QLatin1String(": ")) && asked(rig.prompter).contains(QLatin1String("backup")),
             qPrintable(asked(rig.prompter)));
    QCOMPARE(rig.prompter.asked.last().title, QStringLiteral("Purge Scores"));
    QCOMPARE(progress.seen.size(), 1);
    QVERIFY(!ProgressWatch::anyShowing());
    QCOMPARE(rig.scores(), 3);
}

void TestUiSchoolDialogs::schoolSettingsSaveQuestion()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    DialogRig rig(database);
    {
        // Shown as stored; Cancel without typing asks nothing.
        dialogs::frmSchoolSettings dialog(nullptr, nullptr);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("School Settings"));
        QCOMPARE(dialog.txtRankLimit()->text(), QStringLiteral("10"));
        QVERIFY(dialog.txtYearStart()->text().isEmpty());
        QCOMPARE(dialog.txtYearStart()->placeholderText(), QStringLiteral("dd/mm/yyyy")); // how to type it
        QCOMPARE(dialog.txtSchool()->text(), QStringLiteral("None"));
        QTest::mouseClick(dialog.Command1(1), Qt::LeftButton);
        QVERIFY(rig.prompter.asked.isEmpty());
        QVERIFY(!dialog.isVisible());
    }
    struct Case {
        const char* how;
        Answer answer; // to the save question
        bool saved;
    };
    for (const Case& c : {Case{"Cancel", Answer::No, false}, Case{"Cancel", Answer::Yes, true},
                          Case{"close", Answer::Yes, true}, Case{"OK", Answer::No, true}}) {
        const QString how = QString::fromLatin1(c.how);
        rig.prompter.asked.clear();
        if (how != QLatin1String("OK"))
            rig.prompter.queue(c.answer);
        dialogs::frmSchoolSettings dialog(nullptr, nullptr);
        dialog.show();
        type(dialog.txtYearStart(), QStringLiteral("27/1/2026"));
        type(dialog.txtRankLimit(), QStringLiteral("25"));
        type(dialog.txtSchool(), QStringLiteral("St Mary's - %1").arg(how));
        if (how == QLatin1String("OK"))
            QTest::mouseClick(dialog.Command1(0), Qt::LeftButton);
        else if (how == QLatin1String("close"))
            dialog.close();
        else
            QTest::mouseClick(dialog.Command1(1), Qt::LeftButton);
        QVERIFY2(!dialog.isVisible(), c.how);
        if (how == QLatin1String("OK")) {
            QVERIFY2(rig.prompter.asked.isEmpty(), qPrintable(asked(rig.prompter)));
        } else {
            QCOMPARE(rig.prompter.asked.size(), 1);
            QCOMPARE(asked(rig.prompter), QStringLiteral("You have unsaved changes. Do you want to save the changes now?"));
            QCOMPARE(rig.prompter.asked.last().title, QStringLiteral("Save Changes"));
        }
        QCOMPARE(rig.control(QStringLiteral("Control_School")).toString(),
                 c.saved ? QStringLiteral("St Mary's - %1").arg(how) : QStringLiteral("None"));
        if (c.saved) {
            QCOMPARE(dateOnly(rig.control(QStringLiteral("Control_YearStartDate"))), QVariant(QDate(2026, 1, 27)));
            QCOMPARE(rig.control(QStringLiteral("Control_SchoolRankLimit")).toInt(), 25);
        }
        QVERIFY(!db::deMirthel().isOpen(QStringLiteral("rsUpdControl")));
    }
}

void TestUiSchoolDialogs::schoolSettingsNullsAndTooBig()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    DialogRig rig(database);
    database.owner().execute(QStringLiteral("UPDATE \"mxControl\" SET \"Control_YearStartDate\" = ?"),
                             {db::Param::date(QDateTime(QDate(2026, 1, 27), QTime(0, 0)))});
    {
        // Emptied boxes store Null; an empty school name "None".
        dialogs::frmSchoolSettings dialog(nullptr, nullptr);
        dialog.show();
        QCOMPARE(dialog.txtYearStart()->text(), QStringLiteral("27/01/2026"));
        type(dialog.txtSchool(), QStringLiteral("Hilltop"));
        QTest::mouseClick(dialog.Command1(0), Qt::LeftButton);
    }
    QCOMPARE(rig.control(QStringLiteral("Control_School")).toString(), QStringLiteral("Hilltop"));
    {
        dialogs::frmSchoolSettings dialog(nullptr, nullptr);
        dialog.show();
        for (QLineEdit* box : {dialog.txtYearStart(), dialog.txtRankLimit(), dialog.txtSchool()}) {
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
        }
        QTest::mouseClick(dialog.Command1(0), Qt::LeftButton);
        QVERIFY(rig.prompter.asked.isEmpty());
    }
    QVERIFY(rig.control(QStringLiteral("Control_YearStartDate")).isNull());
    QVERIFY(rig.control(QStringLiteral("Control_SchoolRankLimit")).isNull());
    QCOMPARE(rig.control(QStringLiteral("Control_School")).toString(), QStringLiteral("None"));

    // A value longer than its column is told; the database decides the
    // rest: SQLite keeps it whole, PostgreSQL refuses it and the dialog
    // stays open with the error.
    dialogs::frmSchoolSettings dialog(nullptr, nullptr);
    dialog.show();
    QVERIFY(dialog.txtSchool()->maxLength() > 0 && dialog.txtSchool()->maxLength() < 100);
    const QString longName(dialog.txtSchool()->maxLength() + 1, QLatin1Char('x'));
    dialog.txtSchool()->setMaxLength(200); // as a pasted name might arrive
    type(dialog.txtSchool(), longName);
    QTest::mouseClick(dialog.Command1(0), Qt::LeftButton);
    QCOMPARE(asked(rig.prompter, 0), QStringLiteral("Control_School: too big"));
    if (engine == db::Engine::SQLite) {
        QCOMPARE(rig.prompter.asked.size(), 1);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(rig.control(QStringLiteral("Control_School")).toString(), longName);
    } else {
        QCOMPARE(rig.prompter.asked.size(), 2);
        QVERIFY(dialog.isVisible());
        QCOMPARE(rig.control(QStringLiteral("Control_School")).toString(), QStringLiteral("None"));
        rig.prompter.queue(Answer::No);
        QTest::mouseClick(dialog.Command1(1), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }
}

void TestUiSchoolDialogs::schoolSettingsAtHome()
{
    ENGINE_DB(database, db::Engine::SQLite);
    DialogRig rig(database, QStringLiteral("Home"));
    dialogs::frmSchoolSettings dialog(nullptr, nullptr);
    dialog.show();
    QVERIFY(dialog.txtYearStart()->isHidden());
    QVERIFY(dialog.txtRankLimit()->isHidden());
    QVERIFY(dialog.txtSchool()->isVisible());
    QVERIFY(dialog.Frame1()->geometry().bottom() < dialog.Command1(0)->y());
    type(dialog.txtSchool(), QStringLiteral("The Browns"));
    QTest::mouseClick(dialog.Command1(0), Qt::LeftButton);
    QCOMPARE(rig.control(QStringLiteral("Control_School")).toString(), QStringLiteral("The Browns"));
    QCOMPARE(rig.control(QStringLiteral("Control_SchoolRankLimit")).toInt(), 10);
}

void TestUiSchoolDialogs::aboutBox()
{
    ScriptedPrompter prompter;
    dialogs::frmAbout about(nullptr);
    about.show();
    QCOMPARE(about.windowTitle(), QStringLiteral("About Mirthel"));
    QCOMPARE(about.lblTitle()->text(), QStringLiteral("Mirthel"));
    QCOMPARE(about.lblVersion()->text(), QStringLiteral("Version " MIRTHEL_VERSION_TEXT));
    QVERIFY(QRegularExpression(QStringLiteral("^Version \\d+\\.\\d+\\.\\d+$")).match(about.lblVersion()->text()).hasMatch());
    QCOMPARE(about.lblDescription()->text(), QStringLiteral("Can you do better next time?"));
    QCOMPARE(about.size(), ui::twipsToPixels(QSize(5730, 4560)));
    QVERIFY(about.cmdOK()->isDefault());
    QTest::keyClick(&about, Qt::Key_Escape);
    QVERIFY(!about.isVisible());
    QVERIFY(prompter.asked.isEmpty());
}

void TestUiSchoolDialogs::aboutTellsTheInstallation_data()
{
    QTest::addColumn<QString>("dbName");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("place"); // as the tool tip holds it
    QTest::newRow("a school's server")
        << "postgresql://teacher:s3cret@db.school.example/scores" << "School" << "School installation"
        << "teacher@db.school.example:5432/scores";
    const QString deep = QStringLiteral("/srv/") + QStringLiteral("family-computer/").repeated(8) + QStringLiteral("scores.db");
    QTest::newRow("a home's long path") << deep << "Home" << "Home installation" << deep;
}

void TestUiSchoolDialogs::aboutTellsTheInstallation()
{
    QFETCH(QString, dbName);
    QFETCH(QString, mode);
    QFETCH(QString, kind);
    QFETCH(QString, place);
    app::Settings::reset();
    app::Settings::instance().load(dbName, mode, QStringLiteral("1.0.60"));
    dialogs::frmAbout about(nullptr);
    about.show();
    app::Settings::reset();
    QLabel* label = about.lblInstallation();
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.first(), kind);
    QVERIFY(lines.last().startsWith(QLatin1String("Scores: ")));
    QCOMPARE(label->toolTip(), place);
    QVERIFY(!label->text().contains(QLatin1String("s3cret")) && !label->toolTip().contains(QLatin1String("s3cret")));
    // Read whole, or with its middle left out, within the band between the rules.
    QVERIFY(label->fontMetrics().horizontalAdvance(lines.last()) <= label->width());
    QVERIFY(lines.last() == QLatin1String("Scores: ") + place || lines.last().contains(QChar(0x2026)));
    QVERIFY(lines.last().endsWith(QLatin1String("scores")) || lines.last().endsWith(QLatin1String("scores.db")));
    const QFrame* rules[2] = {about.findChild<QFrame*>(QStringLiteral("Line1_0")),
                              about.findChild<QFrame*>(QStringLiteral("Line1_1"))};
    QVERIFY(rules[0]->geometry().bottom() < label->y());
    QVERIFY(label->geometry().bottom() < rules[1]->y());
}

void TestUiSchoolDialogs::aboutSystemInformation()
{
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    ScopedPath path(dir.path());
    {
        // Nothing installed: no button.
        dialogs::frmAbout about(nullptr);
        about.show();
        QVERIFY(about.cmdSysInfo()->isHidden());
    }
    // The first program found is started.
    const QString marker = dir.filePath(QStringLiteral("started"));
    writeScript(dir.path(), QStringLiteral("gnome-system-monitor"), "#!/bin/sh\nexit 0\n");
    // Written beside and moved into place, so the file is whole once it exists.
    writeScript(dir.path(), QStringLiteral("hardinfo"),
                "#!/bin/sh\necho \"$0\" > '" + marker.toLocal8Bit() + ".part' && /bin/mv '" + marker.toLocal8Bit()
                    + ".part' '" + marker.toLocal8Bit() + "'\n");
    {
        dialogs::frmAbout about(nullptr);
        about.show();
        QVERIFY(about.cmdSysInfo()->isVisible());
        QTest::mouseClick(about.cmdSysInfo(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 30000);
        QFile started(marker);
        QVERIFY(started.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(started.readAll()).trimmed(), dir.filePath(QStringLiteral("hardinfo")));
        QVERIFY(prompter.asked.isEmpty());
    }
    // One that cannot start: the message.
    writeScript(dir.path(), QStringLiteral("hardinfo2"), "#!/nonexistent/interpreter\n");
    dialogs::frmAbout about(nullptr);
    about.show();
    QTest::mouseClick(about.cmdSysInfo(), Qt::LeftButton);
    QCOMPARE(asked(prompter), QStringLiteral("System Information Is Unavailable At This Time"));
    QCOMPARE(prompter.asked.last().buttons, ui::Buttons::Ok);
}

void TestUiSchoolDialogs::openedFromTheAdminPageAndTheHelpMenu()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    DialogScript script;
    for (const char* name : {"frmSchoolSettings", "frmPurgeScores", "frmAbout"})
        script.on(QString::fromLatin1(name), [](QDialog& dialog) { dialog.reject(); });
    AdminPage& page = *rig.window->adminPage();
    QCOMPARE(page.cbAdmin(2)->text(), QStringLiteral("Sc&hool Settings"));
    page.cbAdmin_Click(2);
    page.cbAdmin_Click(3);
    QAction* about = rig.window->menuBar()->findChild<QAction*>(QStringLiteral("mhabout"));
    QVERIFY(about);
    QCOMPARE(about->text(), QStringLiteral("&About Mirthel..."));
    about->trigger();
    QCOMPARE(script.opened, (QStringList{"frmSchoolSettings", "frmPurgeScores", "frmAbout"}));
    QVERIFY2(rig.prompter.asked.isEmpty(), qPrintable(asked(rig.prompter)));
}

void TestUiSchoolDialogs::namesAndKeyboardOrder()
{
    ENGINE_DB(database, db::Engine::SQLite);
    DialogRig rig(database);
    {
        dialogs::frmPurgeScores purge(nullptr);
        purge.show();
        verifyNamed(&purge);
        QCOMPARE(accessibleName(purge.DTPicker1()), QStringLiteral("Delete scores before"));
        QCOMPARE(tabOrder(purge.DTPicker1(), 3), (QStringList{"DTPicker1", "cmdPurge", "cmdExit"}));
        QCOMPARE(purge.size(), ui::twipsToPixels(QSize(6915, 5625)));
    }
    {
        dialogs::frmSchoolSettings settings(nullptr, nullptr);
        settings.show();
        verifyNamed(&settings);
        QCOMPARE(accessibleName(settings.txtRankLimit()), QStringLiteral("Rank Students: Show Top"));
        QCOMPARE(settings.Command1(0)->toolTip(), QStringLiteral("Save & Exit"));
        QCOMPARE(settings.Command1(1)->toolTip(), QStringLiteral("Exit"));
        QCOMPARE(tabOrder(settings.txtYearStart(), 5),
                 (QStringList{"txtYearStart", "txtRankLimit", "txtSchool", "Command1_0", "Command1_1"}));
        // The labels end before their boxes begin.
        for (QLabel* label : settings.Frame1()->findChildren<QLabel*>())
            QVERIFY2(label->geometry().right() < label->buddy()->x(), qPrintable(label->text()));
        settings.reject();
    }
    dialogs::frmAbout about(nullptr);
    about.show();
    verifyNamed(&about);
    QCOMPARE(tabOrder(about.cmdOK(), 1), QStringList{"cmdOK"});
}

MIRTHEL_TEST_MAIN(TestUiSchoolDialogs)
#include "tst_ui_schooldialogs.moc"
