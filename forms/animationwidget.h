#pragma once
#include "aviplayer.h"

#include <QTimer>
#include <QWidget>

namespace media {

// An animation control: opens an AVI clip by file name, plays it over and
// over and stops it. The current frame is drawn scaled to fit the control,
// keeping its shape, centred. A clip that is missing or cannot be read counts
// as missing: open() returns false and the control stays empty. The clip of
// the language in use is shown where there is one (media::languageFile()).
class AnimationWidget : public QWidget {
    Q_OBJECT
public:
    explicit AnimationWidget(QWidget* parent = nullptr);

    // Stops any clip playing and opens fileName, or its clip in the language
    // in use; false when it cannot be read. fileName() is the file opened.
    bool open(const QString& fileName);
    // Stops and forgets the clip.
    void close();
    bool isOpen() const { return !m_clip.isNull(); }
    QString fileName() const { return m_fileName; }
    const AviClip& clip() const { return m_clip; }

    // Plays from the first frame, repeating until stop(). Nothing happens
    // without an open clip.
    void play();
    // Stops on the frame shown.
    void stop();
    bool isPlaying() const { return m_timer.isActive(); }
    int currentFrame() const { return m_current; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void advance();

    AviClip m_clip;
    QString m_fileName;
    QTimer m_timer;
    int m_current = 0;
};

} // namespace media
