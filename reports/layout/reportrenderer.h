#pragma once
#include "reportdata.h"
#include "reportlayout.h"

#include <QCoreApplication>
#include <QFont>
#include <QHash>
#include <QPageLayout>
#include <functional>

class QIODevice;
class QPagedPaintDevice;

namespace reports {

// Lays a report out over pages and paints it on any paged device: a PDF
// writer, a printer, the print preview's printer.
//
// The layout pass runs before painting, so every page knows the page count.
// Bands are placed in print order: the report header, then on every page
// the page header at the top and the page footer at the bottom; per group
// (grouped reports) its header, its detail rows and its footer, with a new
// page after a footer that asks for one; for flat reports the detail rows;
// at the end the report footer. A band that does not fit in what is left of
// a page starts the next one.
//
// The painter works in twips from the top-left corner inside the margins;
// fonts are sized in twips too (20 to the point), so nothing depends on
// the device's resolution.
class ReportRenderer {
    Q_DECLARE_TR_FUNCTIONS(ReportRenderer)

public:
    // Captions fill labels by element name ("lblRepDesc"). Throws db::Error
    // (Usage) when a field the layout reads is not among the data's fields.
    ReportRenderer(const ReportLayout& layout, ReportData data, QHash<QString, QString> captions = {});

    const ReportLayout& layout() const { return m_layout; }
    const ReportData& data() const { return m_data; }

    // The page layout to give a device: its paper, portrait, the layout's
    // margins, and the page centred across a paper wider than page and
    // margins.
    QPageLayout pageLayout(QPageLayout base) const;
    // The number of pages on pages `pageHeight` twips high inside the margins.
    int pageCount(int pageHeight) const;
    // Pages painted so far of all of them, told after each page.
    using PageProgress = std::function<void(int done, int total)>;
    // Sets the margins on the device and paints every page; the pages
    // painted. Throws db::Error when the device cannot be painted on.
    int print(QPagedPaintDevice& device, const PageProgress& progress = {}) const;
    // Writes the report as a PDF file of A4 pages on `out`, titled with
    // the layout's caption: what bands repeat is written once and placed
    // on every page that shows them. False when `out` did not take it all.
    bool writePdf(QIODevice& out, const PageProgress& progress = {}) const;

private:
    struct Placement {
        const Band* band;
        int group;     // grouped reports: the group; -1 otherwise
        qsizetype row; // detail bands: the row (within the group when grouped)
        int top;       // twips from the top of the page's body
    };
    using Page = QList<Placement>;
    struct SetText;
    class TextSetter;
    class Surface;
    class PainterSurface;
    class PdfSurface;

    QList<Page> paginate(int pageHeight) const;
    // What an element shows on every page (a line, a picture, a border, a
    // label), and what it shows at one place (a value, a page number).
    void paintFixed(Surface& surface, TextSetter& texts, const Element& element, double top) const;
    void paintValue(Surface& surface, TextSetter& texts, const Element& element, const Placement& at, int number,
                    int count) const;
    void paintText(Surface& surface, TextSetter& texts, const Element& element, const QRectF& box,
                   const QString& text) const;
    QString elementText(const Element& element, int group, qsizetype row, int number, int count) const;
    const QFont& font(const Element& element) const;

    const ReportLayout& m_layout;
    ReportData m_data;
    QHash<QString, QString> m_captions;
    struct Binding {
        int column;
        bool groupRow; // reads the group's row, not a detail row
    };
    QHash<const Element*, Binding> m_bindings; // fields and aggregates
    QHash<const Element*, QVariant> m_totals;  // aggregates, over every detail row
    mutable QHash<QString, QFont> m_fonts;     // by font spec
};

// Writes the report as a PDF file titled with the layout's caption.
// Throws db::Error when the file cannot be written.
void writePdf(const ReportRenderer& report, const QString& path, const ReportRenderer::PageProgress& progress = {});

// The font a report's font spec names, sized in twips.
QFont reportFont(const FontSpec& spec);

} // namespace reports
