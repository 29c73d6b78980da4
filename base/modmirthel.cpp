#include "modmirthel.h"

#include "clock.h"

#include <QFile>
#include <QFileInfo>

namespace app {
namespace {

constexpr int kPollNapMs = 20;

// Whole seconds since the epoch, rounded down.
qint64 wholeSeconds(const QDateTime& t)
{
    const qint64 ms = t.toMSecsSinceEpoch();
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

} // namespace

bool FileExists(const QString& path)
{
    QString name = path;
    if (name.endsWith(QLatin1Char('\\')) || name.endsWith(QLatin1Char('/')))
        name.chop(1);
    if (name.isEmpty() || !QFileInfo(name).isFile())
        return false;
    QFile file(name);
    return file.open(QIODevice::ReadOnly);
}

void Pause(int seconds)
{
    qint64 crossed = 0;
    qint64 last = wholeSeconds(sys::clock().now());
    while (crossed < seconds) {
        sys::clock().nap(kPollNapMs);
        const qint64 now = wholeSeconds(sys::clock().now());
        // A clock set back is not waited out: only forward steps count.
        if (now > last)
            crossed += now - last;
        last = now;
    }
}

} // namespace app
