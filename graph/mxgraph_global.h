/*
 * Marks library symbols for export while MXGRAPH_BUILD is defined, for import otherwise.
 */
#pragma once
#include <QtCore/qglobal.h>

#if defined(MXGRAPH_BUILD)
#  define MXGRAPH_EXPORT Q_DECL_EXPORT
#else
#  define MXGRAPH_EXPORT Q_DECL_IMPORT
#endif
