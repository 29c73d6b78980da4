// mkmedia: draws the program's animation clips and writes them as AVI files.
//
//   mkmedia OUTDIR                  writes every clip into OUTDIR
//   mkmedia --language es OUTDIR    writes the clips that draw words, in Spanish
//   mkmedia --preview PNG OUTDIR    also writes a contact sheet of the clips
//
// The output depends only on this program and the installed fonts, so running
// it again gives the same files.
#include "aviwriter.h"
#include "scenes.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

constexpr int kFramesPerSecond = 12;
constexpr int kJpegQuality = 60;

QImage renderFrame(const Scene& scene, int index)
{
    QImage image(scene.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    scene.paint(p, QSizeF(scene.size), double(index) / scene.frames);
    return image;
}

// Four frames of every clip side by side, one clip per row.
QImage contactSheet(const QList<Scene>& scenes)
{
    constexpr int shots = 4;
    constexpr int cell = 310;
    QImage sheet(shots * cell, int(scenes.size()) * cell, QImage::Format_RGB32);
    sheet.fill(QColor(60, 60, 60));
    QPainter p(&sheet);
    for (int row = 0; row < scenes.size(); ++row) {
        const Scene& scene = scenes.at(row);
        for (int i = 0; i < shots; ++i)
            p.drawImage(i * cell + 5, row * cell + 5, renderFrame(scene, i * scene.frames / shots));
        p.setPen(Qt::white);
        p.drawText(5, row * cell + cell - 3, scene.fileName);
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws Mirthel's animation clips as AVI files."));
    parser.addHelpOption();
    QCommandLineOption preview(QStringLiteral("preview"), QStringLiteral("Also write a contact sheet."),
                               QStringLiteral("png"));
    parser.addOption(preview);
    QCommandLineOption language(QStringLiteral("language"),
                                QStringLiteral("The language of the clips' words (%1); English unless given.")
                                    .arg(sceneLanguages().join(QStringLiteral(", "))),
                                QStringLiteral("language"), QStringLiteral("en"));
    parser.addOption(language);
    parser.addPositionalArgument(QStringLiteral("outdir"), QStringLiteral("Folder for the clips."));
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    if (!sceneLanguages().contains(parser.value(language))) {
        std::fprintf(stderr, "mkmedia: no words in %s (%s)\n", qPrintable(parser.value(language)),
                     qPrintable(sceneLanguages().join(QStringLiteral(", "))));
        return 2;
    }

    const QDir out(parser.positionalArguments().constFirst());
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "mkmedia: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    const QList<Scene> scenes = allScenes(parser.value(language));
    for (const Scene& scene : scenes) {
        AviWriter writer(scene.size, kFramesPerSecond, kJpegQuality);
        for (int i = 0; i < scene.frames; ++i)
            writer.addFrame(renderFrame(scene, i));
        const QString path = out.filePath(scene.fileName);
        if (!writer.save(path)) {
            std::fprintf(stderr, "mkmedia: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    if (parser.isSet(preview) && !contactSheet(scenes).save(parser.value(preview))) {
        std::fprintf(stderr, "mkmedia: cannot write %s\n", qPrintable(parser.value(preview)));
        return 1;
    }
    return 0;
}
