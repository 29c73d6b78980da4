#pragma once
#include "adminoptions.h"

#include <QTextStream>

namespace admin {

// mirthel-admin simulate: starts options.clients copies of this program
// (simulate-client), each marking options.tests tests through the engine
// for students of its own, then reports the throughput and checks the score
// rows. Returns the exit status: 0 when every client finished without error
// and every row is present and consistent, else 1 (the reasons on err).
// Throws db::Error or AdminError when it cannot start.
int runSimulate(const Options& options, QTextStream& out, QTextStream& err);

// mirthel-admin simulate-client: one of those clients. Reads the database
// (PATH or URI) from the first line of its input, connects, logs its first
// student in, prints "ready to mark", waits for another line (or the end of
// the input), then marks, printing "marked K" as it goes (at most ten times
// a second, and after its last test), and prints "recorded N from T0 to T1"
// on out (T0 and T1: the start and end of its marking, ms since the epoch)
// and each error on err; returns 0 when there was none.
int runSimulateClient(const Options& options, QTextStream& out, QTextStream& err);

} // namespace admin
