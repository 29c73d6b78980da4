/*
 * Keeps the currently installed sounds, at first the speakers, and picks the file for the language
 * in use. Sounds::play passes a path through languageFile and hands the result to whichever object
 * is installed.
 */
#include "base/language.h"
#include "base/replaceable.h"
#include "soundplayer.h"
#include "sounds.h"

#include <QDir>
#include <QFileInfo>

namespace media {
namespace {

class SpeakerSounds final : public Sounds {
protected:
    void playFile(const QString& path) override { SoundPlayer::playSync(path); }
};

SpeakerSounds g_speakers;
// Must stay below g_speakers, which it refers to: objects in one source file are constructed in
// order.
sys::Replaceable<Sounds> g_current(g_speakers);

} // namespace

QString languageFile(const QString& path)
{
    if (app::inSourceLanguage() || path.isEmpty())
        return path;
    const QFileInfo english(path);
    const QFileInfo translated(QDir(english.path()).filePath(app::uiLanguage() + QLatin1Char('/') + english.fileName()));
    // Only a regular file counts; a folder of that name leaves the English path.
    return translated.isFile() ? translated.filePath() : path;
}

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
