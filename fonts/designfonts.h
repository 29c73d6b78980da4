#pragma once
#include <QAnyStringView>
#include <QString>

// The fonts our designs name, and the Debian fonts that stand in for them.
//
// The forms, the reports and the printed graph page were drawn with Windows
// fonts. Asked for by those names, fontconfig hands out whatever a machine
// happens to have (Arial becomes Nimbus Sans where ghostscript's
// fonts-urw-base35 is installed, DejaVu Sans where it is not), so text
// widths and looks changed from one machine to the next. Each design font is
// therefore asked for by the name of one font that scripts/install-deps.sh
// installs, and every machine draws the same face.
//
// Header-only and free of everything but Qt Core: the program's form fonts
// and the mxGraph library (which links nothing of the program) both read
// this one table.
namespace designfonts {

// What a face falls back to where its font is missing.
enum class Kind { Sans, Serif, Script };

struct Face {
    const char* design;    // the name the designs use
    const char* installed; // the font drawn in its place
    const char* package;   // the Debian package that brings it
    Kind kind;
};

// "MS Sans Serif" and Arial take Liberation Sans, whose letters are as wide
// as Arial's: text fits the boxes the designs measured for it.
// Tahoma takes DejaVu Sans, its wide humanist cousin.
inline constexpr Face kFaces[] = {
    {"MS Sans Serif", "Liberation Sans", "fonts-liberation2", Kind::Sans},
    {"Arial", "Liberation Sans", "fonts-liberation2", Kind::Sans},
    {"Tahoma", "DejaVu Sans", "fonts-dejavu-core", Kind::Sans},
    {"Times New Roman", "Liberation Serif", "fonts-liberation2", Kind::Serif},
    {"Lucida Calligraphy", "Dancing Script", "fonts-dancingscript", Kind::Script},
};

// The face standing in for a design font (its name in any letter case);
// nullptr for a family the designs do not name.
inline const Face* faceFor(QAnyStringView design)
{
    for (const Face& face : kFaces)
        if (QAnyStringView::compare(design, QLatin1StringView(face.design), Qt::CaseInsensitive) == 0)
            return &face;
    return nullptr;
}

} // namespace designfonts
