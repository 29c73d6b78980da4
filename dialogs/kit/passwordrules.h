#pragma once
#include <QString>

// The input rules of typed passwords. A broken rule throws db::Error with
// the rule's own number (43253 to 43256) and text, which the dialogs report
// in the common "number: description" form. Lengths are counted as a
// person counts characters (db::passwordLength), not in UTF-16 units.
namespace dialogs {

inline constexpr int kMinPasswordLength = 4;

// A first password typed into the password and confirmation boxes of a new
// teacher or student: 43254 when either is shorter than 4 characters, 43255
// when they differ, 43256 when longer than the password length limit.
void checkFirstPassword(const QString& password, const QString& confirm);

// A new password in the password change dialog: 43253 when either entry is
// shorter than 4 characters, 43256 when they differ.
void checkChangedPassword(const QString& password, const QString& confirm);

} // namespace dialogs
