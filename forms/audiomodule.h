#pragma once
#include <QString>

// Sound output lives in a module of its own (mirthel-audio.so beside the
// program), loaded on first use: the program itself does not link Qt
// Multimedia and its audio stack, which it would otherwise load at every
// start for a sound that may never play. Without the module the program is
// silent, as it is on a machine without an audio output.
namespace media {

// What the module provides. Built with the program and loaded only from
// the program's own folder, so Qt types cross the boundary as they are.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // True when the system has an audio output device.
    virtual bool hasOutput() = 0;
    // Plays a WAV file through the default output and returns when it has
    // finished, or after limitMs at the latest: true when it played. Only
    // timers and other non-input events run while it waits.
    virtual bool play(const QString& fileName, int limitMs) = 0;
};

// The module's one entry point, a C function that returns its output
// (owned by the module, alive until the program ends).
inline constexpr char kAudioModuleEntry[] = "mirthel_audio_output";
using AudioModuleEntry = AudioOutput* (*)();

// The module's file name in the program's folder.
inline constexpr char kAudioModuleFile[] = "mirthel-audio.so";

// Loads the module file and returns its output; nullptr when the file is
// missing, is no loadable library or lacks the entry point (error says
// which). The library stays loaded.
AudioOutput* loadAudioModule(const QString& file, QString* error = nullptr);

// The program's output: the module beside the program, loaded on the first
// call; nullptr for good when it could not be loaded.
AudioOutput* audioOutput();

} // namespace media
