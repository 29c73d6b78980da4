// Statements on an open connection: rows affected, typed parameters (always
// bound, never spliced), statement errors, transactions, column sizes; how
// errors read when the program speaks another language.
#include "main/testmain.h"
#include "support/dbfixture.h"

#include "database/connection.h"
#include "database/recordset.h"
#include "database/statement.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QTranslator>
#include <QtTest>
#include <stdexcept>

using namespace db;
using testsupport::DbFixture;

namespace {

// The %1 is the definition of "Id", filled in from the fixture by withValuesTable. The other
// columns cover the parameter types the tests bind, and "S" has a stated length that
// definedSizeOfAColumn reads back.
const QString kCreateValues = QStringLiteral(
    "CREATE TABLE \"Vals\" (\"Id\" %1, \"L\" INTEGER, \"I\" SMALLINT, \"D\" DOUBLE PRECISION,"
    " \"T\" TIMESTAMP, \"S\" VARCHAR(40))");
// "Id" is left out, so the database numbers the rows and ORDER BY "Id" gives them back in the
// order of insertion. The values have to be given in the order L, I, D, T, S.
const QString kInsertValues =
    QStringLiteral("INSERT INTO \"Vals\" (\"L\", \"I\", \"D\", \"T\", \"S\") VALUES (?, ?, ?, ?, ?)");

std::unique_ptr<Connection> withValuesTable(const DbFixture& fx)
{
    auto con = fx.connect();
    con->execute(kCreateValues.arg(fx.autoNumberKey()));
    return con;
}

// A table name cannot be a bound parameter, so it goes into the text itself. Pass names written in
// the test, not data.
int countRows(Connection& con, const QString& table)
{
    return con.query(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table))->value(0).toInt();
}

// Changes every text of the program, as a translation does: "[text]".
class BracketingTranslator : public QTranslator {
public:
    // A QTranslator that has loaded no file counts as empty. This one makes its texts in code, so
    // it has to say otherwise to be treated as a real translation.
    bool isEmpty() const override { return false; }
    // Context and plural count are ignored, so any lookup gets an answer: "abc" becomes "[abc]". A
    // test can then tell a translated text from an untranslated one by its first character.
    QString translate(const char*, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        return u'[' + QString::fromUtf8(sourceText) + u']';
    }
};

// The translator installed for the length of a scope.
struct InAnotherLanguage {
    // Held by value, so it lives as long as it is installed: the destructor's body takes it out
    // before this member is destroyed.
    BracketingTranslator translator;
    InAnotherLanguage() { QCoreApplication::installTranslator(&translator); }
    ~InAnotherLanguage() { QCoreApplication::removeTranslator(&translator); }
};

// A driver of the engine, without a connection.
const QSqlDriver* driverOf(const char* type)
{
    // Qt replaces a connection when another is added under the same name, hence a fresh name for
    // each call.
    const QString name = DbFixture::uniqueName("driver-only");
    // The handle is a temporary, but Qt keeps the connection registered under its name, and that
    // keeps the driver alive for the caller. Removing the connection here would leave the returned
    // pointer dangling.
    return QSqlDatabase::addDatabase(QLatin1String(type), name).driver();
}

} // namespace

// QtTest runs a slot ending in _data first and then its test once for each row. The tests that
// fetch an Engine get their rows from the fixture; the others bring their own rows or have none.
class TstDbLayer : public QObject {
    Q_OBJECT
private slots:
    void executeReturnsRowsAffected_data() { DbFixture::addEngineRows(); }
    void executeReturnsRowsAffected();
    void statementErrorsCarryTheEngineText_data() { DbFixture::addEngineRows(); }
    void statementErrorsCarryTheEngineText();
    void typedParamsRoundTrip_data() { DbFixture::addEngineRows(); }
    void typedParamsRoundTrip();
    void dateParamsCompareAsDates_data() { DbFixture::addEngineRows(); }
    void dateParamsCompareAsDates();
    void textIsBoundNeverSpliced_data() { DbFixture::addEngineRows(); }
    void textIsBoundNeverSpliced();
    void paramValuesThatDoNotFitAreRefused_data();
    void paramValuesThatDoNotFitAreRefused();
    void transactionCommitsOrRollsBack_data() { DbFixture::addEngineRows(); }
    void transactionCommitsOrRollsBack();
    void definedSizeOfAColumn_data() { DbFixture::addEngineRows(); }
    void definedSizeOfAColumn();
    void statementsRunAgainAfterFailuresAndSchemaChanges_data() { DbFixture::addEngineRows(); }
    void statementsRunAgainAfterFailuresAndSchemaChanges();
    void closedConnectionIsAUsageError();
    void lockWaitsAreWaitedOutInAnyLanguage();
    void ownServerRefusalsAreShownInTheUsersLanguage_data();
    void ownServerRefusalsAreShownInTheUsersLanguage();
};

void TstDbLayer::executeReturnsRowsAffected()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    const auto con = withValuesTable(fx);

    // "I" takes i % 2, so rows 1, 2 and 3 hold 1, 0 and 1. The update below on "I" = 1 therefore
    // reaches two rows.
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(con->execute(kInsertValues, {Param::lng(i), Param::integer(qint16(i % 2)), Param::dbl(i),
                                              Param::date(QDateTime(QDate(2024, 1, i), QTime(9, 0))),
                                              Param::text(QString("row %1").arg(i))}),
                 1);
    QCOMPARE(con->execute("UPDATE \"Vals\" SET \"S\" = ? WHERE \"I\" = ?", {Param::text("odd"), Param::integer(1)}),
             2);
    // "L" runs from 1 to 3, so nothing matches. No rows changed is a result of 0, not an error.
    QCOMPARE(con->execute("UPDATE \"Vals\" SET \"S\" = 'none' WHERE \"L\" > 10"), 0);
    QCOMPARE(con->execute("DELETE FROM \"Vals\""), 3);
}

void TstDbLayer::statementErrorsCarryTheEngineText()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    const auto con = fx.connect();
    try {
        con->query("SELECT * FROM \"NoSuchTable\"");
        QFAIL("no error");
    } catch (const Error& e) {
        QVERIFY(e.kind() == Error::Kind::Statement);
        QCOMPARE(e.number(), Error::kStatement);
        // The engines word the error differently, so the check looks just for the table's name,
        // which shows that the engine's own text came through.
        QVERIFY2(e.description().contains("NoSuchTable", Qt::CaseInsensitive), qPrintable(e.description()));
    }
    // The same kind of error is expected from execute() and with a parameter bound, not just from
    // a plain query.
    MIRTHEL_VERIFY_DB_ERROR(con->execute("INSERT INTO nowhere VALUES (?)", {Param::lng(1)}), Error::Kind::Statement);
    // The connection goes on working after a failed statement.
    QCOMPARE(con->query("SELECT 1")->value(0).toInt(), 1);
}

void TstDbLayer::typedParamsRoundTrip()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    const auto con = withValuesTable(fx);

    // A leap day with seconds that are not zero, so a lost day or a time cut to minutes would
    // show.
    const QDateTime when(QDate(2024, 2, 29), QTime(23, 59, 58));
    // A letter outside ASCII and both kinds of quote, so wrong encoding or quoting would change
    // the text.
    const QString text = QStringLiteral("Zoë \"the\" 'best'");
    // The largest 32-bit and the smallest 16-bit value. 0.25 has an exact binary form, so it can
    // be compared for equality after the round trip.
    con->execute(kInsertValues, {Param::lng(2147483647), Param::integer(-32768), Param::dbl(0.25), Param::date(when),
                                 Param::text(text)});
    // A null still names its type, so each column is given a null of its own kind.
    con->execute(kInsertValues, {Param::null(Param::Type::Long), Param::null(Param::Type::Integer),
                                 Param::null(Param::Type::Double), Param::null(Param::Type::Date),
                                 Param::null(Param::Type::Text)});

    // The first row is read without a move, as the recordset stands on it after the query.
    // Ordering by "Id" makes that the row with values and the next one the row of nulls.
    const auto rs = con->query("SELECT * FROM \"Vals\" ORDER BY \"Id\"");
    QCOMPARE(rs->recordCount(), 2);
    QCOMPARE(rs->value("L").toLongLong(), 2147483647LL);
    QCOMPARE(rs->value("I").toInt(), -32768);
    QCOMPARE(rs->value("D").toDouble(), 0.25);
    // The type is checked apart from the value because toDateTime() would also convert a date held
    // as text, and the comparison below could then pass without a real date.
    QCOMPARE(rs->value("T").metaType().id(), int(QMetaType::QDateTime)); // a date on both engines
    QCOMPARE(rs->value("T").toDateTime(), when);
    QCOMPARE(rs->value("S").toString(), text);

    rs->moveNext();
    for (const char* field : {"L", "I", "D", "T", "S"})
        QVERIFY2(rs->isNull(field), field);

    // A parameter can select by each type, NULL matching nothing.
    const QString select = QStringLiteral("SELECT COUNT(*) FROM \"Vals\" WHERE \"L\" = ? AND \"I\" = ? AND \"D\" = ?"
                                          " AND \"T\" = ? AND \"S\" = ?");
    // The first row matches on all five columns. The second is all NULL and cannot match, so the
    // count is 1.
    QCOMPARE(con->query(select, {Param::lng(2147483647), Param::integer(-32768), Param::dbl(0.25), Param::date(when),
                                 Param::text(text)})
                 ->value(0)
                 .toInt(),
             1);
    // The second row does hold NULL in "S", yet "S" = NULL is not true in SQL, so the count is 0
    // and not 1.
    QCOMPARE(con->query("SELECT COUNT(*) FROM \"Vals\" WHERE \"S\" = ?", {Param::null(Param::Type::Text)})
                 ->value(0)
                 .toInt(),
             0);
}

void TstDbLayer::dateParamsCompareAsDates()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    const auto con = withValuesTable(fx);
    const QDate day(2024, 1, 10);
    // Four times around 10 January: the 9th at 23:00, the 10th at 08:00 and at 17:30:05, and the
    // 11th at midnight. The first and the last serve as limits below.
    for (const QDateTime& t : {QDateTime(day.addDays(-1), QTime(23, 0)), QDateTime(day, QTime(8, 0)),
                               QDateTime(day, QTime(17, 30, 5)), QDateTime(day.addDays(1), QTime(0, 0))})
        con->execute("INSERT INTO \"Vals\" (\"T\") VALUES (?)", {Param::date(t)});

    // Strictly between, as the date-range reports ask.
    const auto between = [&](const QDateTime& from, const QDateTime& to) {
        return con->query("SELECT COUNT(*) FROM \"Vals\" WHERE \"T\" > ? AND \"T\" < ?",
                          {Param::date(from), Param::date(to)})
            ->value(0)
            .toInt();
    };
    // Both limits equal stored times, and the strict comparison leaves those out: of the four rows
    // the two on the 10th remain.
    QCOMPARE(between(QDateTime(day.addDays(-1), QTime(23, 0)), QDateTime(day.addDays(1), QTime(0, 0))), 2);
    // A whole day asked for by its start and the start of the next. The row at midnight on the
    // 11th equals the upper limit and stays out.
    QCOMPARE(between(day.startOfDay(), day.addDays(1).startOfDay()), 2);
    // 08:00 equals the lower limit and is left out, while 17:30:05 lies one second below the upper
    // one and counts.
    QCOMPARE(between(QDateTime(day, QTime(8, 0)), QDateTime(day, QTime(17, 30, 6))), 1);
    // The limits lie in other years. Compared by day and month first, 31 December would come after
    // 1 January and nothing would match; as dates, all four rows lie between.
    QCOMPARE(between(QDateTime(QDate(2023, 12, 31), QTime(0, 0)), QDateTime(QDate(2025, 1, 1), QTime(0, 0))), 4);
}

void TstDbLayer::textIsBoundNeverSpliced()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    const auto con = withValuesTable(fx);
    // Each text would do harm or change if it were put into the statement: a quote that ends the
    // literal, a second statement, a placeholder, and a percent sign with a backslash.
    const QStringList texts = {"O'Brien", "x'); DROP TABLE \"Vals\"; --", "?", "100% \\ back"};
    for (const QString& t : texts)
        con->execute("INSERT INTO \"Vals\" (\"S\") VALUES (?)", {Param::text(t)});

    const auto rs = con->query("SELECT \"S\" FROM \"Vals\" ORDER BY \"Id\"");
    QStringList back;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        back << rs->value("S").toString();
    // Comparing the whole list checks content, number and order at once, and the table still being
    // there shows that the second text was not run.
    QCOMPARE(back, texts);
    // The same holds for a parameter in a condition: the text with the quote and the DROP finds
    // exactly its own row.
    QCOMPARE(con->query("SELECT COUNT(*) FROM \"Vals\" WHERE \"S\" = ?", {Param::text(texts[1])})->value(0).toInt(), 1);
}

void TstDbLayer::paramValuesThatDoNotFitAreRefused_data()
{
    QTest::addColumn<Param>("param");
    // The parameters are built from a type and a bare value, so the two can disagree. 32768 is one
    // more than 16 bits with a sign can hold.
    QTest::newRow("integer above 16 bits") << Param{Param::Type::Integer, 32768};
    QTest::newRow("integer below 16 bits") << Param{Param::Type::Integer, -32769};
    // A fraction has to be refused, not rounded or cut to a whole number.
    QTest::newRow("integer with a fraction") << Param{Param::Type::Integer, 1.5};
    // 1 shifted by 31 is 2147483648, one above the largest 32-bit value. It is shifted as a qint64
    // because an int could not hold it.
    QTest::newRow("long above 32 bits") << Param{Param::Type::Long, qint64(1) << 31};
    // Starting with digits is not enough: reading "12a" as 12 would store a value nobody gave.
    QTest::newRow("long from text that is no number") << Param{Param::Type::Long, QString("12a")};
    QTest::newRow("double from text") << Param{Param::Type::Double, QString("abc")};
    QTest::newRow("date from text") << Param{Param::Type::Date, QString("yesterday")};
}

void TstDbLayer::paramValuesThatDoNotFitAreRefused()
{
    QFETCH(Param, param);
    MIRTHEL_DB_FIXTURE(fx, Engine::SQLite);
    const auto con = fx.connect();
    // The column has no type, so SQLite itself would take any of these values. A refusal must
    // therefore come from the layer above it, which is why the kind expected is Usage and not
    // Statement.
    con->execute("CREATE TABLE \"T\" (\"V\")");
    MIRTHEL_VERIFY_DB_ERROR(con->execute("INSERT INTO \"T\" (\"V\") VALUES (?)", {param}), Error::Kind::Usage);
    // The refusal comes before anything is written, so the table is still empty.
    QCOMPARE(countRows(*con, "T"), 0);
    // The edges themselves fit.
    con->execute("INSERT INTO \"T\" (\"V\") VALUES (?)", {Param::integer(32767)});
    // The lowest 32-bit value. With the 32767 above, two rows are stored, so the range check does
    // not cut off its own ends.
    con->execute("INSERT INTO \"T\" (\"V\") VALUES (?)", {Param{Param::Type::Long, qint64(-2147483648LL)}});
    QCOMPARE(countRows(*con, "T"), 2);
}

void TstDbLayer::transactionCommitsOrRollsBack()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    const auto con = withValuesTable(fx);

    try {
        // An exception that has nothing to do with the database must undo the insert too, and then
        // reach the caller with its type and text unchanged.
        con->transaction([&] {
            con->execute("INSERT INTO \"Vals\" (\"L\") VALUES (?)", {Param::lng(1)});
            throw std::runtime_error("stop");
        });
        QFAIL("the exception was lost");
    } catch (const std::runtime_error& e) {
        QCOMPARE(e.what(), "stop");
    }
    QCOMPARE(countRows(*con, "Vals"), 0);

    // A failing statement inside rolls back the statements before it.
    MIRTHEL_VERIFY_DB_ERROR(con->transaction([&] {
        con->execute("INSERT INTO \"Vals\" (\"L\") VALUES (?)", {Param::lng(1)});
        con->execute("INSERT INTO \"Nowhere\" (\"L\") VALUES (1)");
    }),
                            Error::Kind::Statement);
    QCOMPARE(countRows(*con, "Vals"), 0);

    con->transaction([&] {
        con->execute("INSERT INTO \"Vals\" (\"L\") VALUES (?)", {Param::lng(1)});
        con->execute("INSERT INTO \"Vals\" (\"L\") VALUES (?)", {Param::lng(2)});
    });
    // A count on the same connection would also see rows not yet committed, so a new connection
    // does the counting.
    QCOMPARE(countRows(*fx.connect(), "Vals"), 2); // seen by another connection: committed

    // Inside a transaction, a transaction is a savepoint: its failure undoes
    // its own statements only, and the outer one carries on and commits.
    con->transaction([&] {
        con->execute("INSERT INTO \"Vals\" (\"L\") VALUES (?)", {Param::lng(3)});
        MIRTHEL_VERIFY_DB_ERROR(con->transaction([&] {
            con->execute("INSERT INTO \"Vals\" (\"L\") VALUES (?)", {Param::lng(4)});
            con->execute("INSERT INTO \"Nowhere\" (\"L\") VALUES (1)");
        }),
                                Error::Kind::Statement);
        // After the failed inner transaction another one succeeds. Its row belongs to the outer
        // transaction and becomes visible outside when that commits.
        con->transaction([&] { con->execute("INSERT INTO \"Vals\" (\"L\") VALUES (?)", {Param::lng(5)}); });
        QVERIFY(con->inTransaction());
        // At this point the connection itself holds rows 1, 2, 3 and 5, while another one still
        // sees the two committed earlier.
        QCOMPARE(countRows(*fx.connect(), "Vals"), 2); // nothing seen outside yet
    });
    QVERIFY(!con->inTransaction());
    QCOMPARE(countRows(*fx.connect(), "Vals"), 4);
    auto sum = con->query("SELECT SUM(\"L\") AS \"S\" FROM \"Vals\"");
    // The count of 4 does not tell which rows were kept; the sum does. 1 + 2 + 3 + 5 is 11, so the
    // 4 from the failed savepoint is gone and the 5 after it is there.
    QCOMPARE(sum->value(QStringLiteral("S")).toInt(), 1 + 2 + 3 + 5);
}

void TstDbLayer::definedSizeOfAColumn()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    const auto con = withValuesTable(fx);
    QCOMPARE(con->definedSize("Vals", "S"), 40);
    // The column is found whatever the case of its name.
    QCOMPARE(con->definedSize("Vals", "s"), 40);
    // A column without a stated length gives 0, which is an answer and not a failure.
    QCOMPARE(con->definedSize("Vals", "I"), 0);
    QCOMPARE(con->definedSize("Vals", "T"), 0);
    // An unknown column or table is an error, so it cannot be mistaken for a column without a
    // length.
    MIRTHEL_VERIFY_DB_ERROR(con->definedSize("Vals", "Nope"), Error::Kind::Usage);
    MIRTHEL_VERIFY_DB_ERROR(con->definedSize("Nowhere", "S"), Error::Kind::Usage);
}

// A connection keeps what it learnt between statements (PostgreSQL keeps
// each text prepared, both keep the tables' columns): the same text runs
// again with new values, after it failed, and after the schema changed.
void TstDbLayer::statementsRunAgainAfterFailuresAndSchemaChanges()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    const auto con = fx.connect();
    // The key is given by the test here, not numbered by the database, so that a duplicate can be
    // provoked.
    con->execute("CREATE TABLE \"Once\" (\"Id\" INTEGER PRIMARY KEY, \"S\" VARCHAR(10))");
    const QString insert = QStringLiteral("INSERT INTO \"Once\" (\"Id\", \"S\") VALUES (?, ?)");
    const QString select = QStringLiteral("SELECT * FROM \"Once\" WHERE \"Id\" >= ? ORDER BY \"Id\"");

    QCOMPARE(con->execute(insert, {Param::lng(1), Param::text("one")}), 1);
    // Key 1 is taken, so a text that has just worked now fails. The next line runs the same text
    // with key 2, and the failure must not have spoilt it.
    MIRTHEL_VERIFY_DB_ERROR(con->execute(insert, {Param::lng(1), Param::text("again")}), Error::Kind::Statement);
    QCOMPARE(con->execute(insert, {Param::lng(2), Param::text("two")}), 1);
    auto rows = con->query(select, {Param::lng(2)});
    QCOMPARE(rows->recordCount(), 1);
    QCOMPARE(rows->value("S").toString(), QStringLiteral("two"));
    // Besides checking the size, this makes the connection look up the table's columns before the
    // schema changes, so that an outdated answer could show below.
    QCOMPARE(con->definedSize("Once", "S"), 10);

    // A column more, and a column longer: the same texts see both.
    con->execute("ALTER TABLE \"Once\" ADD COLUMN \"Extra\" INTEGER");
    // The text is the same as before, but * now has to cover "Id", "S" and "Extra". Both rows are
    // still there.
    rows = con->query(select, {Param::lng(1)});
    QCOMPARE(rows->fieldCount(), 3);
    QCOMPARE(rows->recordCount(), 2);
    con->execute("DROP TABLE \"Once\"");
    con->execute("CREATE TABLE \"Once\" (\"Id\" INTEGER PRIMARY KEY, \"S\" VARCHAR(60))");
    // 60 and not the 10 read earlier: dropping and creating the table must also drop what was
    // known of its columns.
    QCOMPARE(con->definedSize("Once", "S"), 60);
    QCOMPARE(con->execute(insert, {Param::lng(7), Param::text("seven")}), 1);
    rows = con->query(select, {Param::lng(0)});
    // "Extra" went with the old table, so the count falls back from 3 to 2, and the row with key 7
    // is the first one.
    QCOMPARE(rows->fieldCount(), 2);
    QCOMPARE(rows->value("Id").toInt(), 7);

    // Closed, changed elsewhere, opened again under the same name: nothing
    // kept from the old session is used.
    con->close();
    // The change is made by another connection while this one is closed, so this one has no
    // statement of its own from which to notice it.
    fx.connect()->execute("ALTER TABLE \"Once\" ADD COLUMN \"More\" INTEGER");
    con->open(fx.target(), Access::ReadWrite, false);
    rows = con->query(select, {Param::lng(0)});
    // "Id", "S" and the new "More". The row with key 7 has outlived the change, hence one record.
    QCOMPARE(rows->fieldCount(), 3);
    QCOMPARE(rows->recordCount(), 1);
}

void TstDbLayer::closedConnectionIsAUsageError()
{
    // The connection has a name but was not opened. Both execute() and query() have to report that
    // as wrong use, not as a failed statement.
    Connection con(DbFixture::uniqueName("never-opened"));
    QVERIFY(!con.isOpen());
    MIRTHEL_VERIFY_DB_ERROR(con.execute("SELECT 1"), Error::Kind::Usage);
    MIRTHEL_VERIFY_DB_ERROR(con.query("SELECT 1"), Error::Kind::Usage);
}

// A lock wait that ran out is tried again however its message reads; any
// other failure goes straight to the caller.
void TstDbLayer::lockWaitsAreWaitedOutInAnyLanguage()
{
    // Installed before the errors below are made, so that their texts can be translated.
    const InAnotherLanguage spanish;
    const QSqlDriver* sqlite = driverOf("QSQLITE");
    const Error busy = Statement::error(
        QSqlError(QString(), QStringLiteral("database is locked"), QSqlError::StatementError, QStringLiteral("5")),
        sqlite);
    // Makes sure the text really was changed. Otherwise the next check could pass by recognising
    // the English words.
    QVERIFY2(busy.description().startsWith(u'['), qPrintable(busy.description()));
    QVERIFY(Statement::isLockWait(busy));
    BusyPatience patience(Engine::SQLite);
    try {
        // Returning means that the statement may be tried again; throwing hands the error to the
        // caller. A lock wait has to return here.
        patience.afterFailure(busy);
    } catch (const Error& e) {
        QFAIL(qPrintable(QStringLiteral("a lock wait was not tried again: ") + e.description()));
    }

    const Error broken = Statement::error(
        QSqlError(QString(), QStringLiteral("no such table: T"), QSqlError::StatementError, QStringLiteral("1")),
        sqlite);
    QVERIFY(!Statement::isLockWait(broken));
    // The same patience object that let the lock wait pass must throw this one on, with its kind
    // unchanged.
    MIRTHEL_VERIFY_DB_ERROR(patience.afterFailure(broken), Error::Kind::Statement);
    // Built by hand, not from a driver's error. It shows that the Busy kind, its number and a
    // fitting text together do not make a lock wait.
    const Error lookalike(Error::Kind::Busy, Error::kBusy,
                          QStringLiteral("The scores database is busy: a text that only reads like a lock wait"));
    QVERIFY(!Statement::isLockWait(lookalike));
}

void TstDbLayer::ownServerRefusalsAreShownInTheUsersLanguage_data()
{
    // Each row gives the driver, the error code, the server's text and what the user should see.
    // Brackets around the expected text mean that it went through the translator.
    QTest::addColumn<QByteArray>("driver");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("serverText");
    QTest::addColumn<QString>("shown");
    const QString teacherOnly = QStringLiteral("Only a teacher may change that");
    const QString nobody = QStringLiteral("Nobody is logged in to the scores database on this computer, or the "
                                          "login has run out: log in again");
    // Translation takes three things together: the PostgreSQL driver, this code and a text the
    // program knows. The last three rows each change one of them and expect the text back as it
    // came.
    QTest::newRow("a pupil at a teacher's task") << QByteArray("QPSQL") << "42501" << teacherOnly
                                                 << u'[' + teacherOnly + u']';
    QTest::newRow("a login that ran out") << QByteArray("QPSQL") << "42501" << nobody << u'[' + nobody + u']';
    // Driver and code are the same as above, but the text is PostgreSQL's own, so it is shown
    // untouched.
    QTest::newRow("the server's own refusal") << QByteArray("QPSQL") << "42501"
                                              << "permission denied for table mxTeachers"
                                              << "permission denied for table mxTeachers";
    QTest::newRow("the same words for another failure") << QByteArray("QPSQL") << "22023" << teacherOnly
                                                        << teacherOnly;
    QTest::newRow("the same words from SQLite") << QByteArray("QSQLITE") << "1" << teacherOnly << teacherOnly;
}

void TstDbLayer::ownServerRefusalsAreShownInTheUsersLanguage()
{
    QFETCH(QByteArray, driver);
    QFETCH(QString, code);
    QFETCH(QString, serverText);
    QFETCH(QString, shown);
    const InAnotherLanguage spanish;
    // The server's text is given as both the driver's and the database's text of the QSqlError.
    const Error e =
        Statement::error(QSqlError(serverText, serverText, QSqlError::StatementError, code), driverOf(driver));
    QVERIFY(e.kind() == Error::Kind::Statement);
    // Compared as a whole, so anything added around the text would fail as well, not just a
    // missing translation.
    QCOMPARE(e.description(), shown);
}

// The class is declared in a .cpp file, so its moc output has to be included at the end for the
// slots to be found.
MIRTHEL_TEST_GUILESS_MAIN(TstDbLayer)
#include "tst_dblayer.moc"
