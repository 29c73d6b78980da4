#pragma once

namespace db {
class Error;
}

namespace app {

// The messages of the scores database's open step: each kind of failure to
// open the database gets its own message (a missing file also sets
// app::state().bDatabaseGone; a cancel shows nothing; anything else shows
// "number: description"). The data environment calls it when its opening
// fails.
void reportOpenFailure(const db::Error& error);

} // namespace app
