#pragma once
#include "adminoptions.h"

#include <QTextStream>

namespace admin {

// mirthel-admin upgrade: brings a school's PostgreSQL scores database made
// by an older init (schema marker 1: two roles with rights on the tables)
// to the server's own authority (schemaauthority.h), all in one
// transaction, then writes the settings and the classroom login's secrets
// file as init does. A database already upgraded is left as it is. Throws
// AdminError or db::Error; when it fails, neither the database nor the
// settings files have changed.
void runUpgrade(const Options& options, QTextStream& out);

} // namespace admin
