#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

namespace help {

class HelpWindow;

// Opens the help viewer from the Help menu and the F1 key. Each entry first
// checks that the help file is there; while it is missing the user is told
// where to get it (NoHelpMessage) and nothing else happens.
class HelpController : public QObject {
    Q_OBJECT
public:
    // Without a help file the controller uses the program's, as start-up
    // set it, at the moment help is asked for.
    explicit HelpController(const QString& helpFile = QString(), QObject* parent = nullptr);
    ~HelpController() override;

    // The program's help collection: the one start-up set, else
    // "mxhelp.qhc" in the program folder (ui::findProgramFolder()).
    static QString defaultHelpFile();
    QString helpFile() const { return m_helpFile.isEmpty() ? defaultHelpFile() : m_helpFile; }

    // The collection of helpFile's pages in language: "mxhelp_es.qhc" beside
    // "mxhelp.qhc" for "es", when it is there; helpFile itself for English
    // and for a language without its own pages.
    static QString collectionIn(const QString& helpFile, const QString& language);
    // The collection the viewer opens: helpFile's in app::uiLanguage().
    QString shownHelpFile() const;

    // Each returns true when the viewer opened: on its contents tab, on its
    // search tab, or on the first page.
    bool showContents();
    bool showSearch();
    bool showFirstPage();

    // "The documentation file ... has not been installed...", for helpFile.
    static QString noHelpText(const QString& helpFile);
    // Tells the user that the help file is missing and where to get it.
    void NoHelpMessage() const;

    // The viewer once opened; null before.
    HelpWindow* window() const { return m_window; }

private:
    HelpWindow* openWindow();
    // A viewer on file, or null when it does not open.
    HelpWindow* windowOn(const QString& file);

    QString m_helpFile;
    QPointer<HelpWindow> m_window;
};

} // namespace help
