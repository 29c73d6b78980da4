// Where the setup tool may write and what it says when it cannot: no output
// lands on the scores file, its journals or the settings, however the path
// is spelt; a full disk, a folder, a bad address, a wide class list and a
// scores file that can be read but not written are told as such.
#include "main/testmain.h"
#include "base/settings.h"
#include "database/connection.h"
#include "database/dataenvironment.h"
#include "database/openfailure.h"
#include "database/outputguard.h"
#include "support/admintool.h"
#include "support/dbfixture.h"
#include "support/scriptedprompter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using testsupport::admin;
using testsupport::describe;
using Run = testsupport::AdminRun;

namespace {

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under `dir` with its contents' hash: what a refused command
// must leave exactly as it was.
QMap<QString, QByteArray> snapshot(const QString& dir)
{
    // A map sorted by path, so two snapshots compare equal whatever order the folder was listed
    // in. Folders have no entry of their own, only the files and links in them.
    QMap<QString, QByteArray> files;
    QDir d(dir);
    // Hidden brings in dot files such as temporary ones; System is needed for links whose target
    // does not exist, which Qt leaves out otherwise.
    for (const QFileInfo& info : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // A link to a folder is recorded as a link and not entered, so a link pointing back up
        // cannot make this recurse without end.
        if (info.isDir() && !info.isSymLink()) {
            const auto inner = snapshot(info.filePath());
            for (auto it = inner.begin(); it != inner.end(); ++it)
                files.insert(it.key(), it.value());
        } else {
            // For a link the target is kept, not the contents behind it. Replacing the link by a
            // file, or pointing it elsewhere, therefore shows up as a change.
            files.insert(info.filePath(),
                         info.isSymLink() ? info.symLinkTarget().toUtf8()
                                          : QCryptographicHash::hash(contents(info.filePath()), QCryptographicHash::Sha256));
        }
    }
    return files;
}

// A small file system of its own, mounted while the test runs (root only).
class SmallDisk {
public:
    // The folder is made in any case. Without root, or when the mount fails, the path is still
    // usable as an ordinary folder and mounted() is false, so a test can skip or take another way.
    SmallDisk(const QString& path, const QString& size) : m_path(path)
    {
        QDir().mkpath(path);
        if (::geteuid() == 0)
            m_mounted = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                                    QStringLiteral("-o"), QStringLiteral("size=") + size,
                                                                    QStringLiteral("tmpfs"), path})
                == 0;
    }
    ~SmallDisk()
    {
        // The lazy form detaches the disk even while something still has a file open on it, so the
        // temporary folder around it can be removed afterwards.
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_path});
    }
    // A copy would unmount the same path a second time, and the first to go would take the disk
    // away from the other.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    // To be called only when mounted() is true, and after the files the test needs have been
    // written to the disk.
    bool makeReadOnly() const
    {
        return QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), m_path}) == 0;
    }

private:
    QString m_path;
    bool m_mounted = false;
};

} // namespace

class TestAdminOutputs : public QObject {
    Q_OBJECT
private slots:
    void outputRefusal_data();
    void outputRefusal();
    void commandsLeaveTheInstallationAlone_data();
    void commandsLeaveTheInstallationAlone();
    void fullDiskIsToldAsSuch();
    void badInputIsToldOnce();
    void readOnlyScoresFileIsToldAsUnwritable();

private:
    // Shared by all the tests and rows of this class and removed with it. Each test keeps to
    // sub-folders of its own, such as "guard", "school" and "wide", so none sees another's files.
    QTemporaryDir m_dir;
};

// The shared check, on a folder holding a scores file, its settings and
// links to both; paths are relative to that folder.
void TestAdminOutputs::outputRefusal_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("refusal"); // a part of it; empty: allowed

    QTest::newRow("the file") << "scores.db" << "is the scores database";
    QTest::newRow("./") << "./scores.db" << "is the scores database";
    QTest::newRow("..") << "sub/../scores.db" << "is the scores database";
    QTest::newRow("symbolic link") << "link.db" << "is the scores database";
    // A hard link is an equal second name of the file, with no target to follow. Comparing cleaned
    // or resolved paths cannot find it; the identity of the file itself has to be compared.
    QTest::newRow("hard link") << "hard.db" << "is the scores database";
    QTest::newRow("journal not made yet") << "scores.db-journal" << "journal";
    // The link exists but its target does not. Writing through it would create the journal, so the
    // target has to be worked out without the file being there.
    QTest::newRow("link to a WAL not made yet") << "wal.link" << "journal";
    QTest::newRow("shared memory") << "scores.db-shm" << "journal";
    QTest::newRow("settings") << "settings/Mirthel/Quantora.conf" << "settings";
    QTest::newRow("logins not made yet") << "settings/Mirthel/Quantora-secrets.conf" << "logins";
    // This folder is not among the protected ones and does not even exist; the path is refused for
    // how its end is named.
    QTest::newRow("settings elsewhere") << "other/Mirthel/Quantora.conf" << "settings file of Mirthel";
    // Together with "a text's namesake" this shows what decides: other.db begins like an SQLite
    // database, so its "-wal" is refused, while notes.txt does not, so "notes.txt-journal" is an
    // ordinary name.
    QTest::newRow("another database's journal") << "other.db-wal" << "journal of the database";
    QTest::newRow("folder") << "sub" << "is a folder";
    QTest::newRow("memory database") << ":memory:" << "not the name of a file";
    QTest::newRow("a text's namesake") << "notes.txt-journal" << "";
    QTest::newRow("new file") << "report.pdf" << "";
    QTest::newRow("new file in a sub-folder") << "sub/report.pdf" << "";
}

void TestAdminOutputs::outputRefusal()
{
    QFETCH(QString, output);
    QFETCH(QString, refusal);
    const QDir dir(m_dir.filePath(QStringLiteral("guard")));
    // Made by whichever row runs first and used by all the others; the check only looks at the
    // files, so they stay as they are.
    if (!dir.exists()) {
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("sub"))));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("settings/Mirthel"))));
        // The length 16 takes in the terminating zero of the 15 letters, as SQLite's signature
        // does. With 84 zeros after it this makes 100 bytes, the size of an SQLite file header.
        const QByteArray sqlite = QByteArray("SQLite format 3", 16) + QByteArray(84, '\0');
        QVERIFY(testsupport::writeFile(dir.filePath(QStringLiteral("scores.db")), sqlite));
        QVERIFY(testsupport::writeFile(dir.filePath(QStringLiteral("other.db")), sqlite));
        QVERIFY(testsupport::writeFile(dir.filePath(QStringLiteral("notes.txt")), "notes"));
        QVERIFY(testsupport::writeFile(dir.filePath(QStringLiteral("settings/Mirthel/Quantora.conf")), "[General]\n"));
        // The target is relative, so it is resolved from the folder of the link and not from the
        // current one.
        QVERIFY(QFile::link(QStringLiteral("scores.db"), dir.filePath(QStringLiteral("link.db"))));
        QVERIFY(QFile::link(QStringLiteral("scores.db-wal"), dir.filePath(QStringLiteral("wal.link"))));
        // QFile::link makes symbolic links only, so the hard link needs the system call.
        QCOMPARE(::link(QFile::encodeName(dir.filePath(QStringLiteral("scores.db"))).constData(),
                        QFile::encodeName(dir.filePath(QStringLiteral("hard.db"))).constData()),
                 0);
    }
    // The outputs are relative names, so the check has to run with the school's folder as the
    // current one. The old folder is restored before anything is verified, because a failing
    // QVERIFY returns at once and would leave the later tests in the wrong place.
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const QString found =
        db::outputRefusal(output, db::protectedFiles(dir.filePath(QStringLiteral("scores.db")),
                                                     {dir.filePath(QStringLiteral("settings"))}));
    QDir::setCurrent(before);
    // An allowed output must give no text at all; a refused one has to contain the part named in
    // its row.
    if (refusal.isEmpty())
        QVERIFY2(found.isEmpty(), qPrintable(found));
    else
        QVERIFY2(found.contains(refusal), qPrintable(found));
}

// Every command that writes a file asks the check first, and a refused
// command leaves every file as it was.
void TestAdminOutputs::commandsLeaveTheInstallationAlone_data()
{
    // Quoted lists keep each argument whole. The placeholder may stand inside an argument, as in
    // "{dir}/scores.db", and the test replaces it there.
    QTest::addColumn<QStringList>("arguments"); // {dir} is the school's folder
    QTest::addColumn<QString>("refusal");
    QTest::newRow("export onto the scores file")
        << QStringList {"export", "--db", "{dir}/scores.db", "--csv", "{dir}/./scores.db"} << "is the scores database";
    QTest::newRow("report onto a link to it")
        << QStringList {"report", "--db", "{dir}/scores.db", "--type", "levels", "--pdf", "{dir}/link.db"}
        << "is the scores database";
    QTest::newRow("report onto the logins")
        << QStringList {"report", "--db", "{dir}/scores.db", "--type", "levels", "--pdf",
                        "{dir}/settings/Mirthel/Quantora-secrets.conf"}
        << "settings file of Mirthel";
    // --force is given here and in the next two rows to show that it does not get past the check.
    QTest::newRow("backup onto its journal")
        << QStringList {"backup", "--db", "{dir}/scores.db", "--to", "{dir}/scores.db-journal", "--force"} << "journal";
    QTest::newRow("backup into a folder")
        << QStringList {"backup", "--db", "{dir}/scores.db", "--to", "{dir}/settings", "--force"} << "is a folder";
    QTest::newRow("init onto the settings")
        << QStringList {"init", "--db", "{dir}/settings/Mirthel/Quantora.conf", "--mode", "Home", "--settings-dir",
                        "{dir}/settings", "--force"}
        << "settings";
    QTest::newRow("init in memory")
        << QStringList {"init", "--db", ":memory:", "--mode", "Home", "--settings-dir", "{dir}/settings"}
        << "not the name of a file";
}

void TestAdminOutputs::commandsLeaveTheInstallationAlone()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, refusal);
    const QString dir = m_dir.filePath(QStringLiteral("school"));
    // One school serves all rows. That works because every command here is refused and must leave
    // it untouched; a command that succeeded would spoil the rows after it.
    if (!QFile::exists(QDir(dir).filePath(QStringLiteral("scores.db")))) {
        const Run r = admin({QStringLiteral("init"), QStringLiteral("--db"), QDir(dir).filePath(QStringLiteral("scores.db")),
                             QStringLiteral("--mode"), QStringLiteral("School"), QStringLiteral("--settings-dir"),
                             QDir(dir).filePath(QStringLiteral("settings"))});
        QVERIFY2(r.code == 0, qPrintable(describe(r)));
        QVERIFY(QFile::link(QStringLiteral("scores.db"), QDir(dir).filePath(QStringLiteral("link.db"))));
    }
    // Taken after the link is made and before the command, so the command is all that can account
    // for a difference.
    const auto before = snapshot(dir);
    arguments.replaceInStrings(QStringLiteral("{dir}"), dir);
    const Run r = admin(arguments);
    QVERIFY2(r.code == 1 && r.err.contains(refusal), qPrintable(describe(r)));
    // Compares names and contents, so a file that was added, removed, emptied or rewritten is
    // found, including a leftover temporary one.
    QCOMPARE(snapshot(dir), before);
}

// Each command that writes names the file and says the disk is full, and
// leaves nothing on the disk.
void TestAdminOutputs::fullDiskIsToldAsSuch()
{
    const QString full = m_dir.filePath(QStringLiteral("full"));
    // With 4 KiB pages, 16k is four of them and the 12 KiB filler uses three.
    SmallDisk disk(full, QStringLiteral("16k"));
    if (!disk.mounted())
        QSKIP("a small disk needs root to be mounted");
    // 4 KiB left: too little for any of them.
    QVERIFY(testsupport::writeFile(QDir(full).filePath(QStringLiteral("filler")), QByteArray(12 * 1024, 'x')));
    // The school lies outside the small disk, so reading it and opening its journals works and
    // only the output meets the full disk.
    QTemporaryDir dir;
    const QString school = dir.filePath(QStringLiteral("scores.db"));
    Run r = admin({QStringLiteral("init"), QStringLiteral("--db"), school, QStringLiteral("--mode"), QStringLiteral("Home"),
                   QStringLiteral("--settings-dir"), dir.filePath(QStringLiteral("settings"))});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    // Twenty tests for three students, so that the exported scores do not fit into the space left.
    r = admin({QStringLiteral("demo"), QStringLiteral("--db"), school, QStringLiteral("--teachers"), QStringLiteral("1"),
               QStringLiteral("--students"), QStringLiteral("3"), QStringLiteral("--tests"), QStringLiteral("20")});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));

    // Each list ends with the option that names the output, and the loop appends the path as its
    // value. The init case puts its settings elsewhere, so that the new database is what fails.
    const struct {
        QStringList arguments;
        QString file;
    } cases[] = {
        {{QStringLiteral("report"), QStringLiteral("--db"), school, QStringLiteral("--type"), QStringLiteral("levels"),
          QStringLiteral("--pdf")},
         QStringLiteral("levels.pdf")},
        {{QStringLiteral("export"), QStringLiteral("--db"), school, QStringLiteral("--csv")}, QStringLiteral("scores.csv")},
        {{QStringLiteral("backup"), QStringLiteral("--db"), school, QStringLiteral("--to")}, QStringLiteral("backup.db")},
        {{QStringLiteral("init"), QStringLiteral("--mode"), QStringLiteral("Home"), QStringLiteral("--settings-dir"),
          dir.filePath(QStringLiteral("other")), QStringLiteral("--db")},
         QStringLiteral("new.db")},
    };
    for (const auto& c : cases) {
        const QString file = QDir(full).filePath(c.file);
        r = admin(c.arguments + QStringList {file});
        QVERIFY2(r.code == 1 && r.err.contains(QLatin1String("disk is full")) && r.err.contains(file),
                 qPrintable(describe(r)));
        // Only the filler may remain: no partly written output, and no hidden temporary file
        // either. This also gives the next case the same 4 KiB to start from.
        QCOMPARE(QDir(full).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList {QStringLiteral("filler")});
    }
}

// A bad port is no number it never was; a class list with thousands of
// columns beyond the five tells them once.
void TestAdminOutputs::badInputIsToldOnce()
{
    Run r = admin({QStringLiteral("export"), QStringLiteral("--db"), QStringLiteral("postgresql://someone@127.0.0.1:none/mirthel"),
                   QStringLiteral("--csv"), m_dir.filePath(QStringLiteral("x.csv"))});
    // Exit code 2 here, where a refused output gives 1. QUrl reports a missing port as -1, a
    // number the user never typed, so it must not appear in the message.
    QVERIFY2(r.code == 2 && r.err.contains(QLatin1String("port")) && !r.err.contains(QLatin1String("-1")),
             qPrintable(describe(r)));
    // 99999 is beyond the highest port, 65535, so the name shown has no port instead of a wrong
    // one.
    QCOMPARE(db::Target::fromDbName(QStringLiteral("postgresql://someone@dbhost:99999/mirthel")).displayName(),
             QStringLiteral("someone@dbhost/mirthel"));

    const QString school = m_dir.filePath(QStringLiteral("wide/scores.db"));
    r = admin({QStringLiteral("init"), QStringLiteral("--db"), school, QStringLiteral("--mode"), QStringLiteral("Home"),
               QStringLiteral("--settings-dir"), m_dir.filePath(QStringLiteral("wide/settings"))});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    QStringList header {QStringLiteral("Teacher"), QStringLiteral("First Name"), QStringLiteral("Last Name"),
                        QStringLiteral("Year"), QStringLiteral("Password")};
    for (int i = 1; i <= 20000; ++i)
        header << QStringLiteral("Extra %1").arg(i);
    const QString list = m_dir.filePath(QStringLiteral("wide/class.csv"));
    // The row has five fields under 20005 column names. The fields missing at its end belong to
    // columns that are not read, so the row is still accepted.
    QVERIFY(testsupport::writeFile(list, (header.join(u',') + QStringLiteral("\n1,Ann,Lee,3,kite7\n")).toUtf8()));
    r = admin({QStringLiteral("import"), QStringLiteral("--db"), school, QStringLiteral("--csv"), list,
               QStringLiteral("--dry-run")});
    QVERIFY2(r.code == 0 && r.out.contains(QLatin1String("20000 columns are not read: \"Extra 1\"")),
             qPrintable(r.out.left(500)));
    // One line per unread column would make 20000 of them. On failure only the first 500
    // characters are printed, for the same reason.
    QVERIFY2(r.out.count(u'\n') < 5, qPrintable(r.out.left(500)));
}

// The program opening a home scores file it can read but not write says
// so, not that it cannot read it.
void TestAdminOutputs::readOnlyScoresFileIsToldAsUnwritable()
{
    const QString folder = m_dir.filePath(QStringLiteral("readonly"));
    SmallDisk disk(folder, QStringLiteral("1m"));
    // Root is not held back by file permissions, so for root only a read-only disk will do. Any
    // other user cannot mount but is stopped by the permissions, so both have a way to run this
    // test.
    if (!disk.mounted() && ::geteuid() == 0)
        QSKIP("root writes any file: a read-only disk needs a mount, which failed");
    const QString school = QDir(folder).filePath(QStringLiteral("scores.db"));
    // The database is made while the folder can still be written. Its settings go to "rs", outside
    // the small disk, and so stay writable.
    const Run r = admin({QStringLiteral("init"), QStringLiteral("--db"), school, QStringLiteral("--mode"),
                         QStringLiteral("Home"), QStringLiteral("--settings-dir"), m_dir.filePath(QStringLiteral("rs"))});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    if (disk.mounted())
        QVERIFY(disk.makeReadOnly());
    else
        QVERIFY(QFile::setPermissions(school, QFileDevice::ReadOwner | QFileDevice::ReadGroup));

    // From here on the test does what the program does at its start, in this process and not
    // through the tool. Settings and DataEnvironment are shared by the whole process, so what is
    // set here has to be undone below.
    app::Settings::instance().load(school, QStringLiteral("Home"), QStringLiteral("1.0.60"));
    db::DataEnvironment::reset();
    db::DataEnvironment::setLogins(std::nullopt);
    db::DataEnvironment::setDbName(school);
    db::DataEnvironment::setOpenFailureReporter(app::reportOpenFailure);
    // Has to exist before the database is opened, as the failure is reported during the opening
    // and this records the question put to the user.
    ScriptedPrompter prompter;
    QVERIFY(db::deMirthel().openError());
    // Taken down before the checks, because a failing one returns from the test and would leave
    // the reporter and this database name in place.
    db::DataEnvironment::setOpenFailureReporter({});
    db::DataEnvironment::reset();
    // One failure, one message. It also makes sure that there is an element for asked[0] in the
    // next check.
    QCOMPARE(prompter.asked.size(), 1);
    QVERIFY2(prompter.asked[0].text.contains(QLatin1String("can't write")) && prompter.asked[0].text.contains(school),
             qPrintable(prompter.asked[0].text));
}

MIRTHEL_TEST_GUILESS_MAIN(TestAdminOutputs)
#include "tst_admin_outputs.moc"
