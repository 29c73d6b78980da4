#pragma once
#include <QColor>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QString>
#include <optional>

// A banded report layout as data: which bands a report prints, in which
// order, and what each band holds. Positions and sizes are in twips (1440 to
// the inch), measured from the band's top-left corner inside the page
// margins. The renderer (reportrenderer.h) lays such a description out over
// pages and paints it; nothing here knows about a paint device.
namespace reports {

// A font as a layout names it: the family of the design ("Arial", "Times
// New Roman"), mapped to an installed font when painted.
struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 8.25;
    bool bold = false;
    bool italic = false;
};

enum class Align { Left, Centre, Right };

enum class ElementKind {
    Label,      // fixed text, or a caption filled in before the report is shown
    Field,      // a field of the band's row, with an optional format
    Aggregate,  // a function over a field of every detail row
    PageNumber, // the current page number
    PageCount,  // the number of pages
    Line,       // from (left, top) to (left + width, top + height)
    Picture,    // a picture of the report's artwork, stretched over its box
};

enum class Function { Average, Sum, Minimum, Maximum, Count };

struct Element {
    ElementKind kind = ElementKind::Label;
    QString name;  // "lblRepDesc", "datStudentName": how captions and checks find it
    QRect box;     // twips within the band
    QString text;  // label text; picture: the artwork's name
    QString field; // Field and Aggregate
    QString format;
    Function function = Function::Average;
    std::optional<FontSpec> font; // none: the report's default font
    QColor colour = Qt::black;    // text or line colour
    Align align = Align::Left;
    std::optional<QColor> border; // a solid border around the box
};

enum class BandKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

struct Band {
    BandKind kind = BandKind::Detail;
    QString name;
    int height = 0; // twips
    QList<Element> elements;
    bool pageBreakAfter = false;
};

struct ReportLayout {
    QString name;       // "drepAchievement"
    QString caption;    // the preview window's caption
    QString dataMember; // the command whose rows drive the detail band
    int pageWidth = 0;  // twips between the margins
    QMargins margins;   // twips: left, top, right, bottom
    FontSpec defaultFont;
    QList<Band> bands; // in print order

    // The band of that kind, or nullptr.
    const Band* band(BandKind kind) const;
};

// Small builders so that a layout reads like its design table.
Element label(const QString& text, QRect box, Align align = Align::Left, std::optional<FontSpec> font = {});
Element caption(const QString& name, const QString& designText, QRect box, Align align = Align::Left,
                std::optional<FontSpec> font = {});
Element field(const QString& name, const QString& fieldName, QRect box, Align align = Align::Left,
              std::optional<FontSpec> font = {}, const QString& format = {});
Element aggregate(Function function, const QString& fieldName, QRect box, Align align = Align::Left,
                  std::optional<FontSpec> font = {}, const QString& format = {});
Element line(int left, int top, int length, QColor colour = Qt::black);
Element picture(const QString& artwork, QRect box);
Element pageNumber(QRect box, Align align, std::optional<FontSpec> font = {});
Element pageCount(QRect box, Align align, std::optional<FontSpec> font = {});

} // namespace reports
