#pragma once
#include "base/replaceable.h"

#include <QString>
#include <QStringList>

// The one seam through which the program plays its sounds. Every sound is
// played synchronously: play() returns when it has finished. A missing file
// is silent; there is no fallback sound. The program plays through the
// speakers; tests and headless runs install a RecordingSounds instead, which
// notes what would have played.
//
// A sound or clip of another language than English lies in a folder named
// after the language beside the English one (es/teacher.wav beside
// teacher.wav). play() and the animation control take that one when the
// program runs in the language and the folder has the file, so their callers
// name the English file.
namespace media {

// The file to play or show for `path`: the file of the same name in the
// folder of the language in use, when the program is not in English and that
// file exists; else `path` itself.
QString languageFile(const QString& path);

class Sounds {
public:
    virtual ~Sounds() = default;
    // Plays languageFile(fileName).
    void play(const QString& fileName) { playFile(languageFile(fileName)); }

protected:
    virtual void playFile(const QString& path) = 0;
};

// The installed sounds; plays through SoundPlayer until something else is
// installed.
Sounds& sounds();
// Installs s (not owned) and returns the previous one. nullptr restores the
// speakers.
Sounds* setSounds(Sounds* s);

// Plays nothing and records the file names asked for. Installed for its
// lifetime.
class RecordingSounds final : public Sounds {
public:
    RecordingSounds() = default;
    RecordingSounds(const RecordingSounds&) = delete;
    RecordingSounds& operator=(const RecordingSounds&) = delete;

    // The names without their folders, in the order played.
    QStringList names() const;

    QStringList played; // the paths played, in the language's folder where it has the file

protected:
    void playFile(const QString& path) override { played.append(path); }

private:
    sys::Installed<Sounds> m_installed {setSounds, this};
};

} // namespace media
