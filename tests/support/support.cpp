// Test support helpers live in headers; this file gives the library a body.
#include "scriptedprompter.h"
#include "fakeclock.h"
