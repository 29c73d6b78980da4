/*
 * Adds a student as one parameterised INSERT, with unknown birth date or year sent as typed nulls,
 * and reads the new key back from that same statement.
 */
#include "newstudent.h"
#include "recordset.h"

namespace db {

qint32 addStudent(Connection& con, const NewStudent& student)
{
    // The six markers take the list's values in order; the eight literals after them are the four
    // levels, then the four statuses.
    auto rs = con.query(
        QStringLiteral("INSERT INTO \"mxStudents\" (\"Student_FName\", \"Student_LName\", \"Student_DoB\", "
                       "\"Student_Year\", \"Student_Teacher_No\", \"Student_Password\", \"Student_MLevel\", "
                       "\"Student_ALevel\", \"Student_SLevel\", \"Student_DLevel\", \"Student_MStatus\", "
                       "\"Student_AStatus\", \"Student_SStatus\", \"Student_DStatus\") "
                       "VALUES (?, ?, ?, ?, ?, ?, 1, 1, 1, 1, 3, 3, 3, 3) RETURNING \"Student_No\""),
        {Param::text(student.firstName), Param::text(student.lastName),
         student.dateOfBirth.isValid() ? Param::date(student.dateOfBirth) : Param::null(Param::Type::Date),
         student.year.isNull() ? Param::null(Param::Type::Integer) : Param {Param::Type::Integer, student.year},
         Param::lng(student.teacherNo), Param::text(student.passwordHash)});
    return rs->value(QStringLiteral("Student_No")).toInt();
}

} // namespace db
