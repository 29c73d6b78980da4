#pragma once
#include "dberror.h"

#include <QAbstractTableModel>
#include <QLocale>
#include <QHash>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class QSqlQuery;

namespace db {

class Connection;
enum class Engine;

// The rows of one query, held whole (the row count is always known), with a
// current row as a classic recordset has one. It is also a table model: the
// columns are the fields, the rows the rows the filter lets through, so
// lists, combo boxes and bound text boxes can show it directly.
//
// Field names are matched without regard to case. Usage errors (unknown
// field, reading at EOF, bad filter text, writing a read-only recordset)
// throw Error with Kind::Usage.
class Recordset : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class EditMode { None, InProgress, Add };

    ~Recordset() override;

    // State. Closing drops an edit in progress (update() first to keep it);
    // every operation but isOpen and close then throws a Usage error.
    bool isOpen() const { return m_open; }
    void close();

    // Fields
    int fieldCount() const;
    QStringList fieldNames() const;
    int fieldIndex(const QString& name) const; // -1 when unknown
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

    // Navigation over the rows the filter lets through
    int recordCount() const;
    // Puts the loaded rows in the alphabetical order of `locale` by these
    // fields (case left aside; numbers by their value; a field the rows do
    // not have is passed over), the first row current. For a recordset just
    // opened: any edit in progress is dropped.
    void orderByNames(const QStringList& fields, const QLocale& locale);
    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // 1-based position of the current row; -1 at BOF or EOF.
    int absolutePosition() const;
    void setAbsolutePosition(int position);
    // 0-based model row of the current row; -1 at BOF or EOF.
    int currentRow() const;
    void setCurrentRow(int row);
    // Moves to the first row let through whose field equals value (numbers
    // by value: 7 finds 7.0); to EOF, returning false, when there is none.
    // Null finds nothing.
    bool findFirst(const QString& field, const QVariant& value);

    // Filter: "Field op literal" parts joined with " AND "; op is one of
    // = <> < > <= >=; a literal is a number, 'text' or #date#. Parsed and
    // checked against the fields, applied to the loaded rows; empty text
    // removes it. The current row moves to the first row let through.
    // Field names may be bracketed ([Student_Year]); see FilterParser.
    void setFilter(const QString& filter);
    QString filter() const { return m_filterText; }

    // Values of the current row
    QVariant value(const QString& field) const;
    QVariant value(int column) const;
    bool isNull(const QString& field) const;
    QVariant valueAt(int row, const QString& field) const;

    // Writing (updatable recordsets only). setValue on the current row
    // starts an edit (InProgress), addNew a new row (Add); update writes it,
    // cancelUpdate drops it. Moving, filtering or addNew first writes an edit
    // in progress, as leaving a row does. Only fields that are columns of
    // the base table can be set.
    bool isUpdatable() const;
    void addNew();
    void setValue(const QString& field, const QVariant& value);
    void update();       // writes the edited or new row back by primary key
    void cancelUpdate();
    EditMode editMode() const { return m_editMode; }
    int definedSize(const QString& field) const;

    // Hierarchical recordsets: the child rows of the current row. The child
    // recordset belongs to this one and follows its moves.
    Recordset* child(const QString& name);

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void currentRowChanged(int row);
    // A write through setData failed (a model cannot throw): the error's
    // number and description, for the view's owner to report.
    void writeFailed(int number, const QString& description);

private:
    friend class Connection;
    struct Private;
    Recordset();
    // Reads every row of an executed query.
    static std::unique_ptr<Recordset> load(QSqlQuery& query, const QString& connectionName, Engine engine);
    void makeUpdatable(const QString& table, const QString& keyColumn, bool throughServer = false);
    void attachChild(const QString& name, std::unique_ptr<Recordset> child, const QStringList& parentColumns,
                     const QStringList& childColumns);

    void ensureOpen() const;
    void requireCurrent() const;
    void requireUpdatable() const;
    int column(const QString& field) const; // throws Usage when unknown
    void moveTo(int position);
    void afterMove();
    void savePendingEdit();
    void clearEdit();
    void replaceRows(QList<QList<QVariant>> rows);
    void refreshChildren();
    bool isCell(const QModelIndex& index) const;

    std::unique_ptr<Private> d;
    bool m_open = false;
    QString m_filterText;
    EditMode m_editMode = EditMode::None;
};

} // namespace db
