/*
 * Turns CSV bytes into records, and lists of fields back into CSV bytes. All reading happens in
 * the CsvReader constructor: a leading byte-order mark is cut off, decode() makes text of the
 * rest, and only if that succeeds does parse() pick the delimiter and walk the text once as a
 * state machine. Both report trouble through fail(), whose message is what turns ok() false.
 * CsvWriter holds nothing but its delimiter and quotes a field only when its content calls for it.
 */
#include "csv.h"

#include <QStringDecoder>

namespace sys {

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

// The separator the first line uses most outside quotes; a comma when it
// holds none.
QChar guessDelimiter(const QString& text)
{
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted; // a doubled quote toggles twice
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u';')
            ++semicolons;
        else if (!quoted && c == u'\t')
            ++tabs;
    }
    // A comma wins its ties and a semicolon wins over a tab: 2 commas and 2 semicolons give a
    // comma, 2 semicolons and 2 tabs without commas a semicolon.
    if (semicolons > commas && semicolons >= tabs)
        return u';';
    if (tabs > commas && tabs > semicolons)
        return u'\t';
    return u',';
}

// The line (from 1) of the first line of `bytes` that is not UTF-8.
int firstBadLine(QByteArrayView bytes)
{
    // No byte of a multi-byte sequence is a line feed, so lines decode alone.
    int line = 1;
    qsizetype start = 0;
    while (start <= bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoder call is lazy: the conversion to QString does the work, so hasError() would
        // have nothing to report without this variable.
        [[maybe_unused]] const QString part = decoder(bytes.sliced(start, end - start));
        if (decoder.hasError())
            return line;
        ++line;
        start = end + 1;
    }
    return line;
}

} // namespace

CsvReader::CsvReader(QByteArrayView bytes)
{
    if (bytes.startsWith(kBom))
        bytes = bytes.sliced(kBom.size());
    QString text;
    if (decode(bytes, &text))
        parse(text);
}

void CsvReader::fail(int line, const QString& error)
{
    m_errorLine = line;
    m_error = error;
}

bool CsvReader::decode(QByteArrayView bytes, QString* text)
{
    // Stateless makes a sequence cut short at the end of the input an error, rather than state
    // kept for a later call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = decoder(bytes);
    if (decoder.hasError()) {
        fail(firstBadLine(bytes), tr("the text is not UTF-8 (save the file as \"CSV UTF-8\")"));
        return false;
    }
    // NUL is valid UTF-8, so the decoder lets it through and it needs its own test. Its line is
    // the number of line feeds before it plus one.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0) {
        fail(int(bytes.first(nul).count('\n')) + 1, tr("the file is not text (it holds a NUL character)"));
        return false;
    }
    return true;
}

void CsvReader::parse(const QString& text)
{
    m_delimiter = guessDelimiter(text);
    enum class State { FieldStart, Unquoted, Quoted, AfterQuote };
    State state = State::FieldStart;
    int line = 1;
    int recordLine = 1;
    int quoteLine = 1;
    bool blank = true; // nothing of the record seen yet
    QString field;
    QStringList fields;

    auto endField = [&] {
        fields << field;
        field.clear();
        state = State::FieldStart;
    };
    // The last field has no delimiter after it, so it is closed here: "a," gives "a" and an empty
    // field. A line without any character leaves blank set and adds nothing.
    auto endRecord = [&] {
        if (!blank) {
            endField();
            m_records.append({recordLine, fields});
        }
        fields.clear();
        field.clear();
        state = State::FieldStart;
        blank = true;
    };

    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        const bool lineBreak = c == u'\n' || c == u'\r';
        // CR LF is one line break.
        const bool crlf = c == u'\r' && i + 1 < n && text[i + 1] == u'\n';
        // Set only until the first character of a record is seen, so a quoted field that spans
        // lines does not move the record's line.
        if (blank && !lineBreak)
            recordLine = line;
        if (state == State::Quoted) {
            if (c == u'"') {
                if (i + 1 < n && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    state = State::AfterQuote;
                }
                continue;
            }
            field += c;
            // Both characters of a CR LF stay in the field, but skipping the LF keeps the pair
            // from counting as two lines.
            if (crlf) {
                field += u'\n';
                ++i;
            }
            if (lineBreak)
                ++line;
            continue;
        }
        if (lineBreak) {
            endRecord();
            if (crlf)
                ++i;
            ++line;
            continue;
        }
        blank = false;
        if (c == m_delimiter) {
            endField();
        } else if (c == u'"' && state == State::FieldStart) {
            state = State::Quoted;
            quoteLine = line;
        } else {
            // A quote opens a quoted field only at the field's start; elsewhere it is plain text.
            // After a closing quote the state stays AfterQuote, so "a"b"c gives ab"c.
            field += c;
            if (state == State::FieldStart)
                state = State::Unquoted;
        }
    }
    // Ending in AfterQuote is normal; only a quote still open is a fault. Returning here leaves
    // the unfinished record out.
    if (state == State::Quoted) {
        fail(quoteLine, tr("a quoted field that begins on line %1 is never closed").arg(quoteLine));
        return;
    }
    // Closes a last record that has no line break after it; after a final line break this adds
    // nothing.
    endRecord();
}

QString CsvWriter::field(const QString& text) const
{
    const bool quote = text.contains(m_delimiter) || text.contains(u'"') || text.contains(u'\n')
        || text.contains(u'\r') || text.startsWith(u' ') || text.endsWith(u' ');
    if (!quote)
        return text;
    // Quotes inside are doubled before the outer pair goes on, so a"b becomes "a""b".
    QString doubled = text;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

QByteArray CsvWriter::record(const QStringList& fields) const
{
    QStringList written;
    written.reserve(fields.size());
    for (const QString& f : fields)
        written << field(f);
    return (written.join(m_delimiter) + QStringLiteral("\r\n")).toUtf8();
}

QByteArray CsvWriter::byteOrderMark()
{
    return kBom;
}

} // namespace sys
