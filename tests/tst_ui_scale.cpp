// The main window's pages drawn to the window's size: laid out for 800 x 600
// as designed, larger on larger windows with their proportions kept, every
// text whole, and never smaller at 1024 x 768 than designed. The dialogs
// keep their own size.
#include "main/testmain.h"
#include "tst_ui_mainwindow_fixture.h"

#include "forms/formwidgets.h"
#include "forms/picturebutton.h"
#include "forms/twips.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>

namespace {

const QSize kSizes[] = {{800, 600}, {1024, 768}, {1280, 1024}, {1920, 1080}};

// A text as drawn, without its mnemonic marks.
QString shownText(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Every visible text on the page whole in its widget: labels, boxes, button
// captions, group titles and the cells of a grid. Lists where each
// "name: why" goes when a text is cut.
QStringList cutTexts(QWidget* page)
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

// The places, relative to the page, of the page's widgets that keep their
// design shape (the lists stretch down the page and the page buttons stand
// at its bottom: they are left out).
QHash<QString, QRect> places(QWidget* page, const QStringList& names)
{
    QHash<QString, QRect> result;
    for (const QString& name : names) {
        const QWidget* w = page->findChild<QWidget*>(name);
        if (w)
            result.insert(name, QRect(w->mapTo(page, QPoint(0, 0)), w->size()));
    }
    return result;
}

// Within rounding, and within what text measured at another size (hinted to
// whole pixels) adds: 3 %.
bool near(int value, double expected) { return std::abs(value - expected) <= std::max(2.0, 0.03 * expected); }

} // namespace

class TestUiScale : public QObject {
    Q_OBJECT
private slots:
    void pagesScaleWithTheWindow_data();
    void pagesScaleWithTheWindow();
    void dialogsKeepTheirSize();
};

void TestUiScale::pagesScaleWithTheWindow_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("login") << 0
                           << QStringList{"Label1_0", "Label1_1", "Frame2", "txtPassword", "Label10", "obMode_0",
                                          "obMode_1", "cmdLogin", "txtThoughts"};
    QTest::newRow("marked test") << 1
                                 << QStringList{"cmdGo", "cmdStop", "frameCounter", "frameLevels", "frameM",
                                                "frameD", "grdTest", "lblScores", "txtScores_0", "txtPercent_3"};
    QTest::newRow("scores") << 2 << QStringList{"Frame1", "frameRank", "frameYourBest", "txtScore_0", "lblRank_2"};
    QTest::newRow("admin") << 4 << QStringList{"lblAdminHeading", "cbAdmin_0", "cbAdmin_4", "cmdReports_0"};
}

void TestUiScale::pagesScaleWithTheWindow()
{
    QFETCH(int, page);
    QFETCH(QStringList, names);
    ENGINE_DB(database, db::Engine::SQLite);
    // Level 12: the longest sheet, with two-figure questions.
    WindowRig rig(database, QStringLiteral("School"), ints({12, 12, 12, 12}));
    frmMirthel& window = *rig.window;
    if (page != 0) {
        rig.logInPupil();
        QTest::mouseClick(rig.testPage().cmdGo(), Qt::LeftButton);
        rig.clock.advance(100 * 1000);
        rig.typeAllAnswers();
        QTest::mouseClick(rig.testPage().cmdStop(), Qt::LeftButton);
        QVERIFY(rig.testPage().txtPercent(3)->isVisible());
        if (page == 2)
            window.clickToolbarButton(QStringLiteral("mscores"));
        if (page == 4) {
            window.showPage(4);
        }
    }
    QWidget* shown = window.page(page);

    double designScale = 0;
    QHash<QString, QRect> design;
    QList<double> scales;
    for (const QSize& size : kSizes) {
        window.resize(size);
        QCoreApplication::processEvents();
        window.showPage(page);
        const double scale = ui::twipsScale(shown);
        scales << scale;
        const QStringList cut = cutTexts(shown);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1x%2: ").arg(size.width()).arg(size.height())
                                           + cut.join(QStringLiteral("; "))));
        // Everything on the page lies on it, none of it cut off at its edges.
        for (QWidget* w : shown->findChildren<QWidget*>())
            if (w->isVisible() && w->parentWidget() == shown)
                QVERIFY2(shown->rect().contains(w->geometry()), qPrintable(w->objectName()));

        const QHash<QString, QRect> now = places(shown, names);
        QCOMPARE(now.size(), names.size());
        if (design.isEmpty()) {
            // 800 x 600 is the design's own size.
            QCOMPARE(scale, 1.0);
            designScale = scale;
            design = now;
            continue;
        }
        // The same shapes in the same places, larger by the scale; at
        // 1024 x 768 and above, never smaller than designed.
        const double ratio = scale / designScale;
        QVERIFY(ratio >= 1.0);
        for (const QString& name : names) {
            const QRect was = design[name];
            const QRect is = now[name];
            const QString where = QStringLiteral("%1 at %2x%3: %4 from %5")
                                      .arg(name)
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(QStringLiteral("%1,%2 %3x%4").arg(is.x()).arg(is.y()).arg(is.width()).arg(is.height()),
                                           QStringLiteral("%1,%2 %3x%4").arg(was.x()).arg(was.y()).arg(was.width()).arg(was.height()));
            QVERIFY2(near(is.x(), was.x() * ratio) && near(is.y(), was.y() * ratio), qPrintable(where));
            QVERIFY2(near(is.width(), was.width() * ratio) && near(is.height(), was.height() * ratio),
                     qPrintable(where));
            QVERIFY2(is.width() >= was.width() && is.height() >= was.height(), qPrintable(where));
        }
    }
    // Larger windows, larger pages; 1280 x 1024 and 1920 x 1080 well so.
    QVERIFY(scales[1] > 1.2);
    QVERIFY(scales[2] > scales[1]);
    QVERIFY(scales[3] > scales[2]);

    // Back to the design's size: exactly as first laid out.
    window.resize(kSizes[0]);
    QCoreApplication::processEvents();
    QCOMPARE(places(shown, names), design);
}

void TestUiScale::dialogsKeepTheirSize()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    rig.window->resize(1920, 1080);
    QCoreApplication::processEvents();
    QVERIFY(ui::twipsScale(rig.window->page(0)) > 1.5);
    // A window of its own opened from a page, laid out in twips.
    QWidget dialog(rig.window->page(4), Qt::Dialog);
    auto* button = new QPushButton(QStringLiteral("OK"), &dialog);
    ui::placeTwips(button, 1440, 720, 1440, 360);
    QCOMPARE(ui::twipsScale(button), 1.0);
    QCOMPARE(button->geometry(), ui::twipsToPixels(QRect(1440, 720, 1440, 360)));
    // The toolbar is no page.
    QCOMPARE(ui::twipsScale(&rig.toolbar()), 1.0);
}

MIRTHEL_TEST_MAIN(TestUiScale)
#include "tst_ui_scale.moc"
