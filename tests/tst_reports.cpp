// Reports: the values' formats, the renderer's pages (read back from the PDF
// with pdftotext), each layout on data from its command on both engines,
// the empty selections, the certificate dates, and the setup tool's report
// command.
#include "main/testmain.h"
#include "support/englishwords.h"
#include "support/inlanguage.h"
#include "support/admintool.h"
#include "support/school.h"
#include "support/scoresdb.h"

#include "base/language.h"
#include "database/dataenvironment.h"
#include "reports/layout/reportformat.h"
#include "reports/layout/reportlayouts.h"
#include "reports/layout/reportproduction.h"
#include "reports/layout/reportrenderer.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using testsupport::School;
using namespace reports;

namespace {

// Fixes the year at 2026 and the time at 10:00 unless an hour is given, so at(4, 30, 18) is six in
// the evening of 30 April 2026. The hour matters where a case sits at the edge of a date range.
QDateTime at(int month, int day, int hour = 10) { return QDateTime(QDate(2026, month, day), QTime(hour, 0)); }

// A PDF read back as text: its pages, each a list of lines with runs of
// spaces made single.
struct PdfText {
    // Pages in printing order, the first at index 0, while the "Page n of N" texts count from 1.
    QList<QStringList> pages;
    // Empty when the PDF was read. Otherwise it says what went wrong and `pages` is empty, so look
    // here before taking pages.first().
    QString error;

    // Joins the pages without a mark between them, so it tells whether a text was printed but not
    // on which page.
    QString all() const
    {
        QStringList lines;
        for (const QStringList& page : pages)
            lines << page;
        return lines.join(QLatin1Char('\n'));
    }
    // The lines of every page that contain `text`.
    QStringList linesWith(const QString& text) const
    {
        QStringList found;
        for (const QStringList& page : pages)
            for (const QString& line : page)
                if (line.contains(text))
                    found << line;
        return found;
    }
};

// Runs pdftotext on the file, splits its output into pages at the form feeds and each page into
// tidied lines. It never fails the test itself: a missing tool, a timeout or a bad exit comes back
// in `error`, and the caller must check it.
PdfText readPdf(const QString& path)
{
    PdfText pdf;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        pdf.error = QStringLiteral("pdftotext (poppler-utils) is not installed");
        return pdf;
    }
    QProcess p;
    // -layout keeps the columns of a row on one line, so a student's row reads "Bob Cole 91" and
    // not as three separate texts. The last "-" sends the text to standard output.
    p.start(tool, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // waitForFinished() is also false when the tool could not start or took longer than a minute.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        pdf.error = QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return pdf;
    }
    // Compatibility forms undo the fonts' ligatures ("ﬁ").
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput())
                            .normalized(QString::NormalizationForm_KC)
                            .split(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed, so splitting leaves an empty piece after the last
    // page. Left in, it would make every page count one too high.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (const QString& page : pages) {
        QStringList lines;
        // Blank lines go, and simplified() trims a line and makes its runs of spaces single, so
        // tests can compare whole lines without knowing the column widths.
        for (const QString& line : page.split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                lines << line.simplified();
        pdf.pages << lines;
    }
    return pdf;
}

// Writes the report to a PDF in `dir` and reads it back.
PdfText render(const ReportRenderer& report, const QTemporaryDir& dir)
{
    // The name is the same for each report, so a second render into one directory overwrites the
    // first. That does no harm, because the first has already been read into memory.
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    writePdf(report, path);
    return readPdf(path);
}

// Page 1 of a PDF in grey at 100 dots per inch; poppler's complaints in `complaints`.
QImage rasterize(const QString& pdf, QString* complaints)
{
    // Any failure here gives a null image, which the caller has to check before comparing pixels.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty())
        return {};
    QProcess p;
    // The tool adds ".pgm" to this name itself because of -gray, and -singlefile keeps a page
    // number out of it, so the image read at the end is exactly this name plus ".pgm". Taking the
    // name from the PDF's keeps the images of two PDFs in one directory apart.
    const QString out = pdf + QStringLiteral(".page");
    p.start(tool, {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-gray"), QStringLiteral("-singlefile"),
                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf, out});
    // `complaints` is set only after a successful run. On failure it keeps what it held, and the
    // null image is the sign.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    *complaints = QString::fromLocal8Bit(p.readAllStandardError());
    return QImage(out + QStringLiteral(".pgm"));
}

// Pixels of two pages of one size that differ by more than a quarter of black.
qsizetype differentPixels(const QImage& a, const QImage& b)
{
    // The loops take their bounds from the first image alone, so both must be of one size or the
    // second would be read past its end. The caller compares the sizes first.
    qsizetype n = 0;
    // Grayscale8 has one byte to a pixel, which lets the scan lines be indexed by x directly.
    const QImage ga = a.convertToFormat(QImage::Format_Grayscale8), gb = b.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < ga.height(); ++y) {
        const uchar* pa = ga.constScanLine(y);
        const uchar* pb = gb.constScanLine(y);
        // The comparison adds 1 or 0. Greys of 200 and 130 differ by 70 and count; 200 and 140
        // differ by 60 and do not, which lets slightly different smoothing of edges pass.
        for (int x = 0; x < ga.width(); ++x)
            n += std::abs(int(pa[x]) - int(pb[x])) > 64;
    }
    return n;
}

// Declares the variable `pdf` names in the caller's scope, so two uses in one scope need two
// names. QVERIFY2 returns from the function it stands in, so this belongs directly in a test
// function and not in a helper that returns a value.
#define READ_PDF(pdf, report, dir)                                                                                     \
    const PdfText pdf = render(report, dir);                                                                           \
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error))

ReportRequest dated(ReportType type, StudentSelection selection = StudentSelection::All)
{
    // A request for April 2026, with both end days counted. A selection by teacher or by year also
    // needs its own field, which the caller fills in afterwards.
    ReportRequest r;
    r.type = type;
    r.from = QDate(2026, 4, 1);
    r.to = QDate(2026, 4, 30);
    r.selection = selection;
    return r;
}

// The place of each text in `lines`, in the order given; -1 where missing.
QList<int> positions(const QStringList& lines, const QStringList& texts)
{
    // A text is matched as the beginning of a line, so "Bob Cole 1" would also find a line "Bob
    // Cole 10". Inside this function the list hides the helper at().
    QList<int> at;
    for (const QString& t : texts) {
        int found = -1;
        // The loop ends at the first match, so a text that begins several lines gets the place of
        // the earliest.
        for (int i = 0; i < lines.size() && found < 0; ++i)
            if (lines[i].startsWith(t))
                found = i;
        at << found;
    }
    return at;
}

// True when every text starts a line of `lines`, in the order given.
bool inOrder(const QStringList& lines, const QStringList& texts)
{
    // The places must rise, but other lines may stand between them: {4, 5, 9} passes and {5, 4}
    // does not. The check for -1 is needed because {-1, 4, 5} is sorted too. Equal places also
    // pass, as when two texts begin the same line.
    const QList<int> at = positions(lines, texts);
    return !at.contains(-1) && std::is_sorted(at.begin(), at.end());
}

// Takes its texts as variable arguments because the preprocessor splits a braced list at its
// commas; __VA_ARGS__ puts it together again. On failure the whole page is printed.
#define VERIFY_IN_ORDER(lines, ...) QVERIFY2(inOrder(lines, __VA_ARGS__), qPrintable((lines).join(QLatin1Char('\n'))))

// The object holds the language for as long as the enclosing scope lasts, and leaving the scope
// brings the former language back. The argument must be a string literal, since it is also pasted
// into the message.
#define IN_LANGUAGE(language)                                                                                          \
    const InLanguage inLanguage(QStringLiteral(language));                                                             \
    QVERIFY2(inLanguage.installed(), "no compiled translation for " language " in MIRTHEL_BIN_DIR")

// Adds the teacher and returns his number, under which students are then entered and by which a
// class is selected.
qint32 tomHall(School& school)
{
    return school.teacher(QStringLiteral("Mr"), QStringLiteral("Tom"), QStringLiteral("Hall"));
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot with a partner ending in _data
// once for each row of it. Each engine test builds its own data, so none depends on what another
// left behind.
class TestReports : public QObject {
    Q_OBJECT
private slots:
    void formatsValues_data();
    void formatsValues();
    void pagesCountAndRepeatTheirHeader();
    void missingFieldIsAnError();

    // The rows fill the `engine` column that the test of the same name fetches, so that test runs
    // once for each engine. A new engine test needs such a partner, or its QFETCH finds no data.
    void achievementListsTheClassBestFirst_data() { testsupport::DbFixture::addEngineRows(); }
    void achievementListsTheClassBestFirst();
    void mostImprovedPrintsPercentages_data() { testsupport::DbFixture::addEngineRows(); }
    void mostImprovedPrintsPercentages();
    void difficultiesShowArrowsOnEveryRow_data() { testsupport::DbFixture::addEngineRows(); }
    void difficultiesShowArrowsOnEveryRow();
    void levelsAndUsageFollowTheYear_data() { testsupport::DbFixture::addEngineRows(); }
    void levelsAndUsageFollowTheYear();
    void certificatesOnePerPage_data() { testsupport::DbFixture::addEngineRows(); }
    void certificatesOnePerPage();
    void certificateSitsCentredWithItsHeadingInsideItsFrame();
    void pdfLooksAsQtPaintsIt_data() { testsupport::DbFixture::addEngineRows(); }
    void pdfLooksAsQtPaintsIt();
    void emptySelectionsSaySo_data() { testsupport::DbFixture::addEngineRows(); }
    void emptySelectionsSaySo();
    void toolWritesTheReportOrNothing_data() { testsupport::DbFixture::addEngineRows(); }
    void toolWritesTheReportOrNothing();

    void fixedTextsFitTheirBoxes_data();
    void fixedTextsFitTheirBoxes();
    void spanishFiguresAndDates();
    void spanishListsAndCertificates_data() { testsupport::DbFixture::addEngineRows(); }
    void spanishListsAndCertificates();
    void noEnglishLeftInASpanishReport();
};

void TestReports::formatsValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    // A percent format multiplies by 100 first: 0.125 becomes 12.5, printed with the format's two
    // decimals.
    QTest::newRow("an eighth as percent") << QVariant(0.125) << "0.00%" << "12.50%";
    QTest::newRow("a half as percent") << QVariant(0.5) << "0.00%" << "50.00%";
    QTest::newRow("negative percent") << QVariant(-0.25) << "0.00%" << "-25.00%";
    // 220 / 3 is 73.333..., cut to two decimals by rounding.
    QTest::newRow("average") << QVariant(220.0 / 3) << "0.00" << "73.33";
    // -0.001 rounds to zero at two decimals, and the minus sign must go with it: "0.00", not
    // "-0.00".
    QTest::newRow("tiny negative") << QVariant(-0.001) << "0.00" << "0.00";
    // The comma in the format asks for grouping of thousands, and the one decimal rounds .678 up
    // to .7.
    QTest::newRow("thousands") << QVariant(12345.678) << "#,##0.0" << "12,345.7";
    QTest::newRow("whole number") << QVariant(42) << "" << "42";
    // With no format a double that is whole prints without a decimal point, the same as the
    // integer above.
    QTest::newRow("whole double") << QVariant(42.0) << "" << "42";
    // Null prints nothing at all, not a zero in the format.
    QTest::newRow("null") << QVariant() << "0.00%" << "";
    // The month is spelt MMMM here and mmm in the next row, so the format must take both cases for
    // the month.
    QTest::newRow("long date") << QVariant(at(3, 2)) << "dddd, dd MMMM yyyy" << "Monday, 02 March 2026";
    QTest::newRow("short date") << QVariant(QDate(2026, 9, 7)) << "dd mmm yyyy" << "07 Sep 2026";
    // A date may arrive as text. It has to be read as a date before it is formatted, and its time
    // of day is dropped.
    QTest::newRow("date stored as text") << QVariant(QStringLiteral("2026-12-25 18:30:00")) << "dd mmm yyyy"
                                         << "25 Dec 2026";
}

void TestReports::formatsValues()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(formatValue(value, format), text);
}

void TestReports::pagesCountAndRepeatTheirHeader()
{
    // 130 students over several pages: every page has the title, the
    // headings and "Page n of N" with N the pages printed; every row once, in
    // order; the averages once, after the last row.
    QList<QVariantList> rows;
    // Sums kept beside the rows, so the averages expected at the end do not come from the code
    // under test.
    double sums[4] = {0, 0, 0, 0};
    for (int i = 0; i < 130; ++i) {
        // The cycles have different lengths, so the columns' averages differ (3.95, 4.00, 1.99 and
        // 5.93) and a swapped column would show. Row 12, for example, gets the levels 6, 4, 1 and
        // 2.
        const int levels[4] = {1 + i % 7, 2 + i % 5, 1 + i % 3, 1 + i % 11};
        // Padding to three digits makes each name the same length, as in "First007", and no name
        // the beginning of another.
        rows << QVariantList {QStringLiteral("First%1").arg(i, 3, 10, QLatin1Char('0')),
                              QStringLiteral("Last%1").arg(i, 3, 10, QLatin1Char('0')), levels[0], levels[1],
                              levels[2], levels[3]};
        for (int k = 0; k < 4; ++k)
            sums[k] += levels[k];
    }
    const RowSet data({"Student_FName", "Student_LName", "Student_MLevel", "Student_ALevel", "Student_SLevel",
                       "Student_DLevel"},
                      rows);
    // The pairs fill the layout's labels by name; the rows alone do not supply these texts.
    const ReportRenderer report(drepStudentLevels(), ReportData::flat(data),
                                {{"lblRepDesc", "All Students"}, {"lblRecCount", "130 students listed"}});
    QTemporaryDir dir;
    READ_PDF(pdf, report, dir);

    const int pages = int(pdf.pages.size());
    // At least three pages, so that there is a first, a last and one in the middle that is
    // neither.
    QVERIFY2(pages >= 3, qPrintable(pdf.all()));
    QStringList detail;
    for (int p = 0; p < pages; ++p) {
        const QStringList& lines = pdf.pages[p];
        QVERIFY2(lines.contains(QStringLiteral("Current Student Levels")), qPrintable(lines.join('\n')));
        // The total on each page must be the number of pages read back, so a count made before the
        // final layout would be caught here.
        QCOMPARE(pdf.pages[p].filter(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages)).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("First Name Last Name Mult Addn Subt Divn")).size(), 1);
        // Heading and students both begin with "First"; the heading goes on with " Name" and a
        // student with digits, as in "First000".
        for (const QString& line : lines)
            if (line.startsWith(QLatin1String("First")) && !line.startsWith(QLatin1String("First Name")))
                detail << line;
    }
    QCOMPARE(detail.size(), 130);
    // Comparing by index checks the order and the values together. With the count above, no row
    // can be lost or doubled at a page break.
    for (int i = 0; i < 130; ++i) {
        const QVariantList& r = rows[i];
        QCOMPARE(detail[i], QStringLiteral("%1 %2 %3 %4 %5 %6")
                                .arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(),
                                     r[4].toString(), r[5].toString()));
    }
    const QStringList averages = pdf.linesWith(QStringLiteral("Level Averages:"));
    // One line in the whole document: the averages belong to the report's end and not to each
    // page's foot.
    QCOMPARE(averages.size(), 1);
    QCOMPARE(averages.first(), QStringLiteral("Level Averages: %1 %2 %3 %4")
                                   .arg(sums[0] / 130, 0, 'f', 2)
                                   .arg(sums[1] / 130, 0, 'f', 2)
                                   .arg(sums[2] / 130, 0, 'f', 2)
                                   .arg(sums[3] / 130, 0, 'f', 2));
    QVERIFY(pdf.pages.last().contains(averages.first()));
    // pageCount() takes the height left for printing in twips, 1440 to the inch. A4 is 297 mm or
    // 11.69 inches high; less 1.5 inches for the margins that is 14677 twips. The count worked out
    // from it must agree with the pages really printed.
    QCOMPARE(report.pageCount(int((297 / 25.4 - 1.5) * 1440)), pages); // A4 less the margins
}

void TestReports::missingFieldIsAnError()
{
    // These rows have the names but no BestScore, which the achievement layout reads.
    const RowSet rows({"Student_FName", "Student_LName"}, {{QStringLiteral("Ada"), QStringLiteral("Byron")}});
    try {
        // Building the renderer must already throw, before any page is painted. QFAIL is reached
        // only if it does not, and it leaves the test.
        ReportRenderer report(drepAchievement(), ReportData::flat(rows));
        QFAIL("a layout reading a field its rows lack was accepted");
    } catch (const db::Error& e) {
        QVERIFY2(e.description().contains(QLatin1String("BestScore")), qPrintable(e.description()));
    }
}

void TestReports::achievementListsTheClassBestFirst()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    School school(scores);
    const qint32 tom = tomHall(school);
    const qint32 other = school.teacher(QStringLiteral("Ms"), QStringLiteral("Una"), QStringLiteral("Vale"));
    const qint32 ada = school.student(tom, QStringLiteral("Ada"), QStringLiteral("Byron"));
    const qint32 bob = school.student(tom, QStringLiteral("Bob"), QStringLiteral("Cole"));
    const qint32 cy = school.student(tom, QStringLiteral("Cy"), QStringLiteral("Dent"));
    const qint32 dee = school.student(other, QStringLiteral("Dee"), QStringLiteral("Eyre"));
    // Ada has two scores in the range, so the 75 below must replace this one: the list shows each
    // student's best, once.
    school.score(ada, at(4, 2), 60);
    school.score(ada, at(4, 30, 18), 75); // late on the last day: counted
    school.score(bob, at(4, 10), 91);
    school.score(cy, at(4, 12), 40);
    school.score(cy, at(5, 1, 9), 99); // the day after: not counted
    school.score(dee, at(4, 12), 100); // another class

    ReportRequest request = dated(ReportType::Achievement, StudentSelection::Teacher);
    request.teacher = {tom, QStringLiteral("Tom"), QStringLiteral("Hall")};
    const PreparedReport prepared = prepareReport(db::deMirthel(), request);
    // Counts the students listed, not their scores: Ada's two make one record.
    QCOMPARE(prepared.recordCount, 3);
    QTemporaryDir dir;
    READ_PDF(pdf, *prepared.report, dir);

    QCOMPARE(pdf.pages.size(), 1);
    const QStringList& lines = pdf.pages.first();
    // The title carries the day of printing, so the expected line is made with today's date and
    // the same formatting.
    QVERIFY2(lines.contains(QStringLiteral("Achievement Report ") + formatValue(QDate::currentDate(), "dd mmm yyyy")),
             qPrintable(lines.join('\n')));
    QVERIFY(lines.contains(QStringLiteral("From 01 Apr 2026 to 30 Apr 2026: Class of Tom Hall Page 1 of 1")));
    QVERIFY(lines.contains(QStringLiteral("3 students listed")));
    QVERIFY(lines.contains(QStringLiteral("First Name Last Name Best")));
    // The average is taken over the best scores shown: (91 + 75 + 40) / 3 = 68.67. Ada's 60 has no
    // part in it.
    VERIFY_IN_ORDER(lines, {"Bob Cole 91", "Ada Byron 75", "Cy Dent 40", "Average: 68.67"});
    QVERIFY(!pdf.all().contains(QLatin1String("Dee")));
}

void TestReports::mostImprovedPrintsPercentages()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    School school(scores);
    const qint32 t = tomHall(school);
    const qint32 ada = school.student(t, QStringLiteral("Ada"), QStringLiteral("Byron"));
    const qint32 bob = school.student(t, QStringLiteral("Bob"), QStringLiteral("Cole"));
    school.score(ada, at(4, 2), 40);
    // The gain is measured against the first score: 45 - 40 = 5, and 5 / 40 = 0.125, printed as
    // 12.50%.
    school.score(ada, at(4, 3), 45); // an eighth better
    school.score(bob, at(4, 2), 20);
    school.score(bob, at(4, 5), 30); // half as good again

    const PreparedReport prepared = prepareReport(db::deMirthel(), dated(ReportType::MostImproved));
    QTemporaryDir dir;
    READ_PDF(pdf, *prepared.report, dir);
    const QStringList& lines = pdf.pages.first();
    QVERIFY(lines.contains(QStringLiteral("First Name Last Name First Best Improve Percentage")));
    // Bob comes first both by points, 10 against 5, and by percentage, 50 against 12.5.
    VERIFY_IN_ORDER(lines, {"Bob Cole 20 30 10 50.00%", "Ada Byron 40 45 5 12.50%"});
    QVERIFY(lines.contains(QStringLiteral("From 01 Apr 2026 to 30 Apr 2026: All Students Page 1 of 1")));
}

void TestReports::difficultiesShowArrowsOnEveryRow()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    School school(scores);
    const qint32 t = tomHall(school);
    const qint32 ada = school.student(t, QStringLiteral("Ada"), QStringLiteral("Byron"));
    const qint32 bob = school.student(t, QStringLiteral("Bob"), QStringLiteral("Cole"));
    const qint32 cy = school.student(t, QStringLiteral("Cy"), QStringLiteral("Dent"));
    // The levels stand in the order multiplication, addition, subtraction, division, the same
    // order as the report's columns.
    school.score(ada, at(4, 2), 10, {5, 2, 3, 4});
    school.score(ada, at(4, 9), 10, {3, 2, 4, 4}); // multiplication fell; addition and division unchanged
    school.score(bob, at(4, 2), 10, {1, 1, 1, 6});
    school.score(bob, at(4, 9), 10, {1, 1, 1, 5}); // division fell
    school.score(cy, at(4, 2), 10, {1, 1, 1, 1});
    school.score(cy, at(4, 9), 10, {2, 2, 2, 2}); // only rose: not listed

    const PreparedReport prepared = prepareReport(db::deMirthel(), dated(ReportType::Difficulties));
    QCOMPARE(prepared.recordCount, 2);
    QTemporaryDir dir;
    READ_PDF(pdf, *prepared.report, dir);
    const QStringList& lines = pdf.pages.first();
    QVERIFY2(lines.contains(QStringLiteral("First Name Last Name Mult'n Add'n Sub'n Div'n")), qPrintable(lines.join('\n')));
    // One fallen level is enough to list a student, and then all four operators are shown from
    // first to last level, with those that stayed or rose, like Ada's subtraction from 3 to 4.
    VERIFY_IN_ORDER(lines, {"Ada Byron 5 -> 3 2 -> 2 3 -> 4 4 -> 4", "Bob Cole 1 -> 1 1 -> 1 1 -> 1 6 -> 5"});
    QVERIFY(!pdf.all().contains(QLatin1String("Cy")));
}

void TestReports::levelsAndUsageFollowTheYear()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    School school(scores);
    const qint32 t = tomHall(school);
    // The last argument is the school year, by which the requests below select.
    const qint32 ada = school.student(t, QStringLiteral("Ada"), QStringLiteral("Byron"), 7);
    // Bob Adams and Ada Byron sort one way by first name and the other way by last name, so the
    // order printed shows which is used.
    const qint32 bob = school.student(t, QStringLiteral("Bob"), QStringLiteral("Adams"), 7);
    school.student(t, QStringLiteral("Cy"), QStringLiteral("Dent"), 6);
    school.score(ada, at(4, 2), 10);
    school.score(ada, at(4, 3), 10);
    school.score(bob, at(4, 2), 10);

    ReportRequest request = dated(ReportType::Usage, StudentSelection::Year);
    request.year = 7;
    // The condition names only the year; the dates are not part of this text.
    QCOMPARE(selectionFilter(request), QStringLiteral("Student_Year = 7"));
    PreparedReport prepared = prepareReport(db::deMirthel(), request);
    QTemporaryDir dir;
    {
        // The block ends the life of this `pdf` and `lines`, so the same names can be declared
        // again for the next report.
        READ_PDF(pdf, *prepared.report, dir);
        const QStringList& lines = pdf.pages.first();
        QVERIFY2(lines.contains(QStringLiteral("From 01 Apr 2026 to 30 Apr 2026: All Year 7 students Page 1 of 1")),
                 qPrintable(lines.join('\n')));
        QVERIFY(lines.contains(QStringLiteral("First Name Last Name Number of Scores")));
        VERIFY_IN_ORDER(lines, {"Bob Adams 1", "Ada Byron 2"}); // by last name
    }
    // The same request serves for another type. This report's heading has no "From ... to ...",
    // since it lists levels as they stand and not scores in a range.
    request.type = ReportType::StudentLevels;
    prepared = prepareReport(db::deMirthel(), request);
    QCOMPARE(prepared.recordCount, 2);
    READ_PDF(pdf, *prepared.report, dir);
    const QStringList& lines = pdf.pages.first();
    QVERIFY2(lines.contains(QStringLiteral("All Year 7 students Page 1 of 1")), qPrintable(lines.join('\n')));
    QVERIFY(lines.contains(QStringLiteral("2 students listed")));
    // The averages of the other operators follow on the same line, so it is also looked for by its
    // beginning within the lines of the document.
    QVERIFY(lines.contains(QStringLiteral("Level Averages: 4.00")) || !pdf.linesWith("Level Averages: 4.00").isEmpty());

    // Year 6 has only Cy, who has no scores: the levels report lists students all the same. A
    // single one also checks the wording "1 student" against "2 students" above.
    request.year = 6;
    prepared = prepareReport(db::deMirthel(), request);
    READ_PDF(one, *prepared.report, dir);
    QVERIFY2(one.pages.first().contains(QStringLiteral("1 student listed")), qPrintable(one.all()));
}

void TestReports::certificateSitsCentredWithItsHeadingInsideItsFrame()
{
    // The heading's frame is as wide as the page; its text keeps clear of
    // the frame on both sides, and the page is in the middle of the paper.
    const RowSet groups({"Student_Name", "Teacher_Name"}, {{QStringLiteral("Ada Byron"), QStringLiteral("Mrs Ann Smith")}});
    const RowSet lines({"Level_Passed_Date", "Operator_Desc", "Level_No"},
                       {{at(3, 2), QStringLiteral("Multiplication"), 3}});
    // Grouped data pairs each row of `groups`, a certificate, with its own set of lines; here
    // there is one of each.
    const ReportRenderer report(drepCertificates(), ReportData::grouped(groups, {lines}),
                                {{"lblDate", "This certificate is awarded on Friday, 20 March 2026 to: "}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("certificate.pdf"));
    writePdf(report, path);
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!tool.isEmpty(), "pdftotext (poppler-utils) is not installed");
    QProcess p;
    // -bbox gives each word with the corners of its box in points, where the plain text would give
    // only its place among the others.
    p.start(tool, {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(60000) && p.exitCode() == 0);
    const QString boxes = QString::fromUtf8(p.readAllStandardOutput());
    const auto page = QRegularExpression(QStringLiteral("<page width=\"([0-9.]+)\"")).match(boxes);
    QVERIFY(page.hasMatch());
    const double paper = page.captured(1).toDouble();
    // The left of the heading's first word and the right of its last, in points.
    auto edge = [&](const char* word, int coordinate) {
        // `coordinate` is the number of the capture: 1 for xMin, the left edge, and 2 for xMax,
        // the right edge. A word that is not found gives -1. The match minds case, so
        // "CERTIFICATE" does not find the "certificate" in the line about the award.
        const auto m = QRegularExpression(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" "
                                                         "xMax=\"([0-9.]+)\"[^>]*>%1</word>")
                                              .arg(QLatin1String(word)))
                           .match(boxes);
        return m.hasMatch() ? m.captured(coordinate).toDouble() : -1.0;
    };
    const double left = edge("ACHIEVEMENT", 1), right = edge("CERTIFICATE", 2);
    // Also catches a heading not found, since its -1 would otherwise go into the sums below as a
    // position.
    QVERIFY2(left > 0 && right > left, qPrintable(boxes));
    // The frame is 7935 twips wide, and 20 twips make a point: 396.75 points.
    const double frame = 7935 / 20.0; // points
    // The middle of the heading may lie at most 2 points from the middle of the paper.
    QVERIFY2(std::abs((left + right) / 2 - paper / 2) < 2,
             qPrintable(QStringLiteral("heading centred at %1 on paper %2 wide").arg((left + right) / 2).arg(paper)));
    // Half of what the text leaves free is the gap on each side. With at least 6 points on each,
    // the heading may be no wider than 384.75 points.
    QVERIFY2((frame - (right - left)) / 2 >= 6,
             qPrintable(QStringLiteral("%1 of the frame's %2 points taken").arg(right - left).arg(frame)));
}

void TestReports::certificatesOnePerPage()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    School school(scores);
    const qint32 t = school.teacher(QStringLiteral("Mrs"), QStringLiteral("Ann"), QStringLiteral("Smith"));
    const qint32 ada = school.student(t, QStringLiteral("Ada"), QStringLiteral("Byron"));
    const qint32 bob = school.student(t, QStringLiteral("Bob"), QStringLiteral("Cole"));
    // The arguments are the student, the operator, the level and the day it was passed. The
    // operators count from 0: multiplication, addition, subtraction, division.
    school.levelPassed(ada, 0, 3, at(3, 2));
    school.levelPassed(ada, 1, 3, at(3, 3));
    school.levelPassed(ada, 2, 3, at(3, 4));
    school.levelPassed(ada, 3, 2, at(3, 5));
    school.levelPassed(bob, 0, 1, at(3, 6));
    // The second date is the day a certificate was printed, which keeps this level out of the new
    // ones.
    school.levelPassed(bob, 1, 1, at(2, 6), at(2, 7)); // certified already

    ReportRequest request;
    request.type = ReportType::Certificates;
    request.selection = StudentSelection::All;
    request.awarded = at(3, 20);
    const PreparedReport prepared = prepareReport(db::deMirthel(), request);
    // A certificate covers one student and one level: Ada's level 2, Ada's level 3 with three
    // operators, and Bob's level 1. Six levels passed, less the one already printed, give three
    // pages.
    QCOMPARE(prepared.recordCount, 3);
    QTemporaryDir dir;
    READ_PDF(pdf, *prepared.report, dir);
    QCOMPARE(pdf.pages.size(), 3);
    for (const QStringList& page : pdf.pages) {
        QVERIFY(page.contains(QStringLiteral("ACHIEVEMENT CERTIFICATE")));
        QVERIFY2(page.contains(QStringLiteral("This certificate is awarded on Friday, 20 March 2026 to:")),
                 qPrintable(page.join(QLatin1Char('\n'))));
        QVERIFY(page.contains(QStringLiteral("Mrs Ann Smith")));
    }
    // Ada's level 3: three operators between the headings and the congratulations.
    const QStringList& level3 = pdf.pages[1];
    QVERIFY2(level3.contains(QStringLiteral("Ada Byron")), qPrintable(level3.join('\n')));
    // The five texts must stand on consecutive lines: a distance of exactly 4 from the headings to
    // the congratulations leaves room for the three operators and nothing else.
    const QList<int> lines = positions(level3, {"Date Operation Level", "Monday, 02 March 2026 Multiplication 3",
                                                "Tuesday, 03 March 2026 Addition 3", "Wednesday, 04 March 2026 Subtraction 3",
                                                "Congratulations and well done."});
    QVERIFY2(!lines.contains(-1) && std::is_sorted(lines.begin(), lines.end()) && lines[4] - lines[0] == 4,
             qPrintable(level3.join('\n')));
    // Ada's lower level comes before her higher one, and Bob after both.
    QVERIFY(pdf.pages[0].contains(QStringLiteral("Thursday, 05 March 2026 Division 2")));
    QVERIFY(pdf.pages[2].contains(QStringLiteral("Bob Cole")));
    // Bob's addition at level 1 has its certificate, so it must not slip onto the new page for the
    // same level.
    QVERIFY(pdf.linesWith(QStringLiteral("Addition 1")).isEmpty());

    // Recording the date prints them no more as new; they come up as reprints.
    QCOMPARE(prepared.printedLevels.size(), 5); // the lines of the three certificates
    // Takes the levels from the prepared report and returns the number of certificates, 3, not of
    // their lines, 5.
    QCOMPARE(recordCertificatesPrinted(db::deMirthel(), prepared, at(3, 20)), 3);
    // The same request now finds nothing, so recording must come after printing; in the other
    // order there would be nothing left to print.
    QVERIFY(prepareReport(db::deMirthel(), request).isEmpty());
    request.reprint = true;
    request.reprintStudent = ada;
    request.level = 3;
    // A reprint is picked by level and student, whatever has been recorded as printed.
    QCOMPARE(selectionFilter(request), QStringLiteral("Level_No = 3 AND Student_No = %1").arg(ada));
    const PreparedReport reprint = prepareReport(db::deMirthel(), request);
    QCOMPARE(reprint.recordCount, 1);
    // A reprint brings no levels to record, so the date of the first printing is not at stake.
    QVERIFY(reprint.printedLevels.isEmpty());
}

void TestReports::pdfLooksAsQtPaintsIt()
{
    // Our PDF file against Qt's PDF writer painting the same pages: the
    // same text, and rasterised the same but for the edges of letters. A
    // list (TrueType faces, the banner, lines) and a certificate (a script
    // face with other outlines, frames, the ribbon).
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    School school(scores);
    const qint32 t = school.teacher(QStringLiteral("Mrs"), QStringLiteral("Ann"), QStringLiteral("Smith"));
    const qint32 ada = school.student(t, QStringLiteral("Ada"), QStringLiteral("Byron"));
    // Four operators at one level make one certificate with four lines.
    for (int op = 0; op < 4; ++op)
        school.levelPassed(ada, op, 2, at(4, 2 + op));
    ReportRequest certificates;
    certificates.type = ReportType::Certificates;
    certificates.selection = StudentSelection::All;
    certificates.awarded = at(4, 20);
    for (const ReportRequest& request : {dated(ReportType::StudentLevels), certificates}) {
        const PreparedReport prepared = prepareReport(db::deMirthel(), request);
        QVERIFY(!prepared.isEmpty());
        QTemporaryDir dir;
        const QString ours = dir.filePath(QStringLiteral("ours.pdf"));
        const QString qts = dir.filePath(QStringLiteral("qt.pdf"));
        writePdf(*prepared.report, ours);
        {
            // The writer goes away at the end of the block, before its file is read back, so
            // nothing of the PDF is still waiting to be written.
            QPdfWriter writer(qts);
            writer.setResolution(1200);
            writer.setPageSize(QPageSize(QPageSize::A4));
            prepared.report->print(writer);
        }
        const PdfText oursText = readPdf(ours), qtText = readPdf(qts);
        QVERIFY2(oursText.error.isEmpty(), qPrintable(oursText.error));
        // The text is compared page by page and line by line, so a different number of pages fails
        // here as well.
        QCOMPARE(oursText.pages, qtText.pages);

        // What poppler says about our file must be nothing at all, since it warns of faults it can
        // still draw around. Its words about the reference are not judged.
        QString complaints, ignored;
        const QImage page = rasterize(ours, &complaints), reference = rasterize(qts, &ignored);
        QVERIFY2(!page.isNull() && !reference.isNull(), "pdftoppm (poppler-utils) could not rasterise the pages");
        QVERIFY2(complaints.isEmpty(), qPrintable(complaints));
        // Must come before the pixels are compared, because the comparison walks both images by
        // the first one's size.
        QCOMPARE(page.size(), reference.size());
        const qsizetype differ = differentPixels(page, reference);
        // Multiplying by 1000 keeps to whole numbers. An A4 page at 100 dots per inch has about
        // 967,000 pixels, so fewer than about 967 may differ.
        QVERIFY2(differ * 1000 < page.width() * page.height(), // a thousandth: letters' edges only
                 qPrintable(QStringLiteral("%1 pixels differ").arg(differ)));
    }
}

void TestReports::emptySelectionsSaySo()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    School school(scores);
    const qint32 t = tomHall(school);
    // Ada has a score and an uncertified level, so there is data for the reports; it is the year
    // selected below that leaves them empty.
    const qint32 ada = school.student(t, QStringLiteral("Ada"), QStringLiteral("Byron"), 4);
    school.score(ada, at(4, 2), 10);
    school.levelPassed(ada, 0, 2, at(4, 2));

    struct Case {
        ReportType type;
        bool reprint;
        const char* message;
    };
    for (const Case& c : {Case {ReportType::Achievement, false, "There are no scores for your selection"},
                          Case {ReportType::MostImproved, false, "There are no scores for your selection"},
                          Case {ReportType::Difficulties, false, "There are no scores for your selection"},
                          Case {ReportType::Usage, false, "There are no scores for your selection"},
                          Case {ReportType::StudentLevels, false, "There are no students for your selection"},
                          Case {ReportType::Certificates, false, "There are no certificates fitting your selection"},
                          Case {ReportType::Certificates, true, "There is no certificate to reprint"}}) {
        ReportRequest request = dated(c.type, StudentSelection::Year);
        request.year = 5; // Ada is in year 4
        // This alone tells the two certificate cases apart, and each has its own message.
        request.reprint = c.reprint;
        const PreparedReport prepared = prepareReport(db::deMirthel(), request);
        QVERIFY(prepared.isEmpty());
        // An empty selection has no renderer, so callers must ask isEmpty() before they use the
        // report.
        QVERIFY(!prepared.report);
        QCOMPARE(prepared.emptyMessage, QString::fromLatin1(c.message));
    }
}

void TestReports::toolWritesTheReportOrNothing()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    School school(scores);
    const qint32 t = tomHall(school);
    const qint32 ada = school.student(t, QStringLiteral("Ada"), QStringLiteral("Byron"), 4);
    school.score(ada, at(4, 2), 64);
    // Comes after the School's rows are written and before the tool is run on the same database.
    db::DataEnvironment::reset();

    // SQLite is named by the database's own name, the other engine by its connection target, with
    // the password left out of the arguments.
    const QString dbName = engine == db::Engine::SQLite ? scores.dbName()
                                                        : testsupport::withoutPassword(scores.fixture().target());
    QTemporaryDir dir;
    // Type and dates are the same for each run; only the selection and the file's name change.
    // Both runs that must fail use one name, and it may not exist after either.
    auto run = [&](const QStringList& selection, const QString& file) {
        return testsupport::admin(QStringList {"report", "--db", dbName, "--type", "achievement", "--from",
                                               "2026-04-01", "--to", "2026-04-30", "--pdf", dir.filePath(file)}
                                  + selection);
    };
    const testsupport::AdminRun written = run({"--teacher", QString::number(t)}, "class.pdf");
    // The exit codes tell the outcomes apart: 0 for a report written, 3 for a selection with
    // nothing in it, 1 for a wrong request.
    QVERIFY2(written.code == 0, qPrintable(testsupport::describe(written)));
    const PdfText pdf = readPdf(dir.filePath(QStringLiteral("class.pdf")));
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    QVERIFY2(pdf.all().contains(QLatin1String("Class of Tom Hall")), qPrintable(pdf.all()));
    QVERIFY(pdf.all().contains(QLatin1String("Ada Byron 64")));

    const testsupport::AdminRun empty = run({"--year", "9"}, "nobody.pdf");
    QVERIFY2(empty.code == 3, qPrintable(testsupport::describe(empty)));
    QVERIFY2(empty.err.contains(QLatin1String("There are no scores for your selection")),
             qPrintable(testsupport::describe(empty)));
    // The message alone is not enough: no empty or half-written file may be left behind.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("nobody.pdf"))));

    // There is one teacher in this database, so a number 100 higher belongs to nobody. Unlike an
    // empty year, that is an error.
    const testsupport::AdminRun unknown = run({"--teacher", QString::number(t + 100)}, "nobody.pdf");
    QVERIFY2(unknown.code == 1, qPrintable(testsupport::describe(unknown)));
    QVERIFY2(unknown.err.contains(QLatin1String("no teacher number")), qPrintable(testsupport::describe(unknown)));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("nobody.pdf"))));
}

void TestReports::fixedTextsFitTheirBoxes_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("en");
    QTest::newRow("Spanish") << QStringLiteral("es");
}

void TestReports::fixedTextsFitTheirBoxes()
{
    // Fixed texts are printed whole on one line, so each must fit its box
    // in every language; a framed heading may be set up to a quarter
    // smaller, inside its frame's padding.
    QFETCH(QString, language);
    const InLanguage inLanguage(language);
    QVERIFY2(inLanguage.installed(), "no compiled translation in MIRTHEL_BIN_DIR");
    QStringList overflowing;
    // Walks the report types by number, so their values must run from 0 to kReportTypes - 1
    // without a gap.
    for (int type = 0; type < kReportTypes; ++type) {
        const ReportLayout& layout = layoutFor(ReportType(type));
        for (const Band& band : layout.bands)
            for (const Element& e : band.elements) {
                // Only labels with a text and no name are fixed. Named ones, such as lblDate, are
                // filled in for each report, so their width cannot be known here.
                if (e.kind != ElementKind::Label || e.text.isEmpty() || !e.name.isEmpty())
                    continue;
                // An element without a font of its own is set in the layout's default font, so it
                // has to be measured in that one.
                const double width =
                    QFontMetricsF(reportFont(e.font ? *e.font : layout.defaultFont)).horizontalAdvance(e.text);
                // 180 twips of padding on each side come off a framed box. Text set at three
                // quarters may be 4/3 as wide before shrinking: a frame of 7935 twips leaves 7575,
                // so a heading of up to 10100 twips fits.
                const double room = e.border ? (e.box.width() - 2 * 180) * 4.0 / 3 : e.box.width();
                // Misfits are collected, so one run names all the texts that are too wide and not
                // just the first.
                if (width > room)
                    overflowing << QStringLiteral("%1: \"%2\" %3 twips in %4").arg(layout.name, e.text).arg(width).arg(room);
            }
    }
    QVERIFY2(overflowing.isEmpty(), qPrintable(overflowing.join(QLatin1Char('\n'))));
}

void TestReports::spanishFiguresAndDates()
{
    IN_LANGUAGE("es");
    // The expected names come from Qt's own locale data and are not written out here, as
    // abbreviations in particular can differ between versions of that data.
    const QLocale es(QLocale::Spanish);
    // Decimal comma; thousands grouped only where the format groups them.
    QCOMPARE(formatValue(68.666, "0.00"), QStringLiteral("68,67"));
    // The comma and the point in the format stand for the language's own signs: in Spanish the
    // groups get a point and the decimals a comma.
    QCOMPARE(formatValue(12345.5, "#,##0.0"), QStringLiteral("12.345,5"));
    QCOMPARE(formatValue(12345.5, "0.0"), QStringLiteral("12345,5"));
    // Only the beginning and the end are compared, because Spanish may put a space of one kind or
    // another before the percent sign.
    const QString percent = formatValue(0.125, "0.00%");
    QVERIFY2(percent.startsWith(QLatin1String("12,50")) && percent.endsWith(QLatin1Char('%')), qPrintable(percent));
    // Day and month names of the language, in its order of a date.
    const QDate day(2026, 9, 30);
    // 30 September 2026 is a Wednesday, day 3 in Qt's count from Monday. The day's number must
    // also stand before the month.
    const QString certificateDay = formatValue(day, longDayFormat());
    QVERIFY2(certificateDay.contains(es.dayName(3, QLocale::LongFormat))
                 && certificateDay.contains(es.monthName(9, QLocale::LongFormat))
                 && certificateDay.indexOf(QLatin1String("30")) < certificateDay.indexOf(es.monthName(9)),
             qPrintable(certificateDay));
    QVERIFY2(formatValue(day, dayFormat()).contains(es.monthName(9, QLocale::ShortFormat)),
             qPrintable(formatValue(day, dayFormat())));
    // Quoted text is printed as it is, whatever its letters.
    QCOMPARE(formatValue(day, "d 'de' mmmm 'dd'''"), QStringLiteral("30 de %1 dd'").arg(es.monthName(9)));
}

void TestReports::spanishListsAndCertificates()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    School school(scores);
    const qint32 t = tomHall(school);
    // The database orders names by their characters: Ñ after O, Á after Z.
    const qint32 ortiz = school.student(t, QStringLiteral("Eva"), QStringLiteral("Ortiz"), 7);
    // Entered in an order that is neither the database's nor the Spanish one, so the list printed
    // cannot be right by the order of entry.
    const qint32 nunez = school.student(t, QStringLiteral("Leo"), QStringLiteral("Ñúñez"), 7);
    const qint32 nieto = school.student(t, QStringLiteral("Ana"), QStringLiteral("Nieto"), 7);
    const qint32 avila = school.student(t, QStringLiteral("Sol"), QStringLiteral("Ávila"), 7);
    for (const qint32 s : {ortiz, nunez, nieto, avila})
        school.score(s, at(4, 2), 10);
    // Two operators passed at one level make one certificate with two lines.
    school.levelPassed(nieto, 0, 3, at(3, 2));
    school.levelPassed(nieto, 3, 3, at(3, 3));

    QTemporaryDir dir;
    {
        // The language lasts to the end of this block; the checks after it depend on that.
        IN_LANGUAGE("es");
        const QLocale es(QLocale::Spanish);
        ReportRequest usage = dated(ReportType::Usage, StudentSelection::Year);
        usage.year = 7;
        const PreparedReport list = prepareReport(db::deMirthel(), usage);
        READ_PDF(pdf, *list.report, dir);
        const QStringList& lines = pdf.pages.first();
        // In the language's alphabetical order, and the title its own.
        VERIFY_IN_ORDER(lines, {"Sol Ávila", "Ana Nieto", "Leo Ñúñez", "Eva Ortiz"});
        // The English title may not appear anywhere; the Spanish one is not spelt out here.
        QVERIFY(pdf.linesWith(QStringLiteral("Usage Report")).isEmpty());
        // The heading's range must show April by its short Spanish name, followed by the year.
        QVERIFY2(!pdf.linesWith(es.monthName(4, QLocale::ShortFormat) + QStringLiteral(" 2026")).isEmpty(),
                 qPrintable(lines.join('\n')));

        ReportRequest certificates;
        certificates.type = ReportType::Certificates;
        certificates.selection = StudentSelection::All;
        certificates.awarded = at(3, 20);
        const PreparedReport awarded = prepareReport(db::deMirthel(), certificates);
        READ_PDF(certificate, *awarded.report, dir);
        const QString all = certificate.all();
        // The operators the database names in English, and the dates, in Spanish.
        QVERIFY2(!all.contains(QLatin1String("Multiplication")) && !all.contains(QLatin1String("Division")),
                 qPrintable(all));
        // The month is that of the passed levels and of the award; day 5 is the Friday of the
        // award, 20 March 2026.
        QVERIFY2(all.contains(es.monthName(3, QLocale::LongFormat)) && all.contains(es.dayName(5, QLocale::LongFormat)),
                 qPrintable(all));
        // Translating the operators' names must not change which levels will be recorded as
        // printed.
        QCOMPARE(awarded.printedLevels.size(), 2);
    }
    // Back in English, the layouts' texts are English again.
    const Band* header = drepUseage().band(BandKind::PageHeader);
    // band() gives a pointer, so it is checked before its elements are read.
    QVERIFY(header);
    // A layout kept from the Spanish block, texts and all, would fail here.
    QCOMPARE(header->elements.first().text, QStringLiteral("Usage Report"));
    QCOMPARE(drepCertificates().caption, QStringLiteral("Mirthel Achievement Certificates"));
}

// Every report and the certificates, printed in Spanish: every word on
// them Spanish but the names of the people on them; and the message for a
// selection with nothing in it.
void TestReports::noEnglishLeftInASpanishReport()
{
    // Has no data slot, so it runs once, on SQLite.
    ENGINE_DB(scores, db::Engine::SQLite);
    School school(scores);
    const qint32 t = tomHall(school);
    const qint32 eva = school.student(t, QStringLiteral("Eva"), QStringLiteral("Ortiz"), 7);
    const qint32 leo = school.student(t, QStringLiteral("Leo"), QStringLiteral("Nieto"), 7);
    // Rising and falling scores and levels, for the lists of the best, the
    // most improved and those with difficulties.
    school.score(eva, at(4, 2), 12, {5, 5, 5, 5});
    // Eva's score rises from 12 to 30 while her multiplication and subtraction fall from 5 to 4,
    // so she belongs both among the improved and among those with difficulties.
    school.score(eva, at(4, 9), 30, {4, 6, 4, 6});
    school.score(leo, at(4, 2), 40, {3, 3, 3, 3});
    school.score(leo, at(4, 16), 20, {2, 3, 2, 3});
    // Levels without a printing date give the certificates report something to print.
    school.levelPassed(eva, 0, 3, at(4, 2));
    school.levelPassed(leo, 2, 4, at(4, 3));
    // The words of these names are let through by the check, which would otherwise take some of
    // them for English.
    const QSet<QString> names = testsupport::wordsOf({QStringLiteral("Mr Tom Hall"), QStringLiteral("Eva Ortiz"),
                                                      QStringLiteral("Leo Nieto"), QStringLiteral("Sample Student"),
                                                      QStringLiteral("Mrs Sample Teacher")});
    QTemporaryDir dir;
    IN_LANGUAGE("es");
    for (int type = 0; type < kReportTypes; ++type) {
        ReportRequest request = dated(ReportType(type));
        // Only certificates print this date; the other types can carry it unused.
        request.awarded = at(4, 25);
        const PreparedReport prepared = prepareReport(db::deMirthel(), request);
        // Each type must find something in the data above, and the pointer must be set before it
        // is used below. A new type of report may need more data here.
        QVERIFY2(prepared.report, qPrintable(QString::number(type)));
        READ_PDF(pdf, *prepared.report, dir);
        // Goes line by line, so that a failure names the word together with the line it stands on.
        for (const QString& line : pdf.all().split(u'\n')) {
            const QString english = testsupport::englishWordIn(line, names);
            QVERIFY2(english.isEmpty(), qPrintable(QStringLiteral("%1: \"%2\" in \"%3\"")
                                                       .arg(prepared.report->layout().caption, english, line)));
        }
        ReportRequest none = request;
        // A single day in 2020, long before any of the data.
        none.from = none.to = QDate(2020, 1, 1);
        const PreparedReport nothing = prepareReport(db::deMirthel(), none);
        // A report that does not go by the dates, such as the student levels, still has rows here,
        // so the message is checked only where there is one.
        if (nothing.isEmpty())
            QVERIFY2(testsupport::englishWordIn(nothing.emptyMessage).isEmpty(), qPrintable(nothing.emptyMessage));
    }
}

// Provides the program's main() for this class. The moc output has to be included after it because
// a Q_OBJECT class declared in a .cpp file has no header of its own to be processed.
MIRTHEL_TEST_MAIN(TestReports)
#include "tst_reports.moc"
