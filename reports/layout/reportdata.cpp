/*
 * Copies recordset rows into plain lists and arranges them for a report, either as one flat set or
 * as groups with their details. fromHierarchical() walks the parent recordset, takes a snapshot of
 * the child rows at each parent row and hands both to grouped(), which also joins all details into
 * one set.
 */
#include "reportdata.h"

#include "database/dberror.h"
#include "database/recordset.h"

#include <QCoreApplication>

namespace reports {

// Field names that differ only in case share one index entry, and the last such column wins.
RowSet::RowSet(QStringList fields, QList<QVariantList> rows) : m_fields(std::move(fields)), m_rows(std::move(rows))
{
    for (int i = 0; i < m_fields.size(); ++i)
        m_columns.insert(m_fields[i].toLower(), i);
}

RowSet RowSet::fromRecordset(const db::Recordset& recordset) { return RowSet(recordset.fieldNames(), rowsOf(recordset)); }

RowSet RowSet::sameFieldsFrom(const db::Recordset& recordset) const
{
    RowSet other;
    other.m_fields = m_fields;
    other.m_columns = m_columns;
    other.m_rows = rowsOf(recordset);
    return other;
}

QList<QVariantList> RowSet::rowsOf(const db::Recordset& recordset)
{
    const int columns = recordset.columnCount();
    const int count = recordset.rowCount();
    QList<QVariantList> rows;
    rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << recordset.data(recordset.index(r, c), Qt::EditRole);
        rows << row;
    }
    return rows;
}

int RowSet::column(const QString& field) const { return m_columns.value(field.toLower(), -1); }

// An unknown field gives an invalid QVariant, but the row must exist: it is not checked.
QVariant RowSet::value(qsizetype row, const QString& field) const
{
    const int c = column(field);
    return c < 0 ? QVariant() : m_rows[row][c];
}

ReportData ReportData::flat(RowSet rows)
{
    ReportData data;
    data.detail = std::move(rows);
    return data;
}

ReportData ReportData::grouped(RowSet groups, QList<RowSet> details)
{
    ReportData data;
    QList<QVariantList> all;
    QStringList fields;
    // The first set that has fields names the columns for all. Rows are joined by position, so
    // every set must have the same column order.
    for (const RowSet& d : details) {
        if (fields.isEmpty())
            fields = d.fields();
        for (qsizetype r = 0; r < d.size(); ++r)
            all << d.row(r);
    }
    data.detail = RowSet(fields, std::move(all));
    data.groups = std::move(groups);
    data.groupDetails = std::move(details);
    return data;
}

ReportData ReportData::fromHierarchical(db::Recordset& parent, const QString& childName)
{
    db::Recordset* child = parent.child(childName);
    if (!child)
        throw db::Error(db::Error::Kind::Usage, db::Error::kUsage,
                        QCoreApplication::translate("ReportData", "The recordset has no child rows named \"%1\".")
                            .arg(childName));
    RowSet groups = RowSet::fromRecordset(parent);
    QList<RowSet> details;
    details.reserve(groups.size());
    const int position = parent.currentRow();
    // An empty set that lends its names and column index to each group, so the index is built
    // once.
    const RowSet shape(child->fieldNames(), {});
    // Details are added in parent row order, so entry r belongs to group row r. The child is read
    // again after each move because its rows are expected to follow the parent's current row.
    for (int r = 0; r < parent.rowCount(); ++r) {
        parent.setCurrentRow(r);
        details << shape.sameFieldsFrom(*child);
    }
    // The walk moved the caller's recordset, so its earlier row is made current again.
    if (position >= 0)
        parent.setCurrentRow(position);
    return grouped(std::move(groups), std::move(details));
}

} // namespace reports
