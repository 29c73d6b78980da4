// The content an empty scores database is delivered with.
#include "schema.h"
#include "newstudent.h"
#include "password.h"
#include "recordset.h"

#include "buildconfig.h"

#include <QCoreApplication>

namespace db::schema {

// The value is fixed when the program is compiled, and the macro must expand to a string literal
// because QStringLiteral builds its text at compile time. A changed password takes a rebuild;
// databases already installed keep the hashes they were given.
QString samplePassword()
{
    return QStringLiteral(MIRTHEL_SAMPLE_PASSWORD);
}

// The thoughts of the day a new database starts with, written in the
// language the program runs in; once stored they are the school's own.
const char* const kThoughts[] = {
    QT_TRANSLATE_NOOP("SchemaContent", "Every expert was once a beginner. Keep going!"),
    QT_TRANSLATE_NOOP("SchemaContent", "Mistakes are proof that you are trying."),
    QT_TRANSLATE_NOOP("SchemaContent", "A little practice every day makes a big difference."),
    QT_TRANSLATE_NOOP("SchemaContent", "You are faster today than you were last week."),
    QT_TRANSLATE_NOOP("SchemaContent", "Take a deep breath, then show those numbers who is boss!"),
    QT_TRANSLATE_NOOP("SchemaContent", "Your brain grows stronger every time you practise."),
    QT_TRANSLATE_NOOP("SchemaContent", "Do not race the clock, race the person you were yesterday."),
    QT_TRANSLATE_NOOP("SchemaContent", "Hard questions today are easy questions tomorrow."),
    QT_TRANSLATE_NOOP("SchemaContent", "Believe in yourself: you can do more than you think."),
    QT_TRANSLATE_NOOP("SchemaContent", "Slow and steady still crosses the finish line."),
    QT_TRANSLATE_NOOP("SchemaContent", "Counting on your fingers is fine. Knowing it by heart is even better!"),
    QT_TRANSLATE_NOOP("SchemaContent", "Each right answer is a step up the ladder."),
    QT_TRANSLATE_NOOP("SchemaContent", "If you fall back a level, climb up again. That is how champions train."),
    QT_TRANSLATE_NOOP("SchemaContent", "Be proud of how far you have come."),
    QT_TRANSLATE_NOOP("SchemaContent", "Numbers are puzzles, and you are a great puzzle solver."),
    QT_TRANSLATE_NOOP("SchemaContent", "Learning your tables is like learning to ride a bike: once you know them, you never forget."),
    QT_TRANSLATE_NOOP("SchemaContent", "Try your best, and your best will keep getting better."),
    QT_TRANSLATE_NOOP("SchemaContent", "Great things happen one small step at a time."),
    QT_TRANSLATE_NOOP("SchemaContent", "You do not have to be perfect to be amazing."),
    QT_TRANSLATE_NOOP("SchemaContent", "Keep calm and carry the one."),
    QT_TRANSLATE_NOOP("SchemaContent", "Today is a great day to beat your personal best!"),
    QT_TRANSLATE_NOOP("SchemaContent", "Smart is not something you are, it is something you practise."),
    QT_TRANSLATE_NOOP("SchemaContent", "When it gets tricky, that is when you are learning the most."),
    QT_TRANSLATE_NOOP("SchemaContent", "Nine times eight is seventy-two. Now you know one more!"),
};

// Translates at the call: QT_TRANSLATE_NOOP in the table only marks each text for the translation
// files and leaves it in English. A translator must therefore be installed before this runs; a
// text it has no entry for comes back in English.
QStringList thoughts()
{
    QStringList texts;
    // The context has to match the one in the table, since Qt looks a text up by context and
    // source together. With another context the lookup would find nothing and return the English
    // text.
    for (const char* thought : kThoughts)
        texts.append(QCoreApplication::translate("SchemaContent", thought));
    return texts;
}

// Only inserts, so the tables must already exist and be empty; a second call would add a second
// set of rows. It opens no transaction itself: install calls it inside one, right after
// createSchema, so a failure half-way also takes back the rows written before it.
void writeEmptyContent(Connection& con)
{
    // The start of the school year is not known yet and is stored as NULL, typed as a date. The
    // school name is the word "None" in the language of this run.
    con.execute(QStringLiteral("INSERT INTO \"mxControl\" (\"Control_School\", \"Control_YearStartDate\", "
                               "\"Control_SchoolRankLimit\") VALUES (?, ?, ?)"),
                {Param::text(QCoreApplication::translate("SchemaContent", "None")), Param::null(Param::Type::Date),
                 Param::lng(10)});

    for (const QString& t : thoughts())
        con.execute(QStringLiteral("INSERT INTO \"mxThoughts\" (\"Thought\") VALUES (?)"), {Param::text(t)});

    // Each account its own salted hash, though the password is the same:
    // one shared hash would show that they share it.
    con.execute(QStringLiteral("INSERT INTO \"mxTeachers\" (\"Teacher_Title\", \"Teacher_FName\", \"Teacher_LName\", "
                               "\"Teacher_Room\", \"Teacher_Password\") VALUES (?, ?, ?, ?, ?)"),
                {Param::text(QStringLiteral("Mrs")), Param::text(QStringLiteral("Sample")),
                 Param::text(QStringLiteral("Teacher")), Param::text(QStringLiteral("Room 1")), Param::text(hashPassword(samplePassword()))});
    // The INSERT names no Teacher_No, so the database assigns it and it has to be read back here.
    // MAX finds the new row because the table was empty before it: a teacher numbered 1 gives 1.
    // It must run after the INSERT, as MAX over no rows is NULL, which toInt would turn into 0.
    auto teacher = con.query(QStringLiteral("SELECT MAX(\"Teacher_No\") AS \"Teacher_No\" FROM \"mxTeachers\""));
    const qint32 teacherNo = teacher->value(QStringLiteral("Teacher_No")).toInt();

    // Comes last because the student is tied to the teacher through teacherNo.
    addStudent(con, {QStringLiteral("Sample"), QStringLiteral("Student"), 1, teacherNo, hashPassword(samplePassword()), {}});
}

} // namespace db::schema
