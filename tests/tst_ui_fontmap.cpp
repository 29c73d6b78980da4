// Every font the designs name is drawn in its own named font, whatever else
// the machine has installed. CTest runs this twice: on the machine's fonts
// (which scripts/install-deps.sh gives ghostscript's fonts-urw-base35, whose
// Nimbus faces fontconfig hands out for Arial and Times New Roman), and on
// the same fonts with the URW faces left out (MIRTHEL_FONTS tells which).
#include "main/testmain.h"
#include "fonts/designfonts.h"
#include "forms/formfont.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

class TestFontMap : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void designFontsAreDrawnInTheirNamedFonts_data();
    void designFontsAreDrawnInTheirNamedFonts();
    void installScriptBringsEveryNamedFont();
};

void TestFontMap::initTestCase()
{
    // The machine is of the kind the run says it is.
    const QByteArray machine = qgetenv("MIRTHEL_FONTS");
    const bool urw = QFontDatabase::hasFamily(QStringLiteral("Nimbus Sans"));
    if (machine == "with-urw" && !urw)
        QSKIP("fonts-urw-base35 is not installed here (scripts/install-deps.sh installs it)");
    if (machine == "without-urw")
        QVERIFY2(!urw, "the URW faces were meant to be left out");
}

void TestFontMap::designFontsAreDrawnInTheirNamedFonts_data()
{
    QTest::addColumn<QString>("design");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    for (const designfonts::Face& face : designfonts::kFaces) {
        for (const bool bold : {false, true}) {
            QTest::addRow("%s%s", face.design, bold ? " bold" : "")
                << QString::fromLatin1(face.design) << QString::fromLatin1(face.installed) << bold << false;
        }
    }
    // The thoughts box's face and the design's names in other letter cases.
    QTest::newRow("Times New Roman italic") << "Times New Roman" << "Liberation Serif" << false << true;
    QTest::newRow("ms sans serif") << "ms sans serif" << "Liberation Sans" << false << false;
    QTest::newRow("ARIAL") << "ARIAL" << "Liberation Sans" << false << false;
}

void TestFontMap::designFontsAreDrawnInTheirNamedFonts()
{
    QFETCH(QString, design);
    QFETCH(QString, installed);
    QFETCH(bool, bold);
    QFETCH(bool, italic);

    const QFont font = ui::formFont(design, 12, bold, italic);
    const QFontInfo drawn(font);
    QCOMPARE(drawn.family(), installed);
    QCOMPARE(drawn.bold(), bold);
    QCOMPARE(drawn.italic(), italic);
    QCOMPARE(drawn.pointSizeF(), 12.0);
    if (design.compare(ui::kSansSerif, Qt::CaseInsensitive) == 0)
        QCOMPARE(QFontInfo(ui::sansFont(9.75, bold)).family(), installed);
}

void TestFontMap::installScriptBringsEveryNamedFont()
{
    const QString script = QFINDTESTDATA("../scripts/install-deps.sh");
    QFile file(script);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(script));
    const QString text = QString::fromUtf8(file.readAll());
    for (const designfonts::Face& face : designfonts::kFaces) {
        const QRegularExpression listed(QStringLiteral("\\s%1\\s").arg(QRegularExpression::escape(face.package)));
        QVERIFY2(text.contains(listed), face.package);
    }
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\sfonts-urw-base35\\s"))));
}

MIRTHEL_TEST_MAIN(TestFontMap)
#include "tst_ui_fontmap.moc"
