#include "tsfile.h"

#include "buildconfig.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

namespace testsupport {
namespace {

// The text of the element just started, up to its end.
QString elementText(QXmlStreamReader& xml)
{
    QString text;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == QLatin1String("byte"))
                text += QChar(xml.attributes().value(QLatin1String("value")).toString().mid(1).toUInt(nullptr, 16));
        } else if (xml.isEndElement())
            --depth;
    }
    return text;
}

} // namespace

QList<TsMessage> readTsFile(const QString& path)
{
    QList<TsMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("name"))
            context = elementText(xml);
        else if (name == QLatin1String("message"))
            message = TsMessage {context, {}, {}, {}};
        else if (name == QLatin1String("source"))
            message.source = elementText(xml);
        else if (name == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            message.translation = elementText(xml);
            messages.append(message);
        }
    }
    return messages;
}

QStringList sourceTsFiles()
{
    const QDir folder(QStringLiteral(MIRTHEL_SOURCE_DIR "/translations"));
    QStringList files;
    for (const QString& name : folder.entryList({QStringLiteral("mirthel_*.ts")}, QDir::Files))
        files.append(folder.filePath(name));
    return files;
}

} // namespace testsupport
