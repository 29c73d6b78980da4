// The help collection built with the program, the help viewer and the help
// entries of the main window, with the message for a missing help file.
#include "forms/helpcontroller.h"
#include "forms/helpwindow.h"

#include "buildconfig.h"
#include "database/connection.h"
#include "database/dberror.h"
#include "database/openfailure.h"
#include "database/pgopenfailure.h"
#include "support/scriptedprompter.h"

#include <QDir>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpSearchEngine>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString binDir()
{
    const QString dir = qEnvironmentVariable("MIRTHEL_BIN_DIR");
    return dir.isEmpty() ? QCoreApplication::applicationDirPath() : dir;
}

QString builtCollection() { return QDir(binDir()).filePath(QStringLiteral("mxhelp.qhc")); }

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

} // namespace

class TestHelp : public QObject {
    Q_OBJECT

private slots:
    void collectionIsBuiltIntoTheProgramFolder();
    void everyPageAndLinkIsThere();
    void viewerOpensOnEachTab();
    void searchFindsPages();
    void missingHelpFileGivesTheMessage_data();
    void missingHelpFileGivesTheMessage();
    void damagedHelpFileGivesTheMessage();
    void controllerOpensTheViewer();
    void troubleAnswersEveryOpeningMessage();
};

void TestHelp::collectionIsBuiltIntoTheProgramFolder()
{
    QVERIFY2(QFileInfo(builtCollection()).isFile(), qPrintable(builtCollection()));
    QVERIFY(QFileInfo(QDir(binDir()).filePath(QStringLiteral("mxhelp.qch"))).isFile());
}

void TestHelp::everyPageAndLinkIsThere()
{
    help::HelpWindow window(builtCollection());
    QVERIFY(window.isReady());
    QHelpEngine* engine = window.engine();
    const QUrl first = window.firstPageUrl();
    QCOMPARE(first.fileName(), QStringLiteral("index.html"));
    QVERIFY(QString::fromUtf8(engine->fileData(first)).contains(QStringLiteral("Welcome to Mirthel")));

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

void TestHelp::searchFindsPages()
{
    // Indexed from a copy, as for a program folder the user cannot write to;
    // this also keeps the index out of the program folder.
    QTemporaryDir cache;
    const QString copy = help::HelpWindow::copyCollection(builtCollection(), cache.path());
    QVERIFY(!copy.isEmpty());
    help::HelpWindow window(copy);
    QVERIFY(window.isReady());
    QSignalSpy indexed(&window, &help::HelpWindow::indexReady);
    window.showSearchTab(); // the first use builds the index
    QVERIFY(indexed.wait(30000));

    QHelpSearchEngine* search = window.engine()->searchEngine();
    QCOMPARE(fileNames(searchFor(search, QStringLiteral("shredder"))), QStringList({"purge.html"}));
    QVERIFY(fileNames(searchFor(search, QStringLiteral("certificate"))).contains(QStringLiteral("certificates.html")));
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

QTEST_MAIN(TestHelp)
#include "tst_ui_help.moc"
