/*
 * Takes a running test from the stopped clock to the reward. Stop drives the sequence: it colours
 * and counts the answers on the sheet, passes the counts to the engine's MarkTest, and uses the
 * returned outcome for the label colours, the final counter and the feedback. Operators are
 * numbered from 1 on the engine's side and from 0 in the page's labels and frames, hence the k -
 * 1. The engine, page and feedback objects are held by reference and must outlive this one.
 */
#include "marking.h"

#include "base/clock.h"
#include "base/language.h"
#include "base/modmirthel.h"
#include "base/prompter.h"
#include "counterframe.h"
#include "engine/answertext.h"
#include "engine/mxdata.h"
#include "forms/formwidgets.h"
#include "forms/frmanimation.h"
#include "forms/programfiles.h"
#include "forms/sounds.h"
#include "levelframe.h"
#include "testclock.h"
#include "testpage.h"
#include "testsheet.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTableWidget>
#include <cmath>

namespace {

const QColor kRightBack(0, 0, 255);
const QColor kWrongFore(255, 0, 0);
const QColor kUpFrame(96, 96, 255);
const QColor kDownFrame(255, 96, 96);

// Media of the feedback: clip, sound, window size in twips, caption.
struct Reward {
    const char* avi;
    int width;
    int height;
};
constexpr Reward kRandomRewards[4] = {
    {"balloons.avi", 2000, 4500},
    {"fish.avi", 4500, 2000},
    {"balls.avi", 2000, 4500},
    {"spring.avi", 4500, 2000},
};
constexpr int kRandomRewardChance = 7; // one draw of 1 to 7 ...
constexpr int kRandomRewardDraw = 3;   // ... that shows a reward on 3

// For next() from 0 up to but not including 1, the result runs from 1 to count: with count 7, a
// value of 0.3 gives floor(2.1) + 1 = 3.
int uniformDraw(int count) { return int(std::floor(sys::random().next() * count)) + 1; }

} // namespace

Marking::Marking(mx::mxData& engine, TestPage& page, AnimationFeedback& feedback, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_page(page)
    , m_feedback(feedback)
{
}

QString Marking::percentText(int right, int questions)
{
    // No questions count as 0 percent, which avoids a division by zero. Otherwise 2 of 3 gives 67,
    // and 1 of 8 gives 12.5, rounded to 13.
    const double share = questions > 0 ? double(right) / questions : 0.0;
    const long percent = std::lround(share * 100.0);
    if (app::inSourceLanguage())
        return QString::number(percent) + QLatin1Char('%');
    // "67 %", kept on one line.
    const QLocale locale = app::uiLocale();
    return locale.toString(qlonglong(percent)) + QChar(0x00A0) + locale.percent();
}

QString Marking::ExpectedAnswer(int row, int column) const
{
    const TestSheet& sheet = m_page.sheet();
    // Cells are found relative to the answer: first operand four columns to the left, sign three,
    // second operand two. MarkAnswerCell and RightAnswer use the same offsets, so a change of the
    // sheet's columns affects all three.
    return mx::expectedAnswer(sheet.text(row, column), sheet.text(row, column - 4),
                              sheet.operatorOfSign(sheet.text(row, column - 3)), sheet.text(row, column - 2));
}

QString Marking::RightAnswer(const TestSheet& sheet, int row, int column)
{
    return mx::rightAnswer(sheet.text(row, column - 4), sheet.operatorOfSign(sheet.text(row, column - 3)),
                           sheet.text(row, column - 2));
}

void Marking::MarkAnswerCell(int row, int column, int& counter)
{
    TestSheet& sheet = m_page.sheet();
    sheet.setRedraw(false);
    if (mx::isRightAnswer(sheet.text(row, column), sheet.text(row, column - 4),
                          sheet.operatorOfSign(sheet.text(row, column - 3)), sheet.text(row, column - 2))) {
        // The counter is only added to, never reset here; Stop passes the same one for all rows of
        // an operator.
        ++counter;
        sheet.setCellColours(row, column, kRightBack, Qt::white);
    } else {
        sheet.setCellColours(row, column, Qt::white, kWrongFore);
    }
    sheet.setRedraw(true);
}

void Marking::JudgeOperator(int op, const mx::MarkingOutcome::OperatorResult& result)
{
    QLabel* percent = m_page.txtPercent(op);
    if (result.passed) {
        ui::setBackColour(percent, kRightBack);
        ui::setForeColour(percent, Qt::white);
    } else {
        ui::setBackColour(percent, Qt::white);
        ui::setForeColour(percent, kWrongFore);
    }
    // With neither flag set the frame keeps its present colour.
    if (result.levelUp)
        m_page.levelFrame(op)->setColour(kUpFrame);
    if (result.levelDown)
        m_page.levelFrame(op)->setColour(kDownFrame);
}

void Marking::Stop()
{
    TestClock& clock = m_page.clock();
    // Without a running test nothing happens, so a second call cannot mark the same test twice.
    if (!clock.bTestRunning())
        return;
    clock.StopTestClock();
    // Read after the clock has stopped, so the value is fixed and the quick-finish check, the
    // engine and the counter all get the same time.
    const int elapsed = clock.elapsed();

    // A quick finish leaves before any cell is marked and before MarkTest is called, but still
    // goes through afterTest.
    if (mx::MarkingPath::isQuickFinish(m_engine, elapsed)) {
        ui::message(tr("Quick Finish\r\n\r\nNo Score Recorded"), ui::appTitle(), ui::Icon::Information);
        m_page.afterTest();
        return;
    }

    m_feedback.ShowAnimation(ui::programFile(QStringLiteral("updscore.avi")), 4500, 2000,
                             tr("Marking..."), tr("Adding Your Score to the Database"));

    mx::MarkedSheet marked;
    marked.elapsed = elapsed;
    const int rows = m_engine.MaxQuestions();
    for (int r = 0; r < rows; ++r)
        for (int k : mx::kOperators)
            if (r < m_engine.Questions(k))
                MarkAnswerCell(r, m_engine.StartColumn(k) + 4, marked.right[k]);

    int rightAnswers = 0;
    for (int k : mx::kOperators) {
        m_page.txtScores(k - 1)->setText(QString::number(marked.right[k]));
        m_page.txtPercent(k - 1)->setText(percentText(marked.right[k], m_engine.Questions(k)));
        rightAnswers += marked.right[k];
    }

    marked.scoreDate = sys::clock().now();
    const mx::MarkingOutcome outcome = m_engine.MarkTest(marked);
    for (int k : mx::kOperators)
        JudgeOperator(k - 1, outcome.operators[k]);

    m_page.counter()->ShowFinalCounter(elapsed, outcome.totalScore, outcome.qualified);
    m_feedback.CloseAnimation();
    // Lets pending events, such as repaints, be handled before the feedback starts.
    QCoreApplication::processEvents();
    m_page.showScoreLabels();
    playFeedback(outcome, rightAnswers);
    m_page.afterTest();
}

void Marking::playFeedback(const mx::MarkingOutcome& outcome, int rightAnswers)
{
    const auto file = [](const QString& name) { return ui::programFile(name); };
    // This sound does not set shown, so an unqualified test can still draw a random reward below.
    if (!outcome.qualified) {
        const QString tooLong = file(QStringLiteral("toolong.wav"));
        if (app::FileExists(tooLong))
            media::sounds().play(tooLong);
    }
    bool shown = false;
    // A personal best without a single right answer is not celebrated. The three clips are not
    // exclusive: each one that applies plays, in this order.
    if (outcome.personalBest && rightAnswers > 0) {
        m_feedback.PlayFeedback(file(QStringLiteral("mirthel.avi")), file(QStringLiteral("mirthel.wav")), 2000, 4500,
                                tr("Your Mirthel"));
        shown = true;
    }
    if (outcome.anyDown) {
        m_feedback.PlayFeedback(file(QStringLiteral("dnalevel.avi")), file(QStringLiteral("dnalevel.wav")), 2000,
                                4500, tr("Down a Level"));
        shown = true;
    }
    if (outcome.anyUp) {
        m_feedback.PlayFeedback(file(QStringLiteral("upalevel.avi")), file(QStringLiteral("upalevel.wav")), 2000,
                                4500, tr("Up a Level"));
        shown = true;
    }
    // The draw is made only when no clip has been shown; the order of the draws is chance, clip,
    // sound.
    if (!shown && uniformDraw(kRandomRewardChance) == kRandomRewardDraw) {
        const Reward& reward = kRandomRewards[uniformDraw(4) - 1];
        // Drawn separately from the clip, so any of r1.wav to r4.wav can accompany any clip.
        const QString sound = QStringLiteral("r%1.wav").arg(uniformDraw(4));
        m_feedback.PlayFeedback(file(QString::fromLatin1(reward.avi)), file(sound), reward.width, reward.height,
                                QString());
    }
}
