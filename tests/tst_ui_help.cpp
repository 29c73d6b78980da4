// The help collection built with the program, the help viewer and the help
// entries of the main window, with the message for a missing help file; the
// pages' index, and the pages naming the program's controls and messages as
// the program shows them; the Spanish pages, page for page, opened when the
// program runs in Spanish.
#include "main/testmain.h"
#include "forms/helpcontroller.h"
#include "forms/helpwindow.h"
#include "tst_ui_mainwindow_fixture.h"

#include "base/language.h"
#include "buildconfig.h"
#include "database/connection.h"
#include "database/dberror.h"
#include "database/openfailure.h"
#include "database/pgopenfailure.h"
#include "database/schema.h"
#include "dialogs/frmhomeusers.h"
#include "dialogs/frmteachers.h"
#include "forms/dialogrunner.h"
#include "mainwindow/admin/adminpage.h"
#include "support/scriptedprompter.h"

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QListView>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QtTest>

namespace {

QString binDir()
{
    const QString dir = qEnvironmentVariable("MIRTHEL_BIN_DIR");
    return dir.isEmpty() ? QCoreApplication::applicationDirPath() : dir;
}

QString builtCollection(const QString& name = QStringLiteral("mxhelp.qhc"))
{
    return QDir(binDir()).filePath(name);
}
const QString kSpanishCollection = QStringLiteral("mxhelp_es.qhc");

// Installs the build's translations of language for the test's time.
struct LanguageScope {
    explicit LanguageScope(const QString& language)
    {
        installed = app::installLanguage(language, {QDir(binDir()).filePath(QStringLiteral("translations"))});
    }
    ~LanguageScope() { app::installLanguage(QStringLiteral("en"), {}); }
    QString installed;
};

// Every address the contents tree points at, depth first.
QList<QUrl> contentUrls(QHelpContentModel* model, const QModelIndex& parent = {})
{
    QList<QUrl> urls;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        urls << model->contentItemAt(index)->url();
        urls << contentUrls(model, index);
    }
    return urls;
}

// The titles of the contents, depth first, each with its page's file name.
QStringList contentTitles(QHelpContentModel* model, const QModelIndex& parent = {})
{
    QStringList titles;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        const QHelpContentItem* item = model->contentItemAt(index);
        titles << item->url().fileName() + QStringLiteral(": ") + item->title();
        titles << contentTitles(model, index);
    }
    return titles;
}

QStringList contentTitlesOf(help::HelpWindow* window)
{
    QHelpContentModel* model = window->engine()->contentModel();
    if (model->rowCount() == 0 && !QSignalSpy(model, &QHelpContentModel::contentsCreated).wait(10000))
        return {};
    return contentTitles(model);
}

// Runs a search and returns the pages found.
QList<QUrl> searchFor(QHelpSearchEngine* search, const QString& words)
{
    QSignalSpy finished(search, &QHelpSearchEngine::searchingFinished);
    search->search(words);
    if (!finished.wait(20000))
        return {};
    QList<QUrl> urls;
    for (const QHelpSearchResult& r : search->searchResults(0, search->searchResultCount()))
        urls << r.url();
    return urls;
}

QStringList fileNames(const QList<QUrl>& urls)
{
    QStringList names;
    for (const QUrl& u : urls)
        names << u.fileName();
    return names;
}


// The text of every page of the collection, by file name.
QHash<QString, QString> pageTexts(QHelpEngine* engine)
{
    QHash<QString, QString> pages;
    for (const QUrl& page :
         engine->files(engine->registeredDocumentations().constFirst(), QString(), QStringLiteral("html")))
        pages.insert(page.fileName(), QString::fromUtf8(engine->fileData(page)));
    return pages;
}

// A caption as the user reads it: access keys out, "&&" as "&", without
// the colon of a label or the dots of a menu entry.
QString asRead(QString text)
{
    text.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0xE000), QLatin1Char('&'));
    text = text.simplified();
    if (text.endsWith(QLatin1String("...")))
        text.chop(3);
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// Every caption, title, label, heading, list entry, menu entry and tool tip
// of a window and what it holds.
void gatherTexts(QWidget* root, QSet<QString>& texts)
{
    const auto add = [&texts](const QString& text) {
        if (const QString read = asRead(text); !read.isEmpty())
            texts << read;
    };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : std::as_const(widgets)) {
        add(w->toolTip());
        if (w->isWindow())
            add(w->windowTitle());
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(button->text());
        else if (auto* label = qobject_cast<QLabel*>(w))
            add(label->text());
        else if (auto* frame = qobject_cast<QGroupBox*>(w))
            add(frame->title());
        else if (auto* chooser = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < chooser->count(); ++i)
                add(chooser->itemText(i));
        else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model())
            for (int c = 0; c < view->model()->columnCount(); ++c)
                add(view->model()->headerData(c, Qt::Horizontal).toString());
    }
    for (const QAction* action : root->findChildren<QAction*>()) {
        add(action->text());
        add(action->toolTip());
    }
}

// What the program shows in words, met by walking it as a child and a
// teacher do: the login page in both access modes, the pages after a
// teacher's login, each dialog the admin page opens (with the password
// dialog of the teacher list and a report's preview), the first-run dialog
// at home.
QSet<QString> programTexts(EngineDb& database, const QString& mode)
{
    QSet<QString> texts;
    WindowRig rig(database, mode);
    const bool school = mode == QLatin1String("School");
    ui::ScopedDialogHandler handler([&texts](QDialog& dialog) {
        dialog.show();
        gatherTexts(&dialog, texts);
        const QString name = dialog.objectName();
        if (name == QLatin1String("frmTeachers"))
            dialog.findChild<QAbstractButton*>(QStringLiteral("cmdPassword"))->click();
        if (name == QLatin1String("frmReportSelection"))
            dialog.findChild<QAbstractButton*>(QStringLiteral("cmdReport_1"))->click();
        return int(QDialog::Rejected);
    });

    gatherTexts(rig.window, texts);
    rig.login().obMode(1)->click();
    gatherTexts(rig.window, texts);
    if (school) {
        QAbstractItemModel* teachers = rig.login().dlTeachers()->model();
        for (int row = 0; row < teachers->rowCount(); ++row)
            if (teachers->index(row, rig.login().dlTeachers()->modelColumn()).data().toString()
                == QLatin1String("Mrs Sample Teacher"))
                rig.login().chooseTeacher(row);
    }
    QTest::keyClicks(rig.login().txtPassword(), db::schema::samplePassword());
    QTest::keyClick(rig.login().txtPassword(), Qt::Key_Return);
    rig.toolbar().button(QStringLiteral("mscores"))->trigger();
    gatherTexts(rig.window, texts);

    AdminPage& admin = *rig.window->adminPage();
    for (int i = 0; i < 5; ++i)
        if (!admin.cbAdmin(i)->isHidden())
            admin.cbAdmin(i)->click();
    for (int i = 0; i < 6; ++i)
        admin.cmdReports(i)->click();
    if (!school) {
        dialogs::frmHomeUsers homeUsers(nullptr);
        gatherTexts(&homeUsers, texts);
    }
    return texts;
}

// The controls a page names, as <b class="ui">...</b>.
QStringList namedControls(const QString& html)
{
    static const QRegularExpression named(QStringLiteral("<b class=\"ui\">(.*?)</b>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    QStringList names;
    for (const auto& m : named.globalMatch(html))
        names << QTextDocumentFragment::fromHtml(m.captured(1)).toPlainText().simplified();
    return names;
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT

private slots:
    void collectionIsBuiltIntoTheProgramFolder();
    void everyPageAndLinkIsThere_data() { addCollectionRows(); }
    void everyPageAndLinkIsThere();
    void viewerOpensOnEachTab();
    void searchFindsPages_data();
    void searchFindsPages();
    void missingHelpFileGivesTheMessage_data();
    void missingHelpFileGivesTheMessage();
    void damagedHelpFileGivesTheMessage();
    void controllerOpensTheViewer();
    void troubleAnswersEveryOpeningMessage();
    void everyKeywordLeadsToAPage_data() { addCollectionRows(); }
    void everyKeywordLeadsToAPage();
    void everyControlNamedIsOneTheProgramShows();
    void teacherDeleteIsAsThePageTellsIt_data() { testsupport::DbFixture::addEngineRows(); }
    void teacherDeleteIsAsThePageTellsIt();
    void helpOpensInTheProgramsLanguage_data();
    void helpOpensInTheProgramsLanguage();
    void spanishHelpFollowsALanguageChange();
    void everyPageHasItsSpanishPage_data();
    void everyPageHasItsSpanishPage();

private:
    // One row for each language's collection, with its start page's title.
    static void addCollectionRows()
    {
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("welcome");
        QTest::newRow("English") << QStringLiteral("mxhelp.qhc") << QStringLiteral("Welcome to Mirthel");
        QTest::newRow("Spanish") << kSpanishCollection << QStringLiteral("Bienvenido a Mirthel");
    }
};

void TestHelp::collectionIsBuiltIntoTheProgramFolder()
{
    for (const char* name : {"mxhelp.qhc", "mxhelp.qch", "mxhelp_es.qhc", "mxhelp_es.qch"})
        QVERIFY2(QFileInfo(builtCollection(QString::fromLatin1(name))).isFile(), name);
}

void TestHelp::everyPageAndLinkIsThere()
{
    QFETCH(QString, collection);
    QFETCH(QString, welcome);
    help::HelpWindow window(builtCollection(collection));
    QVERIFY(window.isReady());
    QHelpEngine* engine = window.engine();
    const QUrl first = window.firstPageUrl();
    QCOMPARE(first.fileName(), QStringLiteral("index.html"));
    QVERIFY(QString::fromUtf8(engine->fileData(first)).contains(welcome));

    // Every page of the contents exists.
    QHelpContentModel* model = engine->contentModel();
    if (model->rowCount() == 0)
        QVERIFY(QSignalSpy(model, &QHelpContentModel::contentsCreated).wait(10000));
    const QList<QUrl> contents = contentUrls(model);
    QVERIFY(contents.size() >= 15);
    for (const QUrl& url : contents)
        QVERIFY2(!engine->fileData(url).isEmpty(), qPrintable(url.toString()));

    // Every page is in the contents, and every link between pages leads to one.
    const QList<QUrl> pages = engine->files(engine->registeredDocumentations().constFirst(), QString(),
                                            QStringLiteral("html"));
    const QStringList pageNames = fileNames(pages);
    const QStringList contentNames = fileNames(contents);
    QCOMPARE(QSet<QString>(pageNames.begin(), pageNames.end()),
             QSet<QString>(contentNames.begin(), contentNames.end()));
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    for (const QUrl& page : pages) {
        const QString html = QString::fromUtf8(engine->fileData(page));
        for (const auto& m : href.globalMatch(html)) {
            const QUrl target = page.resolved(QUrl(m.captured(1)));
            QVERIFY2(!engine->fileData(target).isEmpty(),
                     qPrintable(page.fileName() + QStringLiteral(" links to ") + m.captured(1)));
        }
    }
}

void TestHelp::viewerOpensOnEachTab()
{
    help::HelpWindow window(builtCollection());
    window.show();
    window.showFirstPage();
    QCOMPARE(window.browser()->source(), window.firstPageUrl());
    QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("Welcome to Mirthel")));

    // A link inside the page follows within the viewer.
    window.browser()->setSource(QUrl(QStringLiteral("levels.html")));
    QCOMPARE(window.browser()->source().fileName(), QStringLiteral("levels.html"));
    QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("status dots")));

    window.showSearchTab();
    QVERIFY(window.isSearchTabCurrent());
    window.showContentsTab();
    QVERIFY(!window.isSearchTabCurrent());
    QCOMPARE(window.findChild<QTabWidget*>()->currentWidget(), window.engine()->contentWidget());

    window.resize(900, 560);
    window.showFirstPage();
    QTest::qWait(200);
    const QImage shot = window.grab().toImage();
    const QString dir = qEnvironmentVariable("MIRTHEL_SCREENSHOT_DIR");
    if (!dir.isEmpty() && QDir().mkpath(dir))
        shot.save(QDir(dir).filePath(QStringLiteral("help-window.png")));
}

void TestHelp::searchFindsPages_data()
{
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QString>("shredder");
    QTest::addColumn<QString>("certificate");
    QTest::newRow("English") << "mxhelp.qhc" << "shredder" << "certificate";
    QTest::newRow("Spanish") << "mxhelp_es.qhc" << "trituradora" << "diploma";
}

void TestHelp::searchFindsPages()
{
    QFETCH(QString, collection);
    QFETCH(QString, shredder);
    QFETCH(QString, certificate);
    // Indexed from a copy, as for a program folder the user cannot write to;
    // this also keeps the index out of the program folder.
    QTemporaryDir cache;
    const QString copy = help::HelpWindow::copyCollection(builtCollection(collection), cache.path());
    QVERIFY(!copy.isEmpty());
    help::HelpWindow window(copy);
    QVERIFY(window.isReady());
    QSignalSpy indexed(&window, &help::HelpWindow::indexReady);
    window.showSearchTab(); // the first use builds the index
    QVERIFY(indexed.wait(30000));

    QHelpSearchEngine* search = window.engine()->searchEngine();
    QCOMPARE(fileNames(searchFor(search, shredder)), QStringList({"purge.html"}));
    QVERIFY(fileNames(searchFor(search, certificate)).contains(QStringLiteral("certificates.html")));
    QVERIFY(searchFor(search, QStringLiteral("xylophone")).isEmpty());
}

void TestHelp::missingHelpFileGivesTheMessage_data()
{
    QTest::addColumn<int>("entry");
    QTest::newRow("Contents") << 0;
    QTest::newRow("Search") << 1;
    QTest::newRow("F1") << 2;
}

void TestHelp::missingHelpFileGivesTheMessage()
{
    QFETCH(int, entry);
    QTemporaryDir dir;
    const QString helpFile = dir.filePath(QStringLiteral("mxhelp.qhc"));
    ScriptedPrompter prompter;
    help::HelpController controller(helpFile);
    const bool opened = entry == 0 ? controller.showContents()
        : entry == 1               ? controller.showSearch()
                                   : controller.showFirstPage();
    QVERIFY(!opened);
    QVERIFY(!controller.window());
    QCOMPARE(prompter.asked.size(), 1);
    const auto& asked = prompter.asked.first();
    QCOMPARE(asked.text, QStringLiteral("The documentation file ") + QDir::toNativeSeparators(helpFile)
                 + QStringLiteral(" has not been installed. This file can be downloaded and installed from the "
                                  "Mirthel web site at ")
                 + QStringLiteral(MIRTHEL_HELP_URL));
    QCOMPARE(asked.title, QStringLiteral("No Documentation File"));
    QCOMPARE(asked.icon, ui::Icon::Exclamation);
    QCOMPARE(asked.buttons, ui::Buttons::Ok);
}

void TestHelp::damagedHelpFileGivesTheMessage()
{
    QTemporaryDir dir;
    const QString helpFile = dir.filePath(QStringLiteral("mxhelp.qhc"));
    QFile f(helpFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("this is not a help collection");
    f.close();
    ScriptedPrompter prompter;
    help::HelpController controller(helpFile);
    QVERIFY(!controller.showContents());
    QCOMPARE(prompter.titles(), QStringList({"No Documentation File"}));
}

void TestHelp::controllerOpensTheViewer()
{
    ScriptedPrompter prompter;
    help::HelpController controller(builtCollection());
    QVERIFY(controller.showSearch());
    help::HelpWindow* window = controller.window();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->isSearchTabCurrent());
    QVERIFY(controller.showContents());
    QCOMPARE(controller.window(), window); // one viewer, reused
    QVERIFY(!window->isSearchTabCurrent());
    window->browser()->setSource(QUrl(QStringLiteral("purge.html")));
    QVERIFY(controller.showFirstPage());
    QCOMPARE(window->browser()->source(), window->firstPageUrl());
    QVERIFY(prompter.asked.isEmpty());
}

// Each message a user can meet when the scores database does not open has
// its answer in "Questions and problems", quoted as the program words it.
void TestHelp::troubleAnswersEveryOpeningMessage()
{
    help::HelpWindow window(builtCollection());
    QVERIFY(window.isReady());
    const QString trouble =
        QString::fromUtf8(window.engine()->fileData(window.firstPageUrl().resolved(QUrl(QStringLiteral("trouble.html")))));
    QVERIFY(trouble.contains(QLatin1String("Questions and problems")));

    QStringList shown;
    {
        ScriptedPrompter prompter;
        for (const db::Error::Kind kind : {db::Error::Kind::FileMoved, db::Error::Kind::DatabaseGone,
                                           db::Error::Kind::CantRead, db::Error::Kind::WrongType})
            app::reportOpenFailure(db::Error(kind, 0, QString()));
        for (const auto& asked : prompter.asked)
            shown << asked.text.section(QLatin1Char('\r'), 0, 0).section(QLatin1String(" in "), 0, 0);
    }
    QCOMPARE(shown.size(), 4);
    // A server's refusals and the waits that ran out show as "number:
    // description"; their descriptions say what happened in these words.
    const db::Target server = db::Target::fromDbName(QStringLiteral("postgresql://mirthel@dbhost/school"));
    QVERIFY(db::PgOpenFailure::classify(QStringLiteral("could not connect"), server).description().contains(
        QLatin1String("cannot be reached")));
    QVERIFY(db::PgOpenFailure::classify(QStringLiteral("password authentication failed"), server)
                .description()
                .contains(QLatin1String("refused the login")));
    shown << QStringLiteral("cannot be reached") << QStringLiteral("refused the login")
          << QStringLiteral("write-ahead-log (WAL) mode") << QStringLiteral("The scores database is busy");
    for (const QString& message : shown)
        QVERIFY2(trouble.contains(message.toHtmlEscaped().replace(QLatin1String("&#39;"), QLatin1String("'"))),
                 qPrintable(message));
}

// Each entry of the index opens a page of the collection.
void TestHelp::everyKeywordLeadsToAPage()
{
    QFETCH(QString, collection);
    help::HelpWindow window(builtCollection(collection));
    QVERIFY(window.isReady());
    QHelpEngine* engine = window.engine();
    QHelpIndexModel* index = engine->indexModel();
    QSignalSpy created(index, &QHelpIndexModel::indexCreated);
    index->createIndex(QString());
    QVERIFY(created.count() > 0 || created.wait(10000));
    QVERIFY(index->rowCount() > 0);
    for (int row = 0; row < index->rowCount(); ++row) {
        const QString keyword = index->data(index->index(row, 0), Qt::DisplayRole).toString();
        const QList<QHelpLink> links = engine->documentsForKeyword(keyword);
        QVERIFY2(!links.isEmpty(), qPrintable(keyword));
        for (const QHelpLink& link : links)
            QVERIFY2(!engine->fileData(link.url).isEmpty(), qPrintable(keyword + QStringLiteral(" -> ") + link.url.toString()));
    }
}

// A button, box, list, frame or window a page names in <b class="ui"> is one
// the program shows by that name, in a school or at home (a title that goes
// on with a pupil's name, as "Your Best Ann Smith:", counts by its start).
void TestHelp::everyControlNamedIsOneTheProgramShows()
{
    QSet<QString> texts;
    {
        ENGINE_DB(school, db::Engine::SQLite);
        texts += programTexts(school, QStringLiteral("School"));
    }
    {
        ENGINE_DB(home, db::Engine::SQLite);
        texts += programTexts(home, QStringLiteral("Home"));
    }
    const auto shown = [&texts](const QString& name) {
        if (texts.contains(name))
            return true;
        for (const QString& text : std::as_const(texts))
            if (text.startsWith(name + QLatin1Char(' ')))
                return true;
        return false;
    };

    help::HelpWindow window(builtCollection());
    QVERIFY(window.isReady());
    const QHash<QString, QString> pages = pageTexts(window.engine());
    QStringList unknown;
    int named = 0;
    for (auto page = pages.cbegin(); page != pages.cend(); ++page)
        for (const QString& name : namedControls(page.value())) {
            ++named;
            if (!shown(name))
                unknown << page.key() + QStringLiteral(": ") + name;
        }
    QVERIFY(named > 0);
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QStringLiteral("; "))));
}

// Delete in the teacher list asks nothing and removes a teacher at once;
// its refusals are quoted on the teachers page as the program words them.
void TestHelp::teacherDeleteIsAsThePageTellsIt()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    WindowRig rig(scores);
    // The sample teacher, logged in, has the sample student and the pupil.
    rig.login().obMode(1)->click();
    rig.login().chooseTeacher(0);
    QTest::keyClicks(rig.login().txtPassword(), db::schema::samplePassword());
    QTest::keyClick(rig.login().txtPassword(), Qt::Key_Return);
    scores.owner().execute(QStringLiteral("INSERT INTO \"mxTeachers\" (\"Teacher_Title\", \"Teacher_FName\", "
                                          "\"Teacher_LName\") VALUES ('Mr', 'Zed', 'Zulu')"));

    help::HelpWindow window(builtCollection());
    QVERIFY(window.isReady());
    const QString page = QTextDocumentFragment::fromHtml(pageTexts(window.engine()).value(QStringLiteral("teachers.html")))
                             .toPlainText()
                             .simplified();

    rig.prompter.asked.clear();
    dialogs::frmTeachers teachers(rig.window, rig.window);
    QListView* list = teachers.dlTeachers();
    QCOMPARE(list->model()->rowCount(), 2);
    const auto deleteRow = [&](int row) {
        list->setCurrentIndex(list->model()->index(row, list->modelColumn()));
        teachers.cmds(3)->click();
    };
    // The logged-in teacher first (the list is in name order): refused twice over.
    deleteRow(0);
    QCOMPARE(rig.prompter.asked.size(), 1);
    const QString linked = rig.prompter.asked.first().text;
    QVERIFY2(page.contains(QLatin1Char('"') + linked + QLatin1Char('"')), qPrintable(linked));
    // Without students, yourself.
    scores.owner().execute(QStringLiteral("DELETE FROM \"mxStudents\""));
    deleteRow(0);
    QCOMPARE(rig.prompter.asked.size(), 2);
    const QString yourself = rig.prompter.asked.last().text;
    QVERIFY2(page.contains(QLatin1Char('"') + yourself + QLatin1Char('"')), qPrintable(yourself));
    // Another teacher without students goes without a question.
    deleteRow(1);
    QCOMPARE(rig.prompter.asked.size(), 2);
    QCOMPARE(list->model()->rowCount(), 1);
    QVERIFY(page.contains(QLatin1String("without asking")));
}

void TestHelp::helpOpensInTheProgramsLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("spanish"); // the Spanish collection: "built", "damaged" or none
    QTest::addColumn<QString>("opened");
    QTest::newRow("English beside Spanish") << "en" << "built" << "mxhelp.qhc";
    QTest::newRow("Spanish") << "es" << "built" << "mxhelp_es.qhc";
    QTest::newRow("Spanish not installed") << "es" << "" << "mxhelp.qhc";
    QTest::newRow("Spanish damaged") << "es" << "damaged" << "mxhelp.qhc";
}

// The viewer opens the collection of the program's language beside the
// English one, and the English one when that is missing or does not open.
void TestHelp::helpOpensInTheProgramsLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, spanish);
    QFETCH(QString, opened);
    QTemporaryDir dir;
    QStringList names {QStringLiteral("mxhelp.qhc"), QStringLiteral("mxhelp.qch")};
    if (spanish == QLatin1String("built"))
        names << kSpanishCollection << QStringLiteral("mxhelp_es.qch");
    for (const QString& name : std::as_const(names))
        QVERIFY(QFile::copy(builtCollection(name), dir.filePath(name)));
    if (spanish == QLatin1String("damaged")) {
        QFile damaged(dir.filePath(kSpanishCollection));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("this is not a help collection");
    }

    const LanguageScope scope(language);
    QCOMPARE(scope.installed, language);
    ScriptedPrompter prompter;
    help::HelpController controller(dir.filePath(QStringLiteral("mxhelp.qhc")));
    QVERIFY(controller.showContents());
    QCOMPARE(QFileInfo(controller.window()->helpFile()).fileName(), opened);
    QVERIFY(prompter.asked.isEmpty());
}

// A controller opened in English shows the Spanish contents once the
// program runs in Spanish: the same pages in the same order, every title
// in Spanish.
void TestHelp::spanishHelpFollowsALanguageChange()
{
    ScriptedPrompter prompter;
    help::HelpController controller(builtCollection());
    QVERIFY(controller.showContents());
    const QStringList english = contentTitlesOf(controller.window());
    QVERIFY(!english.isEmpty());

    const LanguageScope scope(QStringLiteral("es"));
    QCOMPARE(scope.installed, QStringLiteral("es"));
    QVERIFY(controller.showContents());
    help::HelpWindow* window = controller.window();
    QCOMPARE(window->helpFile(), builtCollection(kSpanishCollection));
    QVERIFY(window->isVisible());
    QCOMPARE(window->browser()->source(), window->firstPageUrl());
    QVERIFY(window->browser()->toPlainText().contains(QStringLiteral("Bienvenido a Mirthel")));
    const QStringList spanish = contentTitlesOf(window);
    QCOMPARE(spanish.size(), english.size());
    for (int i = 0; i < english.size(); ++i) {
        QCOMPARE(spanish.at(i).section(QLatin1Char(':'), 0, 0), english.at(i).section(QLatin1Char(':'), 0, 0));
        QVERIFY2(spanish.at(i) != english.at(i), qPrintable(spanish.at(i)));
    }
    QVERIFY(spanish.contains(QStringLiteral("purge.html: Borrar puntuaciones antiguas")));
    QVERIFY(prompter.asked.isEmpty());
}

void TestHelp::everyPageHasItsSpanishPage_data()
{
    QTest::addColumn<QString>("page");
    help::HelpWindow window(builtCollection());
    QStringList pages = pageTexts(window.engine()).keys();
    pages.sort();
    for (const QString& page : std::as_const(pages))
        QTest::newRow(qPrintable(page)) << page;
}

// Each English page has a Spanish page of the same name, with the same
// anchors and links (so that an address into the help works in both), and
// a title of its own.
void TestHelp::everyPageHasItsSpanishPage()
{
    QFETCH(QString, page);
    static const QHash<QString, QString> english = pageTexts(help::HelpWindow(builtCollection()).engine());
    static const QHash<QString, QString> spanish =
        pageTexts(help::HelpWindow(builtCollection(kSpanishCollection)).engine());
    QVERIFY2(spanish.contains(page), qPrintable(page));
    const auto all = [](const QString& html, const QString& pattern) {
        QSet<QString> found;
        for (const auto& m : QRegularExpression(pattern).globalMatch(html))
            found << m.captured(1);
        return found;
    };
    const QString anchors = QStringLiteral("\\s(?:id|name)=\"([^\"]+)\"");
    const QString links = QStringLiteral("href=\"([^\"]+)\"");
    const QString title = QStringLiteral("<title>([^<]*)</title>");
    QCOMPARE(all(spanish[page], anchors), all(english[page], anchors));
    QCOMPARE(all(spanish[page], links), all(english[page], links));
    QVERIFY(!all(spanish[page], title).isEmpty());
    QVERIFY(all(spanish[page], title) != all(english[page], title));
}

MIRTHEL_TEST_MAIN(TestHelp)
#include "tst_ui_help.moc"
