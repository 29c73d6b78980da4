#pragma once
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QHelpEngine;
class QTabWidget;

namespace help {

// Shows the pages of the help collection: qthelp:// addresses are read from
// the help engine; web and mail addresses open in the system's browser.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HelpBrowser(QHelpEngine* engine, QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void doSetSource(const QUrl& url, QTextDocument::ResourceType type) override;

private:
    QHelpEngine* m_engine;
};

// The help viewer: a contents tab and a search tab beside the page shown.
// The search index is built the first time the search tab is used.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // Opens the help collection helpFile (see collectionFor()).
    explicit HelpWindow(const QString& helpFile, QWidget* parent = nullptr);
    ~HelpWindow() override;

    // True when the collection opened and holds documentation.
    bool isReady() const { return m_ready; }
    QString helpFile() const { return m_helpFile; }

    void showContentsTab();
    void showSearchTab();
    void showFirstPage();
    QUrl firstPageUrl() const;
    bool isSearchTabCurrent() const;

    QHelpEngine* engine() const { return m_engine; }
    HelpBrowser* browser() const { return m_browser; }

    // The collection the engine works on. The search index is written next
    // to the collection, so a collection in a folder the user cannot write
    // to is used from a copy in the user's cache.
    static QString collectionFor(const QString& helpFile);
    // Copies the collection and the documentation files beside it into
    // folder (refreshing older copies) and returns the copy's path, or an
    // empty text when copying fails.
    static QString copyCollection(const QString& helpFile, const QString& folder);

signals:
    // The search index is ready to be searched.
    void indexReady();

private:
    void ensureIndexed();
    void runSearch();
    void showPageIfEmpty();

    QString m_helpFile;
    QHelpEngine* m_engine;
    HelpBrowser* m_browser;
    QTabWidget* m_tabs;
    QWidget* m_searchTab;
    bool m_ready = false;
    bool m_indexRequested = false;
    bool m_indexing = false;
    bool m_searchPending = false;
};

} // namespace help
