#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// Writes a Motion-JPEG AVI clip: one video stream whose frames are JPEG
// pictures in '00dc' chunks, with the main and stream headers and an 'idx1'
// index, as the classic AVI players expect.
class AviWriter {
public:
    AviWriter(QSize frameSize, int framesPerSecond, int jpegQuality);

    // Scaled to the frame size if it differs.
    void addFrame(const QImage& frame);
    QByteArray data() const;
    bool save(const QString& fileName) const;

private:
    QSize m_size;
    int m_fps;
    int m_quality;
    QList<QByteArray> m_frames;
};
