#pragma once
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace media {

// One animation clip read from a RIFF AVI file: its frames, decoded up front,
// the frame size and the time each frame is shown.
//
// Reads the first video stream: the main header ('avih') gives the frame
// period and size, the stream format ('strf') how frames are stored, and the
// 'movi' list holds the frames as '##dc' or '##db' chunks. Frames may be JPEG
// pictures (Motion-JPEG, with their own Huffman tables) or uncompressed
// 24-bit or 32-bit device-independent bitmaps. An empty frame chunk repeats
// the frame before it. Anything damaged, truncated or of another kind makes
// load() fail; the clip then holds nothing.
class AviClip {
public:
    bool load(const QString& fileName);
    bool loadData(const QByteArray& data);
    void clear();

    bool isNull() const { return m_frames.isEmpty(); }
    int frameCount() const { return int(m_frames.size()); }
    QSize frameSize() const { return m_size; }
    // Microseconds each frame is shown.
    qint64 framePeriodUs() const { return m_periodUs; }
    const QImage& frame(int index) const { return m_frames.at(index); }
    // Why the last load failed; empty after a successful load.
    QString errorString() const { return m_error; }

private:
    bool fail(const QString& why);

    QList<QImage> m_frames;
    QSize m_size;
    qint64 m_periodUs = 0;
    QString m_error;
};

} // namespace media
