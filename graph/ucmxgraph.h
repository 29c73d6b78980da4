#pragma once
#include "mxgraph_global.h"
#include <QWidget>

// The progress-graph control. A bare control for now; the full chart follows.
class MXGRAPH_EXPORT ucMXGraph : public QWidget {
    Q_OBJECT
public:
    explicit ucMXGraph(QWidget* parent = nullptr);
};
