#pragma once
#include "adminoptions.h"

#include <QTextStream>

namespace admin {

// mirthel-admin backup: a consistent copy of an SQLite scores database
// (options.db) in the file options.target, made while the program may be
// writing to it. Throws db::Error.
void runBackup(const Options& options, QTextStream& out);

// mirthel-admin copy: moves an SQLite scores database (options.source) up to
// a new PostgreSQL database (options.target, an owner URI), then writes the
// settings and the new roles' logins as init does. The mode is options.mode,
// else the one the settings hold now, else School. Throws AdminError or
// db::Error; the settings are not touched when the copy fails.
void runCopy(const Options& options, QTextStream& out);

} // namespace admin
