/*
 * Resolves one C entry point from a shared library beside the program and hands out the
 * AudioOutput it returns. audioOutput() builds the path, calls loadAudioModule() and keeps the
 * answer; loadAudioModule() itself keeps nothing and reports a failure as text.
 */
#include "audiomodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

namespace media {
namespace {

// QT_LOGGING_RULES="mirthel.audio.info=true" tells why the program is silent.
Q_LOGGING_CATEGORY(lcAudio, "mirthel.audio", QtWarningMsg)

} // namespace

AudioOutput* loadAudioModule(const QString& file, QString* error)
{
    const auto fail = [error](const QString& why) -> AudioOutput* {
        if (error)
            *error = why;
        return nullptr;
    };
    // QLibrary would look elsewhere for a name it cannot find as given.
    if (!QFileInfo(file).isFile())
        return fail(QStringLiteral("%1: no such file").arg(file));
    // Destroying a QLibrary does not unload it, so the returned object's code stays mapped after
    // this local is gone.
    QLibrary library(file);
    if (!library.load())
        return fail(library.errorString());
    const auto entry = reinterpret_cast<AudioModuleEntry>(library.resolve(kAudioModuleEntry));
    if (!entry)
        return fail(library.errorString());
    AudioOutput* output = entry();
    return output ? output : fail(QStringLiteral("%1: the module has no audio output").arg(file));
}

AudioOutput* audioOutput()
{
    // The initialiser runs once, even if threads race here; a null result is kept as well, so a
    // module added later needs a restart.
    static AudioOutput* const output = [] {
        const QString file =
            QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kAudioModuleFile));
        QString error;
        AudioOutput* loaded = loadAudioModule(file, &error);
        if (!loaded)
            qCInfo(lcAudio, "No sound: %s", qPrintable(error));
        return loaded;
    }();
    return output;
}

} // namespace media
