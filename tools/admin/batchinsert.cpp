/*
 * Collects rows as one flat list of values and writes them as multi-row INSERT statements. A full
 * batch goes out from within add through the prepared query, while a shorter remainder gets a
 * statement built for its size. No destructor writes that remainder, so rows are lost unless flush
 * follows the last add.
 */
#include "batchinsert.h"
#include "database/dberror.h"
#include "database/schema.h"
#include "database/statement.h"

#include <QSqlError>

namespace admin {

BatchInsert::BatchInsert(db::Connection& con, QString table, QStringList columns, int rowsPerBatch)
    : m_con(con), m_table(std::move(table)), m_columns(std::move(columns)),
      m_rowsPerBatch(rowsPerBatch > 0 ? rowsPerBatch : con.engine() == db::Engine::SQLite ? 4 : 250)
{
}

QString BatchInsert::sqlFor(int rows) const
{
    QStringList quotedColumns;
    for (const QString& c : m_columns)
        quotedColumns << db::schema::quotedIdentifier(c);
    // Two columns and three rows give (?,?),(?,?),(?,?), which matches the order of the flat value
    // list.
    const QString oneRow = QLatin1Char('(') + QStringList(m_columns.size(), QStringLiteral("?")).join(u',') + QLatin1Char(')');
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(db::schema::quotedIdentifier(m_table), quotedColumns.join(QStringLiteral(", ")),
             QStringList(rows, oneRow).join(u','));
}

void BatchInsert::add(const db::Params& row)
{
    // A row of the wrong length would shift all values after it into other columns, so it is
    // refused before anything is appended.
    if (row.size() != m_columns.size())
        throw db::Error(db::Error::Kind::Usage, db::Error::kUsage,
                        QStringLiteral("A row for %1 needs %2 values").arg(m_table).arg(m_columns.size()));
    m_pending += row;
    if (++m_pendingRows == m_rowsPerBatch)
        flush();
}

void BatchInsert::runFullBatch()
{
    if (!m_fullBatch) {
        m_fullBatch.emplace(m_con.database());
        if (!m_fullBatch->prepare(sqlFor(m_rowsPerBatch)))
            throw db::Statement::error(m_fullBatch->lastError());
    }
    // The layer's own conversion of typed values (dates as its fixed text).
    const QVariantList values = db::Statement::bind(m_pending);
    // Each run binds the same number of positions, so no value of the previous batch survives.
    for (int i = 0; i < values.size(); ++i)
        m_fullBatch->bindValue(i, values.at(i));
    if (!m_fullBatch->exec())
        throw db::Statement::error(m_fullBatch->lastError());
}

void BatchInsert::flush()
{
    if (m_pendingRows == 0)
        return;
    if (m_pendingRows == m_rowsPerBatch)
        runFullBatch();
    else
        m_con.execute(sqlFor(m_pendingRows), m_pending);
    // Reached only when the insert succeeded; after an exception the rows are still pending and
    // uncounted.
    m_written += m_pendingRows;
    m_pending.clear();
    m_pendingRows = 0;
}

} // namespace admin
