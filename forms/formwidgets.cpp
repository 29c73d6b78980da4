/*
 * Applies design colours, twip positions and point sizes to widgets, and shrinks fonts until their
 * text fits. fittedFont() does the shrinking for single-line texts; the delegate that
 * fitEntriesToWidth() installs calls it while a list paints and caches the result. Placing and
 * sizing take their scale from the widget, so it should lie on its page before either is called.
 */
#include "formwidgets.h"

#include "twips.h"

#include <QAbstractItemView>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QPalette>
#include <QWidget>
#include <cmath>
#include <optional>

namespace {

// Draws every entry of the list in one font: the view's own, or as much
// smaller as the widest entry needs to fit (one size for all reads evenly).
// The size is worked out again only when the entries, the font or the
// list's width change, not for every entry painted.
class FittingDelegate final : public QStyledItemDelegate {
public:
    explicit FittingDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), m_view(view) {}

protected:
    // The base call comes first because it fills in the entry's font, from which the fitting
    // starts. The metrics are rebuilt afterwards so that layout and eliding measure with the
    // smaller font.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->font.setPointSizeF(fittedSize(option->font, index.model(), index.column()));
        option->fontMetrics = QFontMetrics(option->font);
    }

private:
    static constexpr double kSmallest = 8.0;

    // What the size depends on apart from the texts, whose changes reach the cache through the
    // signals connected in watch().
    struct Key {
        const QAbstractItemModel* model = nullptr;
        int column = 0;
        QFont font;
        int room = 0;
        bool operator==(const Key&) const = default;
    };

    double fittedSize(const QFont& font, const QAbstractItemModel* model, int column) const
    {
        // Eight pixels of the viewport are held back: a width of 200 leaves room for 192.
        const Key key {model, column, font, m_view->viewport()->width() - 8};
        // Must precede the cache test, since watch() drops the key left from another model.
        if (model != m_watched)
            watch(model);
        if (m_key && *m_key == key)
            return m_size;
        QStringList texts;
        for (int row = 0; model && row < model->rowCount(); ++row)
            texts << model->index(row, column).data(Qt::DisplayRole).toString();
        m_key = key;
        // A list without any room yet keeps its font size instead of falling to the smallest.
        m_size = key.room > 0 ? ui::fittedFont(font, texts, key.room, kSmallest).pointSizeF() : font.pointSizeF();
        return m_size;
    }

    // Any change of the entries makes the size be worked out again.
    void watch(const QAbstractItemModel* model) const
    {
        for (const QMetaObject::Connection& c : m_connections)
            QObject::disconnect(c);
        m_connections.clear();
        m_watched = model;
        m_key.reset();
        if (!model)
            return;
        // The painting path is const, but connect() needs a non-const receiver. With the delegate
        // as receiver, the connections end when it is destroyed.
        auto* self = const_cast<FittingDelegate*>(this);
        const auto forget = [self] { self->m_key.reset(); };
        // A destroyed model leads to watch(nullptr), so a later model at the same address is not
        // mistaken for one already connected.
        m_connections = {connect(model, &QAbstractItemModel::modelReset, self, forget),
                         connect(model, &QAbstractItemModel::rowsInserted, self, forget),
                         connect(model, &QAbstractItemModel::rowsRemoved, self, forget),
                         connect(model, &QAbstractItemModel::dataChanged, self, forget),
                         connect(model, &QAbstractItemModel::layoutChanged, self, forget),
                         connect(model, &QObject::destroyed, self, [self] { self->watch(nullptr); })};
    }

    QAbstractItemView* m_view;
    mutable const QAbstractItemModel* m_watched = nullptr;
    mutable QList<QMetaObject::Connection> m_connections;
    mutable std::optional<Key> m_key;
    mutable double m_size = 0;
};

} // namespace

namespace ui {

void setBackColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, colour);
    widget->setPalette(palette);
    // Without this a plain child widget lets its parent's background show through, and the new
    // colour stays unseen.
    widget->setAutoFillBackground(true);
}

QColor backColour(const QWidget* widget) { return widget->palette().color(QPalette::Window); }

void setForeColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, colour);
    widget->setPalette(palette);
}

QColor foreColour(const QWidget* widget) { return widget->palette().color(QPalette::WindowText); }

void placeTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixelsX(widget, left), twipsToPixelsY(widget, top), twipsToPixelsX(widget, width),
                        twipsToPixelsY(widget, height));
}

double pointSize(const QFont& font) { return font.pointSizeF(); }

void setPointSize(QWidget* widget, double pointSize)
{
    QFont font = widget->font();
    // The scale goes into the widget's font itself, so reading the size back gives the scaled one:
    // 12 at a scale of 1.5 returns 18.
    font.setPointSizeF(pointSize * twipsScale(widget));
    widget->setFont(font);
}

// Relies on the default floating-point rounding mode: 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(double value) { return int(std::nearbyint(value)); }

// Measures against the label's present size, so the label must be placed and its text set first.
// The shrunk font is the start for the next call, which therefore does not grow it back for a
// shorter text.
void fitWrappedText(QLabel* label, double smallest)
{
    QFont font = label->font();
    const QRect room(QPoint(), label->size());
    const QString text = label->text();
    while (font.pointSizeF() > smallest
           && QFontMetrics(font).boundingRect(room, Qt::TextWordWrap, text).height() > room.height())
        font.setPointSizeF(std::max(smallest, font.pointSizeF() - 0.25));
    label->setFont(font);
}

QFont fittedFont(QFont font, const QStringList& texts, int room, double smallest)
{
    auto widest = [&] {
        const QFontMetrics metrics(font);
        int w = 0;
        for (const QString& t : texts)
            w = std::max(w, metrics.horizontalAdvance(t));
        return w;
    };
    // From 12 points down to 8 this takes at most 16 steps; at the smallest size the text may
    // still be too wide. A font sized in pixels reports -1 points and is returned unchanged.
    while (font.pointSizeF() > smallest && widest() > room)
        font.setPointSizeF(std::max(smallest, font.pointSizeF() - 0.25));
    return font;
}

void fitEntriesToWidth(QAbstractItemView* list)
{
    // The view does not take ownership of a delegate; it is deleted with the list because the
    // constructor makes the list its parent.
    list->setItemDelegate(new FittingDelegate(list));
}

void setTabOrder(std::initializer_list<QWidget*> order)
{
    QWidget* previous = nullptr;
    for (QWidget* w : order) {
        // Qt links two widgets at a time, so the pairs are set front to back: a, b, c becomes a-b,
        // then b-c.
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace ui
