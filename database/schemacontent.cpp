// The content an empty scores database is delivered with.
#include "schema.h"
#include "newstudent.h"
#include "password.h"
#include "recordset.h"

#include "buildconfig.h"

namespace db::schema {

QString samplePassword()
{
    return QStringLiteral(MIRTHEL_SAMPLE_PASSWORD);
}

QStringList thoughts()
{
    return {
        QStringLiteral("Every expert was once a beginner. Keep going!"),
        QStringLiteral("Mistakes are proof that you are trying."),
        QStringLiteral("A little practice every day makes a big difference."),
        QStringLiteral("You are faster today than you were last week."),
        QStringLiteral("Take a deep breath, then show those numbers who is boss!"),
        QStringLiteral("Your brain grows stronger every time you practise."),
        QStringLiteral("Do not race the clock, race the person you were yesterday."),
        QStringLiteral("Hard questions today are easy questions tomorrow."),
        QStringLiteral("Believe in yourself: you can do more than you think."),
        QStringLiteral("Slow and steady still crosses the finish line."),
        QStringLiteral("Counting on your fingers is fine. Knowing it by heart is even better!"),
        QStringLiteral("Each right answer is a step up the ladder."),
        QStringLiteral("If you fall back a level, climb up again. That is how champions train."),
        QStringLiteral("Be proud of how far you have come."),
        QStringLiteral("Numbers are puzzles, and you are a great puzzle solver."),
        QStringLiteral("Learning your tables is like learning to ride a bike: once you know them, you never forget."),
        QStringLiteral("Try your best, and your best will keep getting better."),
        QStringLiteral("Great things happen one small step at a time."),
        QStringLiteral("You do not have to be perfect to be amazing."),
        QStringLiteral("Keep calm and carry the one."),
        QStringLiteral("Today is a great day to beat your personal best!"),
        QStringLiteral("Smart is not something you are, it is something you practise."),
        QStringLiteral("When it gets tricky, that is when you are learning the most."),
        QStringLiteral("Nine times eight is seventy-two. Now you know one more!"),
    };
}

void writeEmptyContent(Connection& con)
{
    con.execute(QStringLiteral("INSERT INTO \"mxControl\" (\"Control_School\", \"Control_YearStartDate\", "
                               "\"Control_SchoolRankLimit\") VALUES (?, ?, ?)"),
                {Param::text(QStringLiteral("None")), Param::null(Param::Type::Date), Param::lng(10)});

    for (const QString& t : thoughts())
        con.execute(QStringLiteral("INSERT INTO \"mxThoughts\" (\"Thought\") VALUES (?)"), {Param::text(t)});

    // Each account its own salted hash, though the password is the same:
    // one shared hash would show that they share it.
    con.execute(QStringLiteral("INSERT INTO \"mxTeachers\" (\"Teacher_Title\", \"Teacher_FName\", \"Teacher_LName\", "
                               "\"Teacher_Room\", \"Teacher_Password\") VALUES (?, ?, ?, ?, ?)"),
                {Param::text(QStringLiteral("Mrs")), Param::text(QStringLiteral("Sample")),
                 Param::text(QStringLiteral("Teacher")), Param::text(QStringLiteral("Room 1")), Param::text(hashPassword(samplePassword()))});
    auto teacher = con.query(QStringLiteral("SELECT MAX(\"Teacher_No\") AS \"Teacher_No\" FROM \"mxTeachers\""));
    const qint32 teacherNo = teacher->value(QStringLiteral("Teacher_No")).toInt();

    addStudent(con, {QStringLiteral("Sample"), QStringLiteral("Student"), 1, teacherNo, hashPassword(samplePassword()), {}});
}

} // namespace db::schema
