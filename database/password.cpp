#include "password.h"
#include "dberror.h"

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
            for (int i = next++; i < count; i = next++) {
                hashes[std::size_t(i)] = hashPassword(typed.at(i));
                ++done;
                if (caller && hashed)
                    hashed(done);
            }
        } catch (...) {
            const std::lock_guard lock(failureMutex);
            if (!failure)
                failure = std::current_exception();
            next = count;
        }
    };
    ensureSodium();
    std::vector<std::thread> workers;
    for (int t = 1; t < std::min({QThread::idealThreadCount(), count, kMostAtOnce}); ++t)
        workers.emplace_back(work, false);
    work(true);
    for (std::thread& w : workers)
        w.join();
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
