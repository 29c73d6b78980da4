/*
 * Leads the help entries through openWindow(), which checks the base help file, asks windowOn()
 * for a viewer on the translated collection and falls back to the base one. At most one viewer is
 * kept, in m_window, and it is reused while its file stays the same. The paths are worked out at
 * each request, so a changed language or help file takes effect the next time help is opened.
 */
#include "helpcontroller.h"
#include "helpwindow.h"
#include "programfiles.h"

#include "base/appstate.h"
#include "base/language.h"
#include "base/modmirthel.h"
#include "base/prompter.h"
#include "buildconfig.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace help {

HelpController::HelpController(const QString& helpFile, QObject* parent) : QObject(parent), m_helpFile(helpFile)
{
}

HelpController::~HelpController()
{
    delete m_window.data();
}

QString HelpController::defaultHelpFile()
{
    const QString& set = app::state().helpFile;
    return set.isEmpty() ? ui::programFile(ui::kHelpCollection) : set;
}

QString HelpController::collectionIn(const QString& helpFile, const QString& language)
{
    if (language.isEmpty() || language == QLatin1String(app::kSourceLanguage))
        return helpFile;
    // Only the last suffix is split off: "guide.v2.qhc" with "es" gives "guide.v2_es.qhc" in the
    // same folder.
    const QFileInfo english(helpFile);
    const QString translated = english.dir().filePath(english.completeBaseName() + QLatin1Char('_') + language
                                                      + QLatin1Char('.') + english.suffix());
    return QFileInfo(translated).isFile() ? translated : helpFile;
}

QString HelpController::shownHelpFile() const
{
    return collectionIn(helpFile(), app::uiLanguage());
}

QString HelpController::noHelpText(const QString& helpFile)
{
    return tr("The documentation file %1 has not been installed. This file can be downloaded and installed from "
              "the Mirthel web site at %2")
        .arg(QDir::toNativeSeparators(QFileInfo(helpFile).absoluteFilePath()), QStringLiteral(MIRTHEL_HELP_URL));
}

void HelpController::NoHelpMessage() const
{
    ui::prompter().ask(noHelpText(helpFile()), tr("No Documentation File"), ui::Buttons::Ok, ui::Icon::Exclamation);
}

HelpWindow* HelpController::windowOn(const QString& file)
{
    if (m_window && m_window->helpFile() == file)
        return m_window;
    // A new file (the help file has moved, or the language has changed)
    // replaces the viewer once the new one is ready.
    auto window = std::make_unique<HelpWindow>(file);
    // The unready viewer is destroyed on return, while the one already open stays as it was.
    if (!window->isReady())
        return nullptr;
    delete m_window.data();
    // The viewer has no parent, so from here on this controller must delete it, here or in its
    // destructor.
    m_window = window.release();
    return m_window;
}

HelpWindow* HelpController::openWindow()
{
    const QString file = helpFile();
    // The base file must exist even when a translated collection lies beside it.
    if (!app::FileExists(file)) {
        NoHelpMessage();
        return nullptr;
    }
    const QString shown = shownHelpFile();
    HelpWindow* window = windowOn(shown);
    // Pages in another language that do not open leave the English ones.
    if (!window && shown != file)
        window = windowOn(file);
    if (!window) {
        // A damaged collection helps no more than a missing one.
        NoHelpMessage();
        return nullptr;
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

bool HelpController::showContents()
{
    HelpWindow* window = openWindow();
    if (window)
        window->showContentsTab();
    return window;
}

bool HelpController::showSearch()
{
    HelpWindow* window = openWindow();
    if (window)
        window->showSearchTab();
    return window;
}

bool HelpController::showFirstPage()
{
    HelpWindow* window = openWindow();
    if (window)
        window->showFirstPage();
    return window;
}

} // namespace help
