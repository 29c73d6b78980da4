/*
 * Reads a WAV file's header, looks for signs of a sound output and plays through the audio module
 * with a time limit. playSync goes from cheap to costly: the header first, then the sockets and
 * device folder, and only then the module. The duration found in the header sets the limit on the
 * wait.
 */
#include "soundplayer.h"

#include "audiomodule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <unistd.h>

namespace media {
namespace {

// RIFF numbers are little-endian. Neither helper checks a length, so callers must first make sure
// the bytes are there.
quint32 u32(const char* p) { return qFromLittleEndian<quint32>(p); }
quint16 u16(const char* p) { return qFromLittleEndian<quint16>(p); }

} // namespace

WavInfo readWavInfo(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray riff = file.read(12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return {};

    WavInfo info;
    quint32 byteRate = 0;
    bool haveFormat = false;
    // Walk the chunks: 'fmt ' describes the samples, 'data' holds them.
    qint64 pos = 12;
    const qint64 size = file.size();
    // Only a complete 8-byte chunk header is read. Each pass moves on by at least 8, so the walk
    // ends even when chunk sizes are 0.
    while (pos + 8 <= size) {
        file.seek(pos);
        const QByteArray header = file.read(8);
        if (header.size() < 8)
            return {};
        const quint32 chunkSize = u32(header.constData() + 4);
        if (header.startsWith("fmt ")) {
            const QByteArray fmt = file.read(16);
            if (chunkSize < 16 || fmt.size() < 16)
                return {};
            // Within the chunk, channels lie at offset 2, the sample rate at 4, bytes per second
            // at 8 and bits per sample at 14. The format tag at offset 0 is not looked at.
            info.channels = u16(fmt.constData() + 2);
            info.sampleRate = int(u32(fmt.constData() + 4));
            byteRate = u32(fmt.constData() + 8);
            info.bitsPerSample = u16(fmt.constData() + 14);
            haveFormat = true;
        } else if (header.startsWith("data")) {
            // The format has to come before the data, and a zero byte rate would divide by zero
            // below.
            if (!haveFormat || byteRate == 0 || info.channels == 0 || info.sampleRate == 0)
                return {};
            // The last chunk may claim more than the file holds.
            const qint64 bytes = qMin<qint64>(chunkSize, size - pos - 8);
            // 88200 bytes at 44100 bytes per second give 2000 ms. The product is 64-bit, so a
            // large chunk does not overflow it.
            info.durationMs = bytes * 1000 / byteRate;
            info.valid = true;
            return info;
        }
        // Chunks are padded to an even length: one of 5 bytes advances by 8 + 5 + 1 = 14. Widening
        // the size first keeps the sum from wrapping.
        pos += 8 + qint64(chunkSize) + (chunkSize & 1);
    }
    return {};
}

bool maySoundPlay(const SoundPlaces& places)
{
    // A named server may be on another machine, so no local socket is looked for.
    if (!places.pulseServer.isEmpty())
        return true;
    if (!places.runtimeFolder.isEmpty()) {
        const QDir runtime(places.runtimeFolder);
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (QFileInfo::exists(runtime.filePath(QString::fromLatin1(socket))))
                return true;
    }
    // ALSA playback devices: pcmC<card>D<device>p.
    return !QDir(places.deviceFolder)
                .entryList({QStringLiteral("pcmC*p")}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                .isEmpty();
}

bool maySoundPlayHere()
{
    // Worked out on the first call and kept for the process: a sound server or device that appears
    // later does not change the answer.
    static const bool may = [] {
        QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            runtime = QStringLiteral("/run/user/%1").arg(getuid());
        return maySoundPlay({runtime, QStringLiteral("/dev/snd"), qEnvironmentVariable("PULSE_SERVER")});
    }();
    return may;
}

bool SoundPlayer::hasAudioOutput()
{
    if (!maySoundPlayHere())
        return false;
    AudioOutput* output = audioOutput();
    return output && output->hasOutput();
}

bool SoundPlayer::playSync(const QString& fileName)
{
    const WavInfo info = readWavInfo(fileName);
    if (!info.valid || !hasAudioOutput())
        return false;
    // The limit is the length plus the margin, 3500 ms for a 2000 ms sound, capped at ten minutes,
    // which also keeps it within an int.
    return audioOutput()->play(fileName, int(qMin<qint64>(info.durationMs + kMarginMs, 10 * 60 * 1000)));
}

} // namespace media
