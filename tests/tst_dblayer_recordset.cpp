// Recordsets: navigation, filters, values, writing back through the base
// table, hierarchical recordsets and the table model.
#include "main/testmain.h"
#include "support/dbfixture.h"

#include "database/connection.h"
#include "database/recordset.h"

#include <QSignalSpy>
#include <QtTest>
#include <map>

using namespace db;
using testsupport::DbFixture;

namespace {

const QString kAllPeople = QStringLiteral("SELECT * FROM \"People\" ORDER BY \"Id\"");
const QString kViewPeople = QStringLiteral("SELECT * FROM \"qPeople\" ORDER BY \"Id\"");

// People 1 to 4; person 4 has Nulls; "qPeople" adds a computed "Name".
std::unique_ptr<Connection> withPeople(const DbFixture& fx)
{
    auto con = fx.connect();
    con->execute(QStringLiteral("CREATE TABLE \"People\" (\"Id\" %1, \"FName\" VARCHAR(25), \"LName\" VARCHAR(30),"
                                " \"Year\" SMALLINT, \"Born\" TIMESTAMP, \"Score\" DOUBLE PRECISION,"
                                " \"Teacher\" INTEGER, \"Best\" SMALLINT DEFAULT 0)")
                     .arg(fx.autoNumberKey()));
    con->execute("CREATE VIEW \"qPeople\" AS SELECT \"People\".*, \"FName\" || ' ' || \"LName\" AS \"Name\""
                 " FROM \"People\"");
    const QString insert = QStringLiteral("INSERT INTO \"People\" (\"FName\", \"LName\", \"Year\", \"Born\", \"Score\","
                                          " \"Teacher\") VALUES (?, ?, ?, ?, ?, ?)");
    const auto person = [&](const char* f, const char* l, int year, QDateTime born, double score, int teacher) {
        con->execute(insert, {Param::text(f), Param::text(l), Param::integer(qint16(year)), Param::date(born),
                              Param::dbl(score), Param::lng(teacher)});
    };
    person("Ann", "Smith", 7, QDateTime(QDate(2014, 3, 1), QTime(10, 0)), 2.5, 1);
    person("Bob", "Jones", 8, QDateTime(QDate(2015, 6, 30), QTime(0, 0)), 3.75, 1);
    person("O'Brien", "Lee", 7, QDateTime(QDate(2016, 1, 1), QTime(8, 30)), 1.0, 2);
    con->execute(insert, {Param::text("ann"), Param::null(Param::Type::Text), Param::null(Param::Type::Integer),
                          Param::null(Param::Type::Date), Param::null(Param::Type::Double),
                          Param::null(Param::Type::Long)});
    return con;
}

QList<int> ids(Recordset& rs)
{
    QList<int> result;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        result << rs.value("Id").toInt();
    return result;
}

QVariant stored(Connection& con, const QString& field, int id)
{
    return con.query(QStringLiteral("SELECT \"%1\" FROM \"People\" WHERE \"Id\" = ?").arg(field), {Param::lng(id)})
        ->value(0);
}

} // namespace

class TstDbLayerRecordset : public QObject {
    Q_OBJECT
    // The filter cases only read: they share one database per engine.
    struct Shared {
        std::unique_ptr<DbFixture> fixture;
        std::unique_ptr<Connection> connection;
    };
    std::map<Engine, Shared> m_shared;
    Shared& sharedPeople(Engine engine);

private slots:
    void cleanupTestCase() { m_shared.clear(); }
    void navigation_data() { DbFixture::addEngineRows(); }
    void navigation();
    void emptyResult_data() { DbFixture::addEngineRows(); }
    void emptyResult();
    void closedRecordset_data() { DbFixture::addEngineRows(); }
    void closedRecordset();
    void values_data() { DbFixture::addEngineRows(); }
    void values();
    void filter_data();
    void filter();
    void addNewAndUpdate_data() { DbFixture::addEngineRows(); }
    void addNewAndUpdate();
    void editAndUpdate_data() { DbFixture::addEngineRows(); }
    void editAndUpdate();
    void cancelUpdate_data() { DbFixture::addEngineRows(); }
    void cancelUpdate();
    void readOnlyRecordsetRefusesWrites_data() { DbFixture::addEngineRows(); }
    void readOnlyRecordsetRefusesWrites();
    void definedSize_data() { DbFixture::addEngineRows(); }
    void definedSize();
    void shapeChildrenFollowTheParent_data() { DbFixture::addEngineRows(); }
    void shapeChildrenFollowTheParent();
    void tableModel_data() { DbFixture::addEngineRows(); }
    void tableModel();
    void modelWritesBack_data() { DbFixture::addEngineRows(); }
    void modelWritesBack();
};

TstDbLayerRecordset::Shared& TstDbLayerRecordset::sharedPeople(Engine engine)
{
    Shared& shared = m_shared[engine];
    if (!shared.fixture) {
        shared.fixture = std::make_unique<DbFixture>(engine);
        if (shared.fixture->isReady())
            shared.connection = withPeople(*shared.fixture);
    }
    return shared;
}

void TstDbLayerRecordset::navigation()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    const auto rs = withPeople(fx)->query(kAllPeople);

    QVERIFY(rs->isOpen());
    QCOMPARE(rs->recordCount(), 4);
    QCOMPARE(rs->absolutePosition(), 1); // on the first row once loaded
    QVERIFY(!rs->bof() && !rs->eof());

    rs->moveLast();
    QCOMPARE(rs->absolutePosition(), 4);
    rs->moveNext();
    QVERIFY(rs->eof() && !rs->bof());
    QCOMPARE(rs->absolutePosition(), -1);
    MIRTHEL_VERIFY_DB_ERROR(rs->value("Id"), Error::Kind::Usage);
    MIRTHEL_VERIFY_DB_ERROR(rs->moveNext(), Error::Kind::Usage);
    rs->movePrevious();
    QCOMPARE(rs->value("Id").toInt(), 4);

    rs->moveFirst();
    rs->movePrevious();
    QVERIFY(rs->bof() && !rs->eof());
    MIRTHEL_VERIFY_DB_ERROR(rs->movePrevious(), Error::Kind::Usage);
    rs->moveNext();
    QCOMPARE(rs->value("Id").toInt(), 1);

    rs->setAbsolutePosition(3);
    QCOMPARE(rs->value("Id").toInt(), 3);
    QCOMPARE(rs->currentRow(), 2);
    for (const int outside : {0, 5, -1}) {
        MIRTHEL_VERIFY_DB_ERROR(rs->setAbsolutePosition(outside), Error::Kind::Usage);
        QCOMPARE(rs->absolutePosition(), 3);
    }
    rs->setCurrentRow(0);
    QCOMPARE(rs->absolutePosition(), 1);
    MIRTHEL_VERIFY_DB_ERROR(rs->setCurrentRow(4), Error::Kind::Usage);

    // Finding: the first match, numbers by value, within the filter; none
    // (nor Null) leaves the recordset at EOF.
    QVERIFY(rs->findFirst("Year", 7));
    QCOMPARE(rs->value("Id").toInt(), 1);
    QVERIFY(rs->findFirst("Score", 1));
    QCOMPARE(rs->value("Id").toInt(), 3);
    QVERIFY(!rs->findFirst("FName", "Zoe"));
    QVERIFY(rs->eof());
    QVERIFY(!rs->findFirst("Year", QVariant()));
    rs->setFilter("Year = 8");
    QVERIFY(!rs->findFirst("FName", "Ann"));
    QVERIFY(rs->findFirst("FName", "Bob"));
    MIRTHEL_VERIFY_DB_ERROR(rs->findFirst("Nope", 1), Error::Kind::Usage);
}

void TstDbLayerRecordset::emptyResult()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    const auto rs = withPeople(fx)->query("SELECT * FROM \"People\" WHERE \"Id\" < ?", {Param::lng(0)});

    QCOMPARE(rs->recordCount(), 0);
    QVERIFY(rs->bof() && rs->eof());
    QCOMPARE(rs->absolutePosition(), -1);
    QCOMPARE(rs->fieldCount(), 8); // the fields are known without rows
    rs->moveFirst();
    rs->moveLast();
    QVERIFY(rs->bof() && rs->eof());
    MIRTHEL_VERIFY_DB_ERROR(rs->value("Id"), Error::Kind::Usage);
    MIRTHEL_VERIFY_DB_ERROR(rs->moveNext(), Error::Kind::Usage);
    MIRTHEL_VERIFY_DB_ERROR(rs->setAbsolutePosition(1), Error::Kind::Usage);
}

void TstDbLayerRecordset::closedRecordset()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    const auto rs = withPeople(fx)->query(kAllPeople);
    QSignalSpy reset(rs.get(), &QAbstractItemModel::modelReset);

    rs->close();
    QVERIFY(!rs->isOpen());
    QCOMPARE(reset.count(), 1);
    QCOMPARE(rs->rowCount(), 0);
    MIRTHEL_VERIFY_DB_ERROR(rs->value("Id"), Error::Kind::Usage);
    MIRTHEL_VERIFY_DB_ERROR(rs->eof(), Error::Kind::Usage);
    MIRTHEL_VERIFY_DB_ERROR(rs->recordCount(), Error::Kind::Usage);
    MIRTHEL_VERIFY_DB_ERROR(rs->moveFirst(), Error::Kind::Usage);
    MIRTHEL_VERIFY_DB_ERROR(rs->setFilter("Id = 1"), Error::Kind::Usage);
    rs->close(); // closing twice is harmless
}

void TstDbLayerRecordset::values()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    const auto rs = withPeople(fx)->query(kAllPeople);

    QCOMPARE(rs->value("FName").toString(), "Ann");
    QCOMPARE(rs->value("fname"), rs->value("FName"));
    QCOMPARE(rs->value(rs->fieldIndex("LNAME")).toString(), "Smith");
    QCOMPARE(rs->value("Score").toDouble(), 2.5);
    QCOMPARE(rs->value("Born").toDateTime(), QDateTime(QDate(2014, 3, 1), QTime(10, 0)));
    QVERIFY(!rs->isNull("Year"));
    QCOMPARE(rs->valueAt(1, "FName").toString(), "Bob");
    QVERIFY(rs->hasField("teacher"));
    QVERIFY(!rs->hasField("Nope"));
    MIRTHEL_VERIFY_DB_ERROR(rs->value("Nope"), Error::Kind::Usage);
    MIRTHEL_VERIFY_DB_ERROR(rs->value(8), Error::Kind::Usage);
    MIRTHEL_VERIFY_DB_ERROR(rs->valueAt(4, "FName"), Error::Kind::Usage);

    rs->moveLast();
    for (const char* field : {"LName", "Year", "Born", "Score", "Teacher"})
        QVERIFY2(rs->isNull(field), field);
    QVERIFY(!rs->isNull("FName"));
}

void TstDbLayerRecordset::filter_data()
{
    DbFixture::addEngineColumn();
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QList<int>>("expected");

    struct Case {
        const char* name;
        const char* filter;
        bool valid;
        QList<int> expected;
    };
    const QList<Case> cases = {
        {"number", "Year = 7", true, {1, 3}},
        {"joined with AND", "Year = 7 AND FName = 'Ann'", true, {1}},
        {"keyword and fields in any case", "year >= 7 and SCORE < 3", true, {1, 3}},
        {"text is case-sensitive", "FName = 'ann'", true, {4}},
        {"quote inside text", "FName = 'O''Brien'", true, {3}},
        {"text order", "FName < 'B'", true, {1}},
        {"Null passes nothing", "Year <> 7", true, {2}},
        {"date", "Born < #2015-06-30#", true, {1}},
        {"date in US form", "Born >= #6/30/2015#", true, {2, 3}},
        {"date and time", "Born > #2016-01-01 08:00#", true, {3}},
        {"bracketed field, decimal", "[Score] >= 2.5", true, {1, 2}},
        {"negative number", "Score > -1.5", true, {1, 2, 3}},
        {"numbers numerically", "Score < 10", true, {1, 2, 3}},
        {"no row passes", "Year = 12", true, {}},
        {"empty text removes it", "", true, {1, 2, 3, 4}},
        {"blank text removes it", "   ", true, {1, 2, 3, 4}},
        {"unknown field", "Nope = 1", false, {}},
        {"double equals", "Year == 7", false, {}},
        {"bang equals", "Year != 7", false, {}},
        {"unterminated text", "FName = 'Ann", false, {}},
        {"unterminated date", "Born < #2015-01-01", false, {}},
        {"not a date", "Born < #2015-13-45#", false, {}},
        {"injection attempt", "Year = 7; DROP TABLE \"People\"", false, {}},
        {"OR", "Year = 7 OR Year = 8", false, {}},
        {"dangling AND", "Year = 7 AND", false, {}},
        {"no value", "Year =", false, {}},
        {"field as value", "Year = Score", false, {}},
        {"trailing word", "Year = 7 x", false, {}},
        {"AND without spaces", "Year = 7AND Score > 1", false, {}},
        {"parenthesis", "(Year = 7)", false, {}},
    };
    for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        for (const Case& c : cases)
            QTest::addRow("%s: %s", DbFixture::engineName(engine), c.name)
                << engine << QString::fromUtf8(c.filter) << c.valid << c.expected;
    }
}

void TstDbLayerRecordset::filter()
{
    QFETCH(Engine, engine);
    QFETCH(QString, filter);
    QFETCH(bool, valid);
    QFETCH(QList<int>, expected);
    const Shared& shared = sharedPeople(engine);
    if (!shared.fixture->skipReason().isEmpty())
        QSKIP(qPrintable(shared.fixture->skipReason()));
    QVERIFY2(shared.connection, qPrintable(shared.fixture->error()));
    Connection* con = shared.connection.get();
    const auto rs = con->query(kAllPeople);
    rs->setFilter("Year = 8");
    QCOMPARE(ids(*rs), QList<int>{2});

    QSignalSpy reset(rs.get(), &QAbstractItemModel::modelReset);
    if (!valid) {
        MIRTHEL_VERIFY_DB_ERROR(rs->setFilter(filter), Error::Kind::Usage);
        // The filter in force stays; the table is untouched.
        QCOMPARE(rs->filter(), "Year = 8");
        QCOMPARE(rs->recordCount(), 1);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(con->query("SELECT COUNT(*) FROM \"People\"")->value(0).toInt(), 4);
        return;
    }
    rs->setFilter(filter);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(rs->recordCount(), expected.size());
    QCOMPARE(rs->rowCount(), expected.size());
    QCOMPARE(rs->absolutePosition(), expected.isEmpty() ? -1 : 1); // moved to the first row let through
    QCOMPARE(ids(*rs), expected);
}

void TstDbLayerRecordset::addNewAndUpdate()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    const auto con = withPeople(fx);
    const auto rs = con->queryUpdatable(kViewPeople, {}, "People", "Id");
    QVERIFY(rs->isUpdatable());
    rs->setAbsolutePosition(2);
    QSignalSpy inserted(rs.get(), &QAbstractItemModel::rowsInserted);

    const QDateTime born(QDate(2017, 5, 4), QTime(7, 6, 5));
    rs->addNew();
    QVERIFY(rs->editMode() == Recordset::EditMode::Add);
    QVERIFY(rs->isNull("Id"));
    rs->setValue("FName", "Cy");
    rs->setValue("year", 9);
    rs->setValue("Born", born);
    QCOMPARE(rs->value("FName").toString(), "Cy");
    rs->update();

    QVERIFY(rs->editMode() == Recordset::EditMode::None);
    const int id = rs->value("Id").toInt();
    QVERIFY2(id > 4, qPrintable(rs->value("Id").toString()));
    QCOMPARE(rs->value("Best").toInt(), 0); // the table's default, read back
    QCOMPARE(rs->value("Born").toDateTime(), born);
    QCOMPARE(rs->recordCount(), 5);
    QCOMPARE(rs->absolutePosition(), 5); // the new row is current
    QCOMPARE(inserted.count(), 1);

    QCOMPARE(stored(*con, "FName", id).toString(), "Cy");
    QCOMPARE(stored(*con, "Year", id).toInt(), 9);
    QCOMPARE(stored(*con, "Born", id).toDateTime(), born);
    QVERIFY(stored(*con, "LName", id).isNull());

    // A row with nothing set gets the defaults.
    rs->addNew();
    rs->update();
    QVERIFY(rs->value("Id").toInt() > id);
    QCOMPARE(rs->value("Best").toInt(), 0);
}

void TstDbLayerRecordset::editAndUpdate()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    const auto con = withPeople(fx);
    const auto rs = con->queryUpdatable(kViewPeople, {}, "People", "Id");

    rs->setAbsolutePosition(2);
    rs->setValue("LName", "Jonas");
    rs->setValue("Born", QDateTime(QDate(2015, 7, 1), QTime(12, 0)));
    QVERIFY(rs->editMode() == Recordset::EditMode::InProgress);
    QCOMPARE(rs->value("LName").toString(), "Jonas");
    QCOMPARE(stored(*con, "LName", 2).toString(), "Jones"); // not yet written
    rs->update();
    QVERIFY(rs->editMode() == Recordset::EditMode::None);
    QCOMPARE(stored(*con, "LName", 2).toString(), "Jonas");
    QCOMPARE(stored(*con, "Born", 2).toDateTime(), QDateTime(QDate(2015, 7, 1), QTime(12, 0)));
    QCOMPARE(stored(*con, "FName", 2).toString(), "Bob"); // only what changed

    // Leaving the row writes an edit in progress.
    rs->setValue("Year", QVariant());
    rs->moveNext();
    QVERIFY(stored(*con, "Year", 2).isNull());
    QCOMPARE(rs->value("Id").toInt(), 3);

    // The computed column is not the table's.
    MIRTHEL_VERIFY_DB_ERROR(rs->setValue("Name", "X Y"), Error::Kind::Usage);
    MIRTHEL_VERIFY_DB_ERROR(rs->setValue("Nope", 1), Error::Kind::Usage);
    QVERIFY(rs->editMode() == Recordset::EditMode::None);

    // A row deleted by someone else cannot be written.
    con->execute("DELETE FROM \"People\" WHERE \"Id\" = 3");
    rs->setValue("FName", "Gone");
    MIRTHEL_VERIFY_DB_ERROR(rs->update(), Error::Kind::Statement);
    rs->cancelUpdate();
}

void TstDbLayerRecordset::cancelUpdate()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    const auto con = withPeople(fx);
    const auto rs = con->queryUpdatable(kViewPeople, {}, "People", "Id");

    rs->setAbsolutePosition(3);
    rs->setValue("FName", "Changed");
    rs->cancelUpdate();
    QVERIFY(rs->editMode() == Recordset::EditMode::None);
    QCOMPARE(rs->value("FName").toString(), "O'Brien");
    rs->moveNext(); // nothing left to write
    QCOMPARE(stored(*con, "FName", 3).toString(), "O'Brien");

    rs->setAbsolutePosition(2);
    rs->addNew();
    rs->setValue("FName", "Never");
    rs->cancelUpdate();
    QVERIFY(rs->editMode() == Recordset::EditMode::None);
    QCOMPARE(rs->recordCount(), 4);
    QCOMPARE(rs->absolutePosition(), 2); // back where it was
    QCOMPARE(con->query("SELECT COUNT(*) FROM \"People\"")->value(0).toInt(), 4);
    rs->cancelUpdate(); // nothing to cancel is fine
}

void TstDbLayerRecordset::readOnlyRecordsetRefusesWrites()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    const auto rs = withPeople(fx)->query(kAllPeople);
    QVERIFY(!rs->isUpdatable());
    MIRTHEL_VERIFY_DB_ERROR(rs->addNew(), Error::Kind::Usage);
    MIRTHEL_VERIFY_DB_ERROR(rs->setValue("FName", "X"), Error::Kind::Usage);
    QVERIFY(rs->editMode() == Recordset::EditMode::None);
}

void TstDbLayerRecordset::definedSize()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    const auto con = withPeople(fx);
    const auto updatable = con->queryUpdatable(kViewPeople, {}, "People", "Id");
    QCOMPARE(updatable->definedSize("FName"), 25);
    QCOMPARE(updatable->definedSize("lname"), 30);
    QCOMPARE(updatable->definedSize("Year"), 0);
    QCOMPARE(updatable->definedSize("Name"), 0);
    MIRTHEL_VERIFY_DB_ERROR(updatable->definedSize("Nope"), Error::Kind::Usage);

    // Read-only recordsets know it too, from the table behind the column.
    QCOMPARE(con->query(kAllPeople)->definedSize("LName"), 30);
    QCOMPARE(con->query(kViewPeople)->definedSize("FName"), 25);
}

void TstDbLayerRecordset::shapeChildrenFollowTheParent()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    const auto con = withPeople(fx);
    con->execute("CREATE TABLE \"Teachers\" (\"TeacherNo\" INTEGER PRIMARY KEY, \"TName\" VARCHAR(20))");
    con->execute("INSERT INTO \"Teachers\" VALUES (1, 'Ms A'), (2, 'Mr B'), (3, 'Mrs C')");
    con->execute("INSERT INTO \"People\" (\"FName\", \"Year\", \"Teacher\") VALUES ('Dee', 8, 1)");

    const auto parent = con->shape("SELECT * FROM \"Teachers\" ORDER BY \"TeacherNo\"", {}, kAllPeople, {},
                                   {{"TeacherNo", "Teacher"}}, "Pupils");
    Recordset* pupils = parent->child("pupils");
    QVERIFY(pupils);
    MIRTHEL_VERIFY_DB_ERROR(parent->child("Nope"), Error::Kind::Usage);
    QSignalSpy reset(pupils, &QAbstractItemModel::modelReset);

    QCOMPARE(ids(*pupils), (QList<int>{1, 2, 5}));
    parent->moveNext();
    QCOMPARE(parent->child("Pupils"), pupils); // the same recordset, following the parent
    QCOMPARE(ids(*pupils), QList<int>{3});
    QCOMPARE(reset.count(), 1);
    parent->moveNext();
    QVERIFY(pupils->bof() && pupils->eof()); // a teacher without pupils
    parent->moveNext();
    QVERIFY(parent->eof());
    QCOMPARE(pupils->recordCount(), 0);
    parent->setFilter("TName = 'Ms A'");
    QCOMPARE(pupils->recordCount(), 3);

    // Two relation columns, as a certificate's student and level.
    const auto groups = con->shape(
        "SELECT \"Teacher\", \"Year\", COUNT(*) AS \"N\" FROM \"People\" WHERE \"Teacher\" IS NOT NULL"
        " GROUP BY \"Teacher\", \"Year\" ORDER BY \"Teacher\", \"Year\"",
        {}, kAllPeople, {}, {{"Teacher", "Teacher"}, {"Year", "Year"}}, "Members");
    QList<QList<int>> members;
    for (groups->moveFirst(); !groups->eof(); groups->moveNext()) {
        QCOMPARE(groups->child("Members")->recordCount(), groups->value("N").toInt());
        members << ids(*groups->child("Members"));
    }
    QCOMPARE(members, (QList<QList<int>>{{1}, {2, 5}, {3}}));

    MIRTHEL_VERIFY_DB_ERROR(con->shape("SELECT * FROM \"Teachers\"", {}, kAllPeople, {}, {{"Nope", "Teacher"}}, "X"),
                            Error::Kind::Usage);
}

void TstDbLayerRecordset::tableModel()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    const auto rs = withPeople(fx)->queryUpdatable(kViewPeople, {}, "People", "Id");
    const int fname = rs->fieldIndex("FName");

    QCOMPARE(rs->rowCount(), 4);
    QCOMPARE(rs->columnCount(), rs->fieldCount());
    QCOMPARE(rs->headerData(0, Qt::Horizontal).toString(), "Id");
    QCOMPARE(rs->headerData(rs->fieldIndex("Name"), Qt::Horizontal).toString(), "Name");
    QCOMPARE(rs->data(rs->index(1, fname)).toString(), "Bob");
    QCOMPARE(rs->data(rs->index(1, fname), Qt::EditRole).toString(), "Bob");
    QCOMPARE(rs->data(rs->index(1, rs->fieldIndex("Name"))).toString(), "Bob Jones");
    QVERIFY(!rs->data(rs->index(4, fname)).isValid());

    QVERIFY(rs->flags(rs->index(0, fname)) & Qt::ItemIsEditable);
    QVERIFY(!(rs->flags(rs->index(0, rs->fieldIndex("Name"))) & Qt::ItemIsEditable));
    QVERIFY(!(rs->flags(rs->index(0, rs->fieldIndex("Id"))) & Qt::ItemIsEditable));

    QSignalSpy moved(rs.get(), &Recordset::currentRowChanged);
    rs->moveNext();
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toInt(), 1);

    QSignalSpy reset(rs.get(), &QAbstractItemModel::modelReset);
    rs->setFilter("Year = 7");
    QCOMPARE(reset.count(), 1);
    QCOMPARE(rs->rowCount(), 2);
    QCOMPARE(rs->data(rs->index(1, fname)).toString(), "O'Brien");
    QCOMPARE(moved.last().at(0).toInt(), 0);
    rs->setFilter(QString());
    QCOMPARE(rs->rowCount(), 4);
}

void TstDbLayerRecordset::modelWritesBack()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    const auto con = withPeople(fx);
    const auto rs = con->queryUpdatable(kViewPeople, {}, "People", "Id");
    const int lname = rs->fieldIndex("LName");
    const int year = rs->fieldIndex("Year");
    QSignalSpy changed(rs.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy failed(rs.get(), &Recordset::writeFailed);

    // As a bound text box writes: a row that is not the current one too.
    QVERIFY(rs->setData(rs->index(1, lname), "Brown"));
    QCOMPARE(stored(*con, "LName", 2).toString(), "Brown");
    QCOMPARE(rs->data(rs->index(1, lname)).toString(), "Brown");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(rs->absolutePosition(), 1);

    QVERIFY(rs->setData(rs->index(0, year), "9")); // editor text into a number column
    QCOMPARE(stored(*con, "Year", 1).toInt(), 9);
    QCOMPARE(rs->value("Year").toInt(), 9);
    QVERIFY(rs->setData(rs->index(0, year), ""));
    QVERIFY(stored(*con, "Year", 1).isNull());

    QVERIFY(!rs->setData(rs->index(0, year), "nine"));
    QCOMPARE(failed.count(), 1);
    QVERIFY(stored(*con, "Year", 1).isNull());

    QVERIFY(!rs->setData(rs->index(0, rs->fieldIndex("Name")), "X Y"));
    QVERIFY(!rs->setData(rs->index(0, rs->fieldIndex("Id")), 77));

    const auto readOnly = con->query(kAllPeople);
    QVERIFY(!readOnly->setData(readOnly->index(0, lname), "Nope"));
    QVERIFY(!(readOnly->flags(readOnly->index(0, lname)) & Qt::ItemIsEditable));
    QCOMPARE(stored(*con, "LName", 1).toString(), "Smith");
}

MIRTHEL_TEST_GUILESS_MAIN(TstDbLayerRecordset)
#include "tst_dblayer_recordset.moc"
