#include "drillengine.h"
#include "startup.h"
#include "widgetprompter.h"

#include "database/dataenvironment.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // With TZ unset the C library looks at /etc/localtime on every local-time
    // conversion; naming it once keeps date-heavy lists fast.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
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
