/*
 * Shows the frames of a loaded clip in a loop. A timer moves the frame index on and requests a
 * repaint, and painting draws whichever frame is current.
 */
#include "animationwidget.h"

#include "sounds.h"

#include <QPainter>

#include <algorithm>

namespace media {

AnimationWidget::AnimationWidget(QWidget* parent) : QWidget(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &AnimationWidget::advance);
}

bool AnimationWidget::open(const QString& fileName)
{
    // Closing first means a failed load leaves no old clip or file name behind.
    close();
    const QString file = languageFile(fileName);
    if (!m_clip.load(file))
        return false;
    m_fileName = file;
    update();
    return true;
}

void AnimationWidget::close()
{
    stop();
    m_clip.clear();
    m_fileName.clear();
    m_current = 0;
    update();
}

void AnimationWidget::play()
{
    if (!isOpen())
        return;
    m_current = 0;
    update();
    // Rounds microseconds to whole milliseconds: 66667 becomes 67. A single frame needs no timer.
    if (m_clip.frameCount() > 1)
        m_timer.start(int(std::clamp<qint64>((m_clip.framePeriodUs() + 500) / 1000, 1, 60000)));
}

void AnimationWidget::stop()
{
    m_timer.stop();
}

void AnimationWidget::advance()
{
    // The timer starts only with two or more frames and close() stops it before clearing the clip,
    // so the divisor is not zero.
    m_current = (m_current + 1) % m_clip.frameCount();
    update();
}

QSize AnimationWidget::sizeHint() const
{
    return isOpen() ? m_clip.frameSize() : QSize(0, 0);
}

void AnimationWidget::paintEvent(QPaintEvent*)
{
    if (!isOpen())
        return;
    const QImage& image = m_clip.frame(m_current);
    QSize target = image.size().scaled(size(), Qt::KeepAspectRatio);
    QRect r(QPoint(0, 0), target);
    r.moveCenter(rect().center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(r, image);
}

} // namespace media
