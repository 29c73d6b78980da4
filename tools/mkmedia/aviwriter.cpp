/*
 * Builds a Motion JPEG AVI file in memory, with video only. Each added picture is compressed to
 * JPEG at once and kept; the headers, frames and index are laid out when the data is asked for or
 * saved. RIFF puts a size ahead of every block, so the parts are built from the inside out, each
 * finished before its parent wraps it.
 */
#include "aviwriter.h"

#include <QBuffer>
#include <QSaveFile>
#include <QtEndian>

namespace {

constexpr quint32 kAvifHasIndex = 0x10;
constexpr quint32 kAviifKeyframe = 0x10;

// Little-endian byte builder for RIFF structures.
class Bytes {
public:
    void fourCC(const char (&s)[5]) { m_data.append(s, 4); }
    void u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_data.append(b, 4);
    }
    void u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        m_data.append(b, 2);
    }
    // A chunk: id, size, data and a pad byte to keep the next chunk even.
    void chunk(const char (&id)[5], const QByteArray& body)
    {
        fourCC(id);
        // The size leaves out the pad byte: a 5-byte body is announced as 5 but takes 14 bytes
        // with its header.
        u32(quint32(body.size()));
        m_data.append(body);
        if (body.size() % 2)
            m_data.append('\0');
    }
    // A LIST (or RIFF) with its type and body.
    void list(const char (&id)[5], const char (&type)[5], const QByteArray& body)
    {
        fourCC(id);
        // The 4 extra bytes are the type word, which counts as content.
        u32(quint32(body.size() + 4));
        fourCC(type);
        m_data.append(body);
    }
    const QByteArray& data() const { return m_data; }
    qsizetype size() const { return m_data.size(); }

private:
    QByteArray m_data;
};

} // namespace

// framesPerSecond must be at least 1, as data() divides by it.
AviWriter::AviWriter(QSize frameSize, int framesPerSecond, int jpegQuality)
    : m_size(frameSize), m_fps(framesPerSecond), m_quality(jpegQuality)
{
}

void AviWriter::addFrame(const QImage& frame)
{
    // The headers give one size for all frames, so a picture of another size is stretched to it,
    // without keeping its proportions.
    const QImage image = (frame.size() == m_size ? frame : frame.scaled(m_size, Qt::IgnoreAspectRatio,
                                                                         Qt::SmoothTransformation))
                             .convertToFormat(QImage::Format_RGB32);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", m_quality);
    m_frames.append(jpeg);
}

QByteArray AviWriter::data() const
{
    const auto frames = quint32(m_frames.size());
    const auto width = quint32(m_size.width());
    const auto height = quint32(m_size.height());
    quint32 largest = 0;
    quint64 total = 0;
    for (const QByteArray& f : m_frames) {
        largest = qMax(largest, quint32(f.size()));
        total += quint64(f.size());
    }
    // Average data rate: 10 frames of 20000 bytes at 25 a second give 200000 * 25 / 10 = 500000.
    // With no frames it is 0, which avoids dividing by zero.
    const quint32 bytesPerSecond = frames ? quint32(total * quint64(m_fps) / frames) : 0;

    Bytes avih;
    avih.u32(quint32(1000000 / m_fps)); // microseconds per frame
    avih.u32(bytesPerSecond);
    avih.u32(0); // padding granularity
    avih.u32(kAvifHasIndex);
    avih.u32(frames);
    avih.u32(0); // initial frames
    avih.u32(1); // streams
    avih.u32(largest);
    avih.u32(width);
    avih.u32(height);
    for (int i = 0; i < 4; ++i)
        avih.u32(0);

    Bytes strh;
    strh.fourCC("vids");
    strh.fourCC("MJPG");
    strh.u32(0); // flags
    strh.u16(0); // priority
    strh.u16(0); // language
    strh.u32(0); // initial frames
    strh.u32(1); // scale
    strh.u32(quint32(m_fps)); // rate: rate / scale frames per second
    strh.u32(0); // start
    strh.u32(frames);
    strh.u32(largest);
    strh.u32(0xFFFFFFFFu); // quality: default
    strh.u32(0); // sample size: varies
    strh.u16(0);
    strh.u16(0);
    strh.u16(quint16(width));
    strh.u16(quint16(height));

    Bytes strf; // BITMAPINFOHEADER
    strf.u32(40);
    strf.u32(width);
    strf.u32(height);
    strf.u16(1); // planes
    strf.u16(24); // bits per pixel once decoded
    strf.fourCC("MJPG");
    strf.u32(width * height * 3);
    strf.u32(0);
    strf.u32(0);
    strf.u32(0);
    strf.u32(0);

    Bytes strl;
    strl.chunk("strh", strh.data());
    strl.chunk("strf", strf.data());

    Bytes hdrl;
    hdrl.chunk("avih", avih.data());
    hdrl.list("LIST", "strl", strl.data());

    // Frame chunks; index offsets count from the 'movi' type word.
    Bytes movi;
    Bytes idx1;
    for (const QByteArray& f : m_frames) {
        idx1.fourCC("00dc");
        idx1.u32(kAviifKeyframe);
        // Taken before the frame is appended, while movi.size() is still where its chunk starts;
        // the 4 is the type word that list() adds later. The first frame gets 4; after a 5-byte
        // first frame the second gets 18.
        idx1.u32(quint32(movi.size() + 4));
        idx1.u32(quint32(f.size()));
        movi.chunk("00dc", f);
    }

    Bytes body;
    body.list("LIST", "hdrl", hdrl.data());
    body.list("LIST", "movi", movi.data());
    body.chunk("idx1", idx1.data());

    Bytes riff;
    riff.list("RIFF", "AVI ", body.data());
    return riff.data();
}

bool AviWriter::save(const QString& fileName) const
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile keeps the data in a temporary file until commit(), which also reports a failed
    // write; an existing file is replaced only on success.
    file.write(data());
    return file.commit();
}
