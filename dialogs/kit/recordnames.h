#pragma once
#include <QString>

// The recordsets and columns the data-edit dialogs share.
namespace dialogs {

inline const QString kUpdStudents = QStringLiteral("rsqUpdStudents");
inline const QString kTeachers = QStringLiteral("rsqTeachers");
inline const QString kLoginTeachers = QStringLiteral("rsqLoginTeachers");
inline const QString kTeacherNo = QStringLiteral("Teacher_No");
inline const QString kStudentNo = QStringLiteral("Student_No");
inline const QString kStudentTeacherNo = QStringLiteral("Student_Teacher_No");

} // namespace dialogs
