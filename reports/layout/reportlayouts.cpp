/*
 * Builds the layout descriptions of the printed reports, with positions in twips and texts already
 * translated, and hands them out as shared const references. The list reports start from one
 * builder that makes the banner and page header, then append their own detail and footer bands;
 * the certificate is put together separately because it prints by group. Finished layouts stay in
 * a map per report, keyed by language and guarded by a mutex, and callers reach them by name or by
 * report type. Element and field names here must agree with the captions and recordset columns
 * that report production supplies.
 */
#include "reportlayouts.h"
#include "reportformat.h"

#include "base/language.h"

#include <QCoreApplication>
#include <QMutex>
#include <map>

namespace reports {

namespace {

// A fixed text of a layout (marked with QT_TRANSLATE_NOOP) in the language
// of the program's texts.
QString text(const char* source) { return QCoreApplication::translate("ReportLayout", source); }

// Font sizes are in points while boxes are in twips. A point is 20 twips, so 9.75 points is 195
// twips and fits the 240 of a normal row.
FontSpec arial(double points, bool bold = false, bool italic = false)
{
    return FontSpec {QStringLiteral("Arial"), points, bold, italic};
}

// Italic is fixed to false, so an italic Times text needs a FontSpec written out.
FontSpec times(double points, bool bold = false)
{
    return FontSpec {QStringLiteral("Times New Roman"), points, bold, false};
}

const QColor kTitleBlue(0, 0, 192);
const QColor kCertificateRed(192, 0, 0);
// Headings run from 1140 to 1380 (1140 + kFieldHeight), inside the page header's 1455. Raising the
// two values by more than 75 together pushes them out of the band.
constexpr int kHeadingTop = 1140;
// A sixth of an inch, shared by headings and detail fields. The detail bands are 255 or 270 high,
// which leaves 15 or 30 twips below a field; a larger value needs taller bands.
constexpr int kFieldHeight = 240;

// One column title of a list report. The text is the untranslated source, marked in the report's
// table and translated by listReport, so it follows the language at build time. The alignment
// comes last so that left-aligned columns can leave it out.
struct Heading {
    const char* text;
    int left;
    int width;
    Align align = Align::Left;
};

// Everything the five list reports share: the banner, the page header with
// its title, run-time captions, page counter and column headings, and the
// report's page and margins.
ReportLayout listReport(const char* name, const char* previewCaption, const char* dataMember, int pageWidth,
                        const char* title, std::initializer_list<Heading> headings)
{
    ReportLayout r;
    r.name = QLatin1String(name);
    r.caption = text(previewCaption);
    // Report production puts rs in front of this name to find the recordset, so repAchievement
    // leads to rsrepAchievement. Another spelling here would break that lookup.
    r.dataMember = QLatin1String(dataMember);
    r.pageWidth = pageWidth;
    // One inch left and right, three quarters of an inch (1080 / 1440) at top and bottom.
    r.margins = QMargins(1440, 1080, 1440, 1080);
    r.defaultFont = arial(8.25);

    // Bands are held in print order, so the banner goes in before the page header, and the caller
    // appends its detail and footer bands after both.
    r.bands.append({BandKind::ReportHeader, QStringLiteral("ReportHeader"), 1935,
                    {picture(QStringLiteral("banner"), QRect(0, 0, 8500, 1900))}});

    Band page {BandKind::PageHeader, QStringLiteral("PageHeader"), 1455, {}};
    // The label builder takes no colour, so the title is made apart and coloured before it is
    // copied into the band.
    Element titleText = label(text(title), QRect(0, 15, 6810, 525), Align::Left, arial(20.25, true, true));
    titleText.colour = kTitleBlue;
    // The captions start without text and are filled by name in report production, so a name
    // changed here must change there too. The page counter is four boxes side by side at top 600,
    // from 6720 to 8520: two fixed words and two numbers that the renderer supplies.
    page.elements << titleText
                  << caption(QStringLiteral("lblRepDesc"), QString(), QRect(0, 600, 6240, 240), Align::Left, arial(9.75))
                  << caption(QStringLiteral("lblRepDate"), QString(), QRect(6840, 330, 1680, 240), Align::Right,
                             arial(9.75))
                  << label(text(QT_TRANSLATE_NOOP("ReportLayout", "Page")),
                           QRect(6720, 600, 495, 240), Align::Centre, arial(9.75))
                  << pageNumber(QRect(7290, 600, 390, 240), Align::Right, arial(9.75))
                  << label(text(QT_TRANSLATE_NOOP("ReportLayout", "of")),
                           QRect(7665, 600, 375, 240), Align::Centre, arial(9.75))
                  << pageCount(QRect(8040, 600, 480, 240), Align::Right, arial(9.75))
                  << caption(QStringLiteral("lblRecCount"), QString(), QRect(6840, 870, 1680, 240), Align::Right,
                             arial(9.75));
    // Headings go into the same page header, measured from the same left edge as the detail
    // columns. Their left + width has to stay within the page width: the last one of the most
    // improved report ends at 7380 + 1140 = 8520 of 8640.
    for (const Heading& h : headings)
        page.elements << label(text(h.text), QRect(h.left, kHeadingTop, h.width, kFieldHeight), h.align,
                               arial(9.75, true));
    r.bands.append(page);
    return r;
}

// Makes a detail field whose element name is the database field name itself. It sits at the top of
// the band, and without a font it takes the layout's default of 8.25 points.
Element column(const char* fieldName, int left, int width, Align align = Align::Left, std::optional<FontSpec> font = {},
               const char* format = "")
{
    const QString f = QLatin1String(fieldName);
    return field(f, f, QRect(left, 0, width, kFieldHeight), align, std::move(font), QLatin1String(format));
}

// Takes the elements by value and moves them in, so it accepts a braced list as well as one built
// up in a loop.
Band detail(int height, QList<Element> elements)
{
    return Band {BandKind::Detail, QStringLiteral("Detail"), height, std::move(elements)};
}

// Keeps a band's place and height in the print order although it holds nothing to paint.
Band emptyBand(BandKind kind, const char* name, int height)
{
    return Band {kind, QLatin1String(name), height, {}};
}

// The footer averages BestScore over the detail rows, so a student counts once however many scores
// lie behind the row. Heading, column and average are right-aligned and end at 5670, 5675 and
// 5685, which keeps the digits nearly under one another; move the three together.
ReportLayout makeAchievement()
{
    ReportLayout r = listReport(
        "drepAchievement",
        QT_TRANSLATE_NOOP("ReportLayout", "Mirthel Achievement Report"),
        "repAchievement", 8595,
        QT_TRANSLATE_NOOP("ReportLayout", "Achievement Report"),
        {{QT_TRANSLATE_NOOP("ReportLayout", "First Name"), 0, 1695},
         {QT_TRANSLATE_NOOP("ReportLayout", "Last Name"), 2265, 1710},
         {QT_TRANSLATE_NOOP("ReportLayout", "Best"), 4530, 1140, Align::Right}});
    r.bands << detail(255, {column("Student_FName", 0, 2268), column("Student_LName", 2268, 2280),
                            column("BestScore", 4535, 1140, Align::Right)})
            << emptyBand(BandKind::PageFooter, "PageFooter", 75)
            << Band {BandKind::ReportFooter,
                     QStringLiteral("ReportFooter"),
                     675,
                     {line(0, 180, 8490),
                      label(text(QT_TRANSLATE_NOOP("ReportLayout", "Average:")), QRect(2250, 315, 1770, 240),
                            Align::Right, arial(9.75, true)),
                      aggregate(Function::Average, QStringLiteral("BestScore"), QRect(4545, 300, 1140, 285),
                                Align::Right, {}, QStringLiteral("0.00"))}};
    return r;
}

// The improvement and its percentage are read as fields of the row; nothing is worked out here, so
// the command has to deliver both.
ReportLayout makeMostImproved()
{
    ReportLayout r = listReport(
        "drepMostImproved",
        QT_TRANSLATE_NOOP("ReportLayout", "Mirthel Most Improved Report"),
        "repMostImproved", 8640,
        QT_TRANSLATE_NOOP("ReportLayout", "Most Improved Report"),
        {{QT_TRANSLATE_NOOP("ReportLayout", "First Name"), 0, 1695},
         {QT_TRANSLATE_NOOP("ReportLayout", "Last Name"), 1701, 1710},
         {QT_TRANSLATE_NOOP("ReportLayout", "First"), 3969, 555, Align::Right},
         {QT_TRANSLATE_NOOP("ReportLayout", "Best"), 5102, 570, Align::Right},
         {QT_TRANSLATE_NOOP("ReportLayout", "Improve"), 5669, 1125, Align::Right},
         {QT_TRANSLATE_NOOP("ReportLayout", "Percentage"), 7380, 1140, Align::Right}});
    // Handed to each column, which would otherwise print in the default 8.25 points. The band is
    // 270 high, against 255 in the other list reports.
    const FontSpec f = arial(9.75);
    r.bands << detail(270, {column("Student_FName", 0, 1701, Align::Left, f),
                            column("Student_LName", 1701, 2268, Align::Left, f),
                            column("FirstScore", 3969, 570, Align::Right, f),
                            column("BestScore", 4535, 1134, Align::Right, f),
                            column("ImproveScore", 5669, 1134, Align::Right, f),
                            column("ImprovePerc", 7380, 1140, Align::Right, f, "0.00%")})
            << emptyBand(BandKind::PageFooter, "PageFooter", 75)
            << emptyBand(BandKind::ReportFooter, "ReportFooter", 135);
    return r;
}

// Unlike the other list reports, its row mixes fields with fixed labels and is assembled in a
// loop. The operator table must keep the order and the left edges of the headings: 3100, 4500,
// 5900 and 7300.
ReportLayout makeDifficulties()
{
    ReportLayout r = listReport(
        "drepDifficulties",
        QT_TRANSLATE_NOOP("ReportLayout", "Mirthel Difficulties Report"),
        "repDifficulty", 8775,
        QT_TRANSLATE_NOOP("ReportLayout", "Difficulties Report"),
        {{QT_TRANSLATE_NOOP("ReportLayout", "First Name"), 0, 1400},
         {QT_TRANSLATE_NOOP("ReportLayout", "Last Name"), 1401, 1700},
         {QT_TRANSLATE_NOOP("ReportLayout", "Mult'n"), 3100, 1400, Align::Centre},
         {QT_TRANSLATE_NOOP("ReportLayout", "Add'n"), 4500, 1400, Align::Centre},
         {QT_TRANSLATE_NOOP("ReportLayout", "Sub'n"), 5900, 1400, Align::Centre},
         {QT_TRANSLATE_NOOP("ReportLayout", "Div'n"), 7300, 1400, Align::Centre}});
    QList<Element> row {column("Student_FName", 0, 1400), column("Student_LName", 1401, 1700)};
    // Per operator: first level -> last level over the range. The arrows
    // are fixed text, printed on every row.
    const struct {
        const char* first;
        const char* last;
        // Left edge of the operator's 1400 wide cell, the same as that of its heading.
        int left;
    } ops[] = {{"aaM", "bbM", 3100}, {"aaA", "bbA", 4500}, {"aaS", "bbS", 5900}, {"aaD", "bbD", 7300}};
    for (const auto& op : ops) {
        // Three boxes fill the cell. For multiplication the first level spans 3100 to 3600, the
        // arrow 3600 to 4000 and the last level 4000 to 4500, where the addition cell begins.
        // Right and left alignment draw the two levels towards the arrow. The widths must keep
        // adding up to 1400.
        row << column(op.first, op.left, 500, Align::Right)
            << label(QStringLiteral("->"), QRect(op.left + 500, 0, 400, kFieldHeight), Align::Centre, arial(9.75))
            << column(op.last, op.left + 900, 500, Align::Left);
    }
    r.bands << detail(255, row) << emptyBand(BandKind::PageFooter, "PageFooter", 360)
            << emptyBand(BandKind::ReportFooter, "ReportFooter", 360);
    return r;
}

// The score heading is twice as wide as its column, but both are right-aligned and end almost
// together, at 4535 + 2265 = 6800 and 5669 + 1128 = 6797. The data member's spelling is the one
// the recordset and its command go by, so it has to stay.
ReportLayout makeUseage()
{
    ReportLayout r = listReport(
        "drepUseage",
        QT_TRANSLATE_NOOP("ReportLayout", "Mirthel Usage Report"),
        "repUseage", 8595,
        QT_TRANSLATE_NOOP("ReportLayout", "Usage Report"),
        {{QT_TRANSLATE_NOOP("ReportLayout", "First Name"), 0, 1695},
         {QT_TRANSLATE_NOOP("ReportLayout", "Last Name"), 2268, 1710},
         {QT_TRANSLATE_NOOP("ReportLayout", "Number of Scores"), 4535, 2265, Align::Right}});
    r.bands << detail(255, {column("Student_FName", 0, 2268), column("Student_LName", 2268, 2834),
                            column("Scores", 5669, 1128, Align::Right)})
            << emptyBand(BandKind::PageFooter, "PageFooter", 75)
            << emptyBand(BandKind::ReportFooter, "ReportFooter", 120);
    return r;
}

// Takes no date range; production runs its command without one. The footer averages the same level
// fields that the detail band prints, so a renamed field must change in both tables.
ReportLayout makeStudentLevels()
{
    ReportLayout r = listReport(
        "drepStudentLevels",
        QT_TRANSLATE_NOOP("ReportLayout", "Mirthel Current Student Levels Report"),
        "repStudentLevels", 8595,
        QT_TRANSLATE_NOOP("ReportLayout", "Current Student Levels"),
        {{QT_TRANSLATE_NOOP("ReportLayout", "First Name"), 0, 1695},
         {QT_TRANSLATE_NOOP("ReportLayout", "Last Name"), 1695, 1710},
         {QT_TRANSLATE_NOOP("ReportLayout", "Mult"), 4545, 555, Align::Right},
         {QT_TRANSLATE_NOOP("ReportLayout", "Addn"), 5670, 585, Align::Right},
         {QT_TRANSLATE_NOOP("ReportLayout", "Subt"), 6810, 585, Align::Right},
         {QT_TRANSLATE_NOOP("ReportLayout", "Divn"), 7950, 570, Align::Right}});
    r.bands << detail(255, {column("Student_FName", 0, 1710), column("Student_LName", 1695, 1710),
                            column("Student_MLevel", 4545, 555, Align::Right),
                            column("Student_ALevel", 5715, 555, Align::Right),
                            column("Student_SLevel", 6840, 555, Align::Right),
                            column("Student_DLevel", 7965, 555, Align::Right)})
            << emptyBand(BandKind::PageFooter, "PageFooter", 75);
    Band footer {BandKind::ReportFooter, QStringLiteral("ReportFooter"), 765, {line(15, 180, 8490)}};
    footer.elements << label(text(QT_TRANSLATE_NOOP("ReportLayout", "Level Averages:")),
                             QRect(2265, 315, 1770, 240), Align::Right,
                             arial(9.75, true));
    const struct {
        const char* field;
        int left;
    } averages[] = {{"Student_MLevel", 4530}, {"Student_ALevel", 5670}, {"Student_SLevel", 6810}, {"Student_DLevel", 7935}};
    // The averages end within 15 twips of the columns above them: 4530 + 585 = 5115 under 4545 +
    // 555 = 5100, and 7935 + 585 = 8520 under 7965 + 555 = 8520.
    for (const auto& a : averages)
        footer.elements << aggregate(Function::Average, QLatin1String(a.field), QRect(a.left, 315, 585, 255),
                                     Align::Right, {}, QStringLiteral("0.00"));
    // The band is copied here, so elements added to footer after this would not reach the layout.
    r.bands << footer;
    return r;
}

// Does not start from listReport, so it has no page header, title or page counter. The group
// header opens a certificate, the detail band lists its passed levels and the group footer closes
// it; production pairs it with grouped rows to match.
ReportLayout makeCertificates()
{
    ReportLayout r;
    r.name = QStringLiteral("drepCertificates");
    r.caption = text(QT_TRANSLATE_NOOP("ReportLayout", "Mirthel Achievement Certificates"));
    // Production spells out the certificate recordsets itself, with a suffix for reprints, so this
    // name does not select them there.
    r.dataMember = QStringLiteral("repCertificatesMain");
    r.pageWidth = 7965;
    r.margins = QMargins(1440, 1440, 1440, 1440);
    r.defaultFont = arial(8.25);

    Element heading = label(text(QT_TRANSLATE_NOOP("ReportLayout", "ACHIEVEMENT CERTIFICATE")),
                            QRect(0, 1965, 7935, 765), Align::Centre,
                            FontSpec {QStringLiteral("Tahoma"), 26.25, true, false});
    heading.colour = kCertificateRed;
    heading.border = QColor(0, 0, 255);
    Element name = field(QStringLiteral("datStudentName"), QStringLiteral("Student_Name"), QRect(570, 4890, 6840, 555),
                         Align::Centre, FontSpec {QStringLiteral("Lucida Calligraphy"), 18, true, false});
    name.colour = kCertificateRed;
    // Boxes carry their own positions, so the list order does not place them. The column titles at
    // 570, 3960 and 6210 belong to the detail fields at 570, 3990 and 6240 and should move with
    // them. The date caption's design text gives way to the award sentence that production fills
    // in under the name lblDate.
    r.bands.append({BandKind::GroupHeader,
                    QStringLiteral("certTop"),
                    7365,
                    {picture(QStringLiteral("certificateBanner"), QRect(0, 0, 7965, 1875)), heading,
                     caption(QStringLiteral("lblDate"), text(QT_TRANSLATE_NOOP("ReportLayout", "Today")),
                             QRect(570, 3870, 6840, 705), Align::Left, times(12)),
                     name, caption(QStringLiteral("lblTo"), QString(), QRect(570, 4950, 615, 570), Align::Left, times(12)),
                     label(text(QT_TRANSLATE_NOOP("ReportLayout", "for successful achievement in Mirthel number facts.")),
                           QRect(570, 5895, 6240, 570), Align::Left, times(12)),
                     line(570, 6960, 6840, kCertificateRed), line(570, 7245, 6825, kCertificateRed),
                     label(text(QT_TRANSLATE_NOOP("ReportLayout", "Date")),
                           QRect(570, 6975, 2820, 330), Align::Left, times(9.75, true)),
                     label(text(QT_TRANSLATE_NOOP("ReportLayout", "Operation")),
                           QRect(3960, 6990, 2265, 330), Align::Centre, times(9.75, true)),
                     label(text(QT_TRANSLATE_NOOP("ReportLayout", "Level")),
                           QRect(6210, 6990, 1155, 330), Align::Centre, times(9.75, true))}});
    // The date format is fetched while the layout is built and stays with the cached copy.
    // Operator_Desc may already hold a translated name, put there by production before the
    // renderer gets the rows.
    r.bands.append(detail(270, {field(QStringLiteral("datLevel_Passed_Date"), QStringLiteral("Level_Passed_Date"),
                                      QRect(570, 0, 3420, kFieldHeight), Align::Left, times(12),
                                      longDayFormat()),
                                field(QStringLiteral("datOperator_Desc"), QStringLiteral("Operator_Desc"),
                                      QRect(3990, 0, 2265, kFieldHeight), Align::Centre, times(12)),
                                field(QStringLiteral("datLevel_No"), QStringLiteral("Level_No"),
                                      QRect(6240, 0, 1140, kFieldHeight), Align::Centre, times(12))}));
    // The closing true is pageBreakAfter: the page ends after a certificate, so the next student's
    // starts on a fresh one.
    Band footer {BandKind::GroupFooter,
                 QStringLiteral("GroupFooter"),
                 3885,
                 {line(585, 75, 6810, kCertificateRed),
                  label(text(QT_TRANSLATE_NOOP("ReportLayout", "Congratulations and well done.")),
                        QRect(570, 825, 3405, 570), Align::Left, times(12)),
                  label(text(QT_TRANSLATE_NOOP("ReportLayout", "Can you do better next time?")),
                        QRect(570, 1155, 2835, 570), Align::Left, times(12)),
                  line(570, 3060, 3405, kCertificateRed),
                  field(QStringLiteral("datTeacher_Name"), QStringLiteral("Teacher_Name"), QRect(570, 3165, 2835, 240),
                        Align::Left, times(12))},
                 true};
    r.bands.append(footer);
    return r;
}

// A layout built once for each language its texts are shown in: the
// renderer keeps a reference to it, so one built for another language
// stays as it was.
template <ReportLayout (*make)()>
const ReportLayout& inLanguage()
{
    // The statics belong to the template instance, so each report has its own mutex and map, and
    // building one report does not hold up another.
    static QMutex guard;
    // A std::map leaves its nodes in place when others are added, and nothing is erased here, so a
    // returned reference stays valid until the program's statics are destroyed. A container that
    // moves its elements would leave renderers with dangling references.
    static std::map<QString, ReportLayout> built;
    // Held through lookup and build, so two threads asking at once do not build the same layout
    // twice. The caller reads the result after the lock is released, which works because a stored
    // layout is not changed again.
    const QMutexLocker lock(&guard);
    const QString language = app::uiLanguage();
    auto it = built.find(language);
    // The texts are translated inside make(), on the first request in a language; later requests
    // reuse them.
    if (it == built.end())
        it = built.emplace(language, make()).first;
    return it->second;
}

} // namespace

// This and the accessors below return the layout for the language in use at the call. After a
// language change a new call gives another object, while references taken earlier keep their old
// texts.
const ReportLayout& drepAchievement() { return inLanguage<makeAchievement>(); }

const ReportLayout& drepMostImproved() { return inLanguage<makeMostImproved>(); }

const ReportLayout& drepDifficulties() { return inLanguage<makeDifficulties>(); }

const ReportLayout& drepUseage() { return inLanguage<makeUseage>(); }

const ReportLayout& drepStudentLevels() { return inLanguage<makeStudentLevels>(); }

const ReportLayout& drepCertificates() { return inLanguage<makeCertificates>(); }

const ReportLayout& layoutFor(ReportType type)
{
    // Without a default label the compiler can warn when a new report type is not handled.
    // StudentLevels leaves the switch for the final return, which also catches a number outside
    // the enum.
    switch (type) {
    case ReportType::Achievement:
        return drepAchievement();
    case ReportType::MostImproved:
        return drepMostImproved();
    case ReportType::Difficulties:
        return drepDifficulties();
    case ReportType::Certificates:
        return drepCertificates();
    case ReportType::Usage:
        return drepUseage();
    case ReportType::StudentLevels:
        break;
    }
    return drepStudentLevels();
}

} // namespace reports
