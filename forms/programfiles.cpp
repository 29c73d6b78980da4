/*
 * Finds the program's data files. A help file set in the application state decides the folder;
 * otherwise the places around the executable are tried, anew at each call.
 */
#include "programfiles.h"

#include "base/appstate.h"
#include "buildconfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ui {

QString programFolder()
{
    const QString& helpFile = app::state().helpFile;
    if (!helpFile.isEmpty())
        return QFileInfo(helpFile).absolutePath();
    return findProgramFolder();
}

QString programFile(const QString& name) { return programFolder() + QLatin1Char('/') + name; }

QString findProgramFolder(const QString& executableFolder)
{
    const QDir beside(executableFolder);
    if (QFileInfo(beside.filePath(kHelpCollection)).isFile())
        return beside.absolutePath();
    const QFileInfo installed(beside.filePath(QStringLiteral(MIRTHEL_DATA_FROM_PROGRAM)));
    // canonicalFilePath() resolves links and ".." but is empty for a missing path, hence the test
    // first.
    if (installed.isDir())
        return installed.canonicalFilePath();
    return beside.absolutePath();
}

QString findProgramFolder() { return findProgramFolder(QCoreApplication::applicationDirPath()); }

} // namespace ui
