/*
 * Chooses the message form by the exception's dynamic type, so a database error caught by value as
 * std::exception would lose its number.
 */
#include "errorreport.h"

#include "database/dberror.h"

namespace ui {

void reportError(const std::exception& error, const QString& title, Icon icon)
{
    if (const auto* e = dynamic_cast<const db::Error*>(&error))
        errorMessage(e->number(), e->description(), title, icon);
    else
        message(QString::fromUtf8(error.what()), title, icon);
}

} // namespace ui
