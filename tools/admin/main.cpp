// mirthel-admin: the setup tool for Mirthel's scores database and settings.
// See helpText() for what it does.
#include "adminoptions.h"
#include "backupcommands.h"
#include "checkcommand.h"
#include "dblogin.h"
#include "demoschool.h"
#include "exportcommand.h"
#include "importcommand.h"
#include "initcommand.h"
#include "reportcommand.h"
#include "simulation.h"
#include "upgradecommand.h"

#include "base/clock.h"
#include "base/language.h"
#include "base/settings.h"
#include "database/dberror.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <memory>

#include <unistd.h>

namespace {

constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

int fail(QTextStream& err, const QString& message, int status)
{
    err << "mirthel-admin: " << message << Qt::endl;
    return status;
}

// Reports are painted, which needs fonts and so a graphical application;
// the tool draws off screen, so it runs without a display. Every other
// command needs neither.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char* argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "report") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Where Qt would put its runtime files anyway, named so that it does
        // not warn about the name missing (as it is under cron or sudo).
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            qputenv("XDG_RUNTIME_DIR", QByteArray("/tmp/runtime-") + QByteArray::number(getuid()));
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

// The folder of --settings-dir as written, read before the options are so
// that a complaint about them is in the language of those settings too.
QString settingsDirArgument(const QStringList& arguments)
{
    const QString name = QStringLiteral("--settings-dir");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == name && i + 1 < arguments.size())
            return arguments[i + 1];
        if (arguments[i].startsWith(name + u'='))
            return arguments[i].mid(name.size() + 1);
    }
    return {};
}

// The `Language` value of the settings in `folder`; empty when there is none.
QString languageSettingIn(const QString& folder)
{
    const QString before = app::SettingsFiles::folderOverride();
    app::SettingsFiles::setFolderOverride(QFileInfo(folder).absoluteFilePath());
    const QString language = app::languageSetting();
    app::SettingsFiles::setFolderOverride(before);
    return language;
}

} // namespace

int main(int argc, char* argv[])
{
    sys::nameLocalTimeZone();
    const std::unique_ptr<QCoreApplication> application = makeApplication(argc, argv);
    QCoreApplication& app = *application;
    QCoreApplication::setApplicationName(QStringLiteral("mirthel-admin"));
    // The language of this computer's settings, or of the system; with
    // --settings-dir that of the settings there, which the tool works on.
    app::installLanguage();
    const QStringList arguments = app.arguments().mid(1);
    if (const QString folder = settingsDirArgument(arguments); !folder.trimmed().isEmpty())
        app::installLanguage(languageSettingIn(folder));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QString error;
    auto options = admin::parseOptions(arguments, &error);
    admin::hidePasswords(argc, argv);
    if (!options)
        return fail(err, QCoreApplication::translate("AdminTool", "%1 (see mirthel-admin --help)").arg(error),
                    kBadArguments);

    try {
        // simulate with a settings folder logs in with the program's own
        // logins kept there: nothing to ask for the URI's.
        const bool ownLogins = options->command == admin::Command::Simulate && !options->settingsDir.isEmpty();
        if (!options->db.isEmpty())
            options->db = admin::resolveDbLogin(options->db, err, !ownLogins);
        if (options->command == admin::Command::Copy)
            options->target = admin::resolveDbLogin(options->target, err, true);
        switch (options->command) {
        case admin::Command::Help:
            out << admin::helpText();
            return 0;
        case admin::Command::Init:
            admin::runInit(*options, out);
            return 0;
        case admin::Command::Demo:
            admin::runDemo(*options, out);
            return 0;
        case admin::Command::Simulate:
            return admin::runSimulate(*options, out, err);
        case admin::Command::SimulateClient:
            return admin::runSimulateClient(*options, out, err);
        case admin::Command::Report:
            return admin::runReport(*options, out, err);
        case admin::Command::Check:
            return admin::runCheck(*options, out, err);
        case admin::Command::Import:
            return admin::runImport(*options, out, err);
        case admin::Command::Export:
            admin::runExport(*options, out);
            return 0;
        case admin::Command::Backup:
            admin::runBackup(*options, out);
            return 0;
        case admin::Command::Copy:
            admin::runCopy(*options, out);
            return 0;
        case admin::Command::Upgrade:
            admin::runUpgrade(*options, out);
            return 0;
        }
    } catch (const db::Error& e) {
        return fail(err, e.description(), kFailed);
    } catch (const admin::AdminError& e) {
        return fail(err, e.message, kFailed);
    } catch (const std::exception& e) {
        return fail(err, QString::fromLocal8Bit(e.what()), kFailed);
    }
    return kFailed;
}
