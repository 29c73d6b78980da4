#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The command line of mirthel-admin.
namespace admin {

enum class Command { Help, Init, Demo };

struct Options {
    Command command = Command::Help;
    // init and demo
    QString db;
    // init
    QString mode;
    QString settingsDir;
    bool force = false;
    // demo
    int teachers = 4;
    int students = 60;
    int tests = 40;
    quint64 seed = 1;
};

// The options, or nothing with `error` set to what is wrong with them.
std::optional<Options> parseOptions(const QStringList& arguments, QString* error);

// The text of --help.
QString helpText();

} // namespace admin
