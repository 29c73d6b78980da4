/*
 * Reaches the recordsets of the shared data environment by name, so callers need not hold on to
 * one that a rerun replaces.
 */
#include "rerun.h"

#include "database/dataenvironment.h"

namespace dialogs {

db::Recordset& runAgain(const QString& command, const db::Params& params, const QString& keyField, const QVariant& key)
{
    db::DataEnvironment& de = db::deMirthel();
    const QString name = QStringLiteral("rs") + command;
    de.closeRecordset(name);
    de.run(command, params);
    db::Recordset& rs = de.rs(name);
    // The row is moved only when both a key field and a key are given. An empty result is left
    // without a current row.
    if (!keyField.isEmpty() && !key.isNull() && !rs.findFirst(keyField, key) && rs.recordCount() > 0)
        rs.moveFirst();
    return rs;
}

db::Recordset* openRecordset(const QString& recordsetName)
{
    db::DataEnvironment& de = db::deMirthel();
    return de.isOpen(recordsetName) ? &de.rs(recordsetName) : nullptr;
}

QVariant currentValue(const QString& recordsetName, const QString& field)
{
    db::DataEnvironment& de = db::deMirthel();
    if (!de.isOpen(recordsetName))
        return {};
    const db::Recordset& rs = de.rs(recordsetName);
    // A row being added has an edit mode, so its values can be read even when currentRow() is
    // negative.
    if (rs.editMode() == db::Recordset::EditMode::None && rs.currentRow() < 0)
        return {};
    return rs.value(field);
}

} // namespace dialogs
