/*
 * Keeps one handler for the whole process, which setHandler() swaps and exec() consults anew for
 * each dialog.
 */
#include "dialogrunner.h"

#include <QDialog>

namespace ui {
namespace {
DialogRunner::Handler g_handler;
} // namespace

int DialogRunner::exec(QDialog& dialog)
{
    return g_handler ? g_handler(dialog) : dialog.exec();
}

DialogRunner::Handler DialogRunner::setHandler(Handler handler)
{
    Handler previous = std::move(g_handler);
    g_handler = std::move(handler);
    return previous;
}

} // namespace ui
