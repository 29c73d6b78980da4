/*
 * Keeps the rows of a query in memory with a current row, a filter, edits written back to one
 * table and child rows that follow their parent, and shows them as a Qt table model. load copies
 * the result and finishes the query; later work uses the copy. Row numbers passed in and out are
 * places in visible, the filtered list, not in rows. The recordset is read-only until
 * makeUpdatable succeeds; setValue or addNew then fill a buffer and update writes it. Moving or
 * setting a filter saves a pending edit first and then refills the children.
 */
#include "recordset.h"
#include "catalog.h"
#include "connection.h"
#include "filterparser.h"
#include "sqlvalue.h"
#include "statement.h"

#include <QCollator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <optional>

namespace db {

namespace {

using Row = QList<QVariant>;

QList<int> sortedKeys(const QHash<int, QVariant>& changes)
{
    QList<int> keys = changes.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

struct Recordset::Private {
    QString connectionName;
    Engine engine = Engine::SQLite;
    QSqlRecord record;
    QStringList names;
    QHash<QString, int> index; // lower-case field name -> first column of that name
    QList<bool> dateColumn;    // SQLite keeps dates as text: these columns read as dates
    QList<Row> rows;           // every loaded row
    // Holds indexes into rows: with five rows of which the filter accepts the second and the
    // fourth, visible is {1, 3}, and cur = 1 stands for rows[3].
    QList<int> visible;        // the rows the filter lets through, in order
    int cur = 0;               // index into visible; -1 is BOF, visible.size() EOF
    RowFilter filter;

    // Writing back to the base table
    QString table;
    // Filled by makeUpdatable with the fields that may be written; a field without an entry is
    // read-only. The name kept is the catalog's spelling, used in the SQL, in the JSON and to find
    // the column in a returned row.
    QHash<int, QString> tableColumns; // field -> its column in the base table
    QSet<int> numberColumns;          // base-table columns of a numeric type
    QSet<int> dateTableColumns;       // base-table columns of a date type
    bool throughServer = false;       // written by the server's write_row (a classroom login)
    int keyColumn = -1;
    Row buffer; // the row being edited or added
    QSet<int> changed;
    mutable QHash<int, int> sizes;

    // Hierarchical recordsets
    struct Child {
        QString name;
        QList<int> parentColumns;
        QList<int> childColumns;
        QList<Row> rows;                  // every child row
        QHash<QString, QList<int>> byKey; // relation key -> child rows, in order
        std::unique_ptr<Recordset> recordset;
    };
    std::vector<Child> children;

    int columnOf(const QString& name) const { return index.value(name.toLower(), -1); }
    bool hasCurrent() const { return cur >= 0 && cur < visible.size(); }
    QSqlDatabase database() const { return Statement::openDatabase(connectionName); }
    QVariant normalised(int column, const QVariant& value) const;
    void rebuildVisible();
    Row writeRow(int rowIndex, const QHash<int, QVariant>& changes) const;
    Row insertRow() const;
    Row writeThroughServer(const QVariant& key, const QHash<int, QVariant>& changes, Row row) const;
    void takeStored(QSqlQuery& q, Row& row) const;
    int definedSize(int column) const;
    static std::optional<QString> relationKey(const Row& row, const QList<int>& columns);
};

// Turns text in a date column into a date-time and leaves other values as they are. Text that
// cannot be read as a date stays text, so an odd stored value is still shown rather than lost.
QVariant Recordset::Private::normalised(int column, const QVariant& value) const
{
    if (!dateColumn.value(column) || value.metaType().id() != QMetaType::QString)
        return value;
    const auto dt = sqlvalue::toDateTime(value);
    return dt ? QVariant(*dt) : value;
}

// Leaves cur alone, so a caller with a position has to set it afterwards: the old one may lie past
// the end of the new list or on another row.
void Recordset::Private::rebuildVisible()
{
    visible.clear();
    for (int i = 0; i < rows.size(); ++i) {
        if (filter.isEmpty() || filter.accepts(rows.at(i)))
            visible << i;
    }
}

// The row written by the server's function: the changes as a JSON object
// of column names, the row as stored (its password column empty) back.
Row Recordset::Private::writeThroughServer(const QVariant& key, const QHash<int, QVariant>& changes, Row row) const
{
    QJsonObject values;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        const QVariant v = sqlvalue::forValue(it.value());
        values.insert(tableColumns.value(it.key()), v.isNull() ? QJsonValue() : QJsonValue::fromVariant(v));
    }
    const QList<QVariantList> result = callClassroomFunction(
        database(), QStringLiteral("write_row"),
        {table, key.isNull() ? QVariant() : QVariant(key.toInt()),
         QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact))});
    // No row back is an error for an update, since nothing with that key was found. After an
    // insert the values as typed are kept instead, without what the server made of them.
    if (result.isEmpty() || result.first().value(0).isNull()) {
        if (key.isNull())
            return row;
        throw Error(Error::Kind::Statement, Error::kStatement,
                    Recordset::tr("The row with %1 = %2 is no longer in %3")
                        .arg(names.at(keyColumn), key.toString(), table));
    }
    const QJsonObject stored = QJsonDocument::fromJson(result.first().value(0).toString().toUtf8()).object();
    // Every table column is overwritten, so one that the server left out of its answer becomes
    // Null here and does not keep the value typed.
    for (auto it = tableColumns.cbegin(); it != tableColumns.cend(); ++it) {
        const QJsonValue v = stored.value(it.value());
        QVariant value;
        if (v.isDouble()) {
            const double d = v.toDouble();
            // JSON has one kind of number, so whole values within 32 bits become int again: 7.0
            // gives int 7, while 2.5 and 3000000000 stay double.
            value = d == std::trunc(d) && std::abs(d) < 2147483648.0 ? QVariant(int(d)) : QVariant(d);
        } else if (v.isString()) {
            value = v.toString();
            if (dateTableColumns.contains(it.key()))
                if (const auto dt = sqlvalue::toDateTime(value))
                    value = *dt;
        } else if (v.isBool()) {
            value = v.toBool();
        }
        row[it.key()] = value;
    }
    return row;
}

Row Recordset::Private::writeRow(int rowIndex, const QHash<int, QVariant>& changes) const
{
    Row row = rows.at(rowIndex);
    if (changes.isEmpty())
        return row;
    // The key is taken from the row as loaded, not from the changes, so the statement still finds
    // the row when the key itself is changed.
    const QVariant key = row.at(keyColumn);
    if (key.isNull())
        throw Error::usage(QStringLiteral("The row has no %1 to be written back by").arg(names.at(keyColumn)));
    if (throughServer) {
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            row[it.key()] = it.value();
        return writeThroughServer(key, changes, row);
    }
    QStringList sets;
    QVariantList values;
    // Sorted, because a QHash has no fixed order: changes to columns 3 and 1 give SET column 1 =
    // ?, column 3 = ? with the values in that same order. The key is added last because its marker
    // stands in the WHERE.
    for (int column : sortedKeys(changes)) {
        sets << quoted(tableColumns.value(column)) + QStringLiteral(" = ?");
        values << sqlvalue::forValue(changes.value(column));
        row[column] = changes.value(column);
    }
    values << sqlvalue::forValue(key);
    // RETURNING: what the database made of the values, in the same round trip.
    const QueryResult q = Statement::run(database(), QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? RETURNING *")
                                                         .arg(quoted(table), sets.join(QLatin1String(", ")),
                                                              quoted(tableColumns.value(keyColumn))),
                                         values);
    if (!q->next())
        throw Error(Error::Kind::Statement, Error::kStatement,
                    Recordset::tr("The row with %1 = %2 is no longer in %3")
                        .arg(names.at(keyColumn), key.toString(), table));
    takeStored(*q, row);
    return row;
}

// Sends just the columns that were set, so the database fills the others with their defaults;
// naming them with Null would override those. With nothing set, DEFAULT VALUES is used, as an
// empty column list is not valid in PostgreSQL or SQLite.
Row Recordset::Private::insertRow() const
{
    if (throughServer) {
        QHash<int, QVariant> changes;
        for (int c : changed)
            changes.insert(c, buffer.at(c));
        return writeThroughServer(QVariant(), changes, buffer);
    }
    QList<int> columns(changed.begin(), changed.end());
    std::sort(columns.begin(), columns.end());
    QStringList columnNames;
    QStringList marks;
    QVariantList values;
    for (int column : columns) {
        columnNames << quoted(tableColumns.value(column));
        marks << QStringLiteral("?");
        values << sqlvalue::forValue(buffer.at(column));
    }
    QString sql = columns.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table))
                                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                          .arg(quoted(table), columnNames.join(QLatin1String(", ")),
                                               marks.join(QLatin1String(", ")));
    sql += QStringLiteral(" RETURNING *");
    const QueryResult q = Statement::run(database(), sql, values);
    Row row = buffer;
    if (q->next())
        takeStored(*q, row);
    return row;
}

// Takes the written row as the database returned it: the key, defaults and
// whatever the database made of the values. The statement is finished here
// (SQLite commits a returning statement only when it ends).
void Recordset::Private::takeStored(QSqlQuery& q, Row& row) const
{
    const QSqlRecord stored = q.record();
    for (auto it = tableColumns.cbegin(); it != tableColumns.cend(); ++it) {
        // RETURNING * brings the columns in the table's own order, so they are matched by name.
        // Fields that are not table columns keep the value they had.
        const int at = stored.indexOf(it.value());
        if (at >= 0)
            row[it.key()] = normalised(it.key(), q.value(at));
    }
    q.finish();
}

// Finds the declared size of a field, 0 when no source gives one. PostgreSQL can report a text
// length with the result itself; otherwise the catalog is asked, for the base table when the field
// is writable, or else for the table the driver names as its source.
int Recordset::Private::definedSize(int column) const
{
    if (const auto it = sizes.constFind(column); it != sizes.cend())
        return *it;
    const QSqlField field = record.field(column);
    QString sourceTable = table;
    QString sourceColumn = tableColumns.value(column);
    if (sourceColumn.isEmpty()) {
        sourceTable = field.tableName();
        sourceColumn = names.at(column);
    }
    int size = 0;
    if (engine == Engine::PostgreSQL && field.metaType().id() == QMetaType::QString && field.length() > 0)
        size = field.length();
    else if (!sourceTable.isEmpty()) {
        const auto columns = Catalog(database(), engine).columns(sourceTable);
        if (const Catalog::Column* c = Catalog::find(columns, sourceColumn))
            size = c->size;
    }
    sizes.insert(column, size);
    return size;
}

std::optional<QString> Recordset::Private::relationKey(const Row& row, const QList<int>& columns)
{
    QString key;
    for (int column : columns) {
        const QVariant& value = row.at(column);
        if (value.isNull())
            return std::nullopt; // Null relates to nothing
        // The separator ends each part so that neighbours cannot run together: 1 and 23 give a
        // different key from 12 and 3, though both would read 123 without it.
        key += sqlvalue::matchKey(value) + QChar(0x1f);
    }
    return key;
}

// ---------------------------------------------------------------------------

Recordset::Recordset()
    : d(std::make_unique<Private>())
{
}

Recordset::~Recordset() = default;

std::unique_ptr<Recordset> Recordset::load(QSqlQuery& query, const QString& connectionName, Engine engine)
{
    std::unique_ptr<Recordset> rs(new Recordset);
    Private& p = *rs->d;
    p.connectionName = connectionName;
    p.engine = engine;
    p.record = query.record();
    const int count = p.record.count();
    for (int i = 0; i < count; ++i) {
        p.names << p.record.fieldName(i);
        // Of two fields with the same name, the first is the one found by name; the later one is
        // reached by its number.
        if (!p.index.contains(p.names.last().toLower()))
            p.index.insert(p.names.last().toLower(), i);
    }
    while (query.next()) {
        Row row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row << query.value(i);
        p.rows << row;
    }
    // next() returns false at the end and on failure alike, so the error has to be looked at
    // before the rows count as complete.
    if (query.lastError().type() != QSqlError::NoError)
        throw Statement::error(query.lastError(), query.driver()); // failed while the rows came in
    query.finish();

    p.dateColumn = QList<bool>(count, false);
    if (engine == Engine::SQLite) {
        // Columns that come straight from a table column declared as a date.
        const Catalog catalog(p.database(), engine);
        QHash<QString, QList<Catalog::Column>> tables;
        for (int i = 0; i < count; ++i) {
            const QString table = p.record.field(i).tableName();
            if (table.isEmpty())
                continue;
            if (!tables.contains(table))
                tables.insert(table, catalog.columns(table));
            const Catalog::Column* c = Catalog::find(tables.value(table), p.names.at(i));
            p.dateColumn[i] = c && c->isDate();
        }
        if (p.dateColumn.contains(true)) {
            for (Row& row : p.rows) {
                for (int i = 0; i < count; ++i)
                    row[i] = p.normalised(i, row.at(i));
            }
        }
    }
    p.rebuildVisible();
    rs->m_open = true;
    return rs;
}

// Makes the recordset writable to one table. Fields are matched to its columns by name; those
// without a column stay read-only, as does a second field of the same name. The key must be among
// the fields, since updates find their row by it.
void Recordset::makeUpdatable(const QString& table, const QString& keyColumn, bool throughServer)
{
    d->throughServer = throughServer;
    const auto columns = Catalog(d->database(), d->engine).columns(table);
    if (columns.isEmpty())
        throw Error::usage(QStringLiteral("There is no table %1 to write to").arg(table));
    for (int i = 0; i < d->names.size(); ++i) {
        const Catalog::Column* c = Catalog::find(columns, d->names.at(i));
        if (!c || d->columnOf(d->names.at(i)) != i)
            continue;
        d->tableColumns.insert(i, c->name);
        if (c->isNumber())
            d->numberColumns.insert(i);
        if (c->isDate())
            d->dateTableColumns.insert(i);
        // A field for which the driver named no source table was not seen as a date by load; here
        // the matching column says so, and the text already loaded is converted late.
        if (d->engine == Engine::SQLite && c->isDate() && !d->dateColumn.at(i)) {
            d->dateColumn[i] = true;
            for (Row& row : d->rows)
                row[i] = d->normalised(i, row.at(i));
        }
    }
    d->keyColumn = d->columnOf(keyColumn);
    if (d->keyColumn < 0 || !d->tableColumns.contains(d->keyColumn))
        throw Error::usage(QStringLiteral("The key %1 of %2 is not a field of the recordset").arg(keyColumn, table));
    // Set last, because the table name is what isUpdatable looks at: a throw above leaves a
    // read-only recordset read-only.
    d->table = table; // updatable from here on
}

bool Recordset::isUpdatable() const { return !d->table.isEmpty(); }

// Hands the child's rows over to the parent, indexed by relation key; the child recordset itself
// is emptied and from then on shows the rows of the current parent. Columns are paired by
// position, parentColumns[0] with childColumns[0], and a name that either side does not have is an
// error.
void Recordset::attachChild(const QString& name, std::unique_ptr<Recordset> child, const QStringList& parentColumns,
                            const QStringList& childColumns)
{
    Private::Child c;
    c.name = name;
    for (qsizetype i = 0; i < parentColumns.size(); ++i) {
        const int parentColumn = d->columnOf(parentColumns.at(i));
        const int childColumn = child->d->columnOf(childColumns.value(i));
        if (parentColumn < 0 || childColumn < 0)
            throw Error::usage(QStringLiteral("The relation %1 TO %2 names a field the commands do not return")
                            .arg(parentColumns.at(i), childColumns.value(i)));
        c.parentColumns << parentColumn;
        c.childColumns << childColumn;
    }
    c.rows = std::move(child->d->rows);
    for (int i = 0; i < c.rows.size(); ++i) {
        // A child row with a Null in its relation gets no entry and so appears under no parent.
        if (const auto key = Private::relationKey(c.rows.at(i), c.childColumns))
            c.byKey[*key] << i;
    }
    child->d->rows.clear();
    child->d->rebuildVisible();
    c.recordset = std::move(child);
    d->children.push_back(std::move(c));
    refreshChildren();
}

// --- State ------------------------------------------------------------------

void Recordset::close()
{
    // Closing drops the rows and a pending edit without saving it. The children are closed but not
    // destroyed, so pointers from child() stay valid; the field names stay too.
    if (!m_open)
        return;
    beginResetModel();
    clearEdit();
    d->rows.clear();
    d->visible.clear();
    d->cur = 0;
    for (Private::Child& c : d->children) {
        c.rows.clear();
        c.byKey.clear();
        c.recordset->close();
    }
    m_open = false;
    endResetModel();
}

void Recordset::ensureOpen() const
{
    if (!m_open)
        throw Error::usage(QStringLiteral("The recordset is closed"));
}

void Recordset::requireCurrent() const
{
    if (!d->hasCurrent())
        throw Error::usage(QStringLiteral("There is no current row: the recordset is at BOF or EOF"));
}

void Recordset::requireUpdatable() const
{
    if (!isUpdatable())
        throw Error::usage(QStringLiteral("The recordset cannot be changed"));
}

// --- Fields -----------------------------------------------------------------

int Recordset::fieldCount() const
{
    return d->names.size();
}

QStringList Recordset::fieldNames() const
{
    return d->names;
}

int Recordset::fieldIndex(const QString& name) const
{
    return d->columnOf(name);
}

int Recordset::column(const QString& field) const
{
    const int c = d->columnOf(field);
    if (c < 0)
        throw Error::usage(QStringLiteral("The recordset has no field %1").arg(field));
    return c;
}

// --- Navigation -------------------------------------------------------------

int Recordset::recordCount() const
{
    ensureOpen();
    return d->visible.size();
}

// An empty recordset is at EOF and BOF at once. A row being added counts as a current row, so both
// are false meanwhile.
bool Recordset::eof() const
{
    ensureOpen();
    return m_editMode != EditMode::Add && (d->visible.isEmpty() || d->cur >= d->visible.size());
}

bool Recordset::bof() const
{
    ensureOpen();
    return m_editMode != EditMode::Add && (d->visible.isEmpty() || d->cur < 0);
}

void Recordset::moveFirst()
{
    ensureOpen();
    moveTo(0);
}

void Recordset::moveLast()
{
    ensureOpen();
    // Saving comes first because it can add a row: with three rows and a pending new one, the last
    // position is 3, not 2.
    savePendingEdit();
    moveTo(d->visible.size() - 1);
}

void Recordset::moveNext()
{
    ensureOpen();
    savePendingEdit();
    if (eof())
        throw Error::usage(QStringLiteral("The recordset is already at EOF"));
    moveTo(d->cur + 1);
}

void Recordset::movePrevious()
{
    ensureOpen();
    savePendingEdit();
    if (bof())
        throw Error::usage(QStringLiteral("The recordset is already at BOF"));
    moveTo(d->cur - 1);
}

// Counts from 1, unlike currentRow, which counts from 0; both give -1 when there is no current
// row, during addNew or when closed.
int Recordset::absolutePosition() const
{
    const int row = currentRow();
    return row < 0 ? -1 : row + 1;
}

void Recordset::setAbsolutePosition(int position)
{
    ensureOpen();
    if (position < 1 || position > d->visible.size())
        throw Error::usage(QStringLiteral("The position %1 is outside the recordset (1 to %2)")
                        .arg(position)
                        .arg(d->visible.size()));
    moveTo(position - 1);
}

int Recordset::currentRow() const
{
    if (!m_open || m_editMode == EditMode::Add || !d->hasCurrent())
        return -1;
    return d->cur;
}

void Recordset::setCurrentRow(int row)
{
    ensureOpen();
    if (row < 0 || row >= d->visible.size())
        throw Error::usage(QStringLiteral("The row %1 is outside the recordset (0 to %2)")
                        .arg(row)
                        .arg(d->visible.size() - 1));
    moveTo(row);
}

bool Recordset::findFirst(const QString& field, const QVariant& value)
{
    ensureOpen();
    const int c = column(field);
    // Null matches nothing. The search starts at the first visible row, wherever the current one
    // is, and compares match keys, as the relations do, not the variants themselves.
    if (!value.isNull()) {
        const QString wanted = sqlvalue::matchKey(value);
        for (int i = 0; i < d->visible.size(); ++i) {
            if (sqlvalue::matchKey(d->rows.at(d->visible.at(i)).at(c)) == wanted) {
                moveTo(i);
                return true;
            }
        }
    }
    moveTo(d->visible.size());
    return false;
}

void Recordset::moveTo(int position)
{
    // Moving saves an edit in progress, as leaving a row always does.
    savePendingEdit();
    d->cur = position;
    afterMove();
}

void Recordset::afterMove()
{
    refreshChildren();
    emit currentRowChanged(currentRow());
}

// --- Filter -----------------------------------------------------------------

void Recordset::setFilter(const QString& filter)
{
    ensureOpen();
    // Parsed before anything changes, so a parse that throws leaves the rows, the position and a
    // pending edit as they were.
    RowFilter parsed = FilterParser::parse(filter, [this](const QString& name) { return d->columnOf(name); });
    savePendingEdit();
    beginResetModel();
    d->filter = std::move(parsed);
    m_filterText = d->filter.isEmpty() ? QString() : filter;
    d->rebuildVisible();
    d->cur = 0;
    endResetModel();
    afterMove();
}

// --- Values -----------------------------------------------------------------

QVariant Recordset::value(const QString& field) const
{
    ensureOpen();
    return value(column(field));
}

// During an edit this reads the buffer, so a value is seen before it is written; valueAt and data
// read the stored rows and show the old one until update.
QVariant Recordset::value(int column) const
{
    ensureOpen();
    if (column < 0 || column >= d->names.size())
        throw Error::usage(QStringLiteral("The recordset has no field number %1").arg(column));
    if (m_editMode != EditMode::None)
        return d->buffer.at(column);
    requireCurrent();
    return d->rows.at(d->visible.at(d->cur)).at(column);
}

bool Recordset::isNull(const QString& field) const
{
    return value(field).isNull();
}

QVariant Recordset::valueAt(int row, const QString& field) const
{
    ensureOpen();
    const int c = column(field);
    if (row < 0 || row >= d->visible.size())
        throw Error::usage(QStringLiteral("The row %1 is outside the recordset").arg(row));
    return d->rows.at(d->visible.at(row)).at(c);
}

// --- Writing ----------------------------------------------------------------

void Recordset::addNew()
{
    ensureOpen();
    requireUpdatable();
    savePendingEdit();
    // The buffer starts as all Nulls; cur stays where it was, so cancelUpdate returns to the old
    // row without a move.
    d->buffer = Row(d->names.size());
    d->changed.clear();
    m_editMode = EditMode::Add;
}

// The first call on a row starts the edit by copying the row; later calls add to it. A column
// counts as changed even when the value set equals the old one.
void Recordset::setValue(const QString& field, const QVariant& value)
{
    ensureOpen();
    requireUpdatable();
    const int c = column(field);
    if (!d->tableColumns.contains(c))
        throw Error::usage(QStringLiteral("The field %1 is not a column of %2 and cannot be changed").arg(field, d->table));
    if (m_editMode == EditMode::None) {
        requireCurrent();
        d->buffer = d->rows.at(d->visible.at(d->cur));
        d->changed.clear();
        m_editMode = EditMode::InProgress;
    }
    d->buffer[c] = value;
    d->changed.insert(c);
}

// Writes the pending edit to the database first and touches the rows in memory afterwards. If the
// write throws, the rows and the edit are unchanged, so the caller can correct a value and try
// again or call cancelUpdate.
void Recordset::update()
{
    ensureOpen();
    requireUpdatable();
    switch (m_editMode) {
    case EditMode::None:
        return;
    case EditMode::Add: {
        const Row row = d->insertRow();
        const int at = d->visible.size();
        beginInsertRows(QModelIndex(), at, at);
        d->rows << row;
        // The new row is shown at the end without asking the filter; it is tested the next time
        // the visible rows are rebuilt.
        d->visible << d->rows.size() - 1;
        endInsertRows();
        // Must come before afterMove: while the mode is Add, currentRow() gives -1, and the signal
        // would carry that.
        clearEdit();
        d->cur = at;
        afterMove();
        return;
    }
    case EditMode::InProgress: {
        QHash<int, QVariant> changes;
        for (int c : std::as_const(d->changed))
            changes.insert(c, d->buffer.at(c));
        const int r = d->visible.at(d->cur);
        d->rows[r] = d->writeRow(r, changes);
        clearEdit();
        emit dataChanged(index(d->cur, 0), index(d->cur, d->names.size() - 1));
        return;
    }
    }
}

void Recordset::cancelUpdate()
{
    ensureOpen();
    clearEdit();
}

void Recordset::clearEdit()
{
    d->buffer.clear();
    d->changed.clear();
    m_editMode = EditMode::None;
}

void Recordset::savePendingEdit()
{
    if (m_editMode != EditMode::None)
        update();
}

int Recordset::definedSize(const QString& field) const
{
    ensureOpen();
    return d->definedSize(column(field));
}

// --- Hierarchical recordsets ------------------------------------------------

Recordset* Recordset::child(const QString& name)
{
    ensureOpen();
    for (Private::Child& c : d->children) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return c.recordset.get();
    }
    throw Error::usage(QStringLiteral("The recordset has no child recordset %1").arg(name));
}

// Fills each child with the rows whose key equals that of the current row, or with none when there
// is no current row or its key holds a Null. replaceRows moves the child to its first row and
// refreshes its own children in turn, so deeper levels follow.
void Recordset::refreshChildren()
{
    for (Private::Child& c : d->children) {
        QList<Row> rows;
        if (m_open && d->hasCurrent()) {
            const Row& parent = d->rows.at(d->visible.at(d->cur));
            if (const auto key = Private::relationKey(parent, c.parentColumns)) {
                for (int i : c.byKey.value(*key))
                    rows << c.rows.at(i);
            }
        }
        c.recordset->replaceRows(std::move(rows));
    }
}

// Sorts the loaded rows, filtered-out ones included, by the fields in turn; names that are no
// field are skipped. Text ignores case and compares digits as numbers, so 2B comes before 10A.
// Rows equal in all the fields keep their order.
void Recordset::orderByNames(const QStringList& fields, const QLocale& locale)
{
    ensureOpen();
    QList<int> columns;
    for (const QString& field : fields)
        if (const auto at = d->index.constFind(field.toLower()); at != d->index.cend())
            columns << at.value();
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    QList<Row> rows = d->rows;
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        for (int c : std::as_const(columns)) {
            const QVariant& x = a.at(c);
            const QVariant& y = b.at(c);
            const bool numbers = x.canConvert<qlonglong>() && x.metaType().id() != QMetaType::QString;
            const int order = numbers ? (x.toLongLong() < y.toLongLong() ? -1 : x.toLongLong() > y.toLongLong())
                                      : collator.compare(x.toString(), y.toString());
            if (order != 0)
                return order < 0;
        }
        return false;
    });
    replaceRows(std::move(rows));
}

void Recordset::replaceRows(QList<QList<QVariant>> rows)
{
    beginResetModel();
    clearEdit();
    d->rows = std::move(rows);
    d->rebuildVisible();
    d->cur = 0;
    endResetModel();
    afterMove();
}

// --- Table model ------------------------------------------------------------

int Recordset::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_open ? 0 : int(d->visible.size());
}

int Recordset::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_open ? 0 : int(d->names.size());
}

bool Recordset::isCell(const QModelIndex& index) const
{
    return m_open && index.isValid() && index.model() == this && index.row() < d->visible.size()
        && index.column() < d->names.size();
}

QVariant Recordset::data(const QModelIndex& index, int role) const
{
    if (!isCell(index) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return d->rows.at(d->visible.at(index.row())).at(index.column());
}

QVariant Recordset::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return d->names.value(section);
    return section + 1;
}

// The key column cannot be edited in a view, though setValue accepts it; a field with no column in
// the base table is fixed too.
Qt::ItemFlags Recordset::flags(const QModelIndex& index) const
{
    if (!isCell(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isUpdatable() && d->tableColumns.contains(index.column()) && index.column() != d->keyColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

// Saves a cell edited in a view at once, with no call of update() needed; an edit in progress on
// another row is not disturbed. The result is false when the cell may not be edited or the write
// fails.
bool Recordset::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int column = index.column();
    const int rowIndex = d->visible.at(index.row());
    QVariant v = value;
    try {
        // Text from an editor into a number column: empty is Null, anything
        // else must be a number.
        if (v.metaType().id() == QMetaType::QString && d->numberColumns.contains(column)) {
            const QString text = v.toString().trimmed();
            bool ok = true;
            v = text.isEmpty() ? QVariant() : QVariant(text.toDouble(&ok));
            if (!ok)
                throw Error::usage(QStringLiteral("%1 is not a number").arg(text));
            if (!text.isEmpty() && v.toDouble() == double(qint64(v.toDouble())))
                v = QVariant(qint64(v.toDouble()));
        }
        const QVariant& stored = d->rows.at(rowIndex).at(column);
        // An unchanged cell needs no write. Null and empty text both read as empty strings, so
        // isNull is compared as well to tell them apart.
        if (stored.isNull() == v.isNull() && stored.toString() == v.toString())
            return true;
        // The cell joins the edit already open on this row, and its changes are written together;
        // update() emits dataChanged itself.
        if (index.row() == d->cur && m_editMode == EditMode::InProgress) {
            setValue(d->names.at(column), v);
            update();
            return true;
        }
        d->rows[rowIndex] = d->writeRow(rowIndex, {{column, v}});
    } catch (const Error& e) {
        // The view that called expects a bool, not an exception, so the error goes out as a
        // signal.
        emit writeFailed(e.number(), e.description());
        return false;
    }
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), d->names.size() - 1));
    return true;
}

} // namespace db
