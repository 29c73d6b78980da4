/*
 * Hashes student passwords with libsodium's Argon2id and checks typed ones against what is stored.
 * A stored value may be such a hash or plain text, and isPasswordHash decides which way
 * passwordMatches compares. hashSettings and hashWithSettings work as a pair: the first cuts the
 * parameters and salt out of a stored hash, the second hashes a typed password with them, giving
 * equal text for an equal password. Each path into libsodium goes through ensureSodium first.
 */
#include "password.h"
#include "dberror.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QThread>

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace db {

namespace {

void ensureSodium()
{
    // Callers may be on several threads; one initialises and the others wait. If it throws, the
    // flag stays unset and the next call tries again.
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium could not be initialised");
    });
}

} // namespace

int passwordLength(const QString& typed)
{
    // Counts what a reader sees as characters: an "e" followed by a combining accent is one,
    // though it is two code units. The finder returns -1 at the end, which stops the loop.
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
                    QCoreApplication::translate("Password",
                        "Passwords can be at most %1 characters long").arg(kPasswordMaxLength));
    ensureSodium();
    const QByteArray utf8 = typed.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw Error(Error::Kind::Statement, Error::kStatement,
                    QCoreApplication::translate("Password", "Not enough memory to protect the password"));
    // Stops the build if a hash could outgrow the database column.
    static_assert(crypto_pwhash_STRBYTES <= kPasswordColumnSize);
    return QString::fromLatin1(out);
}

QStringList hashPasswords(const QStringList& typed, const std::function<void(int done)>& hashed)
{
    // Each hash holds its own block of memory (64 MiB) while it works: a
    // machine of many cores is not asked for all of them at once.
    constexpr int kMostAtOnce = 16;
    const int count = int(typed.size());
    std::vector<QString> hashes(static_cast<std::size_t>(count));
    std::atomic<int> next {0};
    std::atomic<int> done {0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    const auto work = [&](bool caller) {
        try {
            // The shared counter hands each index to one thread, so the threads write to different
            // elements of the presized vector without a lock, and results keep the order of the
            // input.
            for (int i = next++; i < count; i = next++) {
                hashes[std::size_t(i)] = hashPassword(typed.at(i));
                ++done;
                // Progress is reported from the calling thread alone, so the callback need not be
                // thread-safe. Counts may be skipped when workers finish several between two
                // reports.
                if (caller && hashed)
                    hashed(done);
            }
        } catch (...) {
            const std::lock_guard lock(failureMutex);
            if (!failure)
                failure = std::current_exception();
            // Moves the counter to the end so that the other threads stop after the hash they are
            // on. The first failure is the one kept.
            next = count;
        }
    };
    ensureSodium();
    std::vector<std::thread> workers;
    // Starts at 1 because the caller works too: with 8 processor threads and 5 passwords, four
    // workers are started.
    for (int t = 1; t < std::min({QThread::idealThreadCount(), count, kMostAtOnce}); ++t)
        workers.emplace_back(work, false);
    work(true);
    for (std::thread& w : workers)
        w.join();
    // Looked at after the joins, when no worker can still touch the shared variables.
    if (failure)
        std::rethrow_exception(failure);
    if (hashed)
        hashed(count);
    return QStringList(hashes.begin(), hashes.end());
}

bool isPasswordHash(const QString& stored)
{
    // A plain-text password can be at most kPasswordMaxLength long, so even
    // one that begins like a hash is never taken for one.
    return stored.size() > kPasswordMaxLength && stored.startsWith(QLatin1String(crypto_pwhash_STRPREFIX));
}

QString hashSettings(const QString& stored)
{
    if (!isPasswordHash(stored))
        return {};
    // Keeps everything up to and including the last "$", which is the salt's end; the hash itself
    // is dropped.
    return stored.left(stored.lastIndexOf(QLatin1Char('$')) + 1);
}

QString hashWithSettings(const QString& typed, const QString& settings)
{
    // $argon2id$v=19$m=<KiB>,t=<passes>,p=1$<salt>$
    static const QRegularExpression form(
        QStringLiteral("^\\$argon2id\\$v=19\\$m=([0-9]{1,9}),t=([0-9]{1,4}),p=1\\$([A-Za-z0-9+/]{16,88})\\$$"));
    const QRegularExpressionMatch m = form.match(settings);
    if (!m.hasMatch() || passwordLength(typed) > kPasswordMaxLength)
        return {};
    ensureSodium();
    const unsigned long long passes = m.captured(2).toULongLong();
    // The text gives KiB and libsodium wants bytes: m=65536 becomes 67108864, or 64 MiB. The range
    // check below refuses costs that libsodium would reject or that exceed its sensitive level.
    const size_t memory = size_t(m.captured(1).toULongLong()) * 1024u;
    if (passes < crypto_pwhash_OPSLIMIT_MIN || passes > crypto_pwhash_OPSLIMIT_SENSITIVE
        || memory < crypto_pwhash_MEMLIMIT_MIN || memory > crypto_pwhash_MEMLIMIT_SENSITIVE)
        return {};
    const QByteArray saltText = m.captured(3).toLatin1();
    unsigned char salt[crypto_pwhash_SALTBYTES];
    size_t saltLength = 0;
    // The salt must decode to exactly the 16 bytes libsodium uses, which is 22 characters without
    // padding; other lengths the pattern admits give an empty result.
    if (sodium_base642bin(salt, sizeof salt, saltText.constData(), size_t(saltText.size()), nullptr, &saltLength,
                          nullptr, sodium_base64_VARIANT_ORIGINAL_NO_PADDING)
            != 0
        || saltLength != sizeof salt)
        return {};
    // crypto_pwhash_str keeps a 32-byte hash.
    unsigned char hash[32];
    const QByteArray utf8 = typed.toUtf8();
    if (crypto_pwhash(hash, sizeof hash, utf8.constData(), static_cast<unsigned long long>(utf8.size()), salt, passes,
                      memory, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw Error(Error::Kind::Statement, Error::kStatement,
                    QCoreApplication::translate("Password", "Not enough memory to check the password"));
    char encoded[sodium_base64_ENCODED_LEN(sizeof hash, sodium_base64_VARIANT_ORIGINAL_NO_PADDING)];
    sodium_bin2base64(encoded, sizeof encoded, hash, sizeof hash, sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
    return settings + QString::fromLatin1(encoded);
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
    // The verifier takes a zero-terminated string that fits in crypto_pwhash_STRBYTES with its
    // zero, so the text must be shorter than that.
    if (hash.size() >= crypto_pwhash_STRBYTES)
        return false; // not a hash this library made
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size()))
        == 0;
}

} // namespace db
