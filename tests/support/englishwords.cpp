#include "englishwords.h"

#include <QRegularExpression>
#include <QStringList>

namespace testsupport {
namespace {

// Words no Spanish text holds: a text with one of them was left out of
// the translation.
const QSet<QString>& englishWords()
{
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char* w :
             {"the", "your", "you", "and", "click", "name", "names", "password", "passwords", "teacher", "teachers",
              "student", "students", "test", "tests", "level", "levels", "score", "scores", "report", "reports",
              "print", "close", "save", "delete", "exit", "help", "settings", "school", "year", "class", "choose",
              "please", "new", "add", "cancel", "yes", "of", "to", "is", "are", "with", "for", "from", "this",
              "that", "not", "all", "best", "graph", "thought", "day", "date", "time", "type", "enter", "login",
              "log", "back", "next", "previous", "first", "last", "find", "edit", "remove", "stop", "start", "well",
              "done", "try", "again", "wrong", "answer", "answers", "question", "questions", "times", "minutes",
              "seconds", "percent", "rank", "home", "user", "users", "about", "version", "change", "purge",
              "certificate", "certificates", "select", "record", "records", "room", "title", "go", "show", "file",
              "week", "month", "none", "keep", "there", "no.", "division", "addition", "multiplication",
              "subtraction", "what", "which", "who", "when", "been", "has", "have", "must", "cannot", "could"})
            set.insert(QString::fromLatin1(w));
        return set;
    }();
    return words;
}

} // namespace

QString englishWordIn(const QString& text, const QSet<QString>& dataWords)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+\\.?"));
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString found = it.next().captured();
        QString w = found.toLower();
        if (dataWords.contains(w))
            continue;
        if (!englishWords().contains(w) && w.endsWith(u'.'))
            w.chop(1);
        if (!dataWords.contains(w) && englishWords().contains(w))
            return found;
    }
    return {};
}

QSet<QString> wordsOf(const QStringList& values)
{
    QSet<QString> words;
    for (const QString& value : values)
        for (const QString& w : value.toLower().split(u' ', Qt::SkipEmptyParts))
            words.insert(w);
    return words;
}

} // namespace testsupport
