#pragma once
#include <QFont>
#include <QString>

namespace ui {

// The font a form's design names. "MS Sans Serif" and "Arial" become the
// system's sans-serif font; other families are asked for by name with a
// sans-serif fallback. Point sizes may be fractional (9.75).
QFont formFont(const QString& family, double pointSize, bool bold = false, bool italic = false);

} // namespace ui
