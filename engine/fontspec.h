#pragma once
#include <QString>

namespace mx {

// A font as plain values; the window turns it into a toolkit font.
struct FontSpec {
    QString family;
    double pointSize = 12.0;
    bool bold = true;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

} // namespace mx
