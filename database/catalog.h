#pragma once
#include "connection.h"

#include <QList>
#include <QSqlDatabase>

namespace db {

// What the engine knows of a table's columns: their names, declared types
// and the declared length of text columns. Table names are matched without
// regard to case. A table's columns are asked once per connection and kept
// until forget() (Connection calls it when it closes or may have changed
// the schema); a table not found is asked again next time.
class Catalog {
public:
    struct Column {
        QString name;
        QString type;  // as declared (SQLite) or the data type (PostgreSQL)
        int size = 0;  // VARCHAR(n) length; 0 when the column has none
        bool isDate() const;
        bool isNumber() const;
    };

    Catalog(const QSqlDatabase& database, Engine engine);

    // The columns of a table or view, in order; empty when there is none.
    QList<Column> columns(const QString& table) const;
    // The column of that name (any case); nullptr when there is none.
    static const Column* find(const QList<Column>& columns, const QString& name);

    // Drops what was kept for a connection.
    static void forget(const QString& connectionName);

private:
    QList<Column> read(const QString& table) const;

    QSqlDatabase m_database;
    Engine m_engine;
};

} // namespace db
