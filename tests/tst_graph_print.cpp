// The printed graph page: the print button's dialog seam, the page laid out
// in centimetres (read back from the PDF the printer writes), the chart
// picture left on the clipboard, and silence on cancel or failure.
#include "main/testmain.h"
#include "tst_graph_fixture.h"

#include "fonts/designfonts.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace graphtest;

namespace {

// Reads back what Qt's PDF writer put on the first page: images, stroked
// rectangles and text runs, in device pixels of the printer.
class PdfPage {
public:
    // One drawn picture. The rect is where it lands on the page, while pixels is its stored
    // resolution, so the two together give the print sharpness. The picture is null when its data
    // could not be decoded.
    struct Image {
        QRectF rect;
        QSize pixels;
        QImage picture; // decoded
    };
    // A rectangle is recorded once it is stroked, with the stroke colour in force at that moment.
    struct Box {
        QRectF rect;
        QColor stroke;
    };
    struct Text {
        QString text;
        QPointF baseline; // start of the baseline
        double size = 0;  // in device pixels
        QColor colour;
        QString font;     // the embedded font's PostScript name
    };

    // If the file cannot be opened, every list stays empty and isValid() returns false, so the
    // caller checks that first. Objects must be read before the page, because the page, its fonts
    // and its images are looked up by object number.
    explicit PdfPage(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        m_pdf = file.readAll();
        readObjects();
        readPage();
    }

    // The header alone is not enough: m_media is filled in only after a page object with a
    // readable MediaBox was found.
    bool isValid() const { return m_pdf.startsWith("%PDF") && !m_media.isEmpty(); }
    // Counts raw bytes. The newline in the pattern keeps the page tree node, "/Type /Pages", out
    // of the count.
    int pageCount() const { return int(m_pdf.count("/Type /Page\n")); }
    // In points of 1/72 inch, unlike the device pixels used for images, boxes and texts.
    QSizeF mediaPoints() const { return m_media; }
    QList<Image> images;
    QList<Box> boxes;
    QList<Text> texts;

    // Returns the first run with this prefix, or null. The pointer refers into texts, so it lasts
    // no longer than this page object or the next change to that list.
    const Text* findText(const QString& startsWith) const
    {
        for (const Text& t : texts)
            if (t.text.startsWith(startsWith))
                return &t;
        return nullptr;
    }

private:
    struct Object {
        QByteArray dict;
        QByteArray stream;
    };

    // Scans the whole file for "N 0 obj" instead of following the cross-reference table. Latin-1
    // turns each byte into one character, so match offsets in the string are also byte offsets in
    // m_pdf.
    void readObjects()
    {
        static const QRegularExpression start(R"((?:^|\n)(\d+) 0 obj\b)");
        auto it = start.globalMatch(QString::fromLatin1(m_pdf));
        while (it.hasNext()) {
            const auto m = it.next();
            const qsizetype begin = m.capturedEnd();
            const qsizetype end = m_pdf.indexOf("endobj", begin);
            QByteArray body = m_pdf.mid(begin, end - begin);
            Object object;
            const qsizetype streamAt = body.indexOf("stream");
            if (streamAt >= 0 && !body.mid(0, streamAt).contains("endstream")) {
                object.dict = body.left(streamAt);
                // Skips the six letters of "stream" and then its line ending, which is not part of
                // the data. Left in place, it would shift the zlib header and the data could not
                // be inflated.
                qsizetype dataAt = streamAt + 6;
                if (body.mid(dataAt, 2) == "\r\n")
                    dataAt += 2;
                else if (body.at(dataAt) == '\n')
                    dataAt += 1;
                // Cuts at the last "endstream", so the same bytes occurring by chance inside
                // binary data do not end it early.
                QByteArray data = body.mid(dataAt, body.lastIndexOf("endstream") - dataAt);
                if (object.dict.contains("/FlateDecode")) {
                    // qUncompress expects the unpacked size as four big-endian bytes ahead of the
                    // zlib data, which a PDF stream lacks. An estimate is put in front: 1000
                    // packed bytes give 44096, stored as 00 00 AC 40.
                    QByteArray sized(4, 0);
                    const quint32 guess = quint32(data.size() * 40 + 4096);
                    for (int i = 0; i < 4; ++i)
                        sized[i] = char((guess >> (24 - 8 * i)) & 0xff);
                    data = qUncompress(sized + data);
                }
                object.stream = data;
            } else {
                object.dict = body;
            }
            // A number that occurs again later in the file replaces the earlier object.
            m_objects.insert(m.captured(1).toInt(), object);
        }
    }

    // The page's /Font resources mapped to code -> text tables.
    void readFonts(const QByteArray& resources)
    {
        static const QRegularExpression ref(R"(/F(\w+) (\d+) 0 R)");
        const qsizetype fontAt = resources.indexOf("/Font");
        // Without fonts there are no code tables, and glyphs then read as "?".
        if (fontAt < 0)
            return;
        // Stops at the end of the font dictionary, so references belonging to other resources are
        // not taken for fonts.
        const QByteArray fonts = resources.mid(fontAt, resources.indexOf(">>", fontAt) - fontAt);
        auto it = ref.globalMatch(QString::fromLatin1(fonts));
        while (it.hasNext()) {
            const auto m = it.next();
            const QByteArray fontDict = m_objects.value(m.captured(2).toInt()).dict;
            // Drops the six-capital subset tag, so "ABCDEF+LiberationSans-Bold" is kept as
            // "LiberationSans-Bold".
            static const QRegularExpression baseFont(R"(/BaseFont /(?:[A-Z]{6}\+)?([^\s/]+))");
            const auto b = baseFont.match(QString::fromLatin1(fontDict));
            if (b.hasMatch())
                m_baseFonts.insert("F" + m.captured(1), b.captured(1));
            static const QRegularExpression toUnicode(R"(/ToUnicode (\d+) 0 R)");
            const auto u = toUnicode.match(QString::fromLatin1(fontDict));
            // The key is the resource name with its F, as the Tf operator writes it, so
            // readContent can look it up directly.
            if (u.hasMatch())
                m_fonts.insert("F" + m.captured(1), readCMap(m_objects.value(u.captured(1).toInt()).stream));
        }
    }

    // Builds the glyph code to text table from a ToUnicode map. Ranges are read first and single
    // entries second, so a single entry wins where both name the same code.
    static QHash<int, QString> readCMap(const QByteArray& cmap)
    {
        QHash<int, QString> map;
        auto unicode = [](const QString& hex) {
            QString text;
            // Every four hex digits are one UTF-16 unit, so "00660069" becomes "fi". Leftover
            // digits are ignored.
            for (int i = 0; i + 4 <= hex.size(); i += 4)
                text += QChar(hex.mid(i, 4).toUShort(nullptr, 16));
            return text == "\t" ? QString(" ") : text; // Qt maps the space glyph so
        };
        static const QRegularExpression range(R"(<([0-9A-Fa-f]+)> <([0-9A-Fa-f]+)> (\[[^\]]*\]|<[0-9A-Fa-f]+>))");
        auto it = range.globalMatch(QString::fromLatin1(cmap));
        while (it.hasNext()) {
            const auto m = it.next();
            const int from = m.captured(1).toInt(nullptr, 16);
            const int to = m.captured(2).toInt(nullptr, 16);
            const QString target = m.captured(3);
            // A bracketed list gives each code in the range its own text. The loop also ends when
            // the list is shorter than the range.
            if (target.startsWith('[')) {
                static const QRegularExpression hex("<([0-9A-Fa-f]+)>");
                auto h = hex.globalMatch(target);
                for (int code = from; code <= to && h.hasNext(); ++code)
                    map.insert(code, unicode(h.next().captured(1)));
            } else {
                // One target stands for the whole range and counts up with the code: codes 3 to 5
                // with target 0041 become A, B and C.
                const int base = target.mid(1, target.size() - 2).toInt(nullptr, 16);
                for (int code = from; code <= to; ++code)
                    map.insert(code, QString(QChar(base + code - from)));
            }
        }
        // Requires the line to end after the second value and is run only between beginbfchar and
        // endbfchar, so three-value range lines are not mistaken for single entries.
        static const QRegularExpression single(R"(<([0-9A-Fa-f]{4})> <([0-9A-Fa-f]+)>\s*\n)");
        const qsizetype chars = cmap.indexOf("beginbfchar");
        if (chars >= 0) {
            auto s = single.globalMatch(QString::fromLatin1(cmap.mid(chars, cmap.indexOf("endbfchar") - chars)));
            while (s.hasNext()) {
                const auto m = s.next();
                map.insert(m.captured(1).toInt(nullptr, 16), unicode(m.captured(2)));
            }
        }
        return map;
    }

    void readPage()
    {
        Object page;
        // m_objects is sorted by object number, so this picks the page object with the lowest
        // number.
        for (const Object& o : std::as_const(m_objects)) {
            if (o.dict.contains("/Type /Page\n")) {
                page = o;
                break;
            }
        }
        static const QRegularExpression media(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])");
        const auto mb = media.match(QString::fromLatin1(page.dict));
        // Leaving here keeps m_media empty, which makes isValid() false.
        if (!mb.hasMatch())
            return;
        m_media = QSizeF(mb.captured(1).toDouble(), mb.captured(2).toDouble());
        static const QRegularExpression ref(R"(/(Contents|Resources) (\d+) 0 R)");
        auto it = ref.globalMatch(QString::fromLatin1(page.dict));
        // The content is held back until the loop ends, because Resources may be listed after
        // Contents and the glyphs cannot be decoded before the fonts are read.
        QByteArray content;
        while (it.hasNext()) {
            const auto m = it.next();
            const Object& o = m_objects.value(m.captured(2).toInt());
            if (m.captured(1) == "Contents")
                content = o.stream;
            else
                readFonts(o.dict);
        }
        readContent(content);
    }

    // Interprets the content stream line by line, as far as these tests need it. Each pattern
    // expects an operator with its operands on one line, and lines that match nothing are skipped.
    void readContent(const QByteArray& content)
    {
        // Accepts scaling and translation only; a rotated or skewed matrix does not match.
        static const QRegularExpression matrix(R"(^([-\d.]+) 0 0 ([-\d.]+) ([-\d.]+) ([-\d.]+) cm$)");
        static const QRegularExpression image(R"(^(\d+) 0 0 -(\d+) 0 \d+ cm /Im(\d+)\s+Do$)");
        static const QRegularExpression rect(R"(^([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+) re$)");
        static const QRegularExpression stroke(R"(^([\d.]+) ([\d.]+) ([\d.]+) SCN$)");
        static const QRegularExpression fill(R"(([\d.]+) ([\d.]+) ([\d.]+) scn$)");
        static const QRegularExpression font(R"(^/(F\w+) ([\d.]+) Tf)");
        static const QRegularExpression glyph(R"(^([-\d.]+) ([-\d.]+) Td <([0-9A-Fa-f]+)> Tj$)");
        auto colour = [](const QRegularExpressionMatch& m) {
            return QColor::fromRgbF(m.captured(1).toFloat(), m.captured(2).toFloat(), m.captured(3).toFloat());
        };

        // Starts as the identity. Each matching matrix line replaces these values instead of being
        // multiplied into them, and they are applied to images, not to rectangles or text.
        double a = 1, d = 1, e = 0, f = 0;
        QColor strokeColour, fillColour;
        QRectF pendingRect;
        Text text;
        bool inText = false;
        QPointF pen;
        QHash<int, QString> glyphs;
        for (const QByteArray& raw : content.split('\n')) {
            const QString line = QString::fromLatin1(raw).trimmed();
            QRegularExpressionMatch m;
            if ((m = matrix.match(line)).hasMatch()) {
                a = m.captured(1).toDouble();
                d = m.captured(2).toDouble();
                e = m.captured(3).toDouble();
                f = m.captured(4).toDouble();
            } else if ((m = image.match(line)).hasMatch()) {
                const QSize pixels(m.captured(1).toInt(), m.captured(2).toInt());
                // The image operator spans the picture's pixel size, so the current scale turns it
                // into device pixels: 100 pixels at scale 2 cover 200.
                images.append({ QRectF(e, f, a * pixels.width(), d * pixels.height()), pixels,
                                decodeImage(m_objects.value(m.captured(3).toInt()), pixels) });
            } else if ((m = rect.match(line)).hasMatch()) {
                // A path is not yet a drawn box. It waits here for "S", and another rectangle
                // before that replaces it.
                pendingRect = QRectF(m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble());
            } else if (line == "S" && !pendingRect.isNull()) {
                boxes.append({ pendingRect, strokeColour });
                // Cleared so that a later "S" for some other path does not record the same box
                // twice.
                pendingRect = QRectF();
            } else if ((m = stroke.match(line)).hasMatch()) {
                strokeColour = colour(m);
            } else if ((m = fill.match(line)).hasMatch()) {
                fillColour = colour(m);
            } else if (line == "BT") {
                inText = true;
                text = Text();
                // The colour is taken when the text block opens; a fill colour set inside the
                // block affects the next one.
                text.colour = fillColour;
                pen = QPointF();
            } else if (inText && (m = font.match(line)).hasMatch()) {
                // Glyph codes have meaning only within their font, so the table changes together
                // with the font.
                glyphs = m_fonts.value(m.captured(1));
                text.font = m_baseFonts.value(m.captured(1));
                text.size = m.captured(2).toDouble();
            } else if (inText && (m = glyph.match(line)).hasMatch()) {
                // Td offsets are relative, so they add up, and y is negated to run downwards like
                // the other coordinates. "10 -20 Td" followed by "5 0 Td" puts the pen at (10, 20)
                // and then (15, 20).
                pen += QPointF(m.captured(1).toDouble(), -m.captured(2).toDouble());
                if (text.text.isEmpty())
                    text.baseline = pen;
                // A code missing from the table becomes "?", so a lost mapping shows up in the
                // compared text instead of shortening it.
                text.text += glyphs.value(m.captured(3).toInt(nullptr, 16), "?");
            } else if (line == "ET") {
                inText = false;
                // Added even when empty, so a text block without readable glyphs still counts in
                // texts.size().
                texts.append(text);
            }
        }
    }

    // Images are named /Im<object number>; RGB, 8 bits, JPEG or deflated.
    static QImage decodeImage(const Object& o, const QSize& pixels)
    {
        // JPEG data goes to Qt's own decoder as it stands; readObjects inflates only streams
        // marked FlateDecode.
        if (o.dict.contains("/DCTDecode"))
            return QImage::fromData(o.stream, "JPG");
        // Three bytes per pixel are needed, 518310 for an 886 x 195 picture. With fewer, QImage
        // would read past the end of the buffer, so a null image is returned.
        if (o.stream.size() < qsizetype(pixels.width()) * pixels.height() * 3)
            return {};
        // The line length is passed explicitly because QImage otherwise assumes lines padded to
        // four bytes, and 886 * 3 = 2658 is not a multiple of four.
        QImage image(reinterpret_cast<const uchar*>(o.stream.constData()), pixels.width(), pixels.height(),
                     pixels.width() * 3, QImage::Format_RGB888);
        // The image above only wraps the stream's bytes; the copy owns its pixels and outlives
        // them.
        return image.copy();
    }

    QByteArray m_pdf;
    QMap<int, Object> m_objects;
    QHash<QString, QHash<int, QString>> m_fonts;
    QHash<QString, QString> m_baseFonts;
    QSizeF m_media;
};

QString today() { return QLocale().toString(QDate::currentDate(), "dd MMM yyyy"); }

// A design font as the page must draw it: in the font that stands in for it.
QFont designFont(const char* family, int points, bool bold)
{
    // When no face is listed for the family, the requested name itself is used.
    const designfonts::Face* face = designfonts::faceFor(QLatin1StringView(family));
    return QFont(QString::fromLatin1(face ? face->installed : family), points, bold ? QFont::Bold : QFont::Normal);
}

// Dialogs are windows even when they have a parent, so one owned by the control is found here as
// well.
bool anyDialogShown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QDialog*>(w))
            return true;
    return false;
}

} // namespace

// Qt Test calls init() before every test function and every data row, so each starts with a new
// control and model. The temporary directory and the PDF path in it are shared by them all.
class TestGraphPrint : public QObject {
    Q_OBJECT
private slots:
    void init();
    void printButtonLaysOutThePage_data();
    void printButtonLaysOutThePage();
    void printedChartIsTheChartShown();
    void cancelledDialogPrintsNothingAndSaysNothing();
    void failedPrintIsSilentFromTheButtonButReportedToTheHost();
    void chartPictureIsLeftOnTheClipboard();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ucMXGraph> m_graph;
    std::unique_ptr<QStandardItemModel> m_model;
    QString pdfPath() const { return m_dir.filePath("graph.pdf"); }
};

void TestGraphPrint::init()
{
    // A PDF left by an earlier test would otherwise defeat the check that cancelling writes no
    // file.
    QFile::remove(pdfPath());
    m_graph = makeGraph();
    m_graph->setCanPrint(true);
    m_graph->setStudentName("Ann Smith");
    // Ten tests on successive days, with the time falling from 300 to 100 and the score rising
    // from 21 to 91.
    m_model = scoresModel(rising(10));
    QVERIFY(m_graph->setRstData(m_model.get()));
}

// The paper is given upright and turned by the landscape flag. The 18 x 12.5 cm chart is centred
// in the printable area, but not left of 0 or above 5.5. A4 portrait gives (20 - 18) / 2 = 1.0 and
// (28.7 - 12.5) / 2 = 8.1; A4 landscape would give 3.75 down, so 5.5 applies.
void TestGraphPrint::printButtonLaysOutThePage_data()
{
    QTest::addColumn<QSizeF>("paperMm");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QSizeF>("printableCm"); // 5 mm margins all round
    QTest::addColumn<QPointF>("chartCm");
    QTest::newRow("A4 portrait: centred both ways") << QSizeF(210, 297) << false << QSizeF(20.0, 28.7) << QPointF(1.0, 8.1);
    QTest::newRow("A4 landscape: held below the heading") << QSizeF(210, 297) << true << QSizeF(28.7, 20.0) << QPointF(5.35, 5.5);
    QTest::newRow("narrower than the chart: at the left edge") << QSizeF(160, 300) << false << QSizeF(15.0, 29.0) << QPointF(0.0, 8.25);
    QTest::newRow("lower than the chart: held below the heading") << QSizeF(130, 200) << true << QSizeF(19.0, 12.0) << QPointF(0.5, 5.5);
}

void TestGraphPrint::printButtonLaysOutThePage()
{
    QFETCH(QSizeF, paperMm);
    QFETCH(bool, landscape);
    QFETCH(QSizeF, printableCm);
    QFETCH(QPointF, chartCm);

    QPrinter& printer = *m_graph->printer();
    // A count other than one, so that the 1 seen by the dialog proves the control reset it.
    printer.setCopyCount(4);
    int shown = 0;
    int presetCopies = 0;
    QWidget* dialogParent = nullptr;
    // Stands in for the print dialog and runs inside the click below, recording what it was handed
    // before changing the printer.
    m_graph->setPrinterDialog([&](QPrinter& p, QWidget* parent) {
        ++shown;
        presetCopies = p.copyCount();
        dialogParent = parent;
        // What the user picks in the dialog.
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdfPath());
        p.setPageSize(QPageSize(paperMm, QPageSize::Millimeter));
        p.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        p.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        return true;
    });
    m_graph->show();
    QTest::mouseClick(m_graph->findChild<QWidget*>("cmdPrint"), Qt::LeftButton);
    // These checks follow the click directly, so the dialog and the printing must both have
    // finished within it.
    QCOMPARE(shown, 1);
    QCOMPARE(presetCopies, 1);
    QCOMPARE(dialogParent, m_graph.get());

    const PdfPage page(pdfPath());
    QVERIFY(page.isValid());
    QCOMPARE(page.pageCount(), 1);
    // Millimetres to points: A4's 210 x 297 becomes about 595.3 x 841.9. The comparison allows one
    // point for rounding.
    const QSizeF paperPt = paperMm * 72.0 / 25.4;
    const QSizeF media = landscape ? paperPt.transposed() : paperPt;
    QVERIFY(std::abs(page.mediaPoints().width() - media.width()) < 1.0);
    QVERIFY(std::abs(page.mediaPoints().height() - media.height()) < 1.0);

    // Positions in the PDF are printer pixels counted from the corner of the printable area, not
    // of the paper, which is why a chart at the left edge is expected at 0.
    const double dpi = printer.resolution();
    auto cm = [&](double pixels) { return pixels * 2.54 / dpi; };
    auto cmRect = [&](const QRectF& r) { return QRectF(cm(r.x()), cm(r.y()), cm(r.width()), cm(r.height())); };
    // The tolerance is 0.02 cm, a fifth of a millimetre.
    auto near = [](double actual, double expected) { return std::abs(actual - expected) < 0.02; };
    auto sameRect = [&](const QRectF& actual, const QRectF& expected) {
        const bool same = near(actual.x(), expected.x()) && near(actual.y(), expected.y())
                          && near(actual.width(), expected.width()) && near(actual.height(), expected.height());
        if (!same)
            qWarning() << "actual" << actual << "expected" << expected;
        return same;
    };
    // Left edge of the 14 cm wide banner and heading box, centred in the printable width: 3.0 on
    // A4 portrait and 7.35 on landscape.
    const double x0 = (printableCm.width() - 14.0) / 2;

    // Banner, then the chart picture.
    QCOMPARE(page.images.size(), 2);
    QVERIFY(sameRect(cmRect(page.images[0].rect), QRectF(x0, 1.0, 14.0, 3.0)));
    QCOMPARE(page.images[0].pixels, QSize(886, 195));
    QVERIFY(sameRect(cmRect(page.images[1].rect), QRectF(chartCm.x(), chartCm.y(), 18.0, 12.5)));
    const QSize chartPixels = page.images[1].pixels;
    // The pixel proportions must match the printed 18 : 12.5, or 1.44, so the picture is not
    // stretched. Below, 2000 pixels across 18 cm come to about 282 per inch.
    QVERIFY(std::abs(double(chartPixels.width()) / chartPixels.height() - 18.0 / 12.5) < 0.01);
    QVERIFY(chartPixels.width() >= 2000); // sharp enough to print

    // The heading box, outlined in blue.
    QCOMPARE(page.boxes.size(), 1);
    QVERIFY(sameRect(cmRect(page.boxes[0].rect), QRectF(x0, 4.0, 14.0, 1.25)));
    QCOMPARE(page.boxes[0].stroke, QColor(0, 0, 255));

    struct Line {
        QString text;
        QFont font;
        QColor colour;
        double top;
        double left; // < 0: centred across the page
    };
    // The tops are those of the text line, not the baseline. The date sits 13.0 cm below the
    // chart's top, half a centimetre under its lower edge, and lines up with its left side.
    const Line lines[] = {
        { "QUANTORA", designFont("Arial", 20, true), QColor(0, 0, 0), 3.0, -1 },
        { "PROGRESS GRAPH", designFont("Tahoma", 26, true), QColor(192, 0, 0), 4.05, -1 },
        { "Printed: " + today(), designFont("Tahoma", 10, false), QColor(0, 0, 0), chartCm.y() + 13.0, chartCm.x() },
    };
    // An exact count, so an extra run of text anywhere on the page also fails.
    QCOMPARE(page.texts.size(), 3);
    for (const Line& line : lines) {
        const PdfPage::Text* text = page.findText(line.text);
        QVERIFY2(text, qPrintable(line.text));
        // findText matches by prefix, so the whole text is compared here to catch anything
        // appended.
        QCOMPARE(text->text, line.text);
        QCOMPARE(text->colour, line.colour);
        // Written in the named font itself ("LiberationSans-Bold"), not in
        // whatever the machine offers for the design's name.
        const QStringList postScriptName = text->font.split('-');
        QCOMPARE(postScriptName.first(), line.font.family().remove(' '));
        // value(1) is empty when the name has no dash, so a plain face without a style suffix
        // passes as not bold.
        QCOMPARE(postScriptName.value(1).contains("Bold"), line.font.bold());
        // Converts printer pixels back to points: at 1200 dpi, 10 pt is about 166.7 pixels, and
        // 166.7 * 72 / 1200 gives 10 again.
        QVERIFY2(std::abs(text->size * 72.0 / dpi - line.font.pointSizeF()) < 0.1, qPrintable(line.text));
        // Measured for the printer, so ascent and advance are in the same pixels as the positions
        // read from the PDF. Screen metrics would not compare.
        const QFontMetricsF fm(line.font, &printer);
        QVERIFY2(near(cm(text->baseline.y() - fm.ascent()), line.top), qPrintable(line.text));
        const double left = line.left >= 0 ? line.left : (printableCm.width() - cm(fm.horizontalAdvance(line.text))) / 2;
        QVERIFY2(near(cm(text->baseline.x()), left), qPrintable(line.text));
    }
    QVERIFY(!anyDialogShown());
}

void TestGraphPrint::printedChartIsTheChartShown()
{
    // Setting the output here takes the place of the dialog, since PrintGraph is called directly
    // and not through the button.
    m_graph->printer()->setOutputFormat(QPrinter::PdfFormat);
    m_graph->printer()->setOutputFileName(pdfPath());
    QVERIFY(m_graph->PrintGraph());

    const PdfPage page(pdfPath());
    // QCOMPARE leaves the test on failure, so the second image is not indexed unless it exists.
    QCOMPARE(page.images.size(), 2);
    const QImage chart = page.images[1].picture.convertToFormat(QImage::Format_RGB32);
    QVERIFY(!chart.isNull());
    QCOMPARE(chart.size(), page.images[1].pixels);
    // The overall view: time in blue, score in red, on white.
    const int blue = countPixels(chart, chart.rect(), [](QRgb px) { return hasHue(px, QColor(0, 0, 255)); });
    const int red = countPixels(chart, chart.rect(), [](QRgb px) { return hasHue(px, QColor(255, 0, 0)); });
    QVERIFY2(blue > 1000 && red > 1000, qPrintable(QString("blue %1, red %2").arg(blue).arg(red)));
    QCOMPARE(QColor(chart.pixel(5, 5)), QColor(Qt::white)); // stored without loss
}

void TestGraphPrint::cancelledDialogPrintsNothingAndSaysNothing()
{
    // A marker text: printing replaces the clipboard with the chart picture, so finding it
    // unchanged shows that the print was not started.
    QApplication::clipboard()->setText("kept");
    int shown = 0;
    m_graph->setPrinterDialog([&](QPrinter& p, QWidget*) {
        ++shown;
        // The output is set up even though the dialog is then refused, so a print that went ahead
        // regardless would leave a file at the path checked below.
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdfPath());
        return false;
    });
    m_graph->show();
    QTest::mouseClick(m_graph->findChild<QWidget*>("cmdPrint"), Qt::LeftButton);
    QCOMPARE(shown, 1);
    QVERIFY(!QFile::exists(pdfPath()));
    QCOMPARE(QApplication::clipboard()->text(), QString("kept"));
    QVERIFY(!anyDialogShown());
}

void TestGraphPrint::failedPrintIsSilentFromTheButtonButReportedToTheHost()
{
    // The folder does not exist, so the file cannot be created and the painter fails to begin.
    const QString unwritable = m_dir.filePath("no-such-folder/graph.pdf");
    m_graph->setPrinterDialog([&](QPrinter& p, QWidget*) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(unwritable);
        return true;
    });
    m_graph->show();
    // Must come before the click. The test fails if the warning does not appear, so this also
    // proves that printing was really attempted.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QTest::mouseClick(m_graph->findChild<QWidget*>("cmdPrint"), Qt::LeftButton);
    QVERIFY(!QFile::exists(unwritable));
    QVERIFY(!anyDialogShown());

    QString error;
    // One call covers one message, so the second attempt needs its own.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    // The same failure called directly: it returns false and fills in the error text, where the
    // button showed nothing.
    QVERIFY(!m_graph->PrintGraph(&error));
    QVERIFY(!error.isEmpty());
}

void TestGraphPrint::chartPictureIsLeftOnTheClipboard()
{
    QApplication::clipboard()->setText("lost");
    m_graph->printer()->setOutputFormat(QPrinter::PdfFormat);
    m_graph->printer()->setOutputFileName(pdfPath());
    // Switches the view first, so the picture compared is that of the view now shown.
    chooseView(*m_graph, 1);
    QVERIFY(m_graph->PrintGraph());

    const QImage picture = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QVERIFY(!picture.isNull());
    // The clipboard gets the chart at its size on screen, not the larger picture made for the
    // page.
    QCOMPARE(picture.size(), chartOf(*m_graph)->size());
    QCOMPARE(picture, grabChart(*m_graph));
    // The picture replaces the earlier clipboard content altogether, so the marker text is gone.
    QVERIFY(QApplication::clipboard()->text().isEmpty());
}

MIRTHEL_TEST_MAIN(TestGraphPrint)
#include "tst_graph_print.moc"
