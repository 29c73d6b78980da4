#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The command line of mirthel-admin.
namespace admin {

// SimulateClient is the hidden worker that simulate starts N times.
enum class Command { Help, Init, Demo, Simulate, SimulateClient };

struct Options {
    Command command = Command::Help;
    // every command but simulate-client, which reads it from its input
    QString db;
    // init, simulate
    QString settingsDir;
    // init
    QString mode;
    bool force = false;
    // demo
    int teachers = 4;
    int students = 60;
    int tests = 40;
    quint64 seed = 1;
    // simulate (tests as above)
    int clients = 4;
    int client = 0; // simulate-client: which of the clients this one is
};

// The options, or nothing with `error` set to what is wrong with them.
std::optional<Options> parseOptions(const QStringList& arguments, QString* error);

// The text of --help.
QString helpText();

} // namespace admin
