#pragma once
#include <QIcon>
#include <QImage>

namespace mxgraph::artwork {

// The product banner at the head of the printed page (886 x 195 pixels,
// printed 14 x 3 cm). Its lower third stays light: the product name is
// printed over it.
QImage banner();

// The picture on the print button.
QIcon printerIcon();

} // namespace mxgraph::artwork
