#pragma once
#include <QIcon>
#include <QStyle>

namespace ui {

// The style's standard icon, read when it is first drawn or measured:
// the style reads every size of a standard icon from its files at once,
// which buttons on pages not shown yet need not pay for.
QIcon standardIcon(const QWidget* widget, QStyle::StandardPixmap which);

} // namespace ui
