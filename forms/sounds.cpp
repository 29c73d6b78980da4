#include "base/replaceable.h"
#include "soundplayer.h"
#include "sounds.h"

#include <QFileInfo>

namespace media {
namespace {

class SpeakerSounds final : public Sounds {
public:
    void play(const QString& fileName) override { SoundPlayer::playSync(fileName); }
};

SpeakerSounds g_speakers;
sys::Replaceable<Sounds> g_current(g_speakers);

} // namespace

Sounds& sounds() { return g_current.get(); }

Sounds* setSounds(Sounds* s) { return g_current.replace(s); }

QStringList RecordingSounds::names() const
{
    QStringList names;
    for (const QString& path : played)
        names << QFileInfo(path).fileName();
    return names;
}

} // namespace media
