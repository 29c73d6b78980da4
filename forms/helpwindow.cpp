/*
 * Shows a Qt help collection as a navigation pane beside a browser. The constructor sets up the
 * engine and wires the engine's own contents and search widgets to the browser, so that a link
 * from either ends in setSource(). The browser then fetches the page through loadResource(), while
 * doSetSource() turns web and mail links away to the system. Searching depends on an index built
 * in the background: ensureIndexed() and runSearch() share flags that hold back an early query
 * until the index is finished.
 */
#include "helpwindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QSplitter>
#include <QStandardPaths>
#include <QScreen>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace help {

HelpBrowser::HelpBrowser(QHelpEngine* engine, QWidget* parent) : QTextBrowser(parent), m_engine(engine)
{
    setOpenLinks(true);
    // With this off, a clicked web link still reaches doSetSource() instead of being opened by the
    // base class first.
    setOpenExternalLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    if (name.scheme() == QLatin1String("qthelp"))
        return m_engine->fileData(name);
    return QTextBrowser::loadResource(type, name);
}

void HelpBrowser::doSetSource(const QUrl& url, QTextDocument::ResourceType type)
{
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")) {
        QDesktopServices::openUrl(url);
        // The base class is not called, so the page shown and the back and forward history stay as
        // they are.
        return;
    }
    QTextBrowser::doSetSource(url, type);
}

// Members are initialised in the order the class declares them: m_engine has to stay ahead of
// m_browser, which is handed the pointer.
HelpWindow::HelpWindow(const QString& helpFile, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_helpFile(helpFile)
    , m_engine(new QHelpEngine(collectionFor(helpFile), this))
    , m_browser(new HelpBrowser(m_engine, this))
    , m_tabs(new QTabWidget(this))
    , m_searchTab(new QWidget(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Mirthel Help"));
    // Its own size, but never larger than the screen (an 800 x 600 one).
    QSize size(900, 620);
    if (const QScreen* shown = screen())
        size = size.boundedTo(shown->availableGeometry().size());
    resize(size);

    // Setting up can succeed on a collection without any documentation registered, so both
    // conditions are tested.
    m_ready = m_engine->setupData() && !m_engine->registeredDocumentations().isEmpty();

    QHelpContentWidget* contents = m_engine->contentWidget();
    contents->setHeaderHidden(true);
    connect(contents, &QHelpContentWidget::linkActivated, m_browser, [this](const QUrl& url) {
        m_browser->setSource(url);
    });
    // The contents model is filled in the background; expanding the tree before this signal would
    // find no entries.
    connect(m_engine->contentModel(), &QHelpContentModel::contentsCreated, contents, [contents] {
        contents->expandToDepth(1);
    });

    QHelpSearchEngine* search = m_engine->searchEngine();
    auto* searchLayout = new QVBoxLayout(m_searchTab);
    searchLayout->addWidget(search->queryWidget());
    searchLayout->addWidget(search->resultWidget(), 1);
    connect(search->queryWidget(), &QHelpSearchQueryWidget::search, this, &HelpWindow::runSearch);
    connect(search->resultWidget(), &QHelpSearchResultWidget::requestShowLink, m_browser,
            [this](const QUrl& url) { m_browser->setSource(url); });
    // Following the engine's signal as well covers an indexing run that ensureIndexed() did not
    // ask for.
    connect(search, &QHelpSearchEngine::indexingStarted, this, [this] { m_indexing = true; });
    connect(search, &QHelpSearchEngine::indexingFinished, this, [this] {
        m_indexing = false;
        emit indexReady();
        if (m_searchPending) {
            // Cleared before the search runs, because runSearch() sets it again if it has to wait
            // once more.
            m_searchPending = false;
            runSearch();
        }
    });

    // The tab titles give the viewer its Alt+C and Alt+S shortcuts.
    m_tabs->addTab(contents, tr("&Contents"));
    m_tabs->addTab(m_searchTab, tr("&Search"));
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_tabs->widget(index) == m_searchTab)
            ensureIndexed();
    });

    auto* toolBar = new QToolBar(this);
    toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("Back"), m_browser, &QTextBrowser::backward);
    toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("Forward"), m_browser,
                       &QTextBrowser::forward);
    toolBar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr("Start Page"), this,
                       &HelpWindow::showFirstPage);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 640});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(splitter, 1);
}

HelpWindow::~HelpWindow()
{
    // Background work is stopped while the engine still exists; as a child of this window it is
    // deleted after this body.
    m_engine->searchEngine()->cancelIndexing();
    m_engine->searchEngine()->cancelSearching();
}

QString HelpWindow::collectionFor(const QString& helpFile)
{
    const QFileInfo file(helpFile);
    // The folder is tested, not the file, because the index becomes a new entry beside the
    // collection.
    if (QFileInfo(file.absolutePath()).isWritable())
        return file.absoluteFilePath();
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString copy = copyCollection(helpFile, cache + QStringLiteral("/help"));
    return copy.isEmpty() ? file.absoluteFilePath() : copy;
}

QString HelpWindow::copyCollection(const QString& helpFile, const QString& folder)
{
    const QFileInfo source(helpFile);
    const QDir target(folder);
    if (!QDir().mkpath(target.path()))
        return {};
    // The collection names its documentation files relative to itself, so
    // they travel with it.
    QStringList names = source.dir().entryList({QStringLiteral("*.qch")}, QDir::Files);
    names.prepend(source.fileName());
    for (const QString& name : std::as_const(names)) {
        const QFileInfo from(source.dir().filePath(name));
        const QFileInfo to(target.filePath(name));
        // A copy is kept only when it is no older than its source and has the same size; a newer
        // copy of another size is replaced.
        if (to.exists() && to.lastModified() >= from.lastModified() && to.size() == from.size())
            continue;
        // QFile::copy() does not overwrite, so an outdated copy has to go first.
        QFile::remove(to.filePath());
        if (!QFile::copy(from.filePath(), to.filePath()))
            return {};
        // The copy takes over the source's permissions, which may be read-only; the engine needs
        // to write to its collection.
        QFile::setPermissions(to.filePath(), QFile::permissions(to.filePath()) | QFile::WriteOwner);
    }
    // An index built for an older collection would be stale.
    QDir(target.filePath(QLatin1Char('.') + source.completeBaseName())).removeRecursively();
    return target.filePath(source.fileName());
}

QUrl HelpWindow::firstPageUrl() const
{
    const QStringList namespaces = m_engine->registeredDocumentations();
    if (namespaces.isEmpty())
        return {};
    // The start page is index.html at the top of the documentation's
    // virtual folder, whatever that folder is named.
    const QList<QUrl> pages = m_engine->files(namespaces.constFirst(), QString(), QStringLiteral("html"));
    // The shortest path wins: "/doc/index.html" (15 characters) is chosen over
    // "/doc/intro/index.html" (21). Without any index.html the first HTML page serves.
    QUrl start;
    for (const QUrl& page : pages)
        if (page.fileName() == QLatin1String("index.html")
            && (start.isEmpty() || page.path().size() < start.path().size()))
            start = page;
    if (start.isEmpty() && !pages.isEmpty())
        start = pages.constFirst();
    return start;
}

void HelpWindow::showFirstPage()
{
    const QUrl url = firstPageUrl();
    if (url.isValid())
        m_browser->setSource(url);
}

void HelpWindow::showPageIfEmpty()
{
    // A page already being read stays when the user only changes tabs through the menu.
    if (m_browser->source().isEmpty())
        showFirstPage();
}

void HelpWindow::showContentsTab()
{
    m_tabs->setCurrentIndex(m_tabs->indexOf(m_engine->contentWidget()));
    showPageIfEmpty();
    m_engine->contentWidget()->setFocus();
}

void HelpWindow::showSearchTab()
{
    m_tabs->setCurrentIndex(m_tabs->indexOf(m_searchTab));
    // Needed besides the tab signal, which does not come when the search tab is already current; a
    // second call does nothing.
    ensureIndexed();
    showPageIfEmpty();
    m_engine->searchEngine()->queryWidget()->setFocus();
}

bool HelpWindow::isSearchTabCurrent() const
{
    return m_tabs->currentWidget() == m_searchTab;
}

void HelpWindow::ensureIndexed()
{
    if (m_indexRequested || !m_ready)
        return;
    m_indexRequested = true;
    // Set here rather than left to indexingStarted: scheduling only queues the work, and
    // runSearch() tests the flag straight after this call.
    m_indexing = true;
    m_engine->searchEngine()->scheduleIndexDocumentation();
}

void HelpWindow::runSearch()
{
    ensureIndexed();
    if (m_indexing) {
        // Searched again as soon as the index is ready.
        m_searchPending = true;
        return;
    }
    QHelpSearchEngine* search = m_engine->searchEngine();
    // The query is read at this moment, so a search that was held back uses what the field
    // contains now.
    search->search(search->queryWidget()->searchInput());
}

} // namespace help
