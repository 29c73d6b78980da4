#include "programfiles.h"

#include "base/appstate.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace ui {

QString programFolder()
{
    const QString& helpFile = app::state().helpFile;
    if (!helpFile.isEmpty())
        return QFileInfo(helpFile).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString programFile(const QString& name) { return programFolder() + QLatin1Char('/') + name; }

} // namespace ui
