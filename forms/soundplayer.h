#pragma once
#include <QString>

namespace media {

// What a WAV file's header says about its sound.
struct WavInfo {
    bool valid = false; // a RIFF WAVE file with a format and a data chunk
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    qint64 durationMs = 0;
};

// Reads the header of a WAV file; invalid when the file is missing, not a
// WAV file or damaged.
WavInfo readWavInfo(const QString& fileName);

// Plays WAV files synchronously through the default audio output, by way of
// the audio module (audiomodule.h); silent without it.
class SoundPlayer {
public:
    // Longest wait beyond the sound's own length (loading, device start-up).
    static constexpr int kMarginMs = 1500;

    // Plays fileName and returns when it has finished: true when it played.
    // Returns false at once when the file is missing or unreadable or there
    // is no audio output. Never waits longer than the sound's length from its
    // header plus kMarginMs. While it waits only timers and other non-input
    // events run; keyboard and mouse input waits until the sound is over.
    static bool playSync(const QString& fileName);

    // True when the system has an audio output device.
    static bool hasAudioOutput();
};

} // namespace media
