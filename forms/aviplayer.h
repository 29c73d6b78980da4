#pragma once
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace media {

// One animation clip read from a RIFF AVI file: its frames, the frame size
// and the time each frame is shown. Every frame is decoded once while the
// clip loads, to refuse a damaged one, but kept as read: a frame is decoded
// again when asked for (the last one asked for is kept), so an open clip
// holds its file's bytes rather than all its pictures.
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
    QImage frame(int index) const;
    // Why the last load failed; empty after a successful load.
    QString errorString() const { return m_error; }

private:
    bool fail(const QString& why);

    // The bytes of each frame; a dropped frame shares those of the one before.
    QList<QByteArray> m_frames;
    bool m_jpeg = false;
    qint32 m_bitmapWidth = 0;
    qint32 m_bitmapHeight = 0;
    int m_bitCount = 0;
    mutable int m_shownIndex = -1;
    mutable QImage m_shown;
    QSize m_size;
    qint64 m_periodUs = 0;
    QString m_error;
};

} // namespace media
