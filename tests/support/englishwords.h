#pragma once
// Finding English left in a text that should be in another language.
#include <QSet>
#include <QString>

namespace testsupport {

// The first word of `text` that no Spanish text holds ("the", "score",
// "click" ...), leaving out `dataWords` (names of people and other data,
// in lower case); empty when there is none.
QString englishWordIn(const QString& text, const QSet<QString>& dataWords = {});

// The words of `values` (names of people), in lower case.
QSet<QString> wordsOf(const QStringList& values);

} // namespace testsupport
