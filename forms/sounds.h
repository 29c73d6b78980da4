#pragma once
#include "base/replaceable.h"

#include <QStringList>

// The one seam through which the program plays its sounds. Every sound is
// played synchronously: play() returns when it has finished. A missing file
// is silent; there is no fallback sound. The program plays through the
// speakers; tests and headless runs install a RecordingSounds instead, which
// notes what would have played.
namespace media {

class Sounds {
public:
    virtual ~Sounds() = default;
    virtual void play(const QString& fileName) = 0;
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

    void play(const QString& fileName) override { played.append(fileName); }

    // The names without their folders, in the order played.
    QStringList names() const;

    QStringList played; // the paths as given

private:
    sys::Installed<Sounds> m_installed {setSounds, this};
};

} // namespace media
