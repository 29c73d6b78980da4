#pragma once
#include <QString>
#include <QTextStream>

// Where the password of --db comes from. Every user of the computer can read
// a command line while the tool runs (ps), so the password of a PostgreSQL
// login belongs in PGPASSWORD or ~/.pgpass (which the client library reads
// itself), or is typed when the tool asks for it on the terminal. A password
// in the --db URI still works, with a warning.
namespace admin {

// The --db text to work with in this process: as given, or with the
// password typed at the prompt (never show it). Warns about a password in
// the URI. With `mayAsk`, asks when the server wants a password that neither
// PGPASSWORD nor ~/.pgpass gives and the tool runs on a terminal.
QString resolveDbLogin(const QString& db, QTextStream& err, bool mayAsk);

// Overwrites, in the process's own command line, the password of every
// PostgreSQL URI among the arguments with "*", so that ps no longer shows it.
// Call once the arguments have been read.
void hidePasswords(int argc, char** argv);

} // namespace admin
