/*
 * Finds bands in a layout and builds the elements placed in them. The builders fill in only what
 * their kind needs and leave the other members at their defaults; several start from another
 * builder's element and then change its kind or name.
 */
#include "reportlayout.h"

namespace reports {

// Returns the first band of that kind, or null when there is none. The pointer leads into the
// layout, so it must not outlive it.
const Band* ReportLayout::band(BandKind kind) const
{
    for (const Band& b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

Element label(const QString& text, QRect box, Align align, std::optional<FontSpec> font)
{
    Element e;
    e.kind = ElementKind::Label;
    e.text = text;
    e.box = box;
    e.align = align;
    e.font = std::move(font);
    return e;
}

Element caption(const QString& name, const QString& designText, QRect box, Align align, std::optional<FontSpec> font)
{
    Element e = label(designText, box, align, std::move(font));
    e.name = name;
    return e;
}

Element field(const QString& name, const QString& fieldName, QRect box, Align align, std::optional<FontSpec> font,
              const QString& format)
{
    Element e;
    e.kind = ElementKind::Field;
    e.name = name;
    e.field = fieldName;
    e.box = box;
    e.align = align;
    e.font = std::move(font);
    e.format = format;
    return e;
}

Element aggregate(Function function, const QString& fieldName, QRect box, Align align, std::optional<FontSpec> font,
                  const QString& format)
{
    Element e = field(QString(), fieldName, box, align, std::move(font), format);
    // Set after field() has run, since that stores its own kind.
    e.kind = ElementKind::Aggregate;
    e.function = function;
    return e;
}

Element line(int left, int top, int length, QColor colour)
{
    Element e;
    e.kind = ElementKind::Line;
    // Only the start and the length count. With a height of 0, QRect::isEmpty() is true for this
    // box.
    e.box = QRect(left, top, length, 0);
    e.colour = colour;
    return e;
}

Element picture(const QString& artwork, QRect box)
{
    Element e;
    e.kind = ElementKind::Picture;
    // For a picture, the text holds the artwork's name and not words to print.
    e.text = artwork;
    e.box = box;
    return e;
}

Element pageNumber(QRect box, Align align, std::optional<FontSpec> font)
{
    Element e = label(QString(), box, align, std::move(font));
    e.kind = ElementKind::PageNumber;
    return e;
}

Element pageCount(QRect box, Align align, std::optional<FontSpec> font)
{
    Element e = pageNumber(box, align, std::move(font));
    e.kind = ElementKind::PageCount;
    return e;
}

} // namespace reports
