#pragma once
#include <QFont>
#include <QString>

namespace ui {

// The font a form's or a report's design names. The Windows fonts of the
// designs ("MS Sans Serif", Arial, Tahoma, "Times New Roman", "Lucida
// Calligraphy") are drawn in the Debian fonts that stand in for them
// (fonts/designfonts.h), the same on every machine; other families are asked
// for by name with a sans-serif fallback. Point sizes may be fractional
// (9.75). This is the one place forms and reports map design fonts.
QFont formFont(const QString& family, double pointSize, bool bold = false, bool italic = false);

// "MS Sans Serif", the face most form designs name.
inline const QString kSansSerif = QStringLiteral("MS Sans Serif");
// formFont in that face.
QFont sansFont(double pointSize, bool bold = false, bool italic = false);

// The main window's font size, and the one it takes on a low-resolution
// screen; its pages' lists and boxes follow it.
inline constexpr double kWindowFontSize = 12.0;
inline constexpr double kLowResolutionFontSize = 8.0;

} // namespace ui
