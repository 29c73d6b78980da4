#pragma once
// Whether a window shows its texts whole: every label, box, button caption,
// group title and grid cell measured against the room its widget gives it.
#include "forms/picturebutton.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

// A text as drawn, without its mnemonic marks.
inline QString shownText(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Every visible text on the page whole in its widget: labels, boxes, button
// captions, group titles and the cells of a grid. Lists where each
// "name: why" goes when a text is cut.
inline QStringList cutTexts(QWidget* page)
{
    QStringList cut;
    auto check = [&](const QWidget* w, const QString& text, const QFont& font, int roomWidth, int roomHeight) {
        if (text.isEmpty())
            return;
        // The text's advance across, its ink down.
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(text);
        const int height = metrics.tightBoundingRect(text).height();
        if (width > roomWidth || height > roomHeight)
            cut << QStringLiteral("%1 \"%2\": %3x%4 in %5x%6")
                       .arg(w->objectName(), text)
                       .arg(width)
                       .arg(height)
                       .arg(roomWidth)
                       .arg(roomHeight);
    };
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != page->window())
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const QRect room = label->contentsRect();
            if (!label->wordWrap())
                check(w, shownText(label->text()), label->font(), room.width(), room.height());
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            // The box's text margins and frame: 2 pixels each side and the frame.
            const int frame = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
            check(w, box->text(), box->font(), box->width() - 4 - 2 * frame, box->height() - 2 * frame);
        } else if (auto* tool = qobject_cast<QToolButton*>(w)) {
            // A picture alone shows no text (its text is its tip).
            if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
                continue;
            const int iconHeight = tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon ? tool->iconSize().height() : 0;
            check(w, shownText(tool->text()), tool->font(), tool->width() - 4, tool->height() - iconHeight - 4);
        } else if (auto* picture = qobject_cast<PictureButton*>(w)) {
            // The picture above the caption.
            check(w, shownText(picture->text()), picture->font(), picture->width() - 4,
                  picture->height() - picture->iconSize().height() - 4);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            const int iconWidth = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            check(w, shownText(button->text()), button->font(), button->width() - iconWidth - 4, button->height() - 4);
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            check(w, group->title(), group->font(), group->width() - 8, group->height());
        } else if (auto* grid = qobject_cast<QTableWidget*>(w)) {
            for (int r = 0; r < grid->rowCount(); ++r)
                for (int c = 0; c < grid->columnCount(); ++c)
                    if (const QTableWidgetItem* item = grid->item(r, c))
                        check(w, item->text(), item->data(Qt::FontRole).isValid() ? item->font() : grid->font(),
                              grid->columnWidth(c), grid->rowHeight(r));
        }
    }
    return cut;
}


