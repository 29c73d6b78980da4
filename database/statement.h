#pragma once
#include "dberror.h"
#include "param.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

namespace db {

// Runs one SQL text on a connection with its values bound in order to the
// "?" markers. Any failure throws Error(Statement) with the engine's text.
class Statement {
public:
    // Throws Error(Usage) when the connection is not open.
    static QSqlDatabase openDatabase(const QString& connectionName);

    static QSqlQuery run(const QSqlDatabase& database, const QString& sql, const QVariantList& values = {},
                         bool forwardOnly = true);
    static QSqlQuery run(const QSqlDatabase& database, const QString& sql, const Params& params,
                         bool forwardOnly = true);

    static QVariantList bind(const Params& params);

    // The error for a failed statement or driver call.
    static Error error(const QSqlError& error);
};

// Double-quotes an SQL identifier (mixed case survives on both engines).
QString quoted(const QString& identifier);

} // namespace db
