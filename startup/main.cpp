#include "drillengine.h"
#include "forms/widgetprompter.h"
#include "startup.h"

#include "base/clock.h"
#include "base/language.h"
#include "buildconfig.h"
#include "database/dataenvironment.h"

#include <QApplication>
#include <QIcon>
#include <dlfcn.h>
#include <thread>

namespace {

// fontconfig reads its configuration (some fifty files, about 10 ms) when
// the first font is looked up, in the splash. Read it while the application
// connects to the display instead. fontconfig's own set-up is safe against
// a second caller; Qt's later FcInit finds it done. Through the symbol Qt's
// libraries already brought in, so nothing more is linked.
std::jthread readFontConfiguration()
{
    using Init = int (*)();
    const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (!init)
        return {};
    return std::jthread(init);
}

} // namespace

int main(int argc, char** argv)
{
    sys::nameLocalTimeZone();
    std::jthread fontConfiguration = readFontConfiguration();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirthel"));
    // Desktops match the window to the installed desktop entry and icon.
    QApplication::setDesktopFileName(QStringLiteral(MIRTHEL_APP_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(MIRTHEL_APP_ID)));
    // Every text from the splash on is in the chosen language.
    app::installLanguage();
    if (fontConfiguration.joinable())
        fontConfiguration.join(); // before the splash's first text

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
