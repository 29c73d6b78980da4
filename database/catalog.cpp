/*
 * Answers which columns a table has, with their types and text lengths, from the engine's own
 * catalogue. columns() looks first in a process-wide store keyed by connection name, then falls
 * back to read(), which has one query per engine, and keeps an answer that is not empty. find()
 * searches such a list, and forget() drops the entries of one connection. A mutex guards the store
 * but is not held while a query runs.
 */
#include "catalog.h"
#include "statement.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>

namespace db {

namespace {

// "VARCHAR(50)", "nvarchar (10)", "TEXT(255)" -> the length; 0 otherwise.
int declaredLength(const QString& type)
{
    // The search is not anchored, so VARCHAR and NVARCHAR match through their CHAR ending, while
    // DECIMAL(10,2) does not match and gives 0.
    static const QRegularExpression pattern(QStringLiteral(R"((CHAR|TEXT)\s*\(\s*(\d+)\s*\))"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(type);
    return match.hasMatch() ? match.captured(2).toInt() : 0;
}

// Columns by connection, then by table name as asked.
struct Kept {
    QMutex mutex;
    QHash<QString, QHash<QString, QList<Catalog::Column>>> tables;
};

Kept& kept()
{
    static Kept k;
    return k;
}

} // namespace

bool Catalog::Column::isDate() const
{
    return type.contains(QLatin1String("DATE"), Qt::CaseInsensitive)
        || type.contains(QLatin1String("TIME"), Qt::CaseInsensitive);
}

bool Catalog::Column::isNumber() const
{
    // SQLite's affinity rules; they also fit PostgreSQL's type names
    // (smallint, integer, bigint, real, double precision, numeric, serial).
    static const QRegularExpression pattern(QStringLiteral("INT|REAL|FLOA|DOUB|NUM|DEC|SERIAL"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(type).hasMatch();
}

Catalog::Catalog(const QSqlDatabase& database, Engine engine)
    : m_database(database), m_engine(engine)
{
}

QList<Catalog::Column> Catalog::columns(const QString& table) const
{
    const QString connection = m_database.connectionName();
    {
        QMutexLocker lock(&kept().mutex);
        const auto c = kept().tables.constFind(connection);
        if (c != kept().tables.cend()) {
            if (const auto t = c->constFind(table); t != c->cend())
                return *t;
        }
    }
    // Read without the lock, so a slow query does not hold up other connections. Two callers may
    // both read the same table; the later insert then replaces the earlier one.
    QList<Column> result = read(table);
    if (!result.isEmpty()) {
        QMutexLocker lock(&kept().mutex);
        kept().tables[connection].insert(table, result);
    }
    return result;
}

void Catalog::forget(const QString& connectionName)
{
    QMutexLocker lock(&kept().mutex);
    kept().tables.remove(connectionName);
}

QList<Catalog::Column> Catalog::read(const QString& table) const
{
    QList<Column> result;
    if (m_engine == Engine::SQLite) {
        const QueryResult r = Statement::run(m_database, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"),
                                             QVariantList{table});
        QSqlQuery& q = *r;
        while (q.next()) {
            const QString type = q.value(1).toString();
            result << Column{q.value(0).toString(), type, declaredLength(type)};
        }
    } else {
        // PostgreSQL keeps a text length plus 4 in atttypmod: varchar(50) has 54, which gives 50
        // here. Without a length it is -1, the CASE gives NULL and the size becomes 0.
        const QueryResult r = Statement::run(
            m_database,
            // The system catalogue itself: several times faster than
            // information_schema, above all on a fresh server session.
            QStringLiteral("SELECT a.attname, format_type(a.atttypid, NULL),"
                           " CASE WHEN a.atttypid IN ('varchar'::regtype, 'bpchar'::regtype) AND a.atttypmod > 4"
                           " THEN a.atttypmod - 4 END, c.relname"
                           " FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid"
                           " WHERE lower(c.relname) = lower(?) AND c.relkind IN ('r', 'p', 'v', 'm', 'f')"
                           " AND c.relnamespace IN (SELECT oid FROM pg_catalog.pg_namespace"
                           " WHERE nspname = ANY (current_schemas(false)))"
                           " AND a.attnum > 0 AND NOT a.attisdropped"
                           " ORDER BY (c.relname = ?) DESC, c.relname, a.attnum"),
            QVariantList{table, table});
        QSqlQuery& q = *r;
        // The sort puts the exact name first. When no name is exact, the first in sort order is
        // taken, and the rows of the next name end the loop.
        QString first;
        while (q.next()) {
            // Tables whose names differ only in case: the exact name wins.
            if (first.isEmpty())
                first = q.value(3).toString();
            else if (q.value(3).toString() != first)
                break;
            result << Column{q.value(0).toString(), q.value(1).toString(),
                             q.value(2).isNull() ? 0 : q.value(2).toInt()};
        }
    }
    return result;
}

// The result points into the caller's list, so that list must outlive it and stay unchanged; do
// not pass a temporary and keep the pointer.
const Catalog::Column* Catalog::find(const QList<Column>& columns, const QString& name)
{
    for (const Column& column : columns) {
        if (column.name.compare(name, Qt::CaseInsensitive) == 0)
            return &column;
    }
    return nullptr;
}

} // namespace db
