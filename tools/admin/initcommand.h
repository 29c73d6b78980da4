#pragma once
#include "adminoptions.h"

#include "database/outputguard.h"
#include "database/schemainstall.h"

#include <QTextStream>

namespace admin {

// mirthel-admin init: creates the empty scores database, keeps the
// PostgreSQL classroom login in the secrets file and writes the settings.
// Throws db::Error (or AdminError) on failure.
void runInit(const Options& options, QTextStream& out);

// The folder the settings go to (--settings-dir, or the first folder of
// XDG_CONFIG_DIRS), checked to be writable. Throws AdminError.
QString settingsFolder(const Options& options);

// Writes the settings of a new scores database into `folder` (dbName, the
// mode, this version) and, for PostgreSQL, its classroom login beside them.
// Throws AdminError or db::Error.
void writeInstallation(const QString& folder, const db::schema::Installed& installed, const QString& mode,
                       QTextStream& out);

// The files no output of the tool may replace: the SQLite scores file of
// `dbName` with its journals, and the settings and logins files (in
// --settings-dir once settingsFolder() has taken it, else in every settings
// folder).
QList<db::ProtectedFile> outputsToSpare(const QString& dbName);

// A number with `decimals` places as the tool prints it: "12.5" in English,
// in the forms of the language in use otherwise ("12,5").
QString decimalText(double value, int decimals);

// A failure of the tool itself (not of the database layer).
struct AdminError {
    QString message;
};

} // namespace admin
