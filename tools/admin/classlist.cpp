/*
 * Turns a CSV class list into rows that no longer depend on the file's column order. The header
 * row is matched first and gives a table from each wanted column to its position; the later
 * records are then read through that table. Reading is all or nothing: a file that cannot be read,
 * parsed or matched ends in an AdminError, and no partial list is returned. Cell values are passed
 * on as the CSV reader gives them, so whether a teacher exists or a year makes sense is for the
 * caller to check.
 */
#include "classlist.h"
#include "initcommand.h"

#include "base/csv.h"

#include <QFile>
#include <QHash>

namespace admin {

namespace {

// The values index both kColumnNames and the position table in read(), so a new column goes before
// ColumnCount and its name at the same place in kColumnNames.
enum Column { Teacher, FirstName, LastName, Year, Password, ColumnCount };
const char* const kColumnNames[] = {"teacher", "first name", "last name", "year", "password"};

// The column a header cell names; -1 for none.
int columnOf(const QString& header)
{
    // Folds case and drops separators, so that "School-Year" and "school year" both become
    // "schoolyear" and give Year.
    QString key = header.toCaseFolded();
    key.remove(QChar(u' '));
    key.remove(QChar(u'_'));
    key.remove(QChar(u'-'));
    key.remove(QChar(u'.'));
    // Keys must be written in the folded form, lower case without separators, or no header can
    // match them.
    static const QHash<QString, int> names = {
        {QStringLiteral("teacher"), Teacher},     {QStringLiteral("teachername"), Teacher},
        {QStringLiteral("teacherno"), Teacher},   {QStringLiteral("teachernumber"), Teacher},
        {QStringLiteral("firstname"), FirstName}, {QStringLiteral("first"), FirstName},
        {QStringLiteral("forename"), FirstName},  {QStringLiteral("givenname"), FirstName},
        {QStringLiteral("lastname"), LastName},   {QStringLiteral("last"), LastName},
        {QStringLiteral("surname"), LastName},    {QStringLiteral("familyname"), LastName},
        {QStringLiteral("year"), Year},           {QStringLiteral("schoolyear"), Year},
        {QStringLiteral("yeargroup"), Year},      {QStringLiteral("password"), Password},
    };
    return names.value(key, -1);
}

QString columnList()
{
    QStringList names;
    for (const char* n : kColumnNames)
        names << QLatin1String(n);
    return names.join(QStringLiteral(", "));
}

} // namespace

ClassList ClassList::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AdminError {tr("Cannot read the class list %1: %2").arg(path, file.errorString())};
    const QByteArray bytes = file.readAll();
    // readAll() returns what it got before a failure, so without this check a cut-off file would
    // pass for a shorter class.
    if (file.error() != QFileDevice::NoError)
        throw AdminError {tr("Cannot read the class list %1: %2").arg(path, file.errorString())};
    // Tested before parsing, so that the user is told how to save the file instead of getting a
    // CSV syntax error.
    if (bytes.startsWith("PK\x03\x04") || bytes.startsWith("\xD0\xCF\x11\xE0"))
        throw AdminError {tr("%1 is a spreadsheet workbook, not a CSV file: save it as \"CSV UTF-8\" "
                             "in the spreadsheet program first")
                              .arg(path)};
    const sys::CsvReader csv(bytes);
    if (!csv.ok())
        throw AdminError {tr("%1, line %2: %3").arg(path).arg(csv.errorLine()).arg(csv.error())};
    if (csv.records().isEmpty())
        throw AdminError {
            tr("%1 is empty: a class list needs a header row (%2) and a row per student").arg(path, columnList())};

    const sys::CsvReader::Record& header = csv.records().first();
    ClassList list;
    int where[ColumnCount];
    std::fill(std::begin(where), std::end(where), -1);
    for (int i = 0; i < header.fields.size(); ++i) {
        const int column = columnOf(header.fields[i]);
        if (column < 0) {
            if (!header.fields[i].trimmed().isEmpty())
                list.m_ignored << header.fields[i].trimmed();
            continue;
        }
        // Synonyms count as the same column: a header with both "surname" and "last name" is
        // refused, as either could be the one meant.
        if (where[column] >= 0)
            throw AdminError {tr("%1, line %2: the header names the column \"%3\" twice")
                                  .arg(path)
                                  .arg(header.line)
                                  .arg(QLatin1String(kColumnNames[column]))};
        where[column] = i;
    }
    QStringList missing;
    for (int c = 0; c < ColumnCount; ++c) {
        if (where[c] < 0)
            missing << QLatin1String(kColumnNames[c]);
    }
    if (!missing.isEmpty())
        throw AdminError {tr("%1, line %2: the first row must be a header naming the columns %3 (it "
                             "lacks %4)")
                              .arg(path)
                              .arg(header.line)
                              .arg(columnList(), missing.join(QStringLiteral(", ")))};

    for (qsizetype r = 1; r < csv.records().size(); ++r) {
        const sys::CsvReader::Record& record = csv.records()[r];
        // Spreadsheets save empty rows below a table as bare separators.
        bool empty = true;
        for (const QString& f : record.fields)
            empty = empty && f.trimmed().isEmpty();
        if (empty)
            continue;
        // Every position is known to be set by now. value() gives an empty string past the end, so
        // a record shorter than the header yields empty fields.
        auto field = [&](int column) { return record.fields.value(where[column]); };
        list.m_rows.append({record.line, field(Teacher), field(FirstName), field(LastName), field(Year), field(Password)});
    }
    return list;
}

} // namespace admin
