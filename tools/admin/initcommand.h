#pragma once
#include "adminoptions.h"

#include <QTextStream>

namespace admin {

// mirthel-admin init: creates the empty scores database, keeps the
// PostgreSQL roles' logins in the secrets file and writes the settings.
// Throws db::Error (or AdminError) on failure.
void runInit(const Options& options, QTextStream& out);

// A failure of the tool itself (not of the database layer).
struct AdminError {
    QString message;
};

} // namespace admin
