/*
 * Keeps the texts, places and frame choices of the report buttons in one constant table and hands
 * out a row by report type number. The admin page reads a row to build a button, and
 * prepareReportSelection reads the same row when that button's dialog opens, so the two stay in
 * step. The texts are stored untranslated and go through openingText when they are shown.
 */
#include "reportopenings.h"

#include <QCoreApplication>

namespace admin {

namespace {

// A row's position is its report type number, so the rows cannot be sorted by where the buttons
// stand. Certificates, for example, is row 3 but sits at 2520, 1320, the top of the left report
// column.
const ReportOpening kOpenings[kReportTypes] = {
    {QT_TRANSLATE_NOOP("ReportOpening", "Achie&vement"), QT_TRANSLATE_NOOP("ReportOpening", "achievement report"),
     2520, 2040, QT_TRANSLATE_NOOP("ReportOpening", "Mirthel Achievement Report"),
     QT_TRANSLATE_NOOP("ReportOpening", "Reports students by their best overall score in the nominated date range."),
     ReportFrames::AsLoaded},
    {QT_TRANSLATE_NOOP("ReportOpening", "Most &Improved"), QT_TRANSLATE_NOOP("ReportOpening", "most improved report"),
     2520, 2760, QT_TRANSLATE_NOOP("ReportOpening", "Mirthel Most Improved Report"),
     QT_TRANSLATE_NOOP("ReportOpening",
                       "Reports students by percentage improvement in score over the nominated date range."),
     ReportFrames::AsLoaded},
    {QT_TRANSLATE_NOOP("ReportOpening", "&Difficulties"),
     QT_TRANSLATE_NOOP("ReportOpening", "possible difficulties report"), 4320, 1320,
     QT_TRANSLATE_NOOP("ReportOpening", "Students Having Difficulty Report"),
     QT_TRANSLATE_NOOP("ReportOpening",
                       "Reports students who may be having difficulties in the nominated date range (ie they are at "
                       "a lower level at the end than they were at the beginning)."),
     ReportFrames::AsLoaded},
    {QT_TRANSLATE_NOOP("ReportOpening", "&Certificates"), QT_TRANSLATE_NOOP("ReportOpening", "achievement certificates"),
     2520, 1320, QT_TRANSLATE_NOOP("ReportOpening", "Mirthel Certificates"),
     QT_TRANSLATE_NOOP("ReportOpening",
                       "Produces Achievement Certificates for students who have passed the nominated level "
                       "but have not yet had a certificate for that level."),
     ReportFrames::Certificates},
    {QT_TRANSLATE_NOOP("ReportOpening", "&Usage"), QT_TRANSLATE_NOOP("ReportOpening", "useage report"), 4320, 2040,
     QT_TRANSLATE_NOOP("ReportOpening", "Usage Report"),
     QT_TRANSLATE_NOOP("ReportOpening",
                       "Reports how many tests each student has done in the nominated date range (Note: those who "
                       "have done zero will not be reported)."),
     ReportFrames::AsLoaded},
    {QT_TRANSLATE_NOOP("ReportOpening", "Current L&evels"),
     QT_TRANSLATE_NOOP("ReportOpening", "report of current levels"), 4320, 2760,
     QT_TRANSLATE_NOOP("ReportOpening", "Current Student Levels"),
     QT_TRANSLATE_NOOP("ReportOpening", "Reports current student levels for each operation."),
     ReportFrames::NoneOfThem},
};

} // namespace

// The context has to match the markers in the table, or the untranslated text is returned.
QString openingText(const char* text) { return QCoreApplication::translate("ReportOpening", text); }

const ReportOpening& reportOpening(int type)
{
    // A number outside 0 to 5 falls back to row 0 instead of reading beyond the table: both -1 and
    // 6 give the achievement opening. The table is static, so the returned reference stays valid.
    return kOpenings[type >= 0 && type < kReportTypes ? type : 0];
}

} // namespace admin
