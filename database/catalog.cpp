#include "catalog.h"
#include "statement.h"

#include <QRegularExpression>

namespace db {

namespace {

// "VARCHAR(50)", "nvarchar (10)", "TEXT(255)" -> the length; 0 otherwise.
int declaredLength(const QString& type)
{
    static const QRegularExpression pattern(QStringLiteral(R"((CHAR|TEXT)\s*\(\s*(\d+)\s*\))"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(type);
    return match.hasMatch() ? match.captured(2).toInt() : 0;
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
    QList<Column> result;
    if (m_engine == Engine::SQLite) {
        QSqlQuery q = Statement::run(m_database, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"),
                                     QVariantList{table});
        while (q.next()) {
            const QString type = q.value(1).toString();
            result << Column{q.value(0).toString(), type, declaredLength(type)};
        }
    } else {
        QSqlQuery q = Statement::run(
            m_database,
            QStringLiteral("SELECT column_name, data_type, character_maximum_length, table_name"
                           " FROM information_schema.columns"
                           " WHERE lower(table_name) = lower(?) AND table_schema = ANY (current_schemas(false))"
                           " ORDER BY (table_name = ?) DESC, table_name, ordinal_position"),
            QVariantList{table, table});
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

const Catalog::Column* Catalog::find(const QList<Column>& columns, const QString& name)
{
    for (const Column& column : columns) {
        if (column.name.compare(name, Qt::CaseInsensitive) == 0)
            return &column;
    }
    return nullptr;
}

} // namespace db
