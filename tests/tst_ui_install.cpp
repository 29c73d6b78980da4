// The installation: `cmake --install` into a scratch prefix lays the program
// out the Debian way, the program finds its media and help there, loads its
// graph library from beside itself, and reaches its main window on a demo
// school (under a virtual display, when xvfb-run is at hand).
#include "main/testmain.h"
#include "base/language.h"
#include "forms/audiomodule.h"
#include "forms/helpwindow.h"
#include "forms/programfiles.h"

#include "buildconfig.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kAppId = QStringLiteral(MIRTHEL_APP_ID);
const QString kProgramDir = QStringLiteral(MIRTHEL_INSTALL_PROGRAMDIR);

QString binDir()
{
    const QString dir = qEnvironmentVariable("MIRTHEL_BIN_DIR");
    return dir.isEmpty() ? QCoreApplication::applicationDirPath() : dir;
}

// Runs a program to its end and gives its output; false (with the output
// in the log) when it cannot start, takes longer than timeoutMs or fails.
bool run(const QString& program, const QStringList& args, const QProcessEnvironment& env = {},
         QString* output = nullptr, int timeoutMs = 120000)
{
    QProcess process;
    process.setProcessEnvironment(env.isEmpty() ? QProcessEnvironment::systemEnvironment() : env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    const bool finished = process.waitForFinished(timeoutMs);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    const QString text = QString::fromLocal8Bit(process.readAll());
    if (output)
        *output = text;
    const bool ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!ok)
        qWarning().noquote() << program << args << "failed:" << text;
    return ok;
}

// Every file and link below root, as paths relative to it.
QStringList filesBelow(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

class TestInstall : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void layout();
    void programFindsItsFiles();
    void helpOpensFromTheInstallation();
    void programLoadsItsLibraryFromBesideItself();
    void installedProgramReachesItsMainWindow();
    void releaseNotesNameThisVersion();
    void desktopFilesAgree();

private:
    QString installed(const QString& path) const { return QDir(m_prefix).filePath(path); }

    QTemporaryDir m_scratch;
    QString m_prefix;
};

void TestInstall::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_scratch.isValid());
    m_prefix = QDir(m_scratch.path()).filePath(QStringLiteral("usr"));
    QVERIFY(run(QStringLiteral(MIRTHEL_CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(MIRTHEL_BUILD_DIR),
                                                         QStringLiteral("--prefix"), m_prefix}));
}

void TestInstall::layout()
{
    // Outside the data folder and the icon theme, exactly these files.
    const QString programDir = kProgramDir + QLatin1Char('/');
    QStringList expected = {
        QStringLiteral("bin/mirthel"),
        QStringLiteral("bin/mirthel-admin"),
        programDir + QStringLiteral("Mirthel"),
        programDir + QString::fromLatin1(media::kAudioModuleFile),
        programDir + QStringLiteral("libmxGraph.so.%1").arg(MIRTHEL_VERSION_MAJOR),
        programDir + QStringLiteral("libmxGraph.so.") + QStringLiteral(MIRTHEL_VERSION_TEXT),
        QStringLiteral("share/applications/") + kAppId + QStringLiteral(".desktop"),
        QStringLiteral("share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml"),
        QStringLiteral("share/doc/mirthel/README.md"),
        QStringLiteral("share/doc/mirthel/changelog.Debian.gz"),
    };
    expected.sort();
    QStringList program;
    QStringList icons;
    QStringList data;
    for (const QString& file : filesBelow(m_prefix)) {
        if (file.startsWith(QLatin1String("share/icons/hicolor/")))
            icons << file;
        else if (file.startsWith(QLatin1String("share/mirthel/")))
            data << file.mid(int(qstrlen("share/mirthel/")));
        else
            program << file;
    }
    QCOMPARE(program, expected);

    // bin/mirthel is a relative link to the program, so the tree can move.
    const QFileInfo link(installed(QStringLiteral("bin/mirthel")));
    QVERIFY(link.isSymLink());
    QCOMPARE(link.canonicalFilePath(), QFileInfo(installed(programDir + QStringLiteral("Mirthel"))).canonicalFilePath());
    QVERIFY(QFileInfo(installed(QStringLiteral("bin/mirthel-admin"))).isExecutable());

    // The icon as SVG, and as pictures when they were drawn at build time.
    QVERIFY(icons.contains(QStringLiteral("share/icons/hicolor/scalable/apps/") + kAppId + QStringLiteral(".svg")));
    for (const QString& icon : std::as_const(icons))
        QVERIFY2(QRegularExpression(QStringLiteral("^share/icons/hicolor/(scalable|\\d+x\\d+)/apps/")
                                    + QRegularExpression::escape(kAppId) + QStringLiteral("\\.(svg|png)$"))
                     .match(icon)
                     .hasMatch(),
                 qPrintable(icon));

    // The data folder holds every media file of the build, each
    // translation's media in its language's folder, the help collections
    // and the compiled translations.
    const QDir bin(binDir());
    const QStringList media {QStringLiteral("*.wav"), QStringLiteral("*.avi")};
    QStringList built = bin.entryList(media, QDir::Files);
    const QStringList languages = app::installedLanguages({bin.filePath(QStringLiteral("translations"))});
    for (const QString& language : languages) {
        if (language == QLatin1String(app::kSourceLanguage))
            continue;
        for (const QString& file : QDir(bin.filePath(language)).entryList(media, QDir::Files))
            built << language + u'/' + file;
        built << QStringLiteral("translations/mirthel_%1.qm").arg(language);
    }
    built << bin.entryList({QStringLiteral("mxhelp*.qch"), QStringLiteral("mxhelp*.qhc")}, QDir::Files);
    built.sort();
    QCOMPARE(data, built);
    QVERIFY(languages.contains(QStringLiteral("es")));
    QVERIFY(data.contains(QStringLiteral("es/teacher.wav")));
}

void TestInstall::programFindsItsFiles()
{
    const QString programDir = installed(kProgramDir);
    const QString dataDir = QFileInfo(installed(QStringLiteral("share/mirthel"))).canonicalFilePath();
    QCOMPARE(ui::findProgramFolder(programDir), dataDir);
    // Through the bin/ link the program runs from its own folder too.
    QCOMPARE(ui::findProgramFolder(QFileInfo(installed(QStringLiteral("bin/mirthel"))).canonicalPath()), dataDir);
    // A build tree keeps everything beside the program.
    QCOMPARE(ui::findProgramFolder(binDir()), QDir(binDir()).absolutePath());
    // Neither: the program's own folder, where the messages then look.
    QTemporaryDir bare;
    QCOMPARE(ui::findProgramFolder(bare.path()), QDir(bare.path()).absolutePath());
}

void TestInstall::helpOpensFromTheInstallation()
{
    // The collection names its documentation file relative to itself.
    help::HelpWindow window(QDir(ui::findProgramFolder(installed(kProgramDir))).filePath(ui::kHelpCollection));
    QVERIFY(window.isReady());
    QVERIFY(window.firstPageUrl().isValid());
}

void TestInstall::programLoadsItsLibraryFromBesideItself()
{
    // The dynamic loader's own account of what it would load, without
    // starting the program.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    QString libraries;
    QVERIFY(run(installed(QStringLiteral("bin/mirthel")), {}, env, &libraries));
    const QString graph = QDir(QFileInfo(installed(kProgramDir)).canonicalFilePath())
                              .filePath(QStringLiteral("libmxGraph.so.%1").arg(MIRTHEL_VERSION_MAJOR));
    QVERIFY2(libraries.contains(QStringLiteral("libmxGraph.so.%1 => %2 ").arg(MIRTHEL_VERSION_MAJOR).arg(graph)),
             qPrintable(libraries));
    QVERIFY2(!libraries.contains(QLatin1String("not found")), qPrintable(libraries));
    // Sound output is a module the program loads on first use: Qt
    // Multimedia is no part of its start.
    QVERIFY2(!libraries.contains(QLatin1String("libQt6Multimedia")), qPrintable(libraries));
    QString error;
    QVERIFY2(media::loadAudioModule(QDir(installed(kProgramDir)).filePath(QString::fromLatin1(media::kAudioModuleFile)),
                                    &error),
             qPrintable(error));
    QString adminLibraries;
    QVERIFY(run(installed(QStringLiteral("bin/mirthel-admin")), {}, env, &adminLibraries));
    QVERIFY2(adminLibraries.contains(QLatin1String("libQt6Core")), qPrintable(adminLibraries));
    QVERIFY2(!adminLibraries.contains(QLatin1String("not found")), qPrintable(adminLibraries));
}

void TestInstall::installedProgramReachesItsMainWindow()
{
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    const QString xwininfo = QStandardPaths::findExecutable(QStringLiteral("xwininfo"));
    if (xvfbRun.isEmpty() || xwininfo.isEmpty())
        QSKIP("xvfb-run and xwininfo (packages xvfb, x11-utils) are needed to start the program");

    // A demo school made by the installed setup tool.
    const QString school = QDir(m_scratch.path()).filePath(QStringLiteral("school"));
    const QString settings = QDir(school).filePath(QStringLiteral("settings"));
    const QString scores = QDir(school).filePath(QStringLiteral("scores.db"));
    QVERIFY(QDir().mkpath(settings));
    const QString admin = installed(QStringLiteral("bin/mirthel-admin"));
    QVERIFY(run(admin, {QStringLiteral("init"), QStringLiteral("--db"), scores, QStringLiteral("--mode"),
                        QStringLiteral("School"), QStringLiteral("--settings-dir"), settings}));
    QVERIFY(run(admin, {QStringLiteral("demo"), QStringLiteral("--db"), scores, QStringLiteral("--teachers"),
                        QStringLiteral("1"), QStringLiteral("--students"), QStringLiteral("3"), QStringLiteral("--tests"),
                        QStringLiteral("2")}));

    // Starts the program on a virtual display and lists the titles of the
    // windows it shows, until the main window is among them.
    const QString script = QStringLiteral(R"sh(
"$MIRTHEL" & pid=$!
i=0
while [ $i -lt 60 ]; do
  titles=$(xwininfo -root -tree | sed -n 's/^ *0x[0-9a-f]* "\(.*\)":.*/\1/p')
  case "$titles" in *"Mirthel - can you do better next time?"*) break ;; esac
  kill -0 $pid 2>/dev/null || break
  sleep 1; i=$((i + 1))
done
echo "$titles"
kill $pid 2>/dev/null
wait $pid 2>/dev/null
exit 0
)sh");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("MIRTHEL"), installed(QStringLiteral("bin/mirthel")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), settings);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), QDir(school).filePath(QStringLiteral("cache")));
    QString titles;
    QVERIFY(run(xvfbRun, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
                          QStringLiteral("sh"), QStringLiteral("-c"), script},
                env, &titles, 180000));
    QVERIFY2(titles.contains(QLatin1String("Mirthel - can you do better next time?")), qPrintable(titles));
}

void TestInstall::releaseNotesNameThisVersion()
{
    // The newest release the desktop metadata and the package's changelog
    // tell of is the one built.
    const auto firstMatch = [](const QString& file, const QString& pattern) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("(cannot read %1)").arg(file);
        return QRegularExpression(pattern).match(QString::fromUtf8(f.readAll())).captured(1);
    };
    const QString version = QStringLiteral(MIRTHEL_VERSION_TEXT);
    QCOMPARE(firstMatch(installed(QStringLiteral("share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml")),
                        QStringLiteral("<release version=\"([^\"]+)\"")),
             version);
    QCOMPARE(firstMatch(QStringLiteral(MIRTHEL_SOURCE_DIR "/packaging/changelog.Debian"),
                        QStringLiteral("^mirthel \\(([^-)]+)-")),
             version);
}

void TestInstall::desktopFilesAgree()
{
    // The metadata's launchable names the installed desktop entry, whose
    // icon the theme holds.
    const QString appstreamcli = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    if (appstreamcli.isEmpty())
        QSKIP("appstreamcli (package appstream) is needed to check the installed tree");
    QString report;
    QVERIFY(run(appstreamcli, {QStringLiteral("validate-tree"), QStringLiteral("--pedantic"), QStringLiteral("--no-net"),
                               m_scratch.path()},
                {}, &report));
    QVERIFY2(!QRegularExpression(QStringLiteral("^\\s*[EWIP]: "), QRegularExpression::MultilineOption).match(report).hasMatch(),
             qPrintable(report));
}

MIRTHEL_TEST_MAIN(TestInstall)
#include "tst_ui_install.moc"
