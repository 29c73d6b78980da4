#include "reportopenings.h"

namespace admin {

namespace {

const ReportOpening kOpenings[kReportTypes] = {
    {"Achie&vement", "achievement report", 2520, 2040, "Mirthel Achievement Report",
     "Reports students by their best overall score in the nominated date range.", ReportFrames::AsLoaded},
    {"Most &Improved", "most improved report", 2520, 2760, "Mirthel Most Improved Report",
     "Reports students by percentage improvement in score over the nominated date range.", ReportFrames::AsLoaded},
    {"&Difficulties", "possible difficulties report", 4320, 1320, "Students Having Difficulty Report",
     "Reports students who may be having difficulties in the nominated date range (ie they are at a lower level "
     "at the end than they were at the beginning).",
     ReportFrames::AsLoaded},
    {"&Certificates", "achievement certificates", 2520, 1320, "Mirthel Certificates",
     "Produces Achievement Certificates for students who have passed the nominated level "
     "but have not yet had a certificate for that level.",
     ReportFrames::Certificates},
    {"&Usage", "useage report", 4320, 2040, "Usage Report",
     "Reports how many tests each student has done in the nominated date range (Note: those who have done zero "
     "will not be reported).",
     ReportFrames::AsLoaded},
    {"Current L&evels", "report of current levels", 4320, 2760, "Current Student Levels",
     "Reports current student levels for each operation.", ReportFrames::NoneOfThem},
};

} // namespace

const ReportOpening& reportOpening(int type)
{
    return kOpenings[type >= 0 && type < kReportTypes ? type : 0];
}

} // namespace admin
