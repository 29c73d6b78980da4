#include "openfailure.h"

#include "base/appstate.h"
#include "base/prompter.h"
#include "base/settings.h"
#include "dberror.h"

namespace app {

void reportOpenFailure(const db::Error& error)
{
    const QString crlf = QStringLiteral("\r\n");
    switch (error.kind()) {
    case db::Error::Kind::FileMoved:
        ui::message(QStringLiteral("The scores file has moved"), QStringLiteral("Scores File Moved"),
                    ui::Icon::Critical);
        break;
    case db::Error::Kind::DatabaseGone:
        state().bDatabaseGone = true;
        ui::message(QStringLiteral("I can't find the scores database in ") + Settings::instance().databaseFolder()
                        + crlf + QStringLiteral("You need to reinstall the program and/or the scores file.")
                        + crlf,
                    QStringLiteral("Scores Database Gone"), ui::Icon::Critical);
        break;
    case db::Error::Kind::CantRead:
        ui::message(QStringLiteral("I can't read the scores"));
        break;
    case db::Error::Kind::WrongType:
        ui::message(QStringLiteral("This is not a Mirthel scores file"), QStringLiteral("Wrong Database Type"),
                    ui::Icon::Critical);
        break;
    case db::Error::Kind::Cancelled:
        break;
    default:
        // Server unreachable, login refused and the rest: the description
        // names the server and the reason (never a password).
        ui::errorMessage(error.number(), error.description());
        break;
    }
}

} // namespace app
