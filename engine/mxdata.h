#pragma once
#include "fontface.h"
#include "levelprogress.h"
#include "markingpath.h"
#include "operators.h"
#include "questiongenerator.h"
#include "scorerecorder.h"
#include "sheetparameters.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>

namespace db {
class Recordset;
}

namespace mx {

// The drill engine: one program-wide object holding the current student,
// the levels and statuses of the four operators with their pass marks, the
// question generators, the shape and timing of a test sheet, and the
// recording of scores, levels passed and personal bests.
//
// Members carry the names the rest of the program knows them by; operator
// indexes run 1 (multiplication) to 4 (division). The engine never touches a
// widget: what the main window must show is announced by signals.
class mxData : public QObject {
    Q_OBJECT
public:
    explicit mxData(QObject* parent = nullptr);
    ~mxData() override;

    // The program-wide engine: the first one created that still exists.
    static mxData* instance();

    // --- Current student, levels and statuses -----------------------------
    qint32 CurrentStudentNumber() const { return m_studentNumber; }
    // A different number hides the test grid, clears the best-refresh flag
    // and reloads the levels and statuses; the same number does nothing.
    void setCurrentStudentNumber(qint32 number);
    QString CurrentStudentName() const { return m_studentName; }
    void setCurrentStudentName(const QString& name) { m_studentName = name; }
    int CurrentStudentYear() const { return m_studentYear; }
    void setCurrentStudentYear(int year) { m_studentYear = year; }
    // The student on the current row of a students recordset ("Name",
    // "Student_No", "Student_Year", as the login and chooser lists hold
    // them) becomes the current student; none (number -1) without a
    // recordset or a current row.
    void setCurrentStudent(const db::Recordset* students);

    // Loads the current student's levels and statuses; never reports.
    void ReadLevels();
    // Whether the last ReadLevels read the student's row. Until it has, the
    // levels and statuses held are placeholders and no test may start. When
    // the read failed, nothing is recorded for the student either (their row
    // would get the placeholders); a student without a row is refused by the
    // database itself.
    bool LevelsKnown() const { return m_levelsRead == ScoreRecorder::LevelsRead::Read; }

    int iMLevel() const { return Level(Multiplication); }
    int iALevel() const { return Level(Addition); }
    int iSLevel() const { return Level(Subtraction); }
    int iDLevel() const { return Level(Division); }
    // Level of operator index 1 to 4, at least 1.
    int Level(int index) const { return m_progress.level(index); }
    // Status of operator index 1 to 4 (0 to 6, neutral 3).
    int Status(int index) const { return m_progress.status(index); }
    int MaxLevel() const { return m_progress.maxLevel(); }
    double Qualification(int iLevel) const { return LevelProgress::qualification(iLevel); }
    int PublicStatus(int index) const { return m_progress.publicStatus(index); }
    void IncStatus(int index, bool& bUpLevel) { m_progress.incStatus(index, bUpLevel); }
    void DecStatus(int index, bool& bDownLevel) { m_progress.decStatus(index, bDownLevel); }

    // --- Question generation -------------------------------------------------
    void Generate_M(int iLevel, int& iFirst, int& iSecond) { m_generator.generateM(iLevel, iFirst, iSecond); }
    void Generate_A(int iLevel, int& iFirst, int& iSecond) { m_generator.generateA(iLevel, iFirst, iSecond); }
    void Generate_S(int iLevel, int& iFirst, int& iSecond) { m_generator.generateS(iLevel, iFirst, iSecond); }
    void Generate_AS(int iLevel, int& iFirst, int& iSecond, bool& bSpecial)
    {
        m_generator.generateAS(iLevel, iFirst, iSecond, bSpecial);
    }
    // Re-seeds the random generator, at each Go: from the clock, or from the
    // fixed seed a test set.
    void Randomize() { RandomDraw::reseed(m_fixedSeed); }
    void setFixedSeed(std::optional<quint64> seed) { m_fixedSeed = seed; }

    // --- Test sheet parameters -----------------------------------------------
    // Opens the database and sets colours, times and limits; false (with a
    // message unless the start-up found the database file gone) when the database cannot be used.
    bool InitialiseVars();

    int MQs() const { return Questions(Multiplication); }
    int AQs() const { return Questions(Addition); }
    int SQs() const { return Questions(Subtraction); }
    int DQs() const { return Questions(Division); }
    // Questions of operator index 1 to 4.
    int Questions(int index) const { return SheetParameters::questionsFor(Level(index)); }
    int MaxQuestions() const { return SheetParameters::questionsFor(MaxLevel()); }

    void SetTestTime() { m_sheet.setTestTime(m_progress); }
    int TestTime() const { return m_sheet.testTime(); }
    int MaxTestTime() const { return m_sheet.maxTestTime(); }
    int AbortTime() const { return m_sheet.abortTime(); }

    void SetColumns();
    int MColumn() const { return StartColumn(Multiplication); }
    int AColumn() const { return StartColumn(Addition); }
    int SColumn() const { return StartColumn(Subtraction); }
    int DColumn() const { return StartColumn(Division); }
    int StartColumn(int index) const { return m_sheet.startColumn(index); }

    Colour MColour() const { return Colours(Multiplication); }
    Colour AColour() const { return Colours(Addition); }
    Colour SColour() const { return Colours(Subtraction); }
    Colour DColour() const { return Colours(Division); }
    Colour Colours(int index) const { return m_sheet.colour(index); }

    QString MOpChr() const { return m_sheet.opChr(Multiplication); }
    QString AOpChr() const { return m_sheet.opChr(Addition); }
    QString sOpChr() const { return m_sheet.opChr(Subtraction); }
    QString DOpChr() const { return m_sheet.opChr(Division); }
    QString MFontName() const { return m_sheet.font(Multiplication).family; }
    QString AFontName() const { return m_sheet.font(Addition).family; }
    QString sFontName() const { return m_sheet.font(Subtraction).family; }
    QString DFontName() const { return m_sheet.font(Division).family; }
    // The whole font of an operator's sign.
    const FontFace& Font(int index) const { return m_sheet.font(index); }

    // --- Recording -----------------------------------------------------------
    // The database path (dbName setting) from which the data environment
    // builds its connections.
    QString gdbname() const;
    void setGdbname(const QString& path);

    // Records one test. iMu, iSu, iAd, iDi are the right answers of
    // multiplication, subtraction, addition and division (in that order).
    // iTotScore gets the overall score, also when the database refused it.
    void AddScore(int iTime, int iMu, int iSu, int iAd, int iDi, int& iTotScore, const QDateTime& dScoreDate);
    // Notes a level passed by the current student; iOperator 0 to 3. Throws
    // db::Error.
    void RecordLevelPassed(int iLevel, int iOperator);
    // Writes levels and statuses back and stores a new personal best;
    // bBestScore is only ever set to true.
    void UpdateMirthel(const QDateTime& dScoreDate, bool bQualifies, int iTime, int iTotScore, bool& bBestScore);
    // The current student's personal best from the login student list.
    void GetBestScores(qint32 iStudentNumber, QDateTime& dBestDate, int& iBestScore, int& iBestTime);
    // Set when a new personal best was stored since the student was chosen.
    bool BestRefreshPending() const { return m_bestRefresh; }

    // Records a marked test at once (score row, levels passed, student row
    // with the levels and statuses held now), all or nothing; sets the
    // best-refresh flag when the test became the personal best. After a
    // failed level read nothing is stored and "Error Adding Score" says so.
    ScoreRecorder::Written RecordTest(const db::ScoreRecord& score, const QList<db::LevelPassed>& passed,
                                      const QDateTime& dScoreDate, bool bQualifies, int iTime);

    // The decisions of a Stop once the sheet is marked.
    MarkingOutcome MarkTest(const MarkedSheet& sheet) { return MarkingPath::record(*this, sheet); }
    // One operator of the marked sheet judged: its status and level move.
    MarkingOutcome::OperatorResult JudgeOperator(int index, int right, bool qualified)
    {
        return MarkingPath::judge(m_progress, index, right, qualified);
    }

    // The levels and statuses held, and a way back to an earlier copy of them.
    const LevelProgress& progress() const { return m_progress; }
    void restoreProgress(const LevelProgress& earlier) { m_progress.restore(earlier); }

signals:
    // Repaint an operator's status dots: status - 3, operator index - 1.
    void PaintStatus(int relativeStatus, int operatorOffset);
    // Set the level label of an operator (operator index - 1).
    void LevelChanged(int operatorOffset, const QString& levelText);
    // The current student changed: hide the test grid and its time counter.
    void HideTestGrid();
    // A database operation that may take a moment started (true) or ended.
    void Busy(bool busy);

private:
    // True after a failed level read, when "Error Adding Score" has told
    // that the test cannot be stored.
    bool refusedForUnreadLevels() const;

    LevelProgress m_progress;
    QuestionGenerator m_generator;
    SheetParameters m_sheet;
    ScoreRecorder m_recorder;
    RandomDraw m_draw;
    std::optional<quint64> m_fixedSeed;

    qint32 m_studentNumber = -1;
    QString m_studentName;
    int m_studentYear = 0;
    bool m_bestRefresh = false;
    ScoreRecorder::LevelsRead m_levelsRead = ScoreRecorder::LevelsRead::NoRow;
};

} // namespace mx

using mx::mxData;
