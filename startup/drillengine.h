#pragma once
#include "startupengine.h"

#include "engine/mxdata.h"

// The program's one drill engine, as start-up drives it: created first,
// handed the database path, then initialised (which opens the database).
class DrillEngine final : public StartupEngine {
public:
    void setDbName(const QString& dbName) override { m_engine.setGdbname(dbName); }
    bool InitialiseVars() override { return m_engine.InitialiseVars(); }

    mx::mxData& engine() { return m_engine; }

private:
    mx::mxData m_engine;
};
