#pragma once
#include "mxgraph_global.h"
#include <QString>

class QWidget;

namespace mxgraph {

// Creates a control of the library by its registered class name
// ("MXGraph.ucMXGraph"). An unknown name gives nullptr.
MXGRAPH_EXPORT QWidget* createControl(const QString& className, QWidget* parent = nullptr);

} // namespace mxgraph
