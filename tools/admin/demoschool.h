#pragma once
#include "adminoptions.h"
#include "batchinsert.h"

#include "database/connection.h"
#include "database/dataenvironment.h"

#include <QTextStream>
#include <array>
#include <memory>

namespace admin {

// The password of every demo teacher and student.
inline constexpr char kDemoPassword[] = "pass";

// One marked test sheet of a demo student: the levels during the test and
// the questions and right answers per operator (0 multiplication,
// 1 addition, 2 subtraction, 3 division).
struct MarkedSheet {
    qint32 studentNo = 0;
    QDateTime date;
    std::array<int, 4> level {};
    std::array<int, 4> questions {};
    std::array<int, 4> correct {};
    int seconds = 0;
};

// Records marked sheets. The demo school calls nothing else to store a
// test, so this is the one place to swap for the drill engine's own
// marking path.
class TestRecorder {
public:
    virtual ~TestRecorder() = default;
    // Stores the test; returns its overall score.
    virtual int recordTest(const MarkedSheet& sheet) = 0;
    virtual void finish() = 0;
};

// Writes each sheet as an mxMathsScores row (weighted scores per operator,
// overall score = their sum), in batches.
class ScoreRowRecorder final : public TestRecorder {
public:
    explicit ScoreRowRecorder(db::Connection& con);
    int recordTest(const MarkedSheet& sheet) override;
    void finish() override;
    int rowsWritten() const { return m_rows.rowsWritten(); }

    // The score row of a sheet.
    static db::ScoreRecord scoreRecord(const MarkedSheet& sheet);

private:
    BatchInsert m_rows;
};

// The weighted score of `correct` right answers at `level`: the right
// answers plus the question count of every lower level (a level's question
// count is the level kept between 3 and 12).
int weightedScore(int level, int correct);

// mirthel-admin demo: fills the database named by options.db with a demo
// school in one transaction. Throws db::Error on failure.
void runDemo(const Options& options, QTextStream& out);

} // namespace admin
