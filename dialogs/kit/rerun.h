#pragma once
#include "database/param.h"

#include <QString>
#include <QVariant>

namespace db {
class Recordset;
}

namespace dialogs {

// Runs a command of the data environment again: its recordset closed when
// open, the command run with `params`. When `keyField` is given the new
// recordset stands on the row whose keyField equals `key` (a row that is
// gone leaves it on its first row), so that re-reading a list does not move
// who it stands for. Throws db::Error.
db::Recordset& runAgain(const QString& command, const db::Params& params = {}, const QString& keyField = {},
                        const QVariant& key = {});

// The recordset of a command when it has run and is open; nullptr otherwise.
db::Recordset* openRecordset(const QString& recordsetName);

// The value of a field on the recordset's current row; Null when the
// recordset is closed or stands on no row.
QVariant currentValue(const QString& recordsetName, const QString& field);

} // namespace dialogs
