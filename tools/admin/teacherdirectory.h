#pragma once
#include "database/connection.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

namespace admin {

// The teachers of a scores database, found by what a person writes for
// one in a class list or on the command line:
// - a whole number: the teacher with that number;
// - otherwise a name, compared without regard to case, full stops and
//   extra spaces with each teacher's "Title First Last", "First Last" and
//   "Title Last" ("Mrs Ann Smith", "Ann Smith", "Mrs Smith"); it must fit
//   exactly one teacher.
class TeacherDirectory {
    Q_DECLARE_TR_FUNCTIONS(TeacherDirectory)

public:
    struct Teacher {
        qint32 no = 0;
        QString name; // "Title First Last"
    };
    struct Found {
        qint32 no = 0;       // 0 when not found
        QString name;        // the teacher's display name when found
        QString refusal;     // why not, when not found
    };

    // Reads the teachers on `con`. Throws db::Error.
    explicit TeacherDirectory(db::Connection& con);

    Found find(const QString& written) const;

private:
    struct Entry {
        Teacher teacher;
        QStringList forms; // normalised names it answers to
    };
    static QString normalised(const QString& name);

    QList<Entry> m_entries;
};

} // namespace admin
