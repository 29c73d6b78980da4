#pragma once
#include <QString>

// What start-up needs of the drill engine: the database path (`gdbname`)
// and the one-time initialisation, whose first command opens the scores
// database.
class StartupEngine {
public:
    virtual ~StartupEngine() = default;
    virtual void setDbName(const QString& dbName) = 0;
    // True on success; on failure the reason has been shown (unless the
    // database file is missing, which the open step has reported already).
    virtual bool InitialiseVars() = 0;
};
