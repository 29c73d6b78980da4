#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace db {

// A parsed recordset filter: every condition must hold for a row to pass.
// A condition compares one column with a literal: numbers numerically, text
// case-sensitively, dates as dates. A Null value passes no condition.
class RowFilter {
public:
    enum class Op { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };
    enum class LiteralKind { Number, Text, Date };
    struct Condition {
        int column = -1;
        Op op = Op::Equal;
        LiteralKind kind = LiteralKind::Number;
        QVariant literal; // double, QString or QDateTime
    };

    bool isEmpty() const { return m_conditions.isEmpty(); }
    bool accepts(const QList<QVariant>& row) const;
    void add(const Condition& condition) { m_conditions << condition; }
    const QList<Condition>& conditions() const { return m_conditions; }

private:
    QList<Condition> m_conditions;
};

// Reads filter text:
//   filter    := "" | condition { "AND" condition }
//   condition := field op literal
//   field     := name of letters, digits and "_" | "[" any text but "]" "]"
//   op        := "=" | "<>" | "<" | ">" | "<=" | ">="
//   literal   := number | 'text' (a quote doubled inside) | #date#
// A date is yyyy-MM-dd or M/d/yyyy, optionally followed by a time
// (HH:mm or HH:mm:ss). Keywords are matched in any case. Anything else, or
// a field the recordset does not have, throws Error(Usage). The text is only
// ever evaluated over loaded rows, never handed to the database.
class FilterParser {
public:
    using FieldLookup = std::function<int(const QString&)>; // column of a field, -1 when unknown

    static RowFilter parse(const QString& text, const FieldLookup& fieldIndex);

private:
    FilterParser(const QString& text, const FieldLookup& fieldIndex);
    RowFilter run();
    RowFilter::Condition condition();
    int field();
    RowFilter::Op op();
    void literal(RowFilter::Condition& c);
    bool keyword(const char* word);
    void skipSpace();
    bool atEnd() const { return m_pos >= m_text.size(); }
    [[noreturn]] void fail(const QString& what) const;

    QString m_text;
    FieldLookup m_fieldIndex;
    qsizetype m_pos = 0;
};

} // namespace db
