/*
 * Shows a clip in a small window that does not block the program, and builds on that a reward that
 * holds the program until its time is up. PlayFeedback() opens the window through ShowAnimation(),
 * starts the sound, keeps events running in waitDrawing() and ends with CloseAnimation(). The
 * window is made on demand and deleted on closing, so m_window, which clears itself, tells whether
 * one is up.
 */
#include "frmanimation.h"

#include "animationwidget.h"
#include "base/clock.h"
#include "base/modmirthel.h"
#include "formfont.h"
#include "formwidgets.h"
#include "soundplayer.h"
#include "sounds.h"
#include "twips.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace {

constexpr qint64 kWithoutSoundMs = 5000;
constexpr int kDrawingSliceMs = 10;

// Waits until the clock reaches `until` while the windows go on drawing (the
// clip keeps playing); keyboard and mouse input wait until it is over.
void waitDrawing(const QDateTime& until)
{
    // One round runs before the clock is tested, so pending drawing is done even when `until` has
    // already passed.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    while (sys::clock().now() < until) {
        sys::clock().nap(kDrawingSliceMs);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace

frmAnimation::frmAnimation(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmAnimation"));
    setModal(false);
    resize(ui::twipsToPixels(QSize(4350, 1695)));

    m_animation = new media::AnimationWidget(this);
    m_animation->setObjectName(QStringLiteral("Animation1"));
    m_label = new QLabel(tr("Adding Your Score to the Database"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFont(ui::sansFont(8.25));
    ui::placeTwips(m_label, 0, 1440, 4335, 255);
}

AnimationFeedback::AnimationFeedback(QWidget* owner)
    : QObject(owner)
    , m_owner(owner)
{
}

AnimationFeedback::~AnimationFeedback()
{
    // The owner is also the window's parent and may have deleted it already; the QPointer is null
    // then.
    if (m_window)
        delete m_window.data();
}

void AnimationFeedback::ShowAnimation(const QString& avi, int width, int height, const QString& caption,
                                      const QString& labelText)
{
    QCoreApplication::processEvents();
    if (!m_window) {
        // Noted only when a new window is made: a second call while one is up must not replace the
        // window that the keyboard returns to.
        m_returnTo = QApplication::activeWindow();
        m_window = new frmAnimation(m_owner);
    }
    frmAnimation* window = m_window;
    window->Animation1()->open(avi);
    const QSize size = ui::twipsToPixels(QSize(width, height));
    window->setFixedSize(size);
    window->Animation1()->setGeometry(0, 0, size.width(), size.height());
    window->setWindowTitle(caption);
    window->Label1()->setText(labelText);
    window->Label1()->setVisible(!labelText.isEmpty());
    // The player fills the whole window, so the label has to be stacked above it to be seen.
    window->Label1()->raise();
    window->Animation1()->play();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->geometry().center() - QPoint(size.width() / 2, size.height() / 2));
    window->show();
    m_shown.append(caption);
    QCoreApplication::processEvents();
}

void AnimationFeedback::CloseAnimation()
{
    QCoreApplication::processEvents();
    if (m_window && m_window->isVisible()) {
        m_window->Animation1()->stop();
        m_window->hide();
        // Deleting clears m_window, so the next ShowAnimation() builds a new window and notes the
        // active one again.
        delete m_window.data();
        // The keyboard goes back where it was (a child who works with the
        // keyboard alone goes on there).
        if (m_returnTo && m_returnTo->isVisible() && !QApplication::activeWindow())
            m_returnTo->activateWindow();
    }
    QCoreApplication::processEvents();
}

void AnimationFeedback::PlayFeedback(const QString& avi, const QString& wav, int width, int height,
                                     const QString& caption)
{
    if (!app::FileExists(avi))
        return;
    ShowAnimation(avi, width, height, caption, QString());
    // The reward lasts as long as its sound, heard or not (a computer without
    // speakers plays nothing and returns at once); five seconds without one.
    const QString heard = media::languageFile(wav);
    const bool haveSound = app::FileExists(heard);
    const media::WavInfo sound = haveSound ? media::readWavInfo(heard) : media::WavInfo {};
    // The end is fixed before the sound starts, so time spent inside play() counts towards it. A
    // valid sound of 3200 ms closes the window about 3.2 seconds from here.
    const QDateTime end = sys::clock().now().addMSecs(sound.valid ? sound.durationMs : kWithoutSoundMs);
    if (haveSound)
        media::sounds().play(heard);
    waitDrawing(end);
    CloseAnimation();
}
