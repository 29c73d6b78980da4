/*
 * Holds one current sound output for the whole program, the speakers until setSounds swaps it; the
 * pointer is never null, so sounds() can dereference it.
 */
#include "sounds.h"
#include "soundplayer.h"

#include <QFileInfo>

namespace media {
namespace {

class SpeakerSounds final : public Sounds {
public:
    void play(const QString& fileName) override { SoundPlayer::playSync(fileName); }
};

SpeakerSounds g_speakers;
Sounds* g_current = &g_speakers;

} // namespace

Sounds& sounds() { return *g_current; }

Sounds* setSounds(Sounds* s)
{
    Sounds* previous = g_current;
    g_current = s ? s : &g_speakers;
    // Null stands for the speakers, so handing this result back to setSounds restores the earlier
    // output.
    return previous == &g_speakers ? nullptr : previous;
}

QStringList RecordingSounds::names() const
{
    QStringList names;
    for (const QString& path : played)
        names << QFileInfo(path).fileName();
    return names;
}

} // namespace media
