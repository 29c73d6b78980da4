// The main window's pages drawn to the window's size: laid out for 800 x 600
// as designed, larger on larger windows with their proportions kept, every
// text whole in every language, and never smaller at 1024 x 768 than
// designed. The dialogs
// keep their own size.
#include "main/testmain.h"
#include "support/inlanguage.h"
#include "tst_ui_looks_fixture.h"
#include "tst_ui_mainwindow_fixture.h"

#include "forms/formwidgets.h"
#include "forms/twips.h"

#include <QHash>
#include <QPushButton>
#include <QTableWidget>

namespace {

const QSize kSizes[] = {{800, 600}, {1024, 768}, {1280, 1024}, {1920, 1080}};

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
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("names");
    // Each page in English and in each translation, whose texts run longer.
    for (const char* language : {"en", "es"}) {
        const QString tag = QString::fromLatin1(language);
        QTest::addRow("login %s", language)
            << tag << 0
            << QStringList{"Label1_0", "Label1_1", "Frame2", "txtPassword", "Label10", "obMode_0",
                           "obMode_1", "cmdLogin", "txtThoughts"};
        QTest::addRow("marked test %s", language)
            << tag << 1
            << QStringList{"cmdGo", "cmdStop", "frameCounter", "frameLevels", "frameM",
                           "frameD", "grdTest", "lblScores", "txtScores_0", "txtPercent_3"};
        QTest::addRow("scores %s", language)
            << tag << 2 << QStringList{"Frame1", "frameRank", "frameYourBest", "txtScore_0", "lblRank_2"};
        QTest::addRow("admin %s", language)
            << tag << 4 << QStringList{"lblAdminHeading", "cbAdmin_0", "cbAdmin_4", "cmdReports_0"};
    }
}

void TestUiScale::pagesScaleWithTheWindow()
{
    QFETCH(QString, language);
    QFETCH(int, page);
    QFETCH(QStringList, names);
    const InLanguage texts(language);
    QVERIFY2(texts.installed(), qPrintable(language));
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
