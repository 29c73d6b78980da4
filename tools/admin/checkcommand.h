#pragma once
#include "adminoptions.h"

#include <QStringList>
#include <QTextStream>

namespace db {
class Connection;
}

namespace admin {

// What a scores database must hold after any number of marked tests, crashes
// or not: the file or tables intact (SQLite's integrity and foreign-key
// checks; no score or level passed without its student), every score row
// whole (its scores, shares, overall level and score agree with each other),
// and for every student their stored levels, statuses and personal best
// equal to what their score history gives by the engine's rules, with a
// levels-passed row for every rise in it and no other.
//
// The history is replayed from a new student's start (every level 1,
// neutral statuses, best 0): it holds for databases whose students all
// started there and kept every score (demo and test schools), not for one
// whose scores were purged or whose levels were set by hand.
//
// The tables are read as the caller's transaction on `con` sees them (run
// it in one snapshot while clients write). Each finding is one line; none
// when the database is consistent.
QStringList checkScores(db::Connection& con);

// mirthel-admin check: prints the counts checked and every finding; 0 when
// there is none, else 1.
int runCheck(const Options& options, QTextStream& out, QTextStream& err);

} // namespace admin
