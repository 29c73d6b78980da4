#pragma once
#include "connection.h"
#include "param.h"

#include <QList>
#include <QString>

// The named commands of the data environment: for each, its SQL, the types
// of its "?" parameters, the connection it runs on and, for updatable
// recordsets, the table and key that changes are written back to.
namespace db::commands {

enum class On { ReadOnly, TestUpdates, Reports };

struct Command {
    QString name;
    QString sql; // the parent SQL of a hierarchical command
    QList<Param::Type> params;
    // For each "?" of the SQL, the index of the parameter it takes; empty:
    // one marker per parameter, in order.
    QList<int> markers;
    On connection = On::ReadOnly;
    // Updatable recordsets
    QString table;
    QString key;
    // Hierarchical commands
    QString childSql;
    QString childName;
    QList<Connection::Relation> relations;
    // The fields the SQL orders the rows by, names first. In a language
    // other than English the rows are put in that language's alphabetical
    // order of them ("Álvaro" before "Beatriz"), which the database, going
    // by characters, does not give.
    QStringList nameOrder;

    bool isUpdatable() const { return !table.isEmpty(); }
    bool isHierarchical() const { return !childSql.isEmpty(); }
    // The values for the SQL's markers from the parameters as given, typed
    // as the command declares them.
    Params bind(const Params& given) const;
};

// Every command, in the order they are documented.
const QList<Command>& all();
// The command of that name (exact case); nullptr when there is none.
const Command* find(const QString& name);

} // namespace db::commands
