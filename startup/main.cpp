#include "drillengine.h"
#include "forms/widgetprompter.h"
#include "startup.h"

#include "base/clock.h"
#include "database/dataenvironment.h"

#include <QApplication>

int main(int argc, char** argv)
{
    sys::nameLocalTimeZone();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirthel"));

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
