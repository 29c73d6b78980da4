#pragma once
#include <QString>

// Program-wide state set during start-up and read by the forms for the
// rest of the run.
namespace app {

struct State {
    // The screen is below 800 x 600 pixels and the user chose to go on: the
    // main window uses an 8-point font.
    bool bLowResolution = false;
    // The scores database file is missing; the engine's initialisation then
    // keeps its own follow-on error to itself.
    bool bDatabaseGone = false;
    // The help collection of the program: program folder + "/mxhelp.qhc".
    QString helpFile;
};

State& state();
// Back to the initial values (tests).
void resetState();

} // namespace app
