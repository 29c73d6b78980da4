#pragma once
#include <QCoreApplication>
#include <QString>

// The school settings dialog, where the school year start and the school
// ranking size are set, goes by one name everywhere: the caption of the
// admin page's button that opens it (with its access key), the dialog's own
// title and every message or help page that sends a user there.
namespace ui {

inline QString schoolSettingsCaption()
{
    return QCoreApplication::translate("SchoolSettings", "Sc&hool Settings");
}
// The same name without its access key, for titles and messages.
inline QString schoolSettingsName() { return schoolSettingsCaption().remove(QLatin1Char('&')); }

} // namespace ui
