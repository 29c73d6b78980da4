#include "aviplayer.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

namespace media {
namespace {

// Sanity limits: a clip beyond these is not one of ours and is refused
// before it can ask for absurd amounts of memory.
constexpr int kMaxDimension = 4096;
constexpr int kMaxFrames = 20000;
// Lists inside lists: an AVI file has three levels ('hdrl', 'strl', and
// 'rec ' inside 'movi'); a damaged one may claim any number, and each costs
// the parser's stack.
constexpr int kMaxListDepth = 8;

constexpr quint32 fourCC(const char (&s)[5])
{
    return quint32(quint8(s[0])) | quint32(quint8(s[1])) << 8 | quint32(quint8(s[2])) << 16
        | quint32(quint8(s[3])) << 24;
}

constexpr quint32 kBiRgb = 0;

// Walks the RIFF tree of one AVI file and collects what playing needs.
class Parser {
public:
    explicit Parser(const QByteArray& data) : m_data(data) {}

    bool parse();

    QString error;
    qint64 periodUs = 0;
    qint64 headerWidth = 0;
    qint64 headerHeight = 0;
    qint64 rateScale = 0;
    qint64 rate = 0;
    int videoStream = -1;
    quint32 compression = 0;
    int bitCount = 0;
    qint32 bitmapWidth = 0;
    qint32 bitmapHeight = 0;
    bool sawMovi = false;
    QList<QByteArray> frames; // raw chunk data, one per frame

private:
    enum class Where { Riff, HeaderList, StreamList, Movi };

    bool walk(qint64 pos, qint64 end, Where where, int depth = 0);
    bool takeChunk(quint32 id, qint64 pos, quint32 size, Where where);
    bool fail(const QString& why)
    {
        error = why;
        return false;
    }
    quint32 u32(qint64 pos) const { return qFromLittleEndian<quint32>(m_data.constData() + pos); }
    quint16 u16(qint64 pos) const { return qFromLittleEndian<quint16>(m_data.constData() + pos); }
    qint32 s32(qint64 pos) const { return qFromLittleEndian<qint32>(m_data.constData() + pos); }

    const QByteArray& m_data;
    int m_streamsSeen = 0;
    int m_currentStream = -1;
    bool m_currentIsVideo = false;
};

bool Parser::parse()
{
    if (m_data.size() < 12 || u32(0) != fourCC("RIFF") || u32(8) != fourCC("AVI "))
        return fail(QStringLiteral("not an AVI file"));
    const qint64 end = 8 + qint64(u32(4));
    if (end > m_data.size())
        return fail(QStringLiteral("the file is truncated"));
    if (!walk(12, end, Where::Riff))
        return false;
    if (videoStream < 0)
        return fail(QStringLiteral("no video stream"));
    if (!sawMovi)
        return fail(QStringLiteral("no frame list"));
    if (frames.isEmpty())
        return fail(QStringLiteral("no frames"));
    return true;
}

bool Parser::walk(qint64 pos, qint64 end, Where where, int depth)
{
    if (depth > kMaxListDepth)
        return fail(QStringLiteral("damaged list"));
    while (pos < end) {
        if (end - pos < 8)
            return fail(QStringLiteral("the file is truncated"));
        const quint32 id = u32(pos);
        const quint32 size = u32(pos + 4);
        const qint64 dataPos = pos + 8;
        if (qint64(size) > end - dataPos)
            return fail(QStringLiteral("the file is truncated"));
        if (id == fourCC("LIST")) {
            if (size < 4)
                return fail(QStringLiteral("damaged list"));
            const quint32 type = u32(dataPos);
            const qint64 listEnd = dataPos + size;
            if (where == Where::Riff && type == fourCC("hdrl")) {
                if (!walk(dataPos + 4, listEnd, Where::HeaderList, depth + 1))
                    return false;
            } else if (where == Where::HeaderList && type == fourCC("strl")) {
                m_currentStream = m_streamsSeen++;
                m_currentIsVideo = false;
                if (!walk(dataPos + 4, listEnd, Where::StreamList, depth + 1))
                    return false;
            } else if (where == Where::Riff && type == fourCC("movi")) {
                if (videoStream < 0)
                    return fail(QStringLiteral("no video stream"));
                sawMovi = true;
                if (!walk(dataPos + 4, listEnd, Where::Movi, depth + 1))
                    return false;
            } else if (where == Where::Movi && type == fourCC("rec ")) {
                if (!walk(dataPos + 4, listEnd, Where::Movi, depth + 1))
                    return false;
            }
        } else if (!takeChunk(id, dataPos, size, where)) {
            return false;
        }
        // Chunks are padded to an even length; a missing pad byte at the very
        // end is tolerated.
        pos = qMin(end, dataPos + qint64(size) + (size & 1));
    }
    return true;
}

bool Parser::takeChunk(quint32 id, qint64 pos, quint32 size, Where where)
{
    switch (where) {
    case Where::HeaderList:
        if (id == fourCC("avih")) {
            if (size < 40)
                return fail(QStringLiteral("damaged main header"));
            periodUs = u32(pos);
            headerWidth = u32(pos + 32);
            headerHeight = u32(pos + 36);
        }
        return true;
    case Where::StreamList:
        if (id == fourCC("strh")) {
            if (size < 28)
                return fail(QStringLiteral("damaged stream header"));
            m_currentIsVideo = u32(pos) == fourCC("vids") && videoStream < 0;
            if (m_currentIsVideo) {
                videoStream = m_currentStream;
                rateScale = u32(pos + 20);
                rate = u32(pos + 24);
            }
        } else if (id == fourCC("strf") && m_currentIsVideo) {
            if (size < 20)
                return fail(QStringLiteral("damaged stream format"));
            bitmapWidth = s32(pos + 4);
            bitmapHeight = s32(pos + 8);
            bitCount = u16(pos + 14);
            compression = u32(pos + 16);
        }
        return true;
    case Where::Movi: {
        // '##dc' (compressed) or '##db' (bitmap) for stream ##.
        const char* p = m_data.constData() + pos - 8;
        const bool digits = p[0] >= '0' && p[0] <= '9' && p[1] >= '0' && p[1] <= '9';
        const bool video = p[2] == 'd' && (p[3] == 'c' || p[3] == 'b');
        if (digits && video && (p[0] - '0') * 10 + (p[1] - '0') == videoStream) {
            if (frames.size() >= kMaxFrames)
                return fail(QStringLiteral("too many frames"));
            frames.append(m_data.mid(pos, size));
        }
        return true;
    }
    case Where::Riff:
        return true;
    }
    return true;
}

// An uncompressed bitmap frame: rows of 24-bit BGR or 32-bit BGRX pixels,
// each row padded to four bytes, bottom-up unless the height is negative.
QImage decodeBitmap(const QByteArray& bytes, qint32 width, qint32 height, int bitCount)
{
    const int w = width;
    const int h = qAbs(height);
    const int bytesPerPixel = bitCount / 8;
    const qint64 stride = (qint64(w) * bitCount + 31) / 32 * 4;
    if (bytes.size() < stride * h)
        return {};
    QImage image(w, h, QImage::Format_RGB32);
    const auto* src = reinterpret_cast<const uchar*>(bytes.constData());
    for (int y = 0; y < h; ++y) {
        const uchar* row = src + stride * (height > 0 ? h - 1 - y : y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const uchar* px = row + x * bytesPerPixel;
            out[x] = qRgb(px[2], px[1], px[0]);
        }
    }
    return image;
}

// A Motion-JPEG frame; its size is read from its header first, so that a
// damaged frame claiming a huge picture is refused before it is decoded.
QImage decodeJpeg(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "JPEG");
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxDimension || size.height() > kMaxDimension)
        return {};
    return reader.read();
}

// Whether a frame after the first can be read, from what decoding it would
// check first: a bitmap's length, a JPEG's header and picture size. The
// open clip decodes only the frame it shows.
bool frameLooksReadable(const QByteArray& bytes, bool jpeg, qint32 width, qint32 height, int bitCount)
{
    if (!jpeg)
        return bytes.size() >= (qint64(width) * bitCount + 31) / 32 * 4 * qAbs(qint64(height));
    // The markers up to the frame header (SOFn), which gives the size.
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8)
        return false;
    qsizetype pos = 2;
    while (pos + 4 <= n) {
        if (p[pos] != 0xFF)
            return false;
        const uchar marker = p[pos + 1];
        if (marker == 0xFF) { // fill byte
            ++pos;
            continue;
        }
        const int length = (p[pos + 2] << 8) | p[pos + 3];
        if (length < 2 || pos + 2 + length > n)
            return false;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (length < 7)
                return false;
            const int h = (p[pos + 5] << 8) | p[pos + 6];
            const int w = (p[pos + 7] << 8) | p[pos + 8];
            return w > 0 && h > 0 && w <= kMaxDimension && h <= kMaxDimension;
        }
        if (marker == 0xDA || marker == 0xD9) // scan data or end before any frame header
            return false;
        pos += 2 + length;
    }
    return false;
}

// One frame as shown; null when it cannot be read.
QImage decodeFrame(const QByteArray& bytes, bool jpeg, qint32 width, qint32 height, int bitCount)
{
    const QImage image = jpeg ? decodeJpeg(bytes) : decodeBitmap(bytes, width, height, bitCount);
    if (image.isNull() || image.width() > kMaxDimension || image.height() > kMaxDimension)
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

bool AviClip::load(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        clear();
        return fail(file.errorString());
    }
    return loadData(file.readAll());
}

bool AviClip::loadData(const QByteArray& data)
{
    clear();
    Parser parser(data);
    if (!parser.parse())
        return fail(parser.error);

    const bool jpeg = parser.compression == fourCC("MJPG") || parser.compression == fourCC("mjpg")
        || parser.compression == fourCC("JPEG");
    const bool bitmap = (parser.compression == kBiRgb || parser.compression == fourCC("DIB "))
        && (parser.bitCount == 24 || parser.bitCount == 32);
    if (!jpeg && !bitmap)
        return fail(QStringLiteral("unsupported frame format"));
    if (bitmap
        && (parser.bitmapWidth <= 0 || parser.bitmapWidth > kMaxDimension || parser.bitmapHeight == 0
            || parser.bitmapHeight > kMaxDimension || parser.bitmapHeight < -kMaxDimension))
        return fail(QStringLiteral("unsupported frame size"));

    QList<QByteArray> frames;
    frames.reserve(parser.frames.size());
    QImage firstFrame;
    for (const QByteArray& bytes : std::as_const(parser.frames)) {
        if (bytes.isEmpty()) {
            // A dropped frame: the previous picture stays on screen.
            if (frames.isEmpty())
                return fail(QStringLiteral("the first frame is empty"));
            frames.append(frames.last());
            continue;
        }
        // The first frame is decoded (it is shown first); the others are
        // checked as far as their headers go.
        bool readable;
        if (frames.isEmpty()) {
            firstFrame = decodeFrame(bytes, jpeg, parser.bitmapWidth, parser.bitmapHeight, parser.bitCount);
            readable = !firstFrame.isNull();
        } else {
            readable = frameLooksReadable(bytes, jpeg, parser.bitmapWidth, parser.bitmapHeight, parser.bitCount);
        }
        if (!readable)
            return fail(QStringLiteral("frame %1 cannot be read").arg(frames.size() + 1));
        frames.append(bytes);
    }

    qint64 period = parser.periodUs;
    if (period <= 0 && parser.rate > 0 && parser.rateScale > 0)
        period = parser.rateScale * 1000000 / parser.rate;
    if (period <= 0)
        return fail(QStringLiteral("no frame rate"));

    QSize size(int(qMin<qint64>(parser.headerWidth, kMaxDimension)),
               int(qMin<qint64>(parser.headerHeight, kMaxDimension)));
    if (size.isEmpty())
        size = firstFrame.size();

    m_frames = std::move(frames);
    m_jpeg = jpeg;
    m_bitmapWidth = parser.bitmapWidth;
    m_bitmapHeight = parser.bitmapHeight;
    m_bitCount = parser.bitCount;
    m_size = size;
    m_periodUs = period;
    m_shown = firstFrame;
    m_shownIndex = 0;
    return true;
}

QImage AviClip::frame(int index) const
{
    const QByteArray& bytes = m_frames.at(index);
    // A frame that shares its bytes with the one shown is that picture.
    if (m_shownIndex < 0 || m_frames.at(m_shownIndex).constData() != bytes.constData()) {
        m_shown = decodeFrame(bytes, m_jpeg, m_bitmapWidth, m_bitmapHeight, m_bitCount);
        // A frame damaged past what opening checks shows as an empty
        // picture of the clip's size: the player never meets a null frame.
        if (m_shown.isNull() && !m_size.isEmpty()) {
            m_shown = QImage(m_size, QImage::Format_ARGB32_Premultiplied);
            m_shown.fill(Qt::transparent);
        }
    }
    m_shownIndex = index;
    return m_shown;
}

void AviClip::clear()
{
    m_shownIndex = -1;
    m_shown = QImage();
    m_frames.clear();
    m_size = {};
    m_periodUs = 0;
    m_error.clear();
}

bool AviClip::fail(const QString& why)
{
    m_shownIndex = -1;
    m_shown = QImage();
    m_frames.clear();
    m_size = {};
    m_periodUs = 0;
    m_error = why;
    return false;
}

} // namespace media
