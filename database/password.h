#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// Passwords of students and teachers. New passwords are stored as salted
// Argon2id hashes (libsodium's crypto_pwhash_str, interactive limits); a
// database carried over from an older release may still hold plain text,
// which is accepted when it equals the typed password.
namespace db {

// Longest password a user may type (the dialogs limit their text boxes to
// it). Stored hashes are longer; the password columns are sized for them.
constexpr int kPasswordMaxLength = 10;

// Size of the password columns: room for a crypto_pwhash_str hash.
constexpr int kPasswordColumnSize = 128;

// The length of a typed password as a person counts it: one for each
// character seen (a grapheme cluster), so an emoji, an accented letter
// typed with a combining mark or a flag is one, not its UTF-16 units.
int passwordLength(const QString& typed);

// A new salted hash of `typed`, fit for a password column. Throws db::Error
// (Kind::Usage) when `typed` is longer than kPasswordMaxLength.
QString hashPassword(const QString& typed);

// hashPassword of each of `typed`, in order, the work spread over the
// processor's cores (each hash is slow on purpose). `hashed`, when given, is
// called on the calling thread alone with the number done so far (for a
// progress display). Throws what hashPassword throws; then nothing is
// returned.
QStringList hashPasswords(const QStringList& typed, const std::function<void(int done)>& hashed = {});

// True when `typed` is the password that `stored` holds: a hash made by
// hashPassword, or a plain-text value equal to `typed` (case-sensitive,
// whole string). A Null stored value never matches.
bool passwordMatches(const QVariant& stored, const QString& typed);

// True when `stored` is a hash made by hashPassword (not plain text).
bool isPasswordHash(const QString& stored);

// The settings part of a stored hash: its algorithm, limits and salt, up to
// and including the '$' before the hash itself. A server that keeps the
// hashes hands out only this, and the client proves it knows the password
// by making the same hash (hashWithSettings) and sending that.
QString hashSettings(const QString& stored);
// The hash of `typed` made with the algorithm, limits and salt of
// `settings` (as hashSettings gives them): equal to the stored hash exactly
// when `typed` is its password. Empty when `settings` is no Argon2id
// setting this library can make (then no typed password matches).
QString hashWithSettings(const QString& typed, const QString& settings);

} // namespace db
