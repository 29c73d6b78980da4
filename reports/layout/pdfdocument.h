#pragma once
#include "pdffont.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

#include <QRawFont>

#include <memory>
#include <utility>
#include <vector>

class QGlyphRun;
class QImage;
class QIODevice;

namespace reports {

// Writes a PDF file of pages drawn with a report's few strokes: lines,
// frames, pictures and laid-out glyphs. Coordinates are twips from the top
// left corner of the page's body (inside the margins), y downwards, as the
// report renderer paints.
//
// Made for long documents of similar pages: what many pages share is
// written once — fonts (only the glyphs used), pictures, and forms (a
// group of strokes drawn once and placed on any page) — and a page holds
// only its own strokes, so a page costs a few hundred bytes and no
// compression.
class PdfDocument {
public:
    // `page` is the paper in points, `body` the part inside the margins.
    PdfDocument(QIODevice& out, const QRectF& page, const QRectF& body, const QString& title,
                const QString& creator);
    ~PdfDocument();

    void beginPage();
    void endPage();

    // Strokes drawn between beginForm and endForm make a form, drawn on a
    // page as often as wanted, moved down by `dy` twips.
    void beginForm();
    int endForm(); // -1 for a form without strokes, which drawForm skips
    void drawForm(int form, double dy);

    void line(QPointF from, QPointF to, const QColor& colour, double width);
    void frame(const QRectF& box, const QColor& colour, double width);
    void picture(const QRectF& box, const QImage& image);
    // The glyphs of a run at `origin` (their positions are from there).
    void glyphs(QPointF origin, const QGlyphRun& run, const QColor& colour);
    // Which characters a run's text is made of (for copying and searching).
    void mapCharacters(const QGlyphRun& run, const QString& text);

    // Writes what the pages share and the file's index. False when the
    // device could not take every byte.
    bool finish();

private:
    int allocate() { return ++m_lastObject; }
    void beginObject(int object);
    void write(const QByteArray& bytes);
    void writeStream(int object, const QByteArray& dictionary, const QByteArray& data);
    struct Font {
        int index;
        int object;
        std::unique_ptr<PdfFont> program;
    };
    Font& font(const QGlyphRun& run);
    void setStroke(const QColor& colour, double width);
    void setFill(const QColor& colour);

    QIODevice& m_out;
    qint64 m_written = 0;
    bool m_failed = false;
    QRectF m_page, m_body;
    QString m_title, m_creator;

    int m_lastObject = 0;
    QList<qint64> m_offsets; // by object number
    int m_catalog, m_pageTree, m_resources;
    QList<int> m_pages;

    QByteArray m_content; // the page or form being drawn
    QByteArray m_pageContent; // a page's, while a form is drawn
    QList<int> m_forms;
    // What the content set last (reset where the state is restored).
    QRgb m_fill = 0;
    bool m_fillSet = false;
    QRgb m_stroke = 0;
    double m_strokeWidth = -1;

    std::vector<std::unique_ptr<Font>> m_fonts;
    QHash<QString, int> m_faces;                 // font by face
    QList<std::pair<QRawFont, int>> m_rawFonts; // font by the engine a run names
    QHash<qint64, int> m_images; // object by image cache key
    QList<int> m_imageObjects;
};

} // namespace reports
