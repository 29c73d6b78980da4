#pragma once
#include "database/connection.h"

#include <QSqlQuery>
#include <QStringList>
#include <optional>

namespace admin {

// Inserts many rows into one table with multi-row INSERT statements of
// bound values, a batch at a time. The statement of a full batch is
// prepared once and run for every batch. The caller flushes the last rows.
class BatchInsert {
public:
    // rowsPerBatch 0: what suits the engine. The SQLite driver looks up each
    // bound value's name in a list, so a statement's cost grows with the
    // square of its values: small batches there. PostgreSQL pays a round
    // trip per statement: large batches there.
    BatchInsert(db::Connection& con, QString table, QStringList columns, int rowsPerBatch = 0);
    BatchInsert(const BatchInsert&) = delete;
    BatchInsert& operator=(const BatchInsert&) = delete;

    // One row: a value per column, in the column order.
    void add(const db::Params& row);
    // Writes the rows still pending.
    void flush();
    int rowsWritten() const { return m_written; }

private:
    QString sqlFor(int rows) const;
    void runFullBatch();

    db::Connection& m_con;
    QString m_table;
    QStringList m_columns;
    int m_rowsPerBatch;
    std::optional<QSqlQuery> m_fullBatch; // prepared on first use
    db::Params m_pending;
    int m_pendingRows = 0;
    int m_written = 0;
};

} // namespace admin
