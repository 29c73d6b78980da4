#pragma once
#include <QList>
#include <QPainter>
#include <QSize>
#include <QString>

#include <functional>

// The program's animation clips, each drawn frame by frame. A scene paints
// the frame at phase t in [0, 1) of its loop; every motion completes whole
// cycles over one loop, so the clip repeats without a jump.
struct Scene {
    QString fileName;
    QSize size;
    int frames;
    std::function<void(QPainter&, QSizeF, double)> paint;
};

QList<Scene> allScenes();
