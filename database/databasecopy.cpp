/*
 * Fills a new or empty PostgreSQL database with the rows of another scores database. copyDatabase
 * vets the target address, opens the source read-only, makes sure the target holds nothing, and
 * then runs schema::install inside one transaction of the source. The install is handed a callback
 * into RowCopier, which streams each table out of the source, gathers its rows into multi-row
 * INSERTs and moves the key sequences on. RowCopier counts the source rows when it is built, so
 * progress has a total before the first row is written.
 */
#include "databasecopy.h"
#include "recordset.h"
#include "schema.h"
#include "sqlvalue.h"

#include <QAtomicInt>
#include <QCoreApplication>

namespace db {

namespace {

// Rows per INSERT statement: far fewer round trips than one row each.
constexpr int kRowsPerInsert = 100;

QString connectionName(const char* purpose)
{
    return uniqueConnectionName(QStringLiteral("mirthel-copy-") + QLatin1String(purpose));
}

// A column type without a case here would fall out of the switch and be bound as Text.
Param::Type paramType(schema::ColumnType type)
{
    using T = schema::ColumnType;
    switch (type) {
    case T::AutoKey:
    case T::Long:
        return Param::Type::Long;
    case T::Integer:
    case T::Byte:
        return Param::Type::Integer;
    case T::DateTime:
        return Param::Type::Date;
    case T::Fraction:
        return Param::Type::Double;
    case T::Text:
        break;
    }
    return Param::Type::Text;
}

// The tables to copy, parents before children (the schema's order); the
// schema marker is the new database's own.
QList<schema::Table> copiedTables()
{
    QList<schema::Table> tables;
    for (const schema::Table& t : schema::tables()) {
        if (t.name != QLatin1String(SchemaMarker::kTable))
            tables << t;
    }
    return tables;
}

// The table's auto-number key column; -1 when it has none.
int keyIndex(const schema::Table& table)
{
    for (int i = 0; i < table.columns.size(); ++i) {
        if (table.columns[i].type == schema::ColumnType::AutoKey)
            return i;
    }
    return -1;
}

// An empty name stands for "no auto-number key"; callers test for it before they order by the key
// or set a sequence.
QString keyColumn(const schema::Table& table)
{
    const int key = keyIndex(table);
    return key < 0 ? QString() : table.columns[key].name;
}

// The same list serves the SELECT on the source and the INSERT on the target, so value i of a row
// belongs to table.columns[i] on both sides.
QString columnList(const schema::Table& table)
{
    QStringList names;
    for (const schema::Column& c : table.columns)
        names << schema::quotedIdentifier(c.name);
    return names.join(QStringLiteral(", "));
}

// A refusal made on an empty database: no table or view of any kind.
void checkTargetIsEmpty(const Target& target)
{
    Connection con(connectionName("check"));
    try {
        // The marker check is off: an empty database has no marker yet and would be refused as the
        // wrong type.
        con.open(target, Access::ReadWrite, false);
    } catch (const Error& e) {
        if (e.kind() == Error::Kind::DatabaseGone)
            return; // made by the copy
        throw;
    }
    // information_schema.tables lists views as well as tables, so a database holding a single view
    // is refused too.
    auto rs = con.query(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM information_schema.tables "
                                       "WHERE table_schema = current_schema()"));
    const int objects = rs->value(QStringLiteral("N")).toInt();
    if (objects > 0)
        throw Error::usage(QCoreApplication::translate("DatabaseCopy",
            "The database %1 is not empty (it holds %2 tables or views): copy fills only a "
                                     "new or empty database. Name a new database in the address (it is created).")
                          .arg(target.withLogin(QString(), QString()).displayName())
                          .arg(objects));
}

class RowCopier {
public:
    // The counts run on the source connection, so the copier must be built inside the source's
    // transaction for the total to agree with the rows read later.
    RowCopier(Connection& source, const ProgressFn& progress) : m_source(source), m_progress(progress)
    {
        for (const schema::Table& t : copiedTables()) {
            auto rs = m_source.query(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM %1").arg(schema::quotedIdentifier(t.name)));
            m_total += rs->value(QStringLiteral("N")).toLongLong();
        }
    }

    QList<std::pair<QString, qint64>> copyInto(Connection& target)
    {
        QList<std::pair<QString, qint64>> copied;
        for (const schema::Table& t : copiedTables()) {
            copied.append({t.name, copyTable(t, target)});
            // Rows go in with their old key values, which does not advance a PostgreSQL sequence;
            // without this step a row added later could be given a key already taken. It follows
            // the table's rows because it reads their highest key.
            if (target.engine() == Engine::PostgreSQL && !keyColumn(t).isEmpty())
                setSequence(t, target);
        }
        // With an empty source no INSERT runs, and this is the only report made (0 of 0).
        report();
        return copied;
    }

private:
    qint64 copyTable(const schema::Table& table, Connection& target)
    {
        const QString key = keyColumn(table);
        const int keyAt = keyIndex(table);
        QString select = QStringLiteral("SELECT %1 FROM %2").arg(columnList(table), schema::quotedIdentifier(table.name));
        if (!key.isEmpty())
            select += QStringLiteral(" ORDER BY %1").arg(schema::quotedIdentifier(key));
        qint64 rows = 0;
        Params batch;
        int batchRows = 0;
        m_source.forEachRow(select, {}, [&](const QSqlQuery& row) {
            ++rows;
            // A row is named by its key, or by its place when the table has none.
            const QVariant rowId = keyAt < 0 ? QVariant(rows) : row.value(keyAt);
            for (int i = 0; i < table.columns.size(); ++i)
                batch << checked(table, rowId, table.columns[i], row.value(i));
            // 250 rows go out as INSERTs of 100 and 100 here and one of 50 after the loop. A table
            // without rows sends none, since VALUES needs at least one row.
            if (++batchRows == kRowsPerInsert) {
                insert(table, batch, batchRows, target);
                batch.clear();
                batchRows = 0;
            }
        });
        if (batchRows > 0)
            insert(table, batch, batchRows, target);
        return rows;
    }

    // The parameter for one value, checked against the target's column so
    // that a misfit names its row (the server's own message would not).
    static Param checked(const schema::Table& table, const QVariant& rowId, const schema::Column& column,
                         const QVariant& value)
    {
        const Param param {paramType(column.type), value};
        // A lambda, so that the place is put into words only for a value that fails.
        const auto where = [&] {
            return QCoreApplication::translate("DatabaseCopy",
                "%1 row %2, column %3").arg(table.name, rowId.toString(), column.name);
        };
        if (column.type == schema::ColumnType::Text && !value.isNull() && value.toString().size() > column.size)
            throw Error::usage(QCoreApplication::translate("DatabaseCopy",
                "%1: the text \"%2\" is longer than the %3 characters the column takes")
                              .arg(where(), value.toString())
                              .arg(column.size));
        // The converted value is dropped: the call is made only for the Error it throws on a value
        // that does not fit, which is thrown again with table, row and column in front.
        try {
            sqlvalue::forParam(param);
        } catch (const Error& e) {
            throw Error::usage(QStringLiteral("%1: %2").arg(where(), e.description()));
        }
        return param;
    }

    // `values` is flat, row after row, and must hold rows times columns entries. Three columns and
    // two rows give "(?, ?, ?), (?, ?, ?)" and six values.
    void insert(const schema::Table& table, const Params& values, int rows, Connection& target)
    {
        QStringList marks;
        for (int i = 0; i < table.columns.size(); ++i)
            marks << QStringLiteral("?");
        const QString one = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        QStringList all;
        for (int r = 0; r < rows; ++r)
            all << one;
        target.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                           .arg(schema::quotedIdentifier(table.name), columnList(table), all.join(QStringLiteral(", "))),
                       values);
        // Counted after execute has returned, so progress covers only rows the target has
        // accepted.
        m_done += rows;
        report();
    }

    // The next key given out is one past the highest copied (1 when none).
    static void setSequence(const schema::Table& table, Connection& target)
    {
        // The false tells setval that the value is not yet used: with a highest key of 41 the
        // sequence is set to 42 and hands out 42, where true would give 43. pg_get_serial_sequence
        // reads its first argument as an identifier and folds it to lower case unless quoted, but
        // takes the column name literally; hence only the table name is quoted.
        const QString key = keyColumn(table);
        target.query(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), COALESCE(MAX(%1), 0) + 1, false) "
                                    "AS \"V\" FROM %2")
                         .arg(schema::quotedIdentifier(key), schema::quotedIdentifier(table.name)),
                     {Param::text(schema::quotedIdentifier(table.name)), Param::text(key)});
    }

    void report()
    {
        if (m_progress)
            m_progress(m_done, m_total);
    }

    Connection& m_source;
    // A reference, so the caller's function must outlive the copier.
    const ProgressFn& m_progress;
    qint64 m_total = 0;
    qint64 m_done = 0;
};

} // namespace

CopyResult copyDatabase(const QString& from, const QString& to, const ProgressFn& progress)
{
    const Target target = Target::fromDbName(to);
    if (target.engine != Engine::PostgreSQL)
        throw Error::usage(QCoreApplication::translate("DatabaseCopy",
            "copy fills a PostgreSQL database (a postgresql:// address); to copy an SQLite "
                                     "file use backup"));
    if (target.database.isEmpty())
        throw Error::usage(QCoreApplication::translate("DatabaseCopy",
            "The address %1 names no database").arg(target.displayName()));
    Connection source(connectionName("source"));
    // The marker check stays on here, so a source that is no scores database fails before the
    // target is touched.
    source.open(Target::fromDbName(from), Access::ReadOnly);
    checkTargetIsEmpty(target);

    CopyResult result;
    // One read snapshot of the source for the whole copy.
    source.transaction([&] {
        // PostgreSQL's usual level, READ COMMITTED, takes a new snapshot for each statement, so
        // counts and tables could disagree. The level can be changed only before the transaction's
        // first query, hence ahead of RowCopier, whose constructor already reads.
        if (source.engine() == Engine::PostgreSQL)
            source.execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
        RowCopier copier(source, progress);
        schema::InstallRequest request;
        request.db = to;
        // Captures locals by reference, so it may run only while install does. An exception from
        // it or from install leaves through source.transaction, which ends the read transaction
        // and throws it on.
        request.content = [&](Connection& con) { result.rowsCopied = copier.copyInto(con); };
        result.installed = schema::install(request);
    });
    return result;
}

} // namespace db
