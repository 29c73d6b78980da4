#pragma once
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace db {
class Recordset;
}

namespace reports {

// Rows copied out of a recordset: the report prints from a snapshot, so a
// preview repainted later shows what was selected.
class RowSet {
public:
    RowSet() = default;
    RowSet(QStringList fields, QList<QVariantList> rows);

    // The rows the recordset's filter lets through, in its order.
    static RowSet fromRecordset(const db::Recordset& recordset);

    const QStringList& fields() const { return m_fields; }
    // The column of a field (case-blind); -1 when there is none.
    int column(const QString& field) const;
    qsizetype size() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const QVariant& value(qsizetype row, int column) const { return m_rows[row][column]; }
    QVariant value(qsizetype row, const QString& field) const;
    const QVariantList& row(qsizetype row) const { return m_rows[row]; }
    // The rows of a recordset with these same fields (sharing the column
    // index): a hierarchical recordset's child rows, group after group.
    RowSet sameFieldsFrom(const db::Recordset& recordset) const;

private:
    static QList<QVariantList> rowsOf(const db::Recordset& recordset);

    QStringList m_fields;
    QHash<QString, int> m_columns; // lower-case name -> column
    QList<QVariantList> m_rows;
};

// What a report prints: the detail rows, and for a report with group bands
// the group rows with each group's own detail rows.
struct ReportData {
    RowSet detail;                // every detail row (of every group)
    RowSet groups;                // grouped reports: one row per group
    QList<RowSet> groupDetails;   // grouped reports: the detail rows of each group

    bool isGrouped() const { return !groups.fields().isEmpty(); }

    static ReportData flat(RowSet rows);
    static ReportData grouped(RowSet groups, QList<RowSet> details);
    // A hierarchical recordset: its rows (as the filter lets them through)
    // are the groups, the child recordset `childName` of each the details.
    static ReportData fromHierarchical(db::Recordset& parent, const QString& childName);
};

} // namespace reports
