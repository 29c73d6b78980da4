#pragma once
#include <QString>

namespace ui {

// The folder the program's media and help files lie in: the help file's
// folder as start-up set it, else the executable's folder.
QString programFolder();
// A file of the program folder by name ("teacher.wav").
QString programFile(const QString& name);

} // namespace ui
