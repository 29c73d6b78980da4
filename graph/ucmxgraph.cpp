#include "ucmxgraph.h"

ucMXGraph::ucMXGraph(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ucMXGraph"));
}
