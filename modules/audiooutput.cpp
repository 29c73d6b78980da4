// The audio module (mirthel-audio.so): plays the program's WAV files
// through Qt Multimedia. The program loads it on its first sound
// (forms/audiomodule.h); only this module links Qt Multimedia.
#include "forms/audiomodule.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace {

// Plays synchronously: play() keeps all its state on its own stack and returns once the sound has
// ended, failed or used up its time.
class MultimediaOutput final : public media::AudioOutput {
public:
    bool hasOutput() override { return !QMediaDevices::audioOutputs().isEmpty(); }

    bool play(const QString& fileName, int limitMs) override
    {
        QSoundEffect effect;
        QEventLoop loop;
        bool done = false;
        bool started = false;
        const auto finish = [&] {
            done = true;
            loop.quit();
        };
        const auto startIfReady = [&] {
            if (effect.status() == QSoundEffect::Error) {
                finish();
            } else if (effect.status() == QSoundEffect::Ready && !started) {
                started = true;
                effect.play();
            }
        };
        QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, startIfReady);
        // The started test skips changes reported before playback was asked for.
        QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
            if (started && !effect.isPlaying())
                finish();
        });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, finish);
        // The limit covers loading as well as playing. With limitMs 2000 and a five-second file,
        // the loop ends after two seconds, stop() cuts the sound and the result is still true.
        guard.start(limitMs);

        effect.setSource(QUrl::fromLocalFile(fileName));
        // The source may be ready or in error before the loop runs. A quit() before exec() has no
        // effect, hence the test of done.
        startIfReady();
        if (!done)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        const bool played = started && effect.status() != QSoundEffect::Error;
        effect.stop();
        return played;
    }
};

} // namespace

extern "C" Q_DECL_EXPORT media::AudioOutput* mirthel_audio_output()
{
    // The module keeps ownership; callers must not delete the pointer.
    static MultimediaOutput output;
    return &output;
}
