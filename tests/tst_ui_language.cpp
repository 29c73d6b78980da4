// The program in a translation: every page, dialog and message a child, a
// teacher or a parent meets is in that language, none of it cut off at
// 800 x 600; and in English nothing of a translation shows.
#include "main/testmain.h"
#include "forms/dialogrunner.h"
#include "support/inlanguage.h"
#include "tst_ui_looks_fixture.h"
#include "tst_ui_mainwindow_fixture.h"

#include "buildconfig.h"
#include "database/schema.h"
#include "mainwindow/admin/adminpage.h"
#include "mainwindow/shell/graphdates.h"
#include "support/englishwords.h"
#include "support/tsfile.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QMenu>
#include <QSet>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTextDocumentFragment>

namespace {

// Source text -> translation, of translations/mirthel_<language>.ts.
QHash<QString, QString> readTranslations(const QString& language)
{
    QHash<QString, QString> table;
    for (const testsupport::TsMessage& m :
         testsupport::readTsFile(QStringLiteral(MIRTHEL_SOURCE_DIR "/translations/mirthel_%1.ts").arg(language)))
        table.insert(m.source, m.translation);
    return table;
}

// A text as a person reads it: without mnemonic marks, markup or the
// spaces around it.
QString readable(QString text)
{
    if (Qt::mightBeRichText(text))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    return shownText(text).simplified();
}

// What the walk finds: texts left in the other language, texts cut off.
class Walk {
public:
    explicit Walk(const QString& language)
        : m_language(language)
        , m_translations(readTranslations(QStringLiteral("es")))
    {
        for (auto it = m_translations.cbegin(); it != m_translations.cend(); ++it)
            if (it.key() != it.value()) {
                m_sources.insert(readable(it.key()));
                m_translated.insert(readable(it.value()));
            }
        m_translated.remove(QString());
        m_sources.remove(QString());
    }

    bool translating() const { return m_language != QLatin1String(app::kSourceLanguage); }

    // One text seen at `where`.
    void text(const QString& where, const QString& raw)
    {
        const QString text = readable(raw);
        if (text.isEmpty() || kSameEverywhere.contains(text))
            return;
        if (!translating()) {
            // English: nothing shows a translation in place of its source.
            if (m_translated.contains(text) && !m_sources.contains(text))
                wrong << QStringLiteral("%1: \"%2\"").arg(where, text);
            return;
        }
        if (m_translated.contains(text))
            return;
        if (m_sources.contains(text)) {
            wrong << QStringLiteral("%1: \"%2\" (not translated where shown)").arg(where, text);
            return;
        }
        if (const QString english = testsupport::englishWordIn(text, m_dataWords); !english.isEmpty())
            wrong << QStringLiteral("%1: \"%2\" (English \"%3\")").arg(where, text, english);
    }

    // Every text a person meets in `window` as it shows now: captions,
    // titles, tips, what a screen reader is told, headings of lists and
    // grids, tabs and menu entries. What the database holds (names in
    // lists, the text in boxes) is data and not walked.
    void window(QWidget* window, const QString& name)
    {
        text(name + QStringLiteral(" title"), window->windowTitle());
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (QWidget* w : std::as_const(widgets)) {
            if (!w->isVisible())
                continue;
            const QString where = name + u'/' + w->objectName();
            text(where + QStringLiteral(" tip"), w->toolTip());
            text(where + QStringLiteral(" status tip"), w->statusTip());
            text(where + QStringLiteral(" accessible name"), w->accessibleName());
            text(where + QStringLiteral(" accessible description"), w->accessibleDescription());
            if (auto* label = qobject_cast<QLabel*>(w))
                text(where, label->text());
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                text(where, button->text());
            else if (auto* group = qobject_cast<QGroupBox*>(w))
                text(where, group->title());
            else if (auto* box = qobject_cast<QLineEdit*>(w))
                text(where + QStringLiteral(" placeholder"), box->placeholderText());
            else if (auto* tabs = qobject_cast<QTabBar*>(w))
                for (int i = 0; i < tabs->count(); ++i)
                    text(where + QStringLiteral(" tab"), tabs->tabText(i));
            else if (auto* header = qobject_cast<QHeaderView*>(w); header && header->model())
                for (int i = 0; i < header->count(); ++i)
                    text(where + QStringLiteral(" heading"),
                         header->model()->headerData(i, header->orientation()).toString());
            for (QAction* action : w->actions()) {
                text(where + QStringLiteral(" action"), action->text());
                text(where + QStringLiteral(" action tip"), action->toolTip());
            }
        }
        // Menus, shown or not: each entry and its tip.
        for (QMenu* menu : window->findChildren<QMenu*>()) {
            text(name + u'/' + menu->objectName() + QStringLiteral(" menu"), menu->title());
            for (QAction* action : menu->actions()) {
                text(name + QStringLiteral(" menu entry"), action->text());
                text(name + QStringLiteral(" menu entry tip"), action->statusTip());
            }
        }
        for (const QString& c : cutTexts(window))
            cut << name + QStringLiteral(": ") + c;
    }

    // Every message and question asked so far.
    void messages(const ScriptedPrompter& prompter)
    {
        for (const ScriptedPrompter::Asked& a : prompter.asked) {
            text(QStringLiteral("message \"%1\"").arg(a.title), a.text);
            text(QStringLiteral("message title"), a.title);
        }
    }

    // Words of the data shown (names of people): no text of the program.
    void data(const QStringList& values) { m_dataWords.unite(testsupport::wordsOf(values)); }

    QStringList wrong;
    QStringList cut;

private:
    // Texts every language writes alike.
    inline static const QSet<QString> kSameEverywhere {QStringLiteral("Mirthel"), QStringLiteral("mxGraph"),
                                                       QStringLiteral("%"), QStringLiteral("OK")};
    QString m_language;
    QHash<QString, QString> m_translations;
    QSet<QString> m_sources;
    QSet<QString> m_translated;
    QSet<QString> m_dataWords;
};

#define VERIFY_WALK(walk)                                                                                      \
    do {                                                                                                       \
        QVERIFY2((walk).wrong.isEmpty(), qPrintable((walk).wrong.join(QStringLiteral("\n"))));                 \
        QVERIFY2((walk).cut.isEmpty(), qPrintable((walk).cut.join(QStringLiteral("\n"))));                     \
    } while (false)

} // namespace

class TestUiLanguage : public QObject {
    Q_OBJECT
private slots:
    void everyPageAndDialogInTheLanguage_data();
    void everyPageAndDialogInTheLanguage();
    void graphDatesInTheLanguage();
    void namesInTheLanguagesOrder_data() { testsupport::DbFixture::addEngineRows(); }
    void namesInTheLanguagesOrder();
};

void TestUiLanguage::everyPageAndDialogInTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("mode");
    for (const char* language : {"es", "en"})
        for (const char* mode : {"School", "Home"})
            QTest::addRow("%s %s", language, mode) << QString::fromLatin1(language) << QString::fromLatin1(mode);
}

void TestUiLanguage::everyPageAndDialogInTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, mode);
    const InLanguage texts(language);
    QVERIFY2(texts.installed(), qPrintable(language));
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database, mode, ints({4, 4, 4, 4}));
    frmMirthel& window = *rig.window;
    window.resize(800, 600);
    QCoreApplication::processEvents();
    Walk walk(language);
    for (const char* names : {"SELECT \"Student_FName\" || ' ' || \"Student_LName\" AS n FROM \"mxStudents\"",
                              "SELECT \"Teacher_FName\" || ' ' || \"Teacher_LName\" AS n FROM \"mxTeachers\""})
        for (auto rows = database.row(QString::fromLatin1(names)); !rows->eof(); rows->moveNext())
            walk.data({rows->value(QStringLiteral("n")).toString()});

    // The child's way: the login page, a test running and marked, the
    // scores and the graph.
    walk.window(&window, QStringLiteral("login"));
    rig.logInPupil();
    QCOMPARE(window.frontPage(), 1);
    walk.window(&window, QStringLiteral("test page"));
    QTest::mouseClick(rig.testPage().cmdGo(), Qt::LeftButton);
    walk.window(&window, QStringLiteral("running test"));
    rig.clock.advance(60 * 1000);
    rig.typeAllAnswers();
    QTest::mouseClick(rig.testPage().cmdStop(), Qt::LeftButton);
    walk.window(&window, QStringLiteral("marked test"));
    window.clickToolbarButton(QStringLiteral("mscores"));
    walk.window(&window, QStringLiteral("scores"));
    window.clickToolbarButton(QStringLiteral("mgraph"));
    walk.window(&window, QStringLiteral("graph"));

    // A wrong password, then the teacher's (the administrator's at home)
    // way to the admin page.
    window.Activate_Login();
    if (mode == QLatin1String("School"))
        rig.chooseTeacher();
    rig.choosePupil();
    QTest::keyClicks(rig.login().txtPassword(), QStringLiteral("wrong"));
    QTest::keyClick(rig.login().txtPassword(), Qt::Key_Return);
    window.Activate_Login();
    rig.login().obMode(1)->click();
    walk.window(&window, QStringLiteral("teacher login"));
    if (mode == QLatin1String("School"))
        rig.login().chooseTeacher(0);
    QTest::keyClicks(rig.login().txtPassword(), db::schema::samplePassword());
    QTest::keyClick(rig.login().txtPassword(), Qt::Key_Return);
    QCOMPARE(window.frontPage(), 4);
    walk.window(&window, QStringLiteral("admin"));

    // Each dialog the admin page opens, as it first shows.
    QStringList opened;
    const ui::ScopedDialogHandler look([&](QDialog& dialog) {
        dialog.show();
        QCoreApplication::processEvents();
        walk.window(&dialog, dialog.objectName());
        opened << dialog.objectName();
        return int(QDialog::Rejected);
    });
    AdminPage* admin = window.findChild<AdminPage*>();
    QVERIFY(admin);
    for (int i = 0; i < 4; ++i)
        if (auto* button = admin->findChild<QPushButton*>(QStringLiteral("cbAdmin_%1").arg(i)); button->isVisible())
            button->click();
    for (int i = 0; i < 6; ++i)
        admin->findChild<QPushButton*>(QStringLiteral("cmdReports_%1").arg(i))->click();
    QVERIFY2(opened.size() >= 10, qPrintable(opened.join(u' ')));
    // Up a Year asks first; No leaves every year as it is.
    if (mode == QLatin1String("School")) {
        rig.prompter.queue(ui::Answer::No);
        admin->findChild<QPushButton*>(QStringLiteral("cbAdmin_4"))->click();
    }

    walk.messages(rig.prompter);
    QVERIFY(!rig.prompter.asked.isEmpty());
    VERIFY_WALK(walk);
}

// The graph's date labels, written by the database in English, in the
// language's month names; rows whose date cannot be read keep their label.
void TestUiLanguage::graphDatesInTheLanguage()
{
    const InLanguage spanish(QStringLiteral("es"));
    QVERIFY(spanish.installed());
    QStandardItemModel rows(3, 3);
    rows.setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Score"), QStringLiteral("Maths_Date")});
    const QList<std::pair<QVariant, QString>> dates = {
        {QDateTime(QDate(2026, 8, 2), QTime(9, 30)), QStringLiteral("02 Aug 26")},
        {QStringLiteral("2026-10-21 14:05:00"), QStringLiteral("21 Oct 26")},
        {QString(), QStringLiteral("?")}};
    for (int r = 0; r < dates.size(); ++r) {
        rows.setData(rows.index(r, 0), dates[r].second);
        rows.setData(rows.index(r, 1), 40 + r);
        rows.setData(rows.index(r, 2), dates[r].first);
    }
    GraphDateLabels shown;
    shown.setSourceModel(&rows);
    QCOMPARE(shown.index(0, 0).data().toString(), QStringLiteral("02 ago 26"));
    QCOMPARE(shown.index(1, 0).data().toString(), QStringLiteral("21 oct 26"));
    QCOMPARE(shown.index(2, 0).data().toString(), QStringLiteral("?"));
    QCOMPARE(shown.index(0, 1).data().toInt(), 40);
}

// The login page lists teachers and pupils in the language's alphabetical
// order, whatever order the database gives (by characters: Á and Ñ after
// Z), and each entry still chooses its own pupil.
void TestUiLanguage::namesInTheLanguagesOrder()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    const qint32 teacher =
        database.row(QStringLiteral("SELECT MIN(\"Teacher_No\") AS \"T\" FROM \"mxTeachers\""))->value(QStringLiteral("T")).toInt();
    for (const char* first : {"Zoe", "\xC3\x81lvaro", "\xC3\x91uria", "Nacho", "nadia"})
        database.owner().execute(QStringLiteral("INSERT INTO \"mxStudents\" (\"Student_FName\", \"Student_LName\", "
                                                "\"Student_Teacher_No\", \"Student_Year\") VALUES (?, 'Pupil', ?, 4)"),
                                 {db::Param::text(QString::fromUtf8(first)), db::Param::lng(teacher)});
    for (const char* last : {"\xC3\x81lvarez", "Ortega"})
        database.owner().execute(QStringLiteral("INSERT INTO \"mxTeachers\" (\"Teacher_Title\", \"Teacher_FName\", "
                                                "\"Teacher_LName\") VALUES ('Sra.', 'Ana', ?)"),
                                 {db::Param::text(QString::fromUtf8(last))});
    const InLanguage spanish(QStringLiteral("es"));
    QVERIFY(spanish.installed());
    WindowRig rig(database);
    QStringList teachers;
    QAbstractItemModel* teacherList = rig.login().dlTeachers()->model();
    for (int row = 0; row < teacherList->rowCount(); ++row)
        teachers << teacherList->index(row, rig.login().dlTeachers()->modelColumn()).data().toString();
    QCOMPARE(teachers, (QStringList {QString::fromUtf8("Sra. Ana \xC3\x81lvarez"), QStringLiteral("Sra. Ana Ortega"),
                                     QStringLiteral("Mrs Sample Teacher")}));
    rig.chooseTeacher();
    QStringList pupils;
    QListWidget* list = rig.login().dlStudents();
    for (int row = 0; row < list->count(); ++row)
        pupils << list->item(row)->text();
    QCOMPARE(pupils, (QStringList {QString::fromUtf8("\xC3\x81lvaro Pupil"), QStringLiteral("Nacho Pupil"),
                                   QStringLiteral("nadia Pupil"), QString::fromUtf8("\xC3\x91uria Pupil"),
                                   QStringLiteral("Sample Student"), QStringLiteral("Test Pupil"),
                                   QStringLiteral("Zoe Pupil")}));
    for (int row : {3, 0, 6}) {
        list->setCurrentRow(row);
        QCOMPARE(db::deMirthel().rsqStudents().value(QStringLiteral("Name")).toString(), list->item(row)->text());
    }
}

MIRTHEL_TEST_MAIN(TestUiLanguage)
#include "tst_ui_language.moc"
