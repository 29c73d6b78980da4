#pragma once
#include <QString>

namespace ui {

// The help collection's file name in the program folder.
inline constexpr QLatin1String kHelpCollection("mxhelp.qhc");

// The folder the program's media and help files lie in: the help file's
// folder as start-up set it, else findProgramFolder().
QString programFolder();
// A file of the program folder by name ("teacher.wav").
QString programFile(const QString& name);

// Where the media and help of a program run from executableFolder lie: that
// folder itself when it holds the help collection (a build tree), else the
// installed data folder, found from the executable's place under the
// installation prefix (lib/mirthel -> share/mirthel); the executable's
// folder when neither exists.
QString findProgramFolder(const QString& executableFolder);
QString findProgramFolder();

} // namespace ui
