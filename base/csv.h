#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

// Comma-separated text as spreadsheets write and read it (RFC 4180 and
// what Excel and LibreOffice do beyond it).
namespace sys {

// Reads a whole CSV file: UTF-8 (a leading byte-order mark is dropped),
// fields separated by commas, semicolons or tabs (whichever the first line
// holds most of outside quotes; commas when none), records ended by CR LF,
// LF or CR. A field that begins with a double quote runs to the next lone
// double quote: inside it a doubled quote is one quote, and separators and
// line breaks are text. Text after a field's closing quote is kept with the
// field, as spreadsheets do. Blank lines give no record.
//
// Works on any bytes in time proportional to their length (it is fuzzed).
class CsvReader {
    Q_DECLARE_TR_FUNCTIONS(CsvReader)

public:
    struct Record {
        int line = 0; // the line (from 1) on which the record begins
        QStringList fields;
    };

    // Reads `bytes`; afterwards ok() tells whether they were CSV text.
    explicit CsvReader(QByteArrayView bytes);

    // False when the bytes are not UTF-8 text (or hold a NUL) or a quoted
    // field is never closed; error() says what and errorLine() where. The
    // records before the fault are kept.
    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    int errorLine() const { return m_errorLine; }

    QChar delimiter() const { return m_delimiter; }
    const QList<Record>& records() const { return m_records; }

private:
    void fail(int line, const QString& error);
    bool decode(QByteArrayView bytes, QString* text);
    void parse(const QString& text);

    QChar m_delimiter = u',';
    QList<Record> m_records;
    QString m_error;
    int m_errorLine = 0;
};

// Writes CSV records for spreadsheets: a field is quoted when it holds the
// delimiter, a double quote, a line break or leading or trailing spaces
// (its quotes doubled); records end with CR LF; the text is UTF-8.
class CsvWriter {
public:
    explicit CsvWriter(QChar delimiter = u',') : m_delimiter(delimiter) {}

    // One record, CR LF included.
    QByteArray record(const QStringList& fields) const;
    // One field as it is written.
    QString field(const QString& text) const;

    // The UTF-8 byte-order mark, which tells spreadsheets the file's encoding.
    static QByteArray byteOrderMark();

private:
    QChar m_delimiter;
};

} // namespace sys
