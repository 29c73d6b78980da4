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

// Where a sound could play on this machine: the folders a sound server's
// socket or an ALSA playback device would be in, and PULSE_SERVER.
struct SoundPlaces {
    QString runtimeFolder; // XDG_RUNTIME_DIR, or /run/user/<uid>
    QString deviceFolder;  // /dev/snd
    QString pulseServer;   // PULSE_SERVER
};

// True when `places` show a sound server (PulseAudio, PipeWire) or an ALSA
// playback device; false on a machine with no way to play a sound, where
// the audio module and its audio stack need not be loaded at all.
bool maySoundPlay(const SoundPlaces& places);
// The same for this machine, looked at once.
bool maySoundPlayHere();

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

    // True when the system has an audio output device. On a machine with no
    // sound server and no playback device this is false without loading
    // the audio module.
    static bool hasAudioOutput();
};

} // namespace media
