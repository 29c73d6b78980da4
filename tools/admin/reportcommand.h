#pragma once
#include "adminoptions.h"

#include <QTextStream>

namespace admin {

// Exit status of a report that found nothing to print (no file written).
inline constexpr int kNothingToReport = 3;

// Writes the report the options ask for as a PDF file: 0 when written,
// kNothingToReport (with the reason on `err`) when nothing fits the
// selection. Throws db::Error or AdminError on failure.
int runReport(const Options& options, QTextStream& out, QTextStream& err);

} // namespace admin
