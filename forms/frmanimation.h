#pragma once
#include <QDialog>
#include <QPointer>

class QLabel;

namespace media {
class AnimationWidget;
}

// The small window in which marking and the rewards play their
// animations: an AVI player over the whole window and a line of text.
class frmAnimation : public QDialog {
    Q_OBJECT
public:
    explicit frmAnimation(QWidget* parent = nullptr);

    media::AnimationWidget* Animation1() const { return m_animation; }
    QLabel* Label1() const { return m_label; }

private:
    media::AnimationWidget* m_animation;
    QLabel* m_label;
};

// Shows the animation window: ShowAnimation opens it with a clip playing,
// CloseAnimation takes it down, PlayFeedback plays one reward (clip and
// sound) to its end.
class AnimationFeedback : public QObject {
    Q_OBJECT
public:
    explicit AnimationFeedback(QWidget* owner = nullptr);
    ~AnimationFeedback() override;

    // Sizes in twips. The window shows without blocking.
    void ShowAnimation(const QString& avi, int width, int height, const QString& caption, const QString& labelText);
    void CloseAnimation();
    // Nothing at all when the clip is missing. Otherwise the clip plays for
    // the length of the sound, whether or not it can be heard (five seconds
    // without a sound file, or with one that is no sound), drawing all the
    // while; keyboard and mouse input wait until it closes.
    void PlayFeedback(const QString& avi, const QString& wav, int width, int height, const QString& caption);

    // The window while it is up; nullptr otherwise.
    frmAnimation* window() const { return m_window; }
    // Captions of every window shown, in order (what the student saw).
    const QStringList& shownCaptions() const { return m_shown; }

private:
    QWidget* m_owner;
    QPointer<frmAnimation> m_window;
    QPointer<QWidget> m_returnTo; // the window that had the keyboard before
    QStringList m_shown;
};
