/*
 * Turns what a person writes for a teacher into that teacher's number and display name, or into a
 * refusal that says why. The constructor reads the table once and stores each teacher's normalised
 * name forms; find() normalises the written text the same way, so that plain string equality
 * decides. Later changes to the table are not seen.
 */
#include "teacherdirectory.h"

#include "database/recordset.h"
#include "database/schema.h"


namespace admin {

TeacherDirectory::TeacherDirectory(db::Connection& con)
{
    auto rs = con.query(QStringLiteral("SELECT \"Teacher_No\", \"Teacher_Title\", \"Teacher_FName\", \"Teacher_LName\", "
                                       "%1 AS \"Name\" FROM \"mxTeachers\" ORDER BY %2")
                            .arg(db::schema::teacherNameSql(), db::schema::teachersByNameSql()));
    for (; !rs->eof(); rs->moveNext()) {
        const QString title = rs->value(QStringLiteral("Teacher_Title")).toString();
        const QString first = rs->value(QStringLiteral("Teacher_FName")).toString();
        const QString last = rs->value(QStringLiteral("Teacher_LName")).toString();
        Entry e;
        e.teacher = {rs->value(QStringLiteral("Teacher_No")).toInt(), rs->value(QStringLiteral("Name")).toString()};
        // Missing name parts can make forms coincide: with no title, Ann Smith gives "ann smith"
        // twice, kept once, and then "smith". Empty forms are dropped, so a text of full stops
        // alone, which normalises to nothing, fits nobody.
        for (const QString& form : {title + u' ' + first + u' ' + last, first + u' ' + last, title + u' ' + last}) {
            const QString n = normalised(form);
            if (!n.isEmpty() && !e.forms.contains(n))
                e.forms << n;
        }
        m_entries << e;
    }
}

QString TeacherDirectory::normalised(const QString& name)
{
    QString n = name.normalized(QString::NormalizationForm_C).toCaseFolded();
    n.remove(u'.');
    return n.simplified();
}

TeacherDirectory::Found TeacherDirectory::find(const QString& written) const
{
    const QString text = written.trimmed();
    if (text.isEmpty())
        return {0, {}, tr("no teacher given")};
    // A text that parses as a 32-bit integer is looked up by number alone and never tried as a
    // name.
    bool isNumber = false;
    const qint32 number = text.toInt(&isNumber);
    if (isNumber) {
        for (const Entry& e : m_entries) {
            if (e.teacher.no == number)
                return {e.teacher.no, e.teacher.name, {}};
        }
        return {0, {}, tr("unknown teacher number %1").arg(number)};
    }
    const QString wanted = normalised(text);
    QList<const Entry*> fits;
    for (const Entry& e : m_entries) {
        if (e.forms.contains(wanted))
            fits << &e;
    }
    if (fits.size() == 1)
        return {fits.first()->teacher.no, fits.first()->teacher.name, {}};
    if (fits.isEmpty())
        return {0, {}, tr("unknown teacher \"%1\"").arg(text)};
    QStringList which;
    for (const Entry* e : fits)
        which << tr("%1 (number %2)").arg(e->teacher.name, QString::number(e->teacher.no));
    return {
        0,
        {},
        tr("teacher \"%1\" could be %2: write the teacher's number or full name").arg(text, which.join(tr(" or ")))};
}

} // namespace admin
