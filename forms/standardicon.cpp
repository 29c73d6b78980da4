/*
 * Wraps a style's standard icon in an icon engine that fetches it late. standardIcon stores only
 * the style and the icon's identifier. Each request to paint, measure or name the icon goes
 * through icon(), which asks the style the first time, keeps the result and serves later requests
 * from it.
 */
#include "standardicon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace ui {
namespace {

class StandardIconEngine final : public QIconEngine {
public:
    StandardIconEngine(QStyle* style, QStyle::StandardPixmap which)
        : m_style(style)
        , m_which(which)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    // The styles have every standard icon; asking does not read it.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("mirthel.standardicon"); }
    // A copy takes along an icon already read; one made earlier reads its own when first needed.
    QIconEngine* clone() const override { return new StandardIconEngine(*this); }

private:
    StandardIconEngine(const StandardIconEngine&) = default;

    const QIcon& icon()
    {
        // A flag rather than a test for a null icon, so a style that returns an empty icon is not
        // asked again. Once read, the icon stays the same even if the style changes.
        if (!m_read) {
            m_read = true;
            // The pointer turns null when the style is deleted before the first read; the
            // application's style at that moment then serves.
            QStyle* style = m_style ? m_style.data() : QApplication::style();
            m_icon = style->standardIcon(m_which);
        }
        return m_icon;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    bool m_read = false;
    QIcon m_icon;
};

} // namespace

// Without a widget the application's style is used. The returned QIcon owns the engine.
QIcon standardIcon(const QWidget* widget, QStyle::StandardPixmap which)
{
    return QIcon(new StandardIconEngine(widget ? widget->style() : QApplication::style(), which));
}

} // namespace ui
