#pragma once
#include "adminoptions.h"

#include <QTextStream>

namespace admin {

// mirthel-admin import: adds the students of a class list (see ClassList)
// to the database in one transaction. Every row is checked first: a row is
// refused for an unknown or ambiguous teacher, an empty first name, a name
// too long or holding a line break, a year that is no whole number from 0
// to 99, a password outside 4 to 10 characters, or a name its teacher
// already has (in the database or on an earlier row). Each refused row is
// reported with its line and reasons on err. Any refused row stops the
// import (nothing is added) unless options.skipRefused; options.dryRun
// reports what would be added and writes nothing. Returns 0 when every row
// was (or would be) added, 1 when any was refused. Throws AdminError or
// db::Error when the file or the database cannot be used (nothing written).
int runImport(const Options& options, QTextStream& out, QTextStream& err);

} // namespace admin
