#pragma once
#include "reportlayout.h"

// The six printed reports, each one layout description, its fixed texts in
// the language of the program's texts (base/language.h).
namespace reports {

// The report type numbers the admin page hands to the selection dialog.
enum class ReportType { Achievement = 0, MostImproved = 1, Difficulties = 2, Certificates = 3, Usage = 4, StudentLevels = 5 };

inline constexpr int kReportTypes = 6;

const ReportLayout& drepAchievement();
const ReportLayout& drepMostImproved();
const ReportLayout& drepDifficulties();
const ReportLayout& drepUseage();
const ReportLayout& drepStudentLevels();
const ReportLayout& drepCertificates();

const ReportLayout& layoutFor(ReportType type);

} // namespace reports
