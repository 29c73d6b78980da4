#pragma once
#include <QString>

namespace mx {

// A font as plain values; the window turns it into a toolkit font.
struct FontFace {
    QString family;
    double pointSize = 12.0;
    bool bold = true;

    friend bool operator==(const FontFace&, const FontFace&) = default;
};

} // namespace mx
