#pragma once
#include <QList>
#include <QPainter>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

// The program's animation clips, each drawn frame by frame. A scene paints
// the frame at phase t in [0, 1) of its loop; every motion completes whole
// cycles over one loop, so the clip repeats without a jump.
struct Scene {
    QString fileName;
    QSize size;
    int frames;
    std::function<void(QPainter&, QSizeF, double)> paint;
    bool drawsWords = false; // words that differ from one language to another
};

// The languages the clips can be drawn in, "en" first.
QStringList sceneLanguages();
// Every clip in English; in another language, the clips that draw words.
QList<Scene> allScenes(const QString& language);
