/*
 * Keeps the one State object behind state(); resetState() assigns over it, so references already
 * handed out stay valid.
 */
#include "appstate.h"

namespace app {
namespace {
State g_state;
} // namespace

State& state() { return g_state; }

void resetState() { g_state = State(); }

} // namespace app
