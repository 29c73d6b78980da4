/*
 * Turns filter text into a list of conditions and tests loaded rows against them. The parser goes
 * through the text once, from left to right: m_pos is the only state that moves, each reading
 * method leaves it just past what it took, and fail reports it. Field names become column numbers
 * during parsing, so a RowFilter fits only rows laid out as the lookup described them. accepts
 * then chooses the comparison by the literal's kind and, for a text literal, also by the type of
 * the row's value.
 */
#include "filterparser.h"
#include "dberror.h"
#include "sqlvalue.h"

#include <QDateTime>
#include <optional>

namespace db {

namespace {

int sign(double d)
{
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

// Reads a row value as a number for a numeric literal. Text counts only if all of it parses once
// trimmed: " 12 " gives 12, "12a" gives nothing, and the row then fails the condition.
std::optional<double> number(const QVariant& v)
{
    if (sqlvalue::isNumeric(v))
        return v.toDouble();
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? 1.0 : 0.0;
    if (v.metaType().id() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

bool isDateValue(const QVariant& v)
{
    return v.metaType().id() == QMetaType::QDateTime || v.metaType().id() == QMetaType::QDate;
}

// -1, 0, 1; nothing when the value cannot be compared with the literal.
std::optional<int> compare(const QVariant& value, const RowFilter::Condition& c)
{
    switch (c.kind) {
    case RowFilter::LiteralKind::Number: {
        const auto n = number(value);
        if (!n)
            return std::nullopt;
        return sign(*n - c.literal.toDouble());
    }
    case RowFilter::LiteralKind::Date: {
        const auto d = sqlvalue::toDateTime(value);
        if (!d)
            return std::nullopt;
        const QDateTime literal = c.literal.toDateTime();
        return *d < literal ? -1 : literal < *d ? 1 : 0;
    }
    case RowFilter::LiteralKind::Text:
        break;
    }
    // A text literal adapts to the type of the value. Against a number, '10' is read as 10, so 9
    // is less than it, whereas a comparison of strings would put "9" after "10".
    const QString text = c.literal.toString();
    if (sqlvalue::isNumeric(value)) {
        bool ok = false;
        const double d = text.trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return sign(value.toDouble() - d);
    }
    if (isDateValue(value)) {
        const auto d = sqlvalue::toDateTime(value);
        const auto literal = sqlvalue::toDateTime(text);
        if (!d || !literal)
            return std::nullopt;
        return *d < *literal ? -1 : *literal < *d ? 1 : 0;
    }
    const int r = value.toString().compare(text, Qt::CaseSensitive);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

bool holds(RowFilter::Op op, int r)
{
    switch (op) {
    case RowFilter::Op::Equal:
        return r == 0;
    case RowFilter::Op::NotEqual:
        return r != 0;
    case RowFilter::Op::Less:
        return r < 0;
    case RowFilter::Op::Greater:
        return r > 0;
    case RowFilter::Op::LessEqual:
        return r <= 0;
    case RowFilter::Op::GreaterEqual:
        return r >= 0;
    }
    return false;
}

std::optional<QDateTime> parseDate(const QString& text)
{
    static const char* const kDateTimeFormats[] = {
        "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm:ss",
        "M/d/yyyy H:mm:ss",    "M/d/yyyy H:mm",
    };
    // simplified() also shrinks inner runs of spaces to one, so a date and time set apart by
    // several spaces still match the formats. In the slashed formats the month comes first:
    // 1/5/2024 is 5 January.
    const QString t = text.simplified();
    for (const char* format : kDateTimeFormats) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    for (const char* format : {"yyyy-MM-dd", "M/d/yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(format));
        // A date without a time means the start of that day, so a value at 14:00 on 2024-03-05 is
        // greater than #2024-03-05#, not equal to it.
        if (d.isValid())
            return d.startOfDay();
    }
    return std::nullopt;
}

bool isDigit(QChar c)
{
    // QChar::isDigit would also take the digits of other scripts; number literals are kept to 0-9.
    return c >= u'0' && c <= u'9';
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

bool RowFilter::accepts(const QList<QVariant>& row) const
{
    for (const Condition& c : m_conditions) {
        const QVariant& value = row.at(c.column);
        if (value.isNull())
            return false;
        const auto r = compare(value, c);
        // A value that cannot be compared fails the condition whatever the operator: the text
        // "abc" does not pass <> 5 either.
        if (!r || !holds(c.op, *r))
            return false;
    }
    return true;
}

RowFilter FilterParser::parse(const QString& text, const FieldLookup& fieldIndex)
{
    return FilterParser(text, fieldIndex).run();
}

FilterParser::FilterParser(const QString& text, const FieldLookup& fieldIndex)
    : m_text(text), m_fieldIndex(fieldIndex)
{
}

RowFilter FilterParser::run()
{
    RowFilter filter;
    skipSpace();
    if (atEnd())
        return filter;
    filter.add(condition());
    for (;;) {
        const qsizetype before = m_pos;
        skipSpace();
        if (atEnd())
            break;
        // Some space must stand before AND. In name='x'AND age>3 skipSpace moves nothing after the
        // closing quote, so the text is refused here; after a number, literal() has already
        // refused the letter.
        if (m_pos == before || !keyword("AND"))
            fail(QStringLiteral("expected AND"));
        filter.add(condition());
    }
    return filter;
}

RowFilter::Condition FilterParser::condition()
{
    RowFilter::Condition c;
    skipSpace();
    c.column = field();
    skipSpace();
    c.op = op();
    skipSpace();
    literal(c);
    return c;
}

int FilterParser::field()
{
    QString name;
    if (!atEnd() && m_text.at(m_pos) == u'[') {
        const qsizetype close = m_text.indexOf(u']', m_pos + 1);
        if (close < 0)
            fail(QStringLiteral("a field name in [ ] is not closed"));
        name = m_text.mid(m_pos + 1, close - m_pos - 1);
        m_pos = close + 1;
    } else {
        const qsizetype start = m_pos;
        while (!atEnd() && isNameChar(m_text.at(m_pos)))
            ++m_pos;
        name = m_text.mid(start, m_pos - start);
    }
    if (name.isEmpty())
        fail(QStringLiteral("expected a field name"));
    const int column = m_fieldIndex(name);
    // m_pos is already past the name here, so the position reported is where the name ends, not
    // where it starts.
    if (column < 0)
        fail(QStringLiteral("unknown field %1").arg(name));
    return column;
}

RowFilter::Op FilterParser::op()
{
    struct Symbol {
        const char* text;
        RowFilter::Op op;
    };
    // Longest first, so "<=" is not read as "<".
    static const Symbol kSymbols[] = {
        {"<>", RowFilter::Op::NotEqual}, {"<=", RowFilter::Op::LessEqual}, {">=", RowFilter::Op::GreaterEqual},
        {"=", RowFilter::Op::Equal},     {"<", RowFilter::Op::Less},       {">", RowFilter::Op::Greater},
    };
    for (const Symbol& s : kSymbols) {
        const QLatin1String symbol(s.text);
        if (QStringView(m_text).mid(m_pos).startsWith(symbol)) {
            m_pos += symbol.size();
            return s.op;
        }
    }
    fail(QStringLiteral("expected one of = <> < > <= >="));
}

void FilterParser::literal(RowFilter::Condition& c)
{
    if (atEnd())
        fail(QStringLiteral("expected a value"));
    const QChar first = m_text.at(m_pos);
    if (first == u'\'') {
        QString text;
        for (++m_pos;; ++m_pos) {
            if (atEnd())
                fail(QStringLiteral("a text value is not closed"));
            if (m_text.at(m_pos) == u'\'') {
                // A doubled quote stands for one. In 'it''s' the first of the pair adds a quote
                // and steps onto the second, and the loop's own step then passes that one, which
                // leaves it's.
                if (m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == u'\'') {
                    text += u'\'';
                    ++m_pos;
                    continue;
                }
                ++m_pos;
                break;
            }
            text += m_text.at(m_pos);
        }
        c.kind = RowFilter::LiteralKind::Text;
        c.literal = text;
        return;
    }
    if (first == u'#') {
        const qsizetype close = m_text.indexOf(u'#', m_pos + 1);
        if (close < 0)
            fail(QStringLiteral("a date value is not closed"));
        const auto date = parseDate(m_text.mid(m_pos + 1, close - m_pos - 1));
        if (!date)
            fail(QStringLiteral("%1 is not a date").arg(m_text.mid(m_pos, close - m_pos + 1)));
        m_pos = close + 1;
        c.kind = RowFilter::LiteralKind::Date;
        c.literal = *date;
        return;
    }
    const qsizetype start = m_pos;
    if (first == u'-' || first == u'+')
        ++m_pos;
    bool digits = false;
    while (!atEnd() && isDigit(m_text.at(m_pos))) {
        ++m_pos;
        digits = true;
    }
    if (!atEnd() && m_text.at(m_pos) == u'.') {
        ++m_pos;
        while (!atEnd() && isDigit(m_text.at(m_pos))) {
            ++m_pos;
            digits = true;
        }
    }
    // Requires a digit on at least one side of the point, so "-.5" passes and "-" or "." does not.
    // A letter right behind is refused too: 1e5 is an error, not the number 1 with something left
    // over.
    if (!digits || (!atEnd() && isNameChar(m_text.at(m_pos))))
        fail(QStringLiteral("expected a number, 'text' or #date#"));
    c.kind = RowFilter::LiteralKind::Number;
    c.literal = m_text.mid(start, m_pos - start).toDouble();
}

bool FilterParser::keyword(const char* word)
{
    const QLatin1String w(word);
    if (!QStringView(m_text).mid(m_pos).startsWith(w, Qt::CaseInsensitive))
        return false;
    // The word must end at a space or at the end of the text, so ANDROID is not taken for AND.
    // m_pos moves only on a match.
    const qsizetype end = m_pos + w.size();
    if (end < m_text.size() && !m_text.at(end).isSpace())
        return false;
    m_pos = end;
    return true;
}

void FilterParser::skipSpace()
{
    while (!atEnd() && m_text.at(m_pos).isSpace())
        ++m_pos;
}

void FilterParser::fail(const QString& what) const
{
    throw Error(Error::Kind::Usage, Error::kUsage,
                QStringLiteral("The filter \"%1\" is not valid: %2 at position %3")
                    .arg(m_text, what)
                    .arg(m_pos + 1));
}

} // namespace db
