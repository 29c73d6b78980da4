#include "password.h"
#include "dberror.h"

#include <QTextBoundaryFinder>

#include <sodium.h>

#include <mutex>
#include <stdexcept>

namespace db {

namespace {

void ensureSodium()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium could not be initialised");
    });
}

} // namespace

int passwordLength(const QString& typed)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, typed);
    int length = 0;
    while (graphemes.toNextBoundary() > 0)
        ++length;
    return length;
}

QString hashPassword(const QString& typed)
{
    if (passwordLength(typed) > kPasswordMaxLength)
        throw Error(Error::Kind::Usage, Error::kUsage,
                    QStringLiteral("Passwords can be at most %1 characters long").arg(kPasswordMaxLength));
    ensureSodium();
    const QByteArray utf8 = typed.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw Error(Error::Kind::Statement, Error::kStatement,
                    QStringLiteral("Not enough memory to protect the password"));
    static_assert(crypto_pwhash_STRBYTES <= kPasswordColumnSize);
    return QString::fromLatin1(out);
}

bool isPasswordHash(const QString& stored)
{
    // A plain-text password can be at most kPasswordMaxLength long, so even
    // one that begins like a hash is never taken for one.
    return stored.size() > kPasswordMaxLength && stored.startsWith(QLatin1String(crypto_pwhash_STRPREFIX));
}

bool passwordMatches(const QVariant& stored, const QString& typed)
{
    if (stored.isNull() || !stored.isValid())
        return false;
    const QString text = stored.toString();
    if (!isPasswordHash(text))
        return text == typed;
    ensureSodium();
    const QByteArray hash = text.toLatin1();
    if (hash.size() >= crypto_pwhash_STRBYTES)
        return false; // not a hash this library made
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size()))
        == 0;
}

} // namespace db
