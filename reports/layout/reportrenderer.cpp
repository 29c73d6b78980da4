#include "reportrenderer.h"
#include "reportartwork.h"
#include "reportformat.h"
#include "pdfdocument.h"

#include "database/dberror.h"
#include "forms/formfont.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPageSize>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextLayout>

#include <cmath>
#include <limits>

namespace reports {

namespace {

constexpr double kTwipsPerPoint = 20.0;
constexpr double kTwipsPerInch = 1440.0;
// Lines and borders: one pixel of a form at 96 dots per inch.
constexpr double kLineWidth = 15.0;
// Room between a framed text and its frame, on either side: an eighth of an inch.
constexpr double kFramePadding = 180.0;

db::Error usage(const QString& description)
{
    return db::Error(db::Error::Kind::Usage, db::Error::kUsage, description);
}

bool readsGroupRow(BandKind kind) { return kind == BandKind::GroupHeader || kind == BandKind::GroupFooter; }

bool isBound(const Element& e) { return e.kind == ElementKind::Field || e.kind == ElementKind::Aggregate; }

QVariant total(Function function, const RowSet& rows, int column)
{
    double sum = 0;
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    qsizetype count = 0;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QVariant& v = rows.value(r, column);
        if (v.isNull() || !v.isValid())
            continue;
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            continue;
        sum += d;
        low = std::min(low, d);
        high = std::max(high, d);
        ++count;
    }
    if (function == Function::Count)
        return count;
    if (count == 0)
        return QVariant();
    switch (function) {
    case Function::Average:
        return sum / double(count);
    case Function::Sum:
        return sum;
    case Function::Minimum:
        return low;
    case Function::Maximum:
        return high;
    case Function::Count:
        break;
    }
    return QVariant();
}

Qt::Alignment alignment(Align align)
{
    switch (align) {
    case Align::Centre:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

QString fontKey(const FontSpec& s)
{
    return QStringLiteral("%1|%2|%3|%4").arg(s.family).arg(s.pointSize).arg(s.bold).arg(s.italic);
}

} // namespace

QFont reportFont(const FontSpec& spec)
{
    QFont font = ui::formFont(spec.family, spec.pointSize, spec.bold, spec.italic);
    font.setPixelSize(qRound(spec.pointSize * kTwipsPerPoint));
    // Layouts measure text at the size it is printed, not at a screen's hinted size.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// A text as it is set in its element's box: the font after fitting, the
// text shown and, when the glyphs are painted directly, its glyphs laid out
// once with their place in the box.
struct ReportRenderer::SetText {
    QFont font;
    QString shown;
    QList<QGlyphRun> glyphs;
    QPointF offset; // of the glyphs from the box's top-left corner
};

// Sets each element's texts once per print: the fixed texts of a band come
// back on every page and most values repeat (dates, operators, levels,
// teachers), so a certificate run of thousands of pages shapes a few
// thousand texts instead of a hundred thousand.
//
// For a PDF file (our writer, or Qt's PDF engine behind a printer) the
// laid-out glyphs are painted as they are (the same glyphs at the same
// places as drawText would put them); other devices (the preview's
// recording of a page draws glyphs without their characters as outlines)
// get the text with its fitted font.
class ReportRenderer::TextSetter {
public:
    TextSetter(const ReportRenderer& report, QPainter& painter)
        : m_report(report), m_device(painter.device()),
          m_glyphs(painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf)
    {
    }
    // For our own PDF writer: glyphs, and the characters they stand for told to it.
    TextSetter(const ReportRenderer& report, PdfDocument& pdf)
        : m_report(report), m_device(nullptr), m_glyphs(true), m_pdf(&pdf)
    {
    }

    bool paintsGlyphs() const { return m_glyphs; }

    const SetText& set(const Element& e, const QString& text)
    {
        const auto key = std::make_pair(&e, text);
        auto it = m_texts.constFind(key);
        if (it == m_texts.cend())
            it = m_texts.insert(key, make(e, text));
        return *it;
    }

private:
    SetText make(const Element& e, const QString& text) const;

    const ReportRenderer& m_report;
    QPaintDevice* m_device;
    bool m_glyphs;
    PdfDocument* m_pdf = nullptr;
    QHash<std::pair<const Element*, QString>, SetText> m_texts;
};

ReportRenderer::SetText ReportRenderer::TextSetter::make(const Element& e, const QString& text) const
{
    // One line. Installed fonts run wider than the ones the layouts were
    // drawn with, so a field's value or a framed heading too wide for its
    // box is set up to a quarter smaller; a value still too long then ends
    // in an ellipsis rather than running into its neighbour. Other fixed
    // texts and captions are printed whole, as they are.
    SetText s {m_report.font(e), text, {}, {}};
    const double boxWidth = e.box.width();
    if (e.kind == ElementKind::Field || e.border) {
        // A framed text keeps clear of its frame.
        const double room = e.border ? boxWidth - 2 * kFramePadding : boxWidth;
        const double width = QFontMetricsF(s.font).horizontalAdvance(text);
        if (width > room) {
            const int fitted = int(s.font.pixelSize() * room / width);
            s.font.setPixelSize(std::max(fitted, s.font.pixelSize() * 3 / 4));
            if (e.kind == ElementKind::Field)
                s.shown = QFontMetricsF(s.font).elidedText(text, Qt::ElideRight, room);
        }
    }
    if (!m_glyphs)
        return s;
    // Laid out as drawText lays out one line that is not clipped: line
    // breaks become spaces, trailing spaces count, the line's own height is
    // centred in a frame.
    QString single = s.shown;
    for (QChar& c : single)
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    QTextLayout layout(single, s.font, m_device);
    QTextOption option;
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine laid = layout.createLine();
    laid.setLineWidth(0x01000000);
    laid.setPosition(QPointF());
    layout.endLayout();
    const double advance = laid.horizontalAdvance();
    switch (e.align) {
    case Align::Centre:
        s.offset.setX((boxWidth - advance) / 2);
        break;
    case Align::Right:
        s.offset.setX(boxWidth - advance);
        break;
    case Align::Left:
        break;
    }
    if (e.border)
        s.offset.setY((e.box.height() - (laid.ascent() + laid.descent())) / 2); // height() is rounded up
    s.glyphs = layout.glyphRuns();
    if (m_pdf)
        for (const QGlyphRun& run : std::as_const(s.glyphs))
            m_pdf->mapCharacters(run, single);
    return s;
}

// Where pages are painted: a painter on a paint device, or our PDF writer.
class ReportRenderer::Surface {
public:
    virtual ~Surface() = default;
    virtual void line(QPointF from, QPointF to, const QColor& colour) = 0;
    virtual void frame(const QRectF& box, const QColor& colour) = 0;
    virtual void picture(const QRectF& box, const QImage& image) = 0;
    virtual void text(const Element& e, const QRectF& box, const SetText& set) = 0;
};

class ReportRenderer::PainterSurface : public Surface {
public:
    PainterSurface(QPainter& painter, bool glyphs) : m_painter(painter), m_glyphs(glyphs) {}

    void line(QPointF from, QPointF to, const QColor& colour) override
    {
        m_painter.setPen(QPen(colour, kLineWidth));
        m_painter.drawLine(from, to);
    }
    void frame(const QRectF& box, const QColor& colour) override
    {
        m_painter.setPen(QPen(colour, kLineWidth));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(box);
    }
    void picture(const QRectF& box, const QImage& image) override { m_painter.drawImage(box, image); }
    void text(const Element& e, const QRectF& box, const SetText& set) override
    {
        m_painter.setPen(e.colour);
        if (m_glyphs) {
            for (const QGlyphRun& run : set.glyphs)
                m_painter.drawGlyphRun(box.topLeft() + set.offset, run);
            return;
        }
        m_painter.setFont(set.font);
        // Text sits at the top of its box; a framed heading in the middle of its frame.
        const Qt::Alignment vertical = e.border ? Qt::AlignVCenter : Qt::AlignTop;
        m_painter.drawText(box, int(alignment(e.align) | vertical | Qt::TextSingleLine | Qt::TextDontClip),
                           set.shown);
    }

private:
    QPainter& m_painter;
    bool m_glyphs;
};

class ReportRenderer::PdfSurface : public Surface {
public:
    explicit PdfSurface(PdfDocument& pdf) : m_pdf(pdf) {}

    void line(QPointF from, QPointF to, const QColor& colour) override { m_pdf.line(from, to, colour, kLineWidth); }
    void frame(const QRectF& box, const QColor& colour) override { m_pdf.frame(box, colour, kLineWidth); }
    void picture(const QRectF& box, const QImage& image) override { m_pdf.picture(box, image); }
    void text(const Element& e, const QRectF& box, const SetText& set) override
    {
        for (const QGlyphRun& run : set.glyphs)
            m_pdf.glyphs(box.topLeft() + set.offset, run, e.colour);
    }

private:
    PdfDocument& m_pdf;
};

ReportRenderer::ReportRenderer(const ReportLayout& layout, ReportData data, QHash<QString, QString> captions)
    : m_layout(layout), m_data(std::move(data)), m_captions(std::move(captions))
{
    for (const Band& band : m_layout.bands) {
        const RowSet& rows = readsGroupRow(band.kind) ? m_data.groups : m_data.detail;
        for (const Element& e : band.elements) {
            if (!isBound(e))
                continue;
            const int column = rows.column(e.field);
            if (column < 0)
                throw usage(tr("The report %1 prints the field \"%2\", which its rows (%3) do not have.")
                                .arg(m_layout.name, e.field, m_layout.dataMember));
            m_bindings.insert(&e, {column, readsGroupRow(band.kind)});
            if (e.kind == ElementKind::Aggregate)
                m_totals.insert(&e, total(e.function, rows, column));
        }
    }
}

QPageLayout ReportRenderer::pageLayout(QPageLayout base) const
{
    base.setOrientation(QPageLayout::Portrait);
    base.setUnits(QPageLayout::Point);
    base.setMode(QPageLayout::StandardMode);
    base.setMinimumMargins(QMarginsF());
    QMarginsF margins = QMarginsF(m_layout.margins) / kTwipsPerPoint;
    // The page's width centred on the paper, where the paper leaves more
    // than the margins on both sides; in whole points, as a page layout in
    // points keeps them.
    const double side = std::round((base.fullRectPoints().width() - m_layout.pageWidth / kTwipsPerPoint) / 2);
    if (side > margins.left() && side > margins.right()) {
        margins.setLeft(side);
        margins.setRight(side);
    }
    base.setMargins(margins);
    return base;
}

QList<ReportRenderer::Page> ReportRenderer::paginate(int pageHeight) const
{
    const Band* reportHeader = m_layout.band(BandKind::ReportHeader);
    const Band* pageHeader = m_layout.band(BandKind::PageHeader);
    const Band* groupHeader = m_layout.band(BandKind::GroupHeader);
    const Band* detail = m_layout.band(BandKind::Detail);
    const Band* groupFooter = m_layout.band(BandKind::GroupFooter);
    const Band* pageFooter = m_layout.band(BandKind::PageFooter);
    const Band* reportFooter = m_layout.band(BandKind::ReportFooter);
    const int bottom = pageHeight - (pageFooter ? pageFooter->height : 0);

    QList<Page> pages;
    int y = 0;
    bool bodyOnPage = false; // something besides the page header
    auto startPage = [&](bool first) {
        pages.append(Page());
        y = 0;
        bodyOnPage = false;
        if (first && reportHeader) {
            pages.last().append({reportHeader, -1, 0, y});
            y += reportHeader->height;
            bodyOnPage = true;
        }
        if (pageHeader) {
            pages.last().append({pageHeader, -1, 0, y});
            y += pageHeader->height;
        }
    };
    auto place = [&](const Band* band, int group, qsizetype row) {
        if (!band)
            return;
        if (bodyOnPage && y + band->height > bottom)
            startPage(false);
        pages.last().append({band, group, row, y});
        y += band->height;
        bodyOnPage = true;
    };

    startPage(true);
    if (m_data.isGrouped()) {
        const qsizetype groups = m_data.groups.size();
        for (qsizetype g = 0; g < groups; ++g) {
            place(groupHeader, int(g), 0);
            for (qsizetype r = 0; r < m_data.groupDetails[g].size(); ++r)
                place(detail, int(g), r);
            place(groupFooter, int(g), 0);
            if (groupFooter && groupFooter->pageBreakAfter && g + 1 < groups)
                startPage(false);
        }
    } else {
        for (qsizetype r = 0; r < m_data.detail.size(); ++r)
            place(detail, -1, r);
    }
    place(reportFooter, -1, 0);
    if (pageFooter)
        for (Page& page : pages)
            page.append({pageFooter, -1, 0, bottom});
    return pages;
}

int ReportRenderer::pageCount(int pageHeight) const { return int(paginate(pageHeight).size()); }

int ReportRenderer::print(QPagedPaintDevice& device, const PageProgress& progress) const
{
    // A printer whose margins cannot be that small keeps its own.
    device.setPageLayout(pageLayout(device.pageLayout()));
    const double dpiX = device.logicalDpiX();
    const double dpiY = device.logicalDpiY();
    const QRectF body = device.pageLayout().paintRect(QPageLayout::Point);
    const int pageHeight = int(body.height() * kTwipsPerPoint);
    const QList<Page> pages = paginate(pageHeight);

    QPainter painter;
    if (!painter.begin(&device))
        throw db::Error(db::Error::Kind::Statement, db::Error::kStatement,
                        tr("The report cannot be printed: the page cannot be opened for painting."));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    TextSetter texts(*this, painter);
    PainterSurface surface(painter, texts.paintsGlyphs());
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        painter.resetTransform();
        painter.scale(dpiX / kTwipsPerInch, dpiY / kTwipsPerInch);
        for (const Placement& at : pages[i])
            for (const Element& e : at.band->elements) {
                paintFixed(surface, texts, e, at.top);
                paintValue(surface, texts, e, at, i + 1, int(pages.size()));
            }
        if (progress)
            progress(i + 1, int(pages.size()));
    }
    painter.end();
    return int(pages.size());
}

bool ReportRenderer::writePdf(QIODevice& out, const PageProgress& progress) const
{
    const QPageLayout page = pageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    const QRectF body = page.paintRect(QPageLayout::Point);
    const QList<Page> pages = paginate(int(body.height() * kTwipsPerPoint));

    PdfDocument pdf(out, page.fullRectPoints(), body, m_layout.caption, QStringLiteral("Mirthel"));
    TextSetter texts(*this, pdf);
    PdfSurface surface(pdf);
    // What a band shows on every page is one form in the file.
    QHash<const Band*, int> forms;
    for (int i = 0; i < pages.size(); ++i) {
        pdf.beginPage();
        for (const Placement& at : pages[i]) {
            auto form = forms.constFind(at.band);
            if (form == forms.cend()) {
                pdf.beginForm();
                for (const Element& e : at.band->elements)
                    paintFixed(surface, texts, e, 0);
                form = forms.insert(at.band, pdf.endForm());
            }
            pdf.drawForm(*form, at.top);
            for (const Element& e : at.band->elements)
                paintValue(surface, texts, e, at, i + 1, int(pages.size()));
        }
        pdf.endPage();
        if (progress)
            progress(i + 1, int(pages.size()));
    }
    return pdf.finish();
}

void ReportRenderer::paintFixed(Surface& surface, TextSetter& texts, const Element& e, double top) const
{
    const QRectF box = QRectF(e.box).translated(0, top);
    switch (e.kind) {
    case ElementKind::Line:
        surface.line(QPointF(e.box.left(), top + e.box.top()),
                     QPointF(e.box.left() + e.box.width(), top + e.box.top() + e.box.height()), e.colour);
        return;
    case ElementKind::Picture:
        surface.picture(box, reportArtwork(e.text));
        return;
    default:
        break;
    }
    if (e.border)
        surface.frame(box, *e.border);
    if (e.kind == ElementKind::Label)
        paintText(surface, texts, e, box, elementText(e, -1, 0, 0, 0));
}

void ReportRenderer::paintValue(Surface& surface, TextSetter& texts, const Element& e, const Placement& at, int number,
                                int count) const
{
    switch (e.kind) {
    case ElementKind::Label:
    case ElementKind::Line:
    case ElementKind::Picture:
        return;
    default:
        break;
    }
    paintText(surface, texts, e, QRectF(e.box).translated(0, at.top),
              elementText(e, at.group, at.row, number, count));
}

void ReportRenderer::paintText(Surface& surface, TextSetter& texts, const Element& e, const QRectF& box,
                               const QString& text) const
{
    if (!text.isEmpty())
        surface.text(e, box, texts.set(e, text));
}

QString ReportRenderer::elementText(const Element& e, int group, qsizetype row, int number, int count) const
{
    switch (e.kind) {
    case ElementKind::Label:
        return e.name.isEmpty() ? e.text : m_captions.value(e.name, e.text);
    case ElementKind::PageNumber:
        return QString::number(number);
    case ElementKind::PageCount:
        return QString::number(count);
    case ElementKind::Aggregate:
        return formatValue(m_totals.value(&e), e.format);
    case ElementKind::Field: {
        const auto binding = m_bindings.constFind(&e);
        if (binding == m_bindings.cend())
            return QString();
        // Fields of a group band read the group's row; others the detail row.
        const RowSet* rows = &m_data.detail;
        if (binding->groupRow) {
            rows = &m_data.groups;
            row = group;
        } else if (group >= 0) {
            rows = &m_data.groupDetails[group];
        }
        if (row < 0 || row >= rows->size())
            return QString();
        return formatValue(rows->value(row, binding->column), e.format);
    }
    default:
        return QString();
    }
}

const QFont& ReportRenderer::font(const Element& element) const
{
    const FontSpec& spec = element.font ? *element.font : m_layout.defaultFont;
    const QString key = fontKey(spec);
    auto it = m_fonts.find(key);
    if (it == m_fonts.end())
        it = m_fonts.insert(key, reportFont(spec));
    return *it;
}

void writePdf(const ReportRenderer& report, const QString& path, const ReportRenderer::PageProgress& progress)
{
    // Written under a temporary name and renamed when whole: a failure
    // leaves no half-written file, and an existing one stays as it was.
    QSaveFile file(path);
    auto cannotWrite = [&] {
        return db::Error(db::Error::Kind::Statement, db::Error::kStatement,
                         QCoreApplication::translate("ReportRenderer", "The file \"%1\" cannot be written: %2")
                             .arg(QFileInfo(path).absoluteFilePath(), file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly))
        throw cannotWrite();
    if (!report.writePdf(file, progress) || !file.commit())
        throw cannotWrite();
}

} // namespace reports
