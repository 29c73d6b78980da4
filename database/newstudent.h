#pragma once
#include "connection.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

// A student row as a new student starts: every operator on level 1 with the
// neutral status 3, no personal best yet.
struct NewStudent {
    QString firstName;
    QString lastName;
    QVariant year;           // a null QVariant: no year
    qint32 teacherNo = 0;
    QString passwordHash;    // as hashPassword makes it
    QDateTime dateOfBirth;   // invalid: not known
};

// Inserts the row on `con` (inside the caller's transaction, if any);
// returns the new Student_No. Throws db::Error.
qint32 addStudent(Connection& con, const NewStudent& student);

} // namespace db
