/*
 * Checks a typed password and its confirmation, and reports the first broken rule by throwing.
 * Returning normally means that every rule of the called function held.
 */
#include "passwordrules.h"

#include "database/dberror.h"
#include "database/password.h"

#include <QCoreApplication>

namespace dialogs {

namespace {

[[noreturn]] void broken(int number, const QString& text)
{
    throw db::Error(db::Error::Kind::Usage, number, text);
}

// One short entry is enough, so "abcd" confirmed with "abc" is reported as too short and not as a
// mismatch.
bool tooShort(const QString& password, const QString& confirm)
{
    return db::passwordLength(password) < kMinPasswordLength || db::passwordLength(confirm) < kMinPasswordLength;
}

} // namespace

void checkFirstPassword(const QString& password, const QString& confirm)
{
    if (tooShort(password, confirm))
        broken(43254, QCoreApplication::translate("PasswordRules",
                                                "A password of at least 4 characters must be entered and confirmed"));
    if (password != confirm)
        broken(43255, QCoreApplication::translate("PasswordRules", "The Password and Confirm Password must match"));
    // The two entries are equal by now, so measuring one covers both. A password of exactly the
    // maximum length passes.
    if (db::passwordLength(password) > db::kPasswordMaxLength)
        broken(43256, QCoreApplication::translate("PasswordRules", "Password has a maximum length of %1 characters")
                          .arg(db::kPasswordMaxLength));
}

void checkChangedPassword(const QString& password, const QString& confirm)
{
    if (tooShort(password, confirm))
        broken(43253, QCoreApplication::translate("PasswordRules", "Passwords must be at least 4 characters"));
    // 43256 stands for a mismatch here but for an overlong password in checkFirstPassword, so the
    // number alone does not tell the rule.
    if (password != confirm)
        broken(43256, QCoreApplication::translate("PasswordRules", "The New Password and Confirm Password must match"));
}

} // namespace dialogs
