// The media files and their players: the AVI clip reader, the animation
// control, WAV headers, synchronous playback, the sounds seam and the
// feedback window that plays a reward; the sounds and clips of another
// language, and the choice between them and the English ones.
#include "main/testmain.h"
#include "base/language.h"
#include "forms/animationwidget.h"
#include "forms/audiomodule.h"
#include "forms/aviplayer.h"
#include "forms/frmanimation.h"
#include "forms/soundplayer.h"
#include "forms/sounds.h"
#include "support/fakeclock.h"

#include "buildconfig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <limits>

namespace {

// Exercises the code that loads and plays animation clips and sounds, together with the reward
// window that joins the two. Clips and WAV files of the source tree are read and compared with the
// copies in the program folder; damaged and odd input is cut from a good file or assembled byte by
// byte with the Riff helpers, so the expected pixels and lengths are known in advance. Playback is
// checked against time bounds, or on a fake clock with a recorder in place of the speakers. The
// installed language outlives a single case, so cleanup() sets it back to English.
QString mediaDir() { return QStringLiteral(MIRTHEL_SOURCE_DIR "/media"); }

// MIRTHEL_BIN_DIR wins when it is set; otherwise the folder of the running test is taken as the
// program folder.
QString binDir()
{
    const QString dir = qEnvironmentVariable("MIRTHEL_BIN_DIR");
    return dir.isEmpty() ? QCoreApplication::applicationDirPath() : dir;
}

// A file that cannot be opened gives an empty array, the same as an empty file. Comparing two
// results proves nothing unless one of them is known to hold data.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Saves a picture for a person to look at when MIRTHEL_SCREENSHOT_DIR is set.
void keepScreenshot(const QImage& image, const QString& name)
{
    const QString dir = qEnvironmentVariable("MIRTHEL_SCREENSHOT_DIR");
    if (!dir.isEmpty() && QDir().mkpath(dir))
        image.save(QDir(dir).filePath(name));
}

// Builds RIFF structures for hand-made clips.
class Riff {
public:
    // RIFF numbers are little-endian, so the bytes are converted explicitly and come out the same
    // on any host.
    Riff& u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        data.append(b, 4);
        return *this;
    }
    Riff& u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        data.append(b, 2);
        return *this;
    }
    // Copies exactly four bytes and does not stop at a NUL, so the argument must have at least
    // four. That is what lets the audio stream pass four zero bytes as its handler.
    Riff& tag(const char* fourcc)
    {
        data.append(fourcc, 4);
        return *this;
    }
    // The size field holds the body's true length; an odd body gets one pad byte that is not
    // counted. A 5-byte body is written with size 5 and takes 14 bytes in all, which keeps the
    // next chunk on an even offset.
    Riff& chunk(const char* id, const QByteArray& body)
    {
        tag(id).u32(quint32(body.size()));
        data.append(body);
        if (body.size() % 2)
            data.append('\0');
        return *this;
    }
    // A list's size counts its four-byte type as well as the body, hence the + 4. No padding is
    // added here, so the body must already have an even length.
    Riff& list(const char* id, const char* type, const QByteArray& body)
    {
        tag(id).u32(quint32(body.size() + 4)).tag(type);
        data.append(body);
        return *this;
    }
    QByteArray data;
};

QByteArray streamList(const char* type, const char* handler, quint32 rate, const QByteArray& format)
{
    Riff strh;
    // The 1 just before `rate` is the scale, so `rate` is directly the number of frames or samples
    // per second.
    strh.tag(type).tag(handler).u32(0).u16(0).u16(0).u32(0).u32(1).u32(rate).u32(0).u32(0).u32(0).u32(0).u32(0);
    strh.u16(0).u16(0).u16(0).u16(0);
    return Riff().chunk("strh", strh.data).chunk("strf", format).data;
}

QByteArray bitmapFormat(qint32 width, qint32 height, quint16 bits)
{
    // Casting a negative height to unsigned keeps its bits, so the reader gets the sign back and
    // with it the mark of a top-down picture. The fields add up to the 40 bytes announced in the
    // first one.
    return Riff().u32(40).u32(quint32(width)).u32(quint32(height)).u16(1).u16(bits).u32(0).u32(0).u32(0).u32(0)
        .u32(0).u32(0)
        .data;
}

// A clip of uncompressed frames for stream 1, behind an audio stream 0.
QByteArray bitmapClip(qint32 width, qint32 height, quint16 bits, quint32 usPerFrame, const QByteArray& movi,
                      quint32 rate = 10, const char* videoType = "vids")
{
    Riff avih;
    // The main header always announces two frames, whatever `movi` holds, so a reader has to count
    // the chunks themselves. The height is negated in unsigned arithmetic because negating the
    // most negative qint32 would overflow.
    avih.u32(usPerFrame).u32(0).u32(0).u32(0).u32(2).u32(0).u32(2).u32(0).u32(quint32(width))
        .u32(height < 0 ? 0u - quint32(height) : quint32(height)) // the main header's height has no sign
        .u32(0).u32(0).u32(0).u32(0);
    QByteArray wave = Riff().u16(1).u16(1).u32(8000).u32(8000).u16(1).u16(8).data;
    Riff hdrl;
    hdrl.chunk("avih", avih.data);
    // The audio list comes first and so becomes stream 0. That is why the picture chunks in these
    // clips are named 01db or 01dc, and why a reader that assumes stream 0 is video fails.
    hdrl.list("LIST", "strl", streamList("auds", "\0\0\0\0", 8000, wave));
    hdrl.list("LIST", "strl", streamList(videoType, "DIB ", rate, bitmapFormat(width, height, bits)));
    Riff body;
    body.list("LIST", "hdrl", hdrl.data);
    // A filler chunk between the headers and the frames, which a reader has to step over by its
    // size.
    body.chunk("JUNK", QByteArray(10, '\0'));
    body.list("LIST", "movi", movi);
    return Riff().list("RIFF", "AVI ", body.data).data;
}

// `body` inside `depth` 'rec ' lists, each inside the one before.
QByteArray nestedRecordLists(int depth, const QByteArray& body)
{
    Riff lists;
    lists.data.reserve(qsizetype(depth) * 12 + body.size());
    // Only the opening headers are written, outermost first, as nothing follows the innermost
    // body. Each size covers its own type, 12 bytes per deeper list and the body: at depth 2 with
    // a 12-byte body the outer list says 4 + 12 + 12 = 28 and the inner one 16. Building this with
    // Riff::list would copy the whole body again at each level.
    for (int i = 0; i < depth; ++i)
        lists.tag("LIST").u32(quint32(4 + 12 * (depth - 1 - i) + body.size())).tag("rec ");
    lists.data.append(body);
    return lists.data;
}

} // namespace

class TestMedia : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void committedClips_data();
    void committedClips();
    void framesReadInAnyOrderAreTheSamePictures();
    void damagedClipsAreRefused_data();
    void damagedClipsAreRefused();
    void uncompressedFrames();
    void widgetPlaysAndStops();
    void widgetTreatsUnreadableClipAsMissing_data();
    void widgetTreatsUnreadableClipAsMissing();
    void committedSounds_data();
    void committedSounds();
    void everySoundIsSpokenInSpanish();
    void spanishFilesChosenWhereThereAreAny();
    void wavHeaders();
    void playSyncNeverWaits_data();
    void playSyncNeverWaits();
    void soundMayPlayOnlyWithAServerOrADevice_data();
    void soundMayPlayOnlyWithAServerOrADevice();
    void audioModuleLoadsOnlyWhatItShould_data();
    void audioModuleLoadsOnlyWhatItShould();
    void recordingSoundsStandsInForTheSpeakers();
    void rewardShowsItsLengthWithoutSound_data();
    void rewardShowsItsLengthWithoutSound();
};

void TestMedia::committedClips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    const QSize wide(300, 133), tall(133, 300);
    QTest::newRow("updscore") << "updscore.avi" << wide;
    QTest::newRow("mirthel") << "mirthel.avi" << tall;
    QTest::newRow("dnalevel") << "dnalevel.avi" << tall;
    QTest::newRow("upalevel") << "upalevel.avi" << tall;
    QTest::newRow("balloons") << "balloons.avi" << tall;
    QTest::newRow("fish") << "fish.avi" << wide;
    QTest::newRow("balls") << "balls.avi" << tall;
    QTest::newRow("spring") << "spring.avi" << wide;
    QTest::newRow("filedelr") << "filedelr.avi" << wide;
    // The clips that draw words, drawn again in Spanish.
    QTest::newRow("es/mirthel") << "es/mirthel.avi" << tall;
    QTest::newRow("es/dnalevel") << "es/dnalevel.avi" << tall;
    QTest::newRow("es/upalevel") << "es/upalevel.avi" << tall;
}

void TestMedia::committedClips()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QString path = QDir(mediaDir()).filePath(name);
    media::AviClip clip;
    QVERIFY2(clip.load(path), qPrintable(clip.errorString()));
    QCOMPARE(clip.frameSize(), size);
    QCOMPARE(clip.frameCount(), 24);
    QCOMPARE(clip.framePeriodUs(), qint64(83333)); // twelve frames a second
    for (int i = 0; i < clip.frameCount(); ++i)
        QCOMPARE(clip.frame(i).size(), size);
    int changes = 0;
    // Each picture is compared with the one before it, so a moving clip of 24 frames must give 23
    // changes; one repeated picture is enough to fail.
    for (int i = 1; i < clip.frameCount(); ++i)
        changes += clip.frame(i) != clip.frame(i - 1);
    QVERIFY2(changes == clip.frameCount() - 1, "the clip stands still");

    // The build puts the same file in the program folder.
    const QByteArray installed = readAll(QDir(binDir()).filePath(name));
    // Both sides would be empty and equal if neither file could be read, so the installed one is
    // checked first.
    QVERIFY2(!installed.isEmpty(), "clip missing from the program folder");
    QCOMPARE(installed, readAll(path));
}


// A clip decodes the frame asked for on demand: whatever the order of the
// requests, each index gives its own picture, and a picture handed out
// earlier is not changed by later ones.
void TestMedia::framesReadInAnyOrderAreTheSamePictures()
{
    media::AviClip clip;
    QVERIFY2(clip.load(QDir(mediaDir()).filePath(QStringLiteral("updscore.avi"))), qPrintable(clip.errorString()));
    QList<QImage> inOrder;
    for (int i = 0; i < clip.frameCount(); ++i)
        inOrder << clip.frame(i);
    // Mixes a repeat, jumps backwards, the last frame and a return to the first, which would catch
    // a decoder that relies on having just read the frame before.
    for (int i : {5, 5, 0, 23, 1, 12, 0})
        QVERIFY2(clip.frame(i) == inOrder[i], qPrintable(QStringLiteral("frame %1").arg(i)));
    const QImage first = inOrder.first();
    for (int i = clip.frameCount() - 1; i >= 0; --i)
        QVERIFY(clip.frame(i) == inOrder[i]);
    QCOMPARE(inOrder.first(), first);
    // If the pictures were all alike, the comparisons above would pass for any index; this rules
    // that out for the first two.
    QVERIFY(inOrder.first() != inOrder[1]);
}
void TestMedia::damagedClipsAreRefused_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray good = readAll(QDir(mediaDir()).filePath(QStringLiteral("fish.avi")));
    // A failed check in a data function returns at once, so the byte offsets below are not worked
    // out on an empty array.
    QVERIFY(!good.isEmpty());

    QByteArray notAvi = good;
    // Bytes 0 to 3 hold RIFF and 4 to 7 the size; the form type that makes the file an AVI starts
    // at 8.
    notAvi.replace(8, 4, "WAVE");
    QByteArray badFrame = good;
    // The first match is the first frame's chunk. Its picture data starts 8 bytes on, after the id
    // and the size, so the chunk structure stays intact and only the picture is spoiled.
    const qsizetype frame = badFrame.indexOf("00dc");
    QVERIFY(frame > 0);
    badFrame.replace(frame + 8, 64, QByteArray(64, '\x11'));
    // Only the first frame is decoded on open; the others are still checked.
    QByteArray badLastFrame = good;
    const qsizetype index = badLastFrame.indexOf("idx1");
    // The index at the end of the file repeats the chunk ids, so the search runs backwards from
    // idx1 to land on a real frame and not on an index entry. With no index, -1 searches from the
    // end of the file.
    const qsizetype lastFrame = badLastFrame.lastIndexOf("00dc", index < 0 ? -1 : index);
    QVERIFY(lastFrame > frame);
    badLastFrame.replace(lastFrame + 8, 64, QByteArray(64, '\x11'));
    QByteArray oversizedChunk = good;
    const qsizetype firstFrameSize = oversizedChunk.indexOf("00dc") + 4;
    // The size follows the four-byte id. This value is just below the signed 32-bit maximum, so
    // adding an offset to it in 32 bits would overflow.
    qToLittleEndian<quint32>(0x7FFFFFF0u, oversizedChunk.data() + firstFrameSize);

    // A frame whose header claims a picture far larger than any clip's.
    QByteArray hugeFrame = good;
    const qsizetype startOfFrame = hugeFrame.indexOf("\xFF\xC0", hugeFrame.indexOf("00dc"));
    QVERIFY(startOfFrame > 0);
    // In a JPEG start-of-frame segment the marker, the length, the precision and the height take 2
    // + 2 + 1 + 2 = 7 bytes, so the width sits at offset 7. JPEG numbers are big-endian, unlike
    // the RIFF ones around them.
    qToBigEndian<quint16>(65000, hugeFrame.data() + startOfFrame + 7);

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray(4096, '\x5A');
    QTest::newRow("not an AVI") << notAvi;
    QTest::newRow("half the file") << good.left(good.size() / 2);
    QTest::newRow("last byte missing") << good.left(good.size() - 1);
    QTest::newRow("unreadable frame") << badFrame;
    QTest::newRow("unreadable last frame") << badLastFrame;
    QTest::newRow("chunk larger than the file") << oversizedChunk;
    QTest::newRow("no frames") << bitmapClip(2, 2, 24, 100000, QByteArray());
    QTest::newRow("8-bit frames")
        << bitmapClip(4, 1, 8, 100000, Riff().chunk("01db", QByteArray(4, '\0')).data);
    // A row of four 24-bit pixels takes 12 bytes, so four rows need 48; the chunk holds 10.
    QTest::newRow("frame too short")
        << bitmapClip(4, 4, 24, 100000, Riff().chunk("01db", QByteArray(10, '\0')).data);
    // One 24-bit pixel is 3 bytes, padded to a row of 4, so this is a complete frame for a 1 x 1
    // clip. The rows that use it at that size are refused for their header or nesting, not for
    // short data.
    const QByteArray oneFrame = Riff().chunk("01db", QByteArray(4, '\0')).data;
    // Both sources of the frame period are zero here. With only the main header's at zero the clip
    // would load, as uncompressedFrames() shows.
    QTest::newRow("no frame rate") << bitmapClip(1, 1, 24, 0, oneFrame, 0);
    QTest::newRow("no video stream") << bitmapClip(1, 1, 24, 100000, oneFrame, 10, "txts");
    QTest::newRow("frame wider than any clip") << hugeFrame;
    QTest::newRow("height the most negative number")
        << bitmapClip(1, std::numeric_limits<qint32>::min(), 24, 100000, oneFrame);
    // 200000 levels make about 2.4 MB of headers. A reader that called itself once per level could
    // exhaust the stack before it refused the clip.
    QTest::newRow("lists nested without end") << bitmapClip(1, 1, 24, 100000, nestedRecordLists(200000, oneFrame));
}

void TestMedia::damagedClipsAreRefused()
{
    QFETCH(QByteArray, data);
    media::AviClip clip;
    // A refused clip must end up empty and say why, so callers can rely on isNull() and
    // errorString() without checking for leftover frames.
    QVERIFY(!clip.loadData(data));
    QVERIFY(clip.isNull());
    QCOMPARE(clip.frameCount(), 0);
    QVERIFY(!clip.errorString().isEmpty());
}

void TestMedia::uncompressedFrames()
{
    // 24-bit, bottom-up, rows padded to four bytes: a 3 x 2 picture whose top
    // row is red, green, blue and bottom row white, black, grey.
    const QByteArray bottomRow = QByteArray::fromHex("ffffff" "000000" "808080" "000000");
    // Pixels are stored blue, green, red, so 0000ff is red. Three pixels take 9 bytes and the last
    // three zero bytes pad the row to 12.
    const QByteArray topRow = QByteArray::fromHex("0000ff" "00ff00" "ff0000" "000000");
    Riff movi;
    movi.chunk("00wb", QByteArray(8, '\x7f')); // sound for stream 0, skipped
    movi.chunk("01db", bottomRow + topRow);
    movi.list("LIST", "rec ", Riff().chunk("01dc", QByteArray()).data); // a dropped frame
    media::AviClip clip;
    QVERIFY2(clip.loadData(bitmapClip(3, 2, 24, 50000, movi.data)), qPrintable(clip.errorString()));
    QCOMPARE(clip.frameCount(), 2);
    QCOMPARE(clip.frameSize(), QSize(3, 2));
    // The stream's default rate of 10 would give 100000, so this shows that a period in the main
    // header is preferred when there is one.
    QCOMPARE(clip.framePeriodUs(), qint64(50000));
    const QImage& f = clip.frame(0);
    QCOMPARE(f.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(f.pixel(1, 0), qRgb(0, 255, 0));
    QCOMPARE(f.pixel(2, 0), qRgb(0, 0, 255));
    QCOMPARE(f.pixel(0, 1), qRgb(255, 255, 255));
    QCOMPARE(f.pixel(2, 1), qRgb(128, 128, 128));
    QCOMPARE(clip.frame(1), f); // the dropped frame repeats the one before

    // 32-bit, top-down (negative height), period from the stream's rate.
    const QByteArray pixels = QByteArray::fromHex("10203000" "40506000");
    // The same clip object is loaded again, so the new data must replace the earlier size, period
    // and frames. Rows of 32-bit pixels need no padding; the fourth byte is not part of the
    // colour.
    QByteArray topDown = bitmapClip(1, -2, 32, 0, Riff().chunk("01db", pixels).data);
    QVERIFY2(clip.loadData(topDown), qPrintable(clip.errorString()));
    QCOMPARE(clip.framePeriodUs(), qint64(100000)); // rate 10 per second
    QCOMPARE(clip.frame(0).pixel(0, 0), qRgb(0x30, 0x20, 0x10));
    QCOMPARE(clip.frame(0).pixel(0, 1), qRgb(0x60, 0x50, 0x40));
}

void TestMedia::widgetPlaysAndStops()
{
    media::AnimationWidget widget;
    widget.resize(300, 133);
    QVERIFY(widget.open(QDir(mediaDir()).filePath(QStringLiteral("filedelr.avi"))));
    QVERIFY(widget.isOpen());
    QCOMPARE(widget.sizeHint(), QSize(300, 133));
    widget.play();
    QVERIFY(widget.isPlaying());
    QCOMPARE(widget.currentFrame(), 0);
    // Plays on past the last frame and round again.
    QElapsedTimer timer;
    timer.start();
    int last = 0;
    bool wrapped = false;
    // At 83333 microseconds a frame, 24 frames come round in about two seconds. Polling every 20
    // ms samples a frame several times, and a current frame lower than the last one seen means
    // that the clip began again; ten seconds is the limit for a slow machine.
    while (!wrapped && timer.elapsed() < 10000) {
        QTest::qWait(20);
        wrapped = widget.currentFrame() < last;
        last = widget.currentFrame();
    }
    QVERIFY(wrapped);
    widget.stop();
    QVERIFY(!widget.isPlaying());
    const int stoppedAt = widget.currentFrame();
    // 300 ms is longer than three frame periods, so a timer left running would show.
    QTest::qWait(300);
    QCOMPARE(widget.currentFrame(), stoppedAt);

    const QImage shot = widget.grab().toImage();
    keepScreenshot(shot, QStringLiteral("animation-frame.png"));
    QVERIFY(shot.pixelColor(150, 10) != widget.palette().color(QPalette::Window));
}

void TestMedia::widgetTreatsUnreadableClipAsMissing_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing") << "nothere.avi" << QByteArray();
    // The length is given because the text contains NUL bytes, at the first of which a plain C
    // string would end.
    QTest::newRow("garbage") << "garbage.avi" << QByteArray("RIFF\x10\0\0\0AVI garbage!", 20);
    QTest::newRow("a folder") << "folder.avi" << QByteArray();
}

void TestMedia::widgetTreatsUnreadableClipAsMissing()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    // With no content, a file is not created: the first row leaves the path missing and the folder
    // row makes a directory there instead.
    if (!content.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    } else if (fileName == QLatin1String("folder.avi")) {
        QVERIFY(QDir().mkpath(path));
    }

    media::AnimationWidget widget;
    widget.resize(120, 60);
    // A good clip is opened and started first, so that the failed open has something to clear.
    QVERIFY(widget.open(QDir(mediaDir()).filePath(QStringLiteral("balls.avi"))));
    widget.play();
    QVERIFY(!widget.open(path)); // the clip before is gone too
    QVERIFY(!widget.isOpen());
    QVERIFY(!widget.isPlaying());
    widget.play();
    QVERIFY(!widget.isPlaying());
    QCOMPARE(widget.sizeHint(), QSize(0, 0));
    const QImage shot = widget.grab().toImage();
    QCOMPARE(shot.pixelColor(60, 30), widget.palette().color(QPalette::Window));
}

void TestMedia::cleanup()
{
    // QtTest calls cleanup() after each data row, even when a check has returned early, so a case
    // that fails while Spanish is installed does not pass it on to the next.
    app::installLanguage(QStringLiteral("en"));
}

void TestMedia::committedSounds_data()
{
    QTest::addColumn<QString>("name");
    QStringList names = {QStringLiteral("teacher.wav"), QStringLiteral("student.wav"), QStringLiteral("password.wav"),
                         QStringLiteral("t.wav"),       QStringLiteral("a.wav"),       QStringLiteral("-.wav"),
                         QStringLiteral("d.wav"),       QStringLiteral("toolong.wav"), QStringLiteral("mirthel.wav"),
                         QStringLiteral("dnalevel.wav"), QStringLiteral("upalevel.wav")};
    for (int n = 0; n <= 15; ++n)
        names << QString::number(n) + QStringLiteral(".wav");
    for (int r = 1; r <= 4; ++r)
        names << QStringLiteral("r%1.wav").arg(r);
    // The 11 names, 16 numbers and 4 rewards make 31 sounds, and the two folders 62 rows.
    for (const QString& folder : {QString(), QStringLiteral("es/")})
        for (const QString& name : std::as_const(names))
            QTest::newRow(qPrintable(folder + name)) << folder + name;
}

void TestMedia::committedSounds()
{
    QFETCH(QString, name);
    const QString path = QDir(mediaDir()).filePath(name);
    const media::WavInfo info = media::readWavInfo(path);
    QVERIFY(info.valid);
    QCOMPARE(info.channels, 1);
    QCOMPARE(info.sampleRate, 16000);
    QCOMPARE(info.bitsPerSample, 16);
    QVERIFY2(info.durationMs > 150 && info.durationMs < 8000, qPrintable(QString::number(info.durationMs)));
    QCOMPARE(readAll(QDir(binDir()).filePath(name)), readAll(path)); // copied into the program folder
}

// A sound added in English must be spoken in Spanish too, or a Spanish
// child hears English in the middle of Spanish.
void TestMedia::everySoundIsSpokenInSpanish()
{
    const QStringList wav {QStringLiteral("*.wav")};
    const QStringList english = QDir(mediaDir()).entryList(wav, QDir::Files, QDir::Name);
    // Guards against a wrong or empty folder, where two empty lists would compare equal.
    QVERIFY(english.contains(QStringLiteral("teacher.wav")));
    QCOMPARE(QDir(mediaDir() + QStringLiteral("/es")).entryList(wav, QDir::Files, QDir::Name), english);
    // Equal names are not enough: an English file copied into es/ would pass the list check, so
    // the contents must differ too.
    for (const QString& name : english)
        QVERIFY2(readAll(QDir(mediaDir()).filePath(QStringLiteral("es/") + name)) != readAll(QDir(mediaDir()).filePath(name)),
                 qPrintable(name + " is the English sound"));
}

// Callers name the English file of the program folder; in Spanish the sound
// or clip of es/ beside it plays where there is one, and the English one
// where there is not. In English the Spanish files are never taken.
void TestMedia::spanishFilesChosenWhereThereAreAny()
{
    const QDir bin(binDir());
    const auto file = [&](const char* name) { return bin.filePath(QString::fromLatin1(name)); };
    QCOMPARE(app::installLanguage(QStringLiteral("es")), QStringLiteral("es"));

    {
        // The recorder takes the place of media::sounds() while it lives, so the block ends its
        // part before the next one is built. It notes the path after the language choice, which is
        // what is being checked.
        media::RecordingSounds sounds;
        media::sounds().play(file("teacher.wav"));
        media::sounds().play(file("7.wav"));
        media::sounds().play(file("nosuch.wav"));
        QCOMPARE(sounds.played, (QStringList {file("es/teacher.wav"), file("es/7.wav"), file("nosuch.wav")}));
    }

    media::AnimationWidget widget;
    QVERIFY(widget.open(file("upalevel.avi")));
    QCOMPARE(widget.fileName(), file("es/upalevel.avi"));
    QVERIFY(widget.open(file("updscore.avi"))); // no words, so no Spanish clip
    QCOMPARE(widget.fileName(), file("updscore.avi"));

    // A reward shows the Spanish clip, plays the Spanish sound and lasts as
    // long as that sound, not the English one.
    const qint64 spanishMs = media::readWavInfo(file("es/mirthel.wav")).durationMs;
    // The two lengths must be well apart, or the 50 ms tolerance used below could not tell which
    // sound set the duration.
    QVERIFY(qAbs(spanishMs - media::readWavInfo(file("mirthel.wav")).durationMs) > 200);
    {
        FakeClock clock;
        media::RecordingSounds sounds;
        QWidget owner;
        AnimationFeedback feedback(&owner);
        const QDateTime start = clock.now();
        QDateTime lastSeen;
        QString clip;
        // PlayFeedback returns only when the window has gone, so the clip and the time are noted
        // from inside its waits. The last nap that finds the window visible gives the length
        // shown.
        clock.onNap = [&] {
            if (feedback.window() && feedback.window()->isVisible()) {
                lastSeen = clock.now();
                clip = feedback.window()->Animation1()->fileName();
            }
        };
        feedback.PlayFeedback(file("mirthel.avi"), file("mirthel.wav"), 2000, 4500, QStringLiteral("New Personal Best"));
        // The callback refers to locals of this block; dropping it here keeps a later nap, during
        // teardown, from reaching them.
        clock.onNap = nullptr;
        QCOMPARE(clip, file("es/mirthel.avi"));
        QCOMPARE(sounds.played, QStringList {file("es/mirthel.wav")});
        const qint64 shown = start.msecsTo(lastSeen);
        QVERIFY2(qAbs(shown - spanishMs) <= 50, qPrintable(QStringLiteral("shown %1 ms").arg(shown)));
    }

    QCOMPARE(app::installLanguage(QStringLiteral("en")), QStringLiteral("en"));
    media::RecordingSounds sounds;
    media::sounds().play(file("teacher.wav"));
    QCOMPARE(sounds.played, QStringList {file("teacher.wav")});
    QVERIFY(widget.open(file("upalevel.avi")));
    QCOMPARE(widget.fileName(), file("upalevel.avi"));
}

void TestMedia::wavHeaders()
{
    QTemporaryDir dir;
    // The file is closed as the lambda returns, so its bytes are written out before the caller
    // reads them by name.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    // Two channels of 16 bits make 4 bytes a sample, and 8000 samples a second make 32000 bytes a
    // second. The data chunk claims 64000 bytes, two seconds, but 16000 are there, which gives the
    // 500 ms expected below.
    const QByteArray fmt = Riff().u16(1).u16(2).u32(8000).u32(32000).u16(4).u16(16).data;
    // A LIST chunk before the samples, and a data chunk claiming more than
    // the file holds: the length comes from what is there.
    const QByteArray stereo = Riff()
                                  .list("RIFF", "WAVE",
                                        Riff().chunk("fmt ", fmt).list("LIST", "INFO", QByteArray(6, 'x'))
                                            .tag("data").u32(64000)
                                            .data
                                            + QByteArray(16000, '\0'))
                                  .data;
    const media::WavInfo info = media::readWavInfo(write(QStringLiteral("stereo.wav"), stereo));
    QVERIFY(info.valid);
    QCOMPARE(info.channels, 2);
    QCOMPARE(info.sampleRate, 8000);
    QCOMPARE(info.durationMs, qint64(500));

    // Without a format chunk the 100 bytes of samples have no rate, so no length could be worked
    // out.
    const QByteArray noFormat = Riff().list("RIFF", "WAVE", Riff().chunk("data", QByteArray(100, '\0')).data).data;
    QVERIFY(!media::readWavInfo(write(QStringLiteral("noformat.wav"), noFormat)).valid);
    QVERIFY(!media::readWavInfo(write(QStringLiteral("text.wav"), "not a sound at all")).valid);
    QVERIFY(!media::readWavInfo(dir.filePath(QStringLiteral("missing.wav"))).valid);
    QVERIFY(!media::readWavInfo(dir.path()).valid);
}

void TestMedia::playSyncNeverWaits_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << QStringLiteral("/nonexistent/teacher.wav");
    QTest::newRow("not a sound") << QStringLiteral(MIRTHEL_SOURCE_DIR "/media/fish.avi");
    QTest::newRow("a folder") << mediaDir();
    QTest::newRow("a real sound") << QDir(mediaDir()).filePath(QStringLiteral("dnalevel.wav"));
}

void TestMedia::playSyncNeverWaits()
{
    QFETCH(QString, path);
    const media::WavInfo info = media::readWavInfo(path);
    QElapsedTimer timer;
    timer.start();
    const bool played = media::SoundPlayer::playSync(path);
    const qint64 waited = timer.elapsed();
    // Which branch applies depends on the machine: an invalid file or a missing output must fail
    // quickly, while a real output may take the sound's length plus the margin, with one more
    // second allowed for slow starts.
    if (!info.valid || !media::SoundPlayer::hasAudioOutput()) {
        QVERIFY(!played);
        QVERIFY2(waited < 2000, qPrintable(QStringLiteral("waited %1 ms").arg(waited)));
    } else {
        // With speakers the sound plays, but never longer than its bound.
        QVERIFY(waited < info.durationMs + media::SoundPlayer::kMarginMs + 1000);
    }
}

// A machine with no sound server and no playback device is silent without
// loading the audio module; any one of them is enough to try.
void TestMedia::soundMayPlayOnlyWithAServerOrADevice_data()
{
    QTest::addColumn<QStringList>("runtimeFiles");
    QTest::addColumn<QStringList>("deviceFiles");
    QTest::addColumn<QString>("pulseServer");
    QTest::addColumn<bool>("may");
    const QStringList none;
    QTest::newRow("nothing") << none << none << QString() << false;
    // Names close to the real ones must not count: another file in the pulse folder, and a capture
    // device, whose name ends in c where a playback one ends in p.
    QTest::newRow("only capture and control devices")
        << QStringList {"pulse/other"} << QStringList {"pcmC0D0c", "controlC0", "timer"} << QString() << false;
    QTest::newRow("PulseAudio") << QStringList {"pulse/native"} << none << QString() << true;
    QTest::newRow("PipeWire") << QStringList {"pipewire-0"} << none << QString() << true;
    QTest::newRow("a playback device") << none << QStringList {"pcmC1D3p"} << QString() << true;
    QTest::newRow("a server elsewhere") << none << none << QStringLiteral("tcp:10.0.0.2") << true;
}

void TestMedia::soundMayPlayOnlyWithAServerOrADevice()
{
    QFETCH(QStringList, runtimeFiles);
    QFETCH(QStringList, deviceFiles);
    QFETCH(QString, pulseServer);
    QFETCH(bool, may);
    QTemporaryDir runtime;
    QTemporaryDir devices;
    for (const QString& name : runtimeFiles) {
        // Creates the folder part first, since pulse/native could not be opened for writing
        // without its parent.
        QVERIFY(QDir(runtime.path()).mkpath(QFileInfo(runtime.filePath(name)).path()));
        QFile f(runtime.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    for (const QString& name : deviceFiles) {
        QFile f(devices.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // The files are empty and ordinary, so the answer must come from their names alone, with no
    // connection tried. Passing both folders and the server in keeps the machine's own sound setup
    // out of the result.
    QCOMPARE(media::maySoundPlay({runtime.path(), devices.path(), pulseServer}), may);
}

// The sound output is a module beside the program. The one built loads and
// plays (or finds no output) within the sound's bound; anything else in its
// place is refused at once and leaves the program silent.
void TestMedia::audioModuleLoadsOnlyWhatItShould_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("loads");
    const QDir bin(binDir());
    QTest::newRow("the module built") << bin.filePath(QString::fromLatin1(media::kAudioModuleFile)) << true;
    QTest::newRow("missing") << bin.filePath(QStringLiteral("no-such-module.so")) << false;
    // A WAV file cannot be loaded as a library at all, while the next row names a library that
    // lacks the entry asked for; both must fail with an error text.
    QTest::newRow("not a library") << QDir(mediaDir()).filePath(QStringLiteral("teacher.wav")) << false;
    QTest::newRow("a library without the entry") << bin.filePath(QStringLiteral("libmxGraph.so")) << false;
}

void TestMedia::audioModuleLoadsOnlyWhatItShould()
{
    QFETCH(QString, file);
    QFETCH(bool, loads);
    QElapsedTimer timer;
    timer.start();
    QString error;
    media::AudioOutput* output = media::loadAudioModule(file, &error);
    QCOMPARE(output != nullptr, loads);
    // The error text is empty exactly when the module loads, so a caller can show it after any
    // refusal.
    QCOMPARE(error.isEmpty(), loads);
    if (!output) {
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QStringLiteral("took %1 ms").arg(timer.elapsed())));
        return;
    }
    // The program's own output is this module.
    QCOMPARE(media::audioOutput(), output);
    const QString sound = QDir(mediaDir()).filePath(QStringLiteral("dnalevel.wav"));
    const media::WavInfo info = media::readWavInfo(sound);
    QVERIFY(info.valid);
    timer.restart();
    // The second argument is the longest time play() may take in milliseconds. A machine without
    // an output may return sooner, so only the upper bound is checked.
    output->play(sound, int(info.durationMs + media::SoundPlayer::kMarginMs));
    QVERIFY(timer.elapsed() < info.durationMs + media::SoundPlayer::kMarginMs + 1000);
}

void TestMedia::recordingSoundsStandsInForTheSpeakers()
{
    // The address of the real object is kept to show at the end that the last recorder put it
    // back.
    media::Sounds* speakers = &media::sounds();
    {
        media::RecordingSounds outer;
        QCOMPARE(&media::sounds(), &outer);
        {
            // Recorders nest: the newest one receives the sounds and its destruction restores the
            // one before. They must therefore end in reverse order, which the blocks ensure;
            // teacher.wav goes to `inner` and must be absent from `outer`.
            media::RecordingSounds inner;
            media::sounds().play(QStringLiteral("/prog/teacher.wav"));
        }
        QCOMPARE(&media::sounds(), &outer);
        media::sounds().play(QStringLiteral("/prog/7.wav"));
        media::sounds().play(QStringLiteral("/prog/-.wav"));
        QCOMPARE(outer.names(), QStringList({"7.wav", "-.wav"}));
        QCOMPARE(outer.played.first(), QStringLiteral("/prog/7.wav"));
    }
    QCOMPARE(&media::sounds(), speakers);
}

void TestMedia::rewardShowsItsLengthWithoutSound_data()
{
    QTest::addColumn<QString>("wav");
    QTest::addColumn<qint64>("shownMs");
    const qint64 upALevel = media::readWavInfo(QDir(mediaDir()).filePath(QStringLiteral("upalevel.wav"))).durationMs;
    // The sound has to outlast the 2000 ms passed to PlayFeedback, or a reward closed at that time
    // might look as if it had followed the sound.
    QVERIFY(upALevel > 2000);
    QTest::newRow("its sound's length") << QStringLiteral("upalevel.wav") << upALevel;
    QTest::newRow("no sound file: five seconds") << QStringLiteral("nosuch.wav") << qint64(5000);
    QTest::newRow("not a sound: five seconds") << QStringLiteral("fish.avi") << qint64(5000);
}

void TestMedia::rewardShowsItsLengthWithoutSound()
{
    QFETCH(QString, wav);
    QFETCH(qint64, shownMs);
    // Nothing is heard (as on a computer without speakers); the reward
    // stays up all the same, and its clip keeps drawing while it waits.
    FakeClock clock;
    media::RecordingSounds silence;
    QWidget owner;
    AnimationFeedback feedback(&owner);
    const QDateTime start = clock.now();
    QDateTime lastSeen;
    int posted = 0;
    int ran = 0;
    int stalled = 0; // naps before which the window's events had not run
    clock.onNap = [&] {
        if (feedback.window() && feedback.window()->isVisible())
            lastSeen = clock.now();
        // Each nap posts one call and the next nap expects it to have run. A wait that does not
        // process events leaves `ran` behind `posted` and is counted as a stall, which on screen
        // would be a frozen clip.
        if (ran < posted)
            ++stalled;
        ++posted;
        // A queued call runs only when control returns to event processing, so it cannot complete
        // within the nap that posts it.
        QMetaObject::invokeMethod(&owner, [&ran] { ++ran; }, Qt::QueuedConnection);
    };
    feedback.PlayFeedback(QDir(mediaDir()).filePath(QStringLiteral("upalevel.avi")), QDir(mediaDir()).filePath(wav),
                          2000, 4500, QStringLiteral("Up a Level"));
    clock.onNap = nullptr;

    QCOMPARE(feedback.shownCaptions(), QStringList{QStringLiteral("Up a Level")});
    QVERIFY(!feedback.window());
    QVERIFY(lastSeen.isValid());
    const qint64 shown = start.msecsTo(lastSeen);
    // The end is noted at a nap, not at the moment of closing, so up to 50 ms either way is
    // accepted.
    QVERIFY2(shown >= shownMs - 50 && shown <= shownMs + 50, qPrintable(QStringLiteral("shown %1 ms").arg(shown)));
    QCOMPARE(stalled, 0);
}

// The moc include after this is needed because the Q_OBJECT class is declared in a .cpp file and
// not in a header.
MIRTHEL_TEST_MAIN(TestMedia)
#include "tst_ui_media.moc"
