#pragma once
#include <QString>

// The six report buttons of the admin page and what each tells the report
// selection dialog when it opens it: window caption, description, which
// frames show and the report type number (0 achievement, 1 most improved,
// 2 difficulties, 3 certificates, 4 usage, 5 current levels) written into
// its hidden label lblRepType. One table, read by the page's buttons and by
// prepareReportSelection.
namespace admin {

inline constexpr int kReportTypes = 6;

// The frames of the selection dialog that an opening changes.
enum class ReportFrames {
    AsLoaded,     // as the dialog's own loading leaves them
    Certificates, // date range hidden; level and certificate option shown
    NoneOfThem,   // date range, level and certificate option all hidden
};

struct ReportOpening {
    const char* button;      // the button's caption
    const char* toolTip;
    int left;                // the button's place, twips
    int top;
    const char* caption;     // the dialog's window caption
    const char* description; // its lblReportDesc
    ReportFrames frames;
};

// By report type number, 0 to 5. Its texts are shown through openingText.
const ReportOpening& reportOpening(int type);

// One of an opening's texts in the user's language.
QString openingText(const char* text);

// Prepares a report selection dialog for a report type, as the admin page
// does before showing it. Dialog: any dialog with lblReportDesc(),
// lblRepType(), frameDateRange(), frameLevel() and frameCertOption().
template <class Dialog> void prepareReportSelection(Dialog& dialog, int type)
{
    const ReportOpening& opening = reportOpening(type);
    dialog.setWindowTitle(openingText(opening.caption));
    dialog.lblReportDesc()->setText(openingText(opening.description));
    if (opening.frames == ReportFrames::Certificates) {
        dialog.frameDateRange()->hide();
        dialog.frameLevel()->show();
        dialog.frameCertOption()->show();
    } else if (opening.frames == ReportFrames::NoneOfThem) {
        dialog.frameDateRange()->hide();
        dialog.frameLevel()->hide();
        dialog.frameCertOption()->hide();
    }
    dialog.lblRepType()->setText(QString::number(type));
}

} // namespace admin
