#pragma once
#include <QPixmap>
#include <QSize>

class QPainter;
class QRectF;

namespace ui {

// The program's pictures: the operators on coloured tiles.
//
// One operator's tile (0 multiplication, 1 addition, 2 subtraction,
// 3 division): a rounded square in the operator's colour with a soft
// shadow, its sign in white in the painter's font.
void drawOperatorTile(QPainter& painter, const QRectF& tile, int op);

// The picture of the dialogs' left band: a tall light panel with the four
// tiles one below the other, drawn to the size asked.
QPixmap sidePicture(const QSize& size);

} // namespace ui
