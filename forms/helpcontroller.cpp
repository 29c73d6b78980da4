#include "helpcontroller.h"
#include "helpwindow.h"
#include "programfiles.h"

#include "base/appstate.h"
#include "base/modmirthel.h"
#include "base/prompter.h"
#include "buildconfig.h"

#include <QDir>
#include <QFileInfo>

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

QString HelpController::noHelpText(const QString& helpFile)
{
    return QStringLiteral("The documentation file ")
        + QDir::toNativeSeparators(QFileInfo(helpFile).absoluteFilePath())
        + QStringLiteral(" has not been installed. This file can be downloaded and installed from the Mirthel "
                         "web site at ")
        + QStringLiteral(MIRTHEL_HELP_URL);
}

void HelpController::NoHelpMessage() const
{
    ui::prompter().ask(noHelpText(helpFile()), QStringLiteral("No Documentation File"), ui::Buttons::Ok,
                       ui::Icon::Exclamation);
}

HelpWindow* HelpController::openWindow()
{
    const QString file = helpFile();
    if (!app::FileExists(file)) {
        NoHelpMessage();
        return nullptr;
    }
    if (m_window && m_window->helpFile() != file) // the help file has moved meanwhile
        delete m_window.data();
    if (!m_window) {
        auto* window = new HelpWindow(file);
        if (!window->isReady()) {
            // A damaged collection helps no more than a missing one.
            delete window;
            NoHelpMessage();
            return nullptr;
        }
        m_window = window;
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return m_window;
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
