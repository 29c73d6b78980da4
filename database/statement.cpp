#include "statement.h"
#include "sqlvalue.h"

#include <QSqlError>

namespace db {

QSqlDatabase Statement::openDatabase(const QString& connectionName)
{
    if (QSqlDatabase::contains(connectionName)) {
        QSqlDatabase database = QSqlDatabase::database(connectionName, false);
        if (database.isOpen())
            return database;
    }
    throw Error(Error::Kind::Usage, Error::kUsage,
                QStringLiteral("The database connection %1 is not open").arg(connectionName));
}

QSqlQuery Statement::run(const QSqlDatabase& database, const QString& sql, const QVariantList& values,
                         bool forwardOnly)
{
    QSqlQuery query(database);
    query.setForwardOnly(forwardOnly);
    query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (values.isEmpty()) {
        // Without values the text runs as it is (PostgreSQL cannot prepare
        // every kind of statement, e.g. CREATE TABLE).
        if (!query.exec(sql))
            throw error(query.lastError());
        return query;
    }
    if (!query.prepare(sql))
        throw error(query.lastError());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw error(query.lastError());
    return query;
}

QSqlQuery Statement::run(const QSqlDatabase& database, const QString& sql, const Params& params, bool forwardOnly)
{
    return run(database, sql, bind(params), forwardOnly);
}

QVariantList Statement::bind(const Params& params)
{
    QVariantList values;
    values.reserve(params.size());
    for (const Param& param : params)
        values << sqlvalue::forParam(param);
    return values;
}

Error Statement::error(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("The database reported an unknown error");
    return Error(Error::Kind::Statement, Error::kStatement, text);
}

QString quoted(const QString& identifier)
{
    QString text = identifier;
    text.replace(u'"', QLatin1String("\"\""));
    return u'"' + text + u'"';
}

} // namespace db
