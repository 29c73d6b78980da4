#pragma once
#include "connection.h"
#include "dblogins.h"

#include <QString>
#include <QStringList>

// A school's scores database on PostgreSQL keeps its authority on the
// server. The classroom computers share one login, which has no right on
// any table: it sees the schema "mirthel_classroom" alone, whose views show
// what the program reads (never a password column; a pupil's scores and
// levels passed only to that pupil's session or a teacher's) and whose
// functions do every write after checking the caller's session:
//   login_salt, login, logout   a password checked inside the database, a
//                               session opened (its token stored hashed)
//   set_password, write_row     passwords (as hashes) and the rows of the
//                               teachers, students and school settings
//   add_score, record_test, ... the writes of recordingsql.h
// A session is named on each connection by the setting mirthel.session
// (set through Connection::runHidden, so that it never shows in another
// session's view of the server). Failed logins are counted per person:
// after kFreeFailures in a row the name waits, longer with each failure.
namespace db::schema {

using db::kClassroomSchema;
inline constexpr int kFreeFailures = 5;
inline constexpr int kSessionHours = 12;

// Makes the tables, views and functions above beside the schema's tables
// (in the connection's current schema). Runs on the owner's connection
// inside its transaction.
void createAuthority(Connection& owner);
// Removes them; nothing for what is not there.
void dropAuthority(Connection& owner);

// The classroom login of `database`: made (or, when this database's init
// made it before, given a new password) and given its rights; the
// database closed to every other login but its owner. Returns the login,
// the same for the read and the write connections.
DbLogins provisionClassroom(Connection& owner, const QString& database);

// The roles an older init made for the database (<database>_student and
// <database>_writer): their rights taken and the roles dropped, when this
// database's init made them.
void retireOldRoles(Connection& owner, const QString& database);

} // namespace db::schema
