#pragma once
#include <QColor>
#include <QCursor>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <initializer_list>

class QWidget;
class QFont;
class QLabel;
class QAbstractItemView;

// Small helpers that give widgets the looks and places the form designs
// state: back and fore colours, and positions in twips.
namespace ui {

// The font, or as much smaller (not below `smallest` points) as the widest
// of the texts needs to fit `room` pixels.
QFont fittedFont(QFont font, const QStringList& texts, int room, double smallest);

// A word-wrapped label's whole text in its box: its font, or as much
// smaller (in quarter points, not below `smallest`) as the text needs.
void fitWrappedText(QLabel* label, double smallest);

// Lets the list draw its entries in a smaller font when one is too wide for
// it (all in the same size, down to 8 points), so names are read whole
// rather than cut off; the list's own font stays as the form sets it.
void fitEntriesToWidth(QAbstractItemView* list);

// Paints the widget's background (and the base of text and list widgets).
void setBackColour(QWidget* widget, const QColor& colour);
QColor backColour(const QWidget* widget);
// The colour of the widget's text.
void setForeColour(QWidget* widget, const QColor& colour);
QColor foreColour(const QWidget* widget);

// Places a widget at left, top with width and height, all in twips, at the
// scale of the page it lies on.
void placeTwips(QWidget* widget, int left, int top, int width, int height);

// The point size of a font, fractional sizes kept.
double pointSize(const QFont& font);
// The widget keeps its font but for the point size, given for the design
// and drawn at the scale of the page the widget lies on.
void setPointSize(QWidget* widget, double pointSize);

// Tab and Shift+Tab go through the widgets in this order (the order a
// reader's eye takes over the form).
void setTabOrder(std::initializer_list<QWidget*> order);

// Rounds half to even, as the forms' arithmetic does.
int roundHalfEven(double value);

// The pointer's shape (the hourglass while the database works) for the
// object's lifetime, restored also when an error leaves early.
class PointerShape {
public:
    explicit PointerShape(Qt::CursorShape shape) { QGuiApplication::setOverrideCursor(QCursor(shape)); }
    ~PointerShape() { QGuiApplication::restoreOverrideCursor(); }
    PointerShape(const PointerShape&) = delete;
    PointerShape& operator=(const PointerShape&) = delete;
};

} // namespace ui
