/*
 * Turns a failure to open the scores database into what the user sees, chosen by the error's kind.
 * For a read failure it first looks at the file itself, to tell one that can be read but not
 * written from one that cannot be read at all. A missing database is also recorded in the
 * application state.
 */
#include "openfailure.h"

#include "base/appstate.h"
#include "base/prompter.h"
#include "base/settings.h"
#include "dataenvironment.h"
#include "dberror.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace app {

namespace {

// The SQLite scores file when it can be read but not written (a read-only
// copy or disk, or permissions for reading only); empty otherwise.
QString readOnlyScoresFile()
{
    QString dbName = db::DataEnvironment::dbName();
    // With no name set in the data environment, the path from the settings is the one tested.
    if (dbName.isEmpty())
        dbName = Settings::instance().databasePath();
    // Only an SQLite target with a path names a local file whose permissions can be asked for.
    const db::Target target = db::Target::fromDbName(dbName);
    if (target.engine != db::Engine::SQLite || target.path.isEmpty())
        return {};
    const QByteArray file = QFile::encodeName(QFileInfo(target.path).absoluteFilePath());
    // A missing or unreadable file fails the first test and a writable one passes the second, so
    // what goes on to the return is readable but not writable.
    if (::access(file.constData(), R_OK) != 0 || ::access(file.constData(), W_OK) == 0)
        return {};
    return QFileInfo(target.path).absoluteFilePath();
}

} // namespace

void reportOpenFailure(const db::Error& error)
{
    switch (error.kind()) {
    case db::Error::Kind::FileMoved:
        ui::message(QCoreApplication::translate("OpenFailure", "The scores file has moved"),
                    QCoreApplication::translate("OpenFailure", "Scores File Moved"), ui::Icon::Critical);
        break;
    case db::Error::Kind::DatabaseGone:
        // Set before the message, so the state is already right while the message is shown.
        state().bDatabaseGone = true;
        ui::message(QCoreApplication::translate("OpenFailure", "I can't find the scores database in %1\r\n"
                                                               "You need to reinstall the program and/or the scores "
                                                               "file.\r\n")
                        .arg(Settings::instance().databaseFolder()),
                    QCoreApplication::translate("OpenFailure", "Scores Database Gone"), ui::Icon::Critical);
        break;
    case db::Error::Kind::CantRead:
        if (const QString file = readOnlyScoresFile(); !file.isEmpty())
            ui::message(QCoreApplication::translate("OpenFailure", "I can read the scores but can't write them:\r\n"
                                                                   "%1\r\nThe scores file cannot be written.")
                            .arg(file));
        else
            ui::message(QCoreApplication::translate("OpenFailure", "I can't read the scores"));
        break;
    case db::Error::Kind::WrongType:
        ui::message(QCoreApplication::translate("OpenFailure", "This is not a Mirthel scores file"),
                    QCoreApplication::translate("OpenFailure", "Wrong Database Type"), ui::Icon::Critical);
        break;
    // Kept apart from the default, which would show an error for a cancel.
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
