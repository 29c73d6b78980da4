#include "drillengine.h"
#include "forms/widgetprompter.h"
#include "startup.h"

#include "base/clock.h"
#include "base/language.h"
#include "buildconfig.h"
#include "database/dataenvironment.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    sys::nameLocalTimeZone();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirthel"));
    // Desktops match the window to the installed desktop entry and icon.
    QApplication::setDesktopFileName(QStringLiteral(MIRTHEL_APP_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(MIRTHEL_APP_ID)));
    // Every text from the splash on is in the chosen language.
    app::installLanguage();

    ui::WidgetPrompter prompter;
    ui::setPrompter(&prompter);

    int status = 0;
    {
        Startup::Hooks hooks;
        hooks.createEngine = [] { return std::make_unique<DrillEngine>(); };
        Startup startup(hooks);
        const Startup::Result result = startup.Main();
        status = result == Startup::Result::Running ? app.exec() : Startup::exitCode(result);
    }
    db::DataEnvironment::reset();
    ui::setPrompter(nullptr);
    return status;
}
