#pragma once
#include "adminoptions.h"

#include <QTextStream>

namespace admin {

// mirthel-admin export: writes the score rows (one per test, with the
// student's names, year and teacher) to a CSV file for spreadsheets:
// UTF-8 with a byte-order mark, a header row, commas, fields quoted where
// needed. Limited to the days from options.from to options.to (both
// whole days, either may be open) and to the students of the teacher
// options.teacherWritten.
// The file is written whole or not at all. Throws AdminError or db::Error.
void runExport(const Options& options, QTextStream& out);

} // namespace admin
