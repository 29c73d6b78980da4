/*
 * Keeps one terminal line current by overwriting it: draw() takes the stored state through text(),
 * puts a carriage return before it and pads it over its predecessor. The constructor asks just
 * once whether the descriptor is a terminal; without one, set() still stores the count but nothing
 * is written. The constructor's first draw also starts the timer that set() consults.
 */
#include "terminalprogress.h"

#include <unistd.h>

namespace sys {

namespace {

constexpr qint64 kRedrawMs = 200;

void writeAll(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n <= 0)
            return; // a closed terminal is no reason to stop the work
        written += n;
    }
}

} // namespace

TerminalProgress::TerminalProgress(const QString& label, qint64 total, int fd)
    : m_label(label), m_total(total), m_fd(fd), m_shown(::isatty(fd) == 1)
{
    if (m_shown)
        draw();
}

TerminalProgress::~TerminalProgress()
{
    finish();
}

void TerminalProgress::setTotal(qint64 total)
{
    m_total = total;
}

void TerminalProgress::set(qint64 done)
{
    m_done = done;
    if (m_shown && !m_finished && m_sinceDrawn.hasExpired(kRedrawMs))
        draw();
}

void TerminalProgress::finish()
{
    if (!m_shown || m_finished)
        return;
    // Ignores the redraw interval, since set() may have held back the last count.
    draw();
    writeAll(m_fd, "\n");
    m_finished = true;
}

QString TerminalProgress::text(const QString& label, qint64 done, qint64 total)
{
    if (total <= 0)
        return QStringLiteral("%1: %2").arg(label).arg(done);
    // 40 of 120 gives 4000 / 120 = 33; counts past the total stay at 100.
    const qint64 percent = qBound(qint64(0), done * 100 / total, qint64(100));
    return tr("%1: %2 of %3 (%4%)").arg(label).arg(done).arg(total).arg(percent);
}

void TerminalProgress::draw()
{
    const QString line = text(m_label, m_done, m_total);
    // Spaces wipe what a longer line before left behind.
    const QString padding(qMax<qsizetype>(0, m_drawnLength - line.size()), u' ');
    writeAll(m_fd, (u'\r' + line + padding).toUtf8());
    m_drawnLength = line.size();
    m_sinceDrawn.start();
}

} // namespace sys
