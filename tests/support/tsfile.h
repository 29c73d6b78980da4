#pragma once
// Reading a Qt Linguist translation file (.ts) in tests.
#include <QList>
#include <QString>

namespace testsupport {

struct TsMessage {
    QString context;
    QString source;
    QString translation;
    QString type; // "", "unfinished", "vanished" or "obsolete"
};

// Every message of the file, its texts as the program sees them (a
// <byte value="xd"/> is the character it stands for); empty when the file
// cannot be read.
QList<TsMessage> readTsFile(const QString& path);

// The translations/mirthel_*.ts files of the sources.
QStringList sourceTsFiles();

} // namespace testsupport
