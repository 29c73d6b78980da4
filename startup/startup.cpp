/*
 * Takes the program from its first step to a main window at the login page, or reports why it
 * stopped. Main() works through the hooks, for which the constructor fills in defaults, except for
 * the engine's. The order matters: the settings supply the database path, the path must reach the
 * engine before it opens the database, and the first-run test comes after that. Once the splash is
 * up, a step that fails leaves through fail().
 */
#include "startup.h"

#include "frmsplash.h"
#include "forms/programfiles.h"
#include "mainwindow/shell/frmmirthel.h"

#include "base/appstate.h"
#include "base/prompter.h"
#include "base/settings.h"
#include "database/dataenvironment.h"
#include "database/openfailure.h"
#include "dialogs/frmhomeusers.h"
#include "forms/dialogrunner.h"

#include <QApplication>
#include <QScreen>
#include <cstdio>

namespace {

constexpr int kMinimumWidth = 800;
constexpr int kMinimumHeight = 600;

QSize primaryScreenSize()
{
    // With no screen to measure, the minimum itself is returned, so the check in Main() passes
    // without a question.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(kMinimumWidth, kMinimumHeight);
}

} // namespace

Startup::Startup(Hooks hooks)
    : m_hooks(std::move(hooks))
{
    Q_ASSERT(m_hooks.createEngine);
    if (!m_hooks.screenSize)
        m_hooks.screenSize = primaryScreenSize;
    if (!m_hooks.onlySampleStudent)
        m_hooks.onlySampleStudent = OnlySampleStudent;
    if (!m_hooks.showHomeUsers)
        m_hooks.showHomeUsers = [] {
            dialogs::frmHomeUsers homeUsers;
            ui::DialogRunner::exec(homeUsers);
        };
    if (m_hooks.programFolder.isEmpty())
        m_hooks.programFolder = ui::findProgramFolder();
}

Startup::~Startup() = default;

frmMirthel* Startup::mainWindow() const { return m_mainWindow; }

QString Startup::lowResolutionText(int width, int height)
{
    return tr("Your screen has a low resolution (%1x%2 pixels).\r\n"
              "Mirthel works best on screens of 800x600 pixels or better.\r\n\r\n"
              "Continue?")
        .arg(width)
        .arg(height);
}

int Startup::exitCode(Result result)
{
    return result == Result::Failed ? 1 : 0;
}

Startup::Result Startup::Main()
{
    // 1. Help file.
    app::state().helpFile = m_hooks.programFolder + QLatin1Char('/') + ui::kHelpCollection;

    // 2. The engine.
    m_engine = m_hooks.createEngine();

    // 3. Screen check.
    const QSize screen = m_hooks.screenSize();
    // One short side is enough: 1024x576 brings up the question, exactly 800x600 does not.
    if (screen.width() < kMinimumWidth || screen.height() < kMinimumHeight) {
        // Set before the question, so it stays set when the user goes on. Declining returns before
        // the splash or any other window is created here.
        app::state().bLowResolution = true;
        if (ui::question(lowResolutionText(screen.width(), screen.height()), tr("Screen Resolution"))
            == ui::Answer::No)
            return Result::Declined;
    }

    // 4. Splash.
    (new frmSplash)->show();
    // The event loop is not running yet, so the splash gets its chance to paint here, before the
    // steps that block.
    QCoreApplication::processEvents();

    // 5. Settings.
    if (!app::ReadSettings())
        return fail();

    // 6. The database path, for the engine and the data environment.
    db::DataEnvironment::setOpenFailureReporter(app::reportOpenFailure);
    // These values come from the settings just read and are handed over before InitialiseVars()
    // opens the database.
    db::DataEnvironment::setSettingsDir(app::Settings::instance().settingsFolder());
    db::DataEnvironment::setSqliteJournal(app::Settings::instance().isSchool() ? db::SqliteJournal::Rollback
                                                                                : db::SqliteJournal::Keep);
    m_engine->setDbName(app::Settings::instance().databasePath());

    // 7. The engine's initialisation opens the database.
    if (!m_engine->InitialiseVars())
        return fail();

    // 8. First run of a home installation.
    bool firstRun = false;
    // The default test queries the database and may throw. A db::Error is shown to the user and
    // turned into a failed start.
    try {
        firstRun = m_hooks.onlySampleStudent();
    } catch (const db::Error& e) {
        ui::errorMessage(e.number(), e.description());
        return fail();
    }
    if (firstRun) {
        m_hooks.showHomeUsers();
        QCoreApplication::processEvents();
    }

    // 10. The main window with its login page.
    m_mainWindow = new frmMirthel;
    frmSplash::unload(); // the window is built
    m_mainWindow->show();
    QCoreApplication::processEvents();
    // For the start-up benchmark, which times the start from outside.
    if (qEnvironmentVariableIsSet("MIRTHEL_MARK_SHOWN")) {
        std::fputs("mirthel: main window shown\n", stderr);
        std::fflush(stderr);
    }
    m_mainWindow->Activate_Login();
    return Result::Running;
}

Startup::Result Startup::fail()
{
    // Takes the splash down too if it is still open.
    UnloadAllForms();
    return Result::Failed;
}

bool OnlySampleStudent()
{
    if (app::Settings::instance().isSchool())
        return false;
    return db::deMirthel().holdsOnlySampleStudent();
}

void UnloadAllForms()
{
    // Deleting a window may delete others it owns: hold them by QPointer.
    const QWidgetList windows = QApplication::topLevelWidgets();
    // The list is a snapshot. If deleting one window also deletes another in the list, that entry
    // turns null and is skipped instead of being deleted twice.
    QList<QPointer<QWidget>> forms(windows.cbegin(), windows.cend());
    for (qsizetype i = forms.size() - 1; i >= 0; --i) {
        if (!forms[i])
            continue;
        // Closing first lets the window handle its close event; the delete follows even if the
        // window refuses to close. If it is already gone by then, data() is null and the delete
        // does nothing.
        forms[i]->close();
        delete forms[i].data();
    }
}
