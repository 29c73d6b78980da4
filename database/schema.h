#pragma once
#include "connection.h"

#include <QList>
#include <QString>
#include <QStringList>

// The scores database schema, defined once here and turned into SQL for
// either engine: six tables, their relationships and indexes, the saved
// queries (views) and the schema-version marker that opening a database
// checks.
namespace db::schema {

enum class ColumnType {
    AutoKey,  // 32-bit key assigned on insert
    Integer,  // 16-bit
    Long,     // 32-bit
    Byte,     // 0..255
    DateTime, // stored as "yyyy-MM-dd HH:mm:ss" text on SQLite, TIMESTAMP on PostgreSQL
    Text,     // VARCHAR(size)
    Fraction, // 0..1, stored rounded to two decimals
};

struct Column {
    QString name;
    ColumnType type;
    int size = 0;         // Text only
    QString defaultValue; // SQL literal; empty for none
};

struct ForeignKey {
    QString column;
    QString refTable;
    QString refColumn;
    bool cascadeDelete = false;
};

struct Table {
    QString name;
    QList<Column> columns;
    QList<ForeignKey> foreignKeys;
    QList<QStringList> uniqueKeys;
    bool readOnly = false; // the read-write role only reads it too
};

struct Index {
    QString name;
    QString table;
    QStringList columns; // each "Column" or "Column DESC"
};

struct View {
    QString name;
    QString select;
};

// Text lengths the dialogs limit their input to (also readable from the
// database through Connection::definedSize).
namespace length {
constexpr int kName = 30;
constexpr int kTitle = 10;
constexpr int kRoom = 20;
constexpr int kSchool = 60;
constexpr int kThought = 255;
} // namespace length

const QList<Table>& tables();
const QList<Index>& indexes();
// The saved queries. Their rows carry no order: views cannot keep an ORDER
// BY reliably on both engines, so the data environment's commands add the
// order each query is documented with.
QList<View> views(Engine engine);

// The names of all tables and views, as created.
QStringList tableNames();
QStringList viewNames();

// The SQL type of a column on an engine.
QString columnTypeSql(const Column& column, Engine engine);

// Every statement that builds the schema on an empty database, in order:
// tables, indexes, views, the marker table with its row.
QStringList createStatements(Engine engine);
// Statements that remove every object of the schema (views first); they do
// nothing for objects that are not there.
QStringList dropStatements(Engine engine);

// Runs createStatements on an open read-write connection, inside the
// caller's transaction if there is one. DDL takes no parameters: the
// connection runs a statement without values unprepared, as PostgreSQL
// needs it.
void createSchema(Connection& con);
void dropSchema(Connection& con);
// True when the database holds any table or view of the schema.
bool hasAnySchemaObject(Connection& con);

// The content of an empty scores database: the control row, the thoughts,
// one teacher and the sample student ("Sample" "Student") with the sample
// initial password (a build setting), stored hashed. Both people start
// with that password.
void writeEmptyContent(Connection& con);
// The motivational messages delivered in mxThoughts, in the language the
// program runs in.
QStringList thoughts();
// The sample student's initial password (MIRTHEL_SAMPLE_PASSWORD).
QString samplePassword();

// SQL pieces shared by the views and the commands (one definition each, so
// that every list shows the same names in the same order):
// the display name of a student ("First Last") and of a teacher
// ("Title First Last"), a missing part left out ...
QString studentNameSql();
QString teacherNameSql();
// ... and the ORDER BY terms of student and teacher lists (case-blind,
// the key breaking ties so that both engines give one order).
QString studentsByFirstNameSql(); // login lists
QString studentsByLastNameSql();  // reports
QString teachersByNameSql();

// An identifier in double quotes (embedded quotes doubled).
QString quotedIdentifier(const QString& identifier);

// PostgreSQL: the schema the connection's tables are made in and read from.
QString currentSchema(Connection& con);

} // namespace db::schema
