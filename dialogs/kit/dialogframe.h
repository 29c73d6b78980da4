#pragma once
#include <QRect>
#include <QSize>
#include <QString>

class QDialog;
class QFrame;
class QLabel;

// The frame the administration dialogs share: a fixed size, the program
// picture in a band down the left (Picture1, 0,0 1560 x 4560 twips), the
// greyed "Mirthel" mark below it (0,4800 1575 x 255) and the line above the
// buttons. Dialogs that open with a heading have a white band docked at the
// top (Picture2, 1095 twips high) holding it in bold (Label3).
namespace dialogs {

struct SideFrame {
    QLabel* picture = nullptr;
    QLabel* mark = nullptr;
    QFrame* line = nullptr;
};

// Sizes and places in twips. The line is drawn across `lineTwips`.
SideFrame buildSideFrame(QDialog& dialog, QSize sizeTwips, const QString& markName, const QRect& lineTwips);

// The white band across the top with its heading at 2040,360 (4095 x 255,
// 9.75 pt bold). The side picture's tiles move below the band.
QLabel* buildHeadingBand(QDialog& dialog, SideFrame& frame, const QString& heading);

// The whole frame of a dialog that explains itself under its heading (home
// users, purge): a fixed 6915 x 5625 twips dialog with a close box only, in
// the form font, the side frame with the mark "Label2" and the line from
// 2040 to 6720 at 4920, the heading band, and the word-wrapped description
// (Label1, 2040,1200 4695 wide, `descriptionHeight` high), in a smaller font
// when it needs one to show whole.
QLabel* buildExplainedDialog(QDialog& dialog, const QString& heading, const QString& description,
                             int descriptionHeight);

} // namespace dialogs
