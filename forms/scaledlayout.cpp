#include "scaledlayout.h"

#include "twips.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QWidget>
#include <cmath>

namespace ui::scaling {

// A widget's design geometry, font size and icon size (at scale 1) and what
// was last set from them. A value found changed since was set by the page's
// own code, at the scale then in force.
struct Design {
    QRectF geometry;
    QRect placedGeometry;
    double pointSize = 0;
    double placedPointSize = 0;
    QSizeF iconSize;
    QSize placedIconSize;
};

} // namespace ui::scaling

namespace {

using ui::scaling::Design;

constexpr char kOwnLayout[] = "twipsOwnLayout";
constexpr char kDesign[] = "twipsDesign";

// Edges rounded, not sizes: widgets side by side in the design stay side by side.
QRect scaled(const QRectF& design, double scale)
{
    const int left = int(std::lround(design.left() * scale));
    const int top = int(std::lround(design.top() * scale));
    const int right = int(std::lround(design.right() * scale));
    const int bottom = int(std::lround(design.bottom() * scale));
    return QRect(left, top, right - left, bottom - top);
}

QRectF unscaled(const QRect& placed, double scale)
{
    return QRectF(placed.x() / scale, placed.y() / scale, placed.width() / scale, placed.height() / scale);
}

// Sets the font to its design size at `scale`; a font set since (or never
// recorded) is taken as drawn at `from`.
void scaleFont(QWidget* widget, Design& design, bool known, double from, double scale)
{
    QFont font = widget->font();
    const double size = font.pointSizeF();
    if (size <= 0)
        return; // a pixel-sized font is not the design's
    if (!known || size != design.placedPointSize)
        design.pointSize = size / from;
    font.setPointSizeF(design.pointSize * scale);
    widget->setFont(font);
    design.placedPointSize = widget->font().pointSizeF();
}

bool laysOutItsOwnInside(const QWidget* widget)
{
    return widget->property(kOwnLayout).toBool() || widget->layout() || qobject_cast<const QAbstractScrollArea*>(widget)
        || qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractButton*>(widget);
}

void scaleChildren(QWidget* parent, double from, double scale)
{
    const QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child->isWindow())
            continue;
        const QVariant stored = child->property(kDesign);
        const bool known = stored.isValid();
        Design design = stored.value<Design>();

        if (!known || child->geometry() != design.placedGeometry)
            design.geometry = unscaled(child->geometry(), from);
        if (child->testAttribute(Qt::WA_SetFont))
            scaleFont(child, design, known, from, scale);
        if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            if (!known || button->iconSize() != design.placedIconSize)
                design.iconSize = QSizeF(button->iconSize()) / from;
            button->setIconSize((design.iconSize * scale).toSize());
            design.placedIconSize = button->iconSize();
        }
        // What lies on a widget first: the widget's own resize handling
        // then finds it at the new scale.
        if (!laysOutItsOwnInside(child))
            scaleChildren(child, from, scale);
        design.placedGeometry = scaled(design.geometry, scale);
        child->setGeometry(design.placedGeometry);
        child->setProperty(kDesign, QVariant::fromValue(design));
    }
}

} // namespace

namespace ui {

void scaleLayout(QWidget* page, double scale)
{
    if (scale <= 0)
        return;
    const double from = twipsScale(page);
    // The page's font, which the widgets without their own follow: the
    // window's at the page's scale.
    const QVariant stored = page->property(kDesign);
    Design design = stored.value<Design>();
    if (!page->testAttribute(Qt::WA_SetFont))
        design.pointSize = page->font().pointSizeF();
    else if (page->font().pointSizeF() != design.placedPointSize)
        design.pointSize = page->font().pointSizeF() / from;
    if (design.pointSize > 0) {
        QFont font = page->font();
        font.setPointSizeF(design.pointSize * scale);
        page->setFont(font);
        design.placedPointSize = page->font().pointSizeF();
    }
    page->setProperty(kDesign, QVariant::fromValue(design));

    scaleChildren(page, from, scale);
    page->setProperty(kTwipsScaleProperty, scale);
}

void keepOwnLayout(QWidget* widget) { widget->setProperty(kOwnLayout, true); }

QFont scaledFont(const QWidget* on, QFont font)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * twipsScale(on));
    return font;
}

} // namespace ui
