/*
 * Turns the one known class name into a new control, owned by its parent if given.
 */
#include "mxgraphfactory.h"
#include "ucmxgraph.h"

namespace mxgraph {

QWidget* createControl(const QString& className, QWidget* parent)
{
    if (className == QLatin1String("MXGraph.ucMXGraph"))
        return new ucMXGraph(parent);
    return nullptr;
}

} // namespace mxgraph
