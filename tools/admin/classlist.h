#pragma once
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

namespace admin {

// A class list as a spreadsheet saves it: a CSV file whose header row names
// the columns teacher, first name, last name, year and password (in any
// order, case and spacing free; "surname", "forename", "school year" and
// the like are understood too; other columns are not read).
class ClassList {
    Q_DECLARE_TR_FUNCTIONS(ClassList)

public:
    struct Row {
        int line = 0; // where the row begins in the file
        QString teacher;
        QString firstName;
        QString lastName;
        QString year;
        QString password;
    };

    // Reads the file. Throws AdminError when it cannot be read or is no
    // class list (not CSV text, no header row naming the five columns).
    static ClassList read(const QString& path);

    const QList<Row>& rows() const { return m_rows; }
    // Header cells that name no column of a class list.
    const QStringList& ignoredColumns() const { return m_ignored; }

private:
    QList<Row> m_rows;
    QStringList m_ignored;
};

} // namespace admin
