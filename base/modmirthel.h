#pragma once
#include <QString>

// Small routines used all over the program.
namespace app {

// True when `path` names an existing file that opens for reading. One
// trailing "\" or "/" is removed first. A folder, an empty path or any
// failure gives False and is never reported.
bool FileExists(const QString& path);

// Waits until the clock has crossed `seconds` whole-second boundaries since
// the call (as a date difference in seconds counts them: 9:00:00.900 to
// 9:00:01.000 is one). Polls sys::clock(), napping briefly between polls;
// window events are not processed meanwhile. Zero or less returns at once.
void Pause(int seconds);

} // namespace app
