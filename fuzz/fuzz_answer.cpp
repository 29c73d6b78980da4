// The marking of an answer cell: any text as the child's answer and as the
// question's cells. The input is "first", "sign", "second" and "answer"
// separated by line breaks; the sign is one of the four or anything else.
#include "fuzzsupport.h"
#include "engine/answertext.h"
#include "engine/operators.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList parts = fuzz::text(data, size).split(u'\n');
    const auto part = [&parts](int i) { return i < parts.size() ? parts[i] : QString(); };
    static const QStringList signs = {QStringLiteral("x"), QStringLiteral("+"), QStringLiteral("-"),
                                      QStringLiteral("/")};
    const int op = int(signs.indexOf(part(1).trimmed())) + 1;
    const QString first = part(0);
    const QString second = part(2);
    const QString answer = part(3);

    const QString right = mx::rightAnswer(first, op, second);
    const bool marked = mx::isRightAnswer(answer, first, op, second);
    // Marked right only for the right answer's own text.
    if (marked && answer != right)
        std::abort();
    // The right answer's text is marked right.
    if (!right.isEmpty() && !mx::isRightAnswer(right, first, op, second))
        std::abort();
    return 0;
}
