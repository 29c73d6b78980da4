// The CSV reader and writer: what spreadsheets write is read back field for
// field, on the line it began; what cannot be read says where.
#include "main/testmain.h"
#include "base/csv.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Records as one text: "line:field|field" per record, records joined by " / ".
QString shown(const QList<sys::CsvReader::Record>& records)
{
    QStringList out;
    for (const auto& r : records)
        out << QStringLiteral("%1:%2").arg(r.line).arg(r.fields.join(u'|'));
    // An empty list of records gives an empty string, which is what the rows expecting no record
    // at all compare with.
    return out.join(QStringLiteral(" / "));
}

} // namespace

// Qt Test runs a slot that has a partner ending in _data once for each row the partner adds. The
// last slot has no partner: it makes its own records and sends them through the writer and back
// through the reader.
class TestCsv : public QObject {
    Q_OBJECT
private slots:
    void readsWhatSpreadsheetsWrite_data();
    void readsWhatSpreadsheetsWrite();
    void refusesWhatIsNotCsvText_data();
    void refusesWhatIsNotCsvText();
    void writtenRecordsReadBack();
};

void TestCsv::readsWhatSpreadsheetsWrite_data()
{
    // The names and types given here must match the QFETCH lines of the test itself, which looks
    // the values up by name at run time.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QString>("records");
    QTest::newRow("commas, CR LF") << QByteArray("a,b,c\r\n1,2,3\r\n") << "," << "1:a|b|c / 2:1|2|3";
    QTest::newRow("semicolons, no last line break") << QByteArray("a;b\n1,5;2") << ";" << "1:a|b / 2:1,5|2";
    QTest::newRow("tabs") << QByteArray("a\tb\n1\t2\n") << "\t" << "1:a|b / 2:1|2";
    // The first three bytes are the UTF-8 byte-order mark. Left in, they would become part of the
    // first field, which then would not equal "name".
    QTest::newRow("byte-order mark dropped") << QByteArray("\xEF\xBB\xBFname,x\nZo\xC3\xAB,1\n") << ","
                                             << QStringLiteral("1:name|x / 2:Zo\u00EB|1");
    QTest::newRow("doubled quotes") << QByteArray("\"Ann \"\"Nan\"\"\",\"O'Brien\"\n") << ","
                                    << "1:Ann \"Nan\"|O'Brien";
    QTest::newRow("separators inside quotes") << QByteArray("h;h\n\"Smith; Jr\";\"a,b\"\n") << ";"
                                              << "1:h|h / 2:Smith; Jr|a,b";
    QTest::newRow("line break inside quotes keeps the line count")
        << QByteArray("h,h\r\n\"two\nlines\",x\r\nnext,y\r\n") << "," << "1:h|h / 2:two\nlines|x / 4:next|y";
    QTest::newRow("old Mac line ends") << QByteArray("a,b\r1,2\r") << "," << "1:a|b / 2:1|2";
    QTest::newRow("blank lines give no record") << QByteArray("a\n\n\r\nb\n") << "," << "1:a / 4:b";
    // A line of separators alone is a record of empty fields, unlike a blank line.
    QTest::newRow("empty fields and bare separators") << QByteArray("a,,c\n,,\n") << "," << "1:a||c / 2:||";
    QTest::newRow("quote inside an unquoted field is text") << QByteArray("O\"Neil,x\n") << "," << "1:O\"Neil|x";
    QTest::newRow("text after a closing quote stays") << QByteArray("\"ab\"cd,e\n") << "," << "1:abcd|e";
    QTest::newRow("quoted empty field") << QByteArray("\"\",x\n") << "," << "1:|x";
    // Two semicolons against one comma: a plain count would pick the semicolon and split the
    // quoted field.
    QTest::newRow("separator counted outside quotes only") << QByteArray("\"a;b;c\",d\n") << "," << "1:a;b;c|d";
    // Empty input is no error; the delimiter then falls back to the comma.
    QTest::newRow("nothing") << QByteArray() << "," << "";
}

void TestCsv::readsWhatSpreadsheetsWrite()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, delimiter);
    QFETCH(QString, records);
    const sys::CsvReader csv(bytes);
    QVERIFY2(csv.ok(), qPrintable(csv.error()));
    QCOMPARE(QString(csv.delimiter()), delimiter);
    QCOMPARE(shown(csv.records()), records);
}

void TestCsv::refusesWhatIsNotCsvText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("kept");
    QTest::newRow("Latin-1 text") << QByteArray("a,b\nZo\xEB,1\n") << 2 << "UTF-8" << "";
    QTest::newRow("cut-off character at the end") << QByteArray("a\nb\n\xC3") << 3 << "UTF-8" << "";
    // The length is passed because the constructor would otherwise stop at the NUL; the six bytes
    // are a, LF, b, NUL, c, LF.
    QTest::newRow("NUL byte") << QByteArray("a\nb\0c\n", 6) << 2 << "NUL" << "";
    // The line reported is the one where the open quote stands, not the end of the text, and the
    // record before it is kept.
    QTest::newRow("quote never closed") << QByteArray("a,b\n1,\"open\n2,3\n") << 2 << "never closed" << "1:a|b";
}

void TestCsv::refusesWhatIsNotCsvText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, error);
    QFETCH(QString, kept);
    const sys::CsvReader csv(bytes);
    QVERIFY(!csv.ok());
    QCOMPARE(csv.errorLine(), line);
    QVERIFY2(csv.error().contains(error), qPrintable(csv.error()));
    QCOMPARE(shown(csv.records()), kept);
}

// Fields with every character that needs quoting, and random ones, come
// back as written, with either separator.
void TestCsv::writtenRecordsReadBack()
{
    QList<QStringList> records {
        {QStringLiteral("Ann \"Nan\""), QStringLiteral("Smith; Jr"), QStringLiteral("a,b")},
        {QStringLiteral(" leading"), QStringLiteral("trailing "), QString()},
        {QStringLiteral("two\nlines"), QStringLiteral("cr\r\nlf"), QStringLiteral("\"")},
        {QStringLiteral("Zo\u00EB \u00DCnal"), QStringLiteral("\u6F22\u5B57"), QStringLiteral("=1+2")},
    };
    // A fixed seed gives the same fields on every run, so a failure can be repeated.
    QRandomGenerator random(7);
    const QString alphabet = QStringLiteral("ab ,;\"\n\r\t\u00E9");
    for (int r = 0; r < 40; ++r) {
        QStringList fields;
        for (int f = 0; f < 3; ++f) {
            QString text;
            // The length is 0 to 5 characters, so empty fields come up too.
            for (int n = random.bounded(6); n > 0; --n)
                text += alphabet[random.bounded(int(alphabet.size()))];
            fields << text;
        }
        records << fields;
    }
    for (const QChar delimiter : {u',', u';'}) {
        const sys::CsvWriter writer(delimiter);
        // The heading is the reader's first record, which is why the count below is one more and
        // record i is compared with i + 1.
        QByteArray bytes = sys::CsvWriter::byteOrderMark() + writer.record({QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3")});
        for (const QStringList& r : records)
            bytes += writer.record(r);
        // The reader is not told the separator; it has to find it from the bytes, although the
        // fields hold both.
        const sys::CsvReader csv(bytes);
        QVERIFY2(csv.ok(), qPrintable(csv.error()));
        QCOMPARE(csv.delimiter(), delimiter);
        QCOMPARE(csv.records().size(), records.size() + 1);
        for (qsizetype i = 0; i < records.size(); ++i)
            QCOMPARE(csv.records()[i + 1].fields, records[i]);
    }
}

MIRTHEL_TEST_GUILESS_MAIN(TestCsv)
#include "tst_csv.moc"
