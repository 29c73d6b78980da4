// The translations: every text of the sources has a finished translation in
// every language's .ts file, keeping the source's placeholders and its
// keyboard accelerator; the language is chosen from the settings value and
// the system's languages among those installed.
#include "main/testmain.h"
#include "base/language.h"
#include "support/tsfile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

using testsupport::TsMessage;

// Collects the markers as a set, so a translation may reorder or repeat them. The L, which asks
// for localized digits, is dropped: "%L1 of %2" and "%2: %1" both give {%1, %2}.
QSet<QString> placeholders(const QString& text)
{
    static const QRegularExpression marker(QStringLiteral("%L?[1-9][0-9]?"));
    QSet<QString> found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured().remove(u'L'));
    return found;
}

// Whether the text marks a keyboard accelerator ("&File"; "&&" is a plain
// ampersand, and "& " is not a marker either).
bool hasAccelerator(const QString& text)
{
    // The ampersand must not follow another one, nor stand before one or before white space. In
    // "Save && &Exit" only the last one matches; in "A && B" none does.
    static const QRegularExpression marker(QStringLiteral("(^|[^&])&[^&\\s]"));
    return marker.match(text).hasMatch();
}

// Giving both strings to one arg() call fills them in a single pass, so a "%2" inside an inserted
// text stays as it is.
QString describe(const TsMessage& m) { return QStringLiteral("%1: \"%2\"").arg(m.context, m.source); }

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests, and a failure here stops them all. Without it, an empty list of
    // .ts files would let the loops below pass with nothing checked.
    void initTestCase()
    {
        QVERIFY2(!testsupport::sourceTsFiles().isEmpty(), "no translations/mirthel_*.ts");
    }

    // Every text the sources hold, as lupdate finds it now, is translated
    // and finished: a copy of each .ts is brought up to date first, so a
    // text added to the code without a translation fails here.
    void everySourceTextIsTranslated()
    {
        const QString lupdate = qEnvironmentVariable("MIRTHEL_LUPDATE");
        const QStringList sources = qEnvironmentVariable("MIRTHEL_TRANSLATED_PATHS").split(u':', Qt::SkipEmptyParts);
        if (lupdate.isEmpty() || sources.isEmpty())
            QSKIP("MIRTHEL_LUPDATE and MIRTHEL_TRANSLATED_PATHS are set by CTest");
        QTemporaryDir work;
        QVERIFY(work.isValid());
        for (const QString& ts : testsupport::sourceTsFiles()) {
            // lupdate rewrites the file it is given, so it works on a copy and the source tree
            // stays unchanged.
            const QString copy = work.filePath(QFileInfo(ts).fileName());
            QVERIFY(QFile::copy(ts, copy));
            QProcess run;
            // Puts error output into the same stream, so readAll() below can show it when the run
            // fails.
            run.setProcessChannelMode(QProcess::MergedChannels);
            // With -no-obsolete, entries whose text has left the sources are dropped from the copy
            // and can't be counted as missing.
            run.start(lupdate, QStringList {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                                            QStringLiteral("-extensions"), QStringLiteral("cpp,h"),
                                            QStringLiteral("-no-obsolete")}
                                   + sources + QStringList {QStringLiteral("-ts"), copy});
            // Waits up to two minutes. The result is also false when the program could not be
            // started, so the message names its path.
            QVERIFY2(run.waitForFinished(120000), qPrintable(lupdate));
            QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, run.readAll().constData());
            QStringList missing;
            for (const TsMessage& m : testsupport::readTsFile(copy)) {
                if (m.type == QLatin1String("unfinished") || m.translation.isEmpty())
                    missing.append(describe(m));
            }
            // Printed before the check, because QVERIFY2 leaves the function when it fails. For
            // the same reason the first language with gaps ends the test, and later ones are not
            // reached.
            for (const QString& text : std::as_const(missing))
                qInfo("%s: %s has no finished translation", qPrintable(QFileInfo(ts).fileName()), qPrintable(text));
            QVERIFY2(missing.isEmpty(),
                     qPrintable(QStringLiteral("%1: %2 texts have no finished translation (run the "
                                               "update_translations target, then translate them)")
                                    .arg(QFileInfo(ts).fileName())
                                    .arg(missing.size())));
        }
    }

    // A translation keeps the source's %1, %2 ... (a lost one drops a name
    // or a number from the message) and its keyboard accelerator.
    void translationsKeepPlaceholdersAndAccelerators()
    {
        // Reads the .ts files as they stand and needs no lupdate, so this runs even where the test
        // above is skipped.
        for (const QString& ts : testsupport::sourceTsFiles()) {
            QStringList faults;
            for (const TsMessage& m : testsupport::readTsFile(ts)) {
                // Entries no longer in use don't matter here, and empty ones are the test above's
                // concern. An unfinished entry that already has text is still checked.
                if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete") || m.translation.isEmpty())
                    continue;
                if (placeholders(m.source) != placeholders(m.translation))
                    faults.append(describe(m) + QStringLiteral(" changes its %-placeholders"));
                // Only the presence of an accelerator is compared; the letter may differ between
                // languages.
                if (hasAccelerator(m.source) != hasAccelerator(m.translation))
                    faults.append(describe(m) + QStringLiteral(" loses or gains its & accelerator"));
            }
            for (const QString& fault : std::as_const(faults))
                qInfo("%s: %s", qPrintable(QFileInfo(ts).fileName()), qPrintable(fault));
            QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1: %2 translations lose a placeholder or an accelerator")
                                                  .arg(QFileInfo(ts).fileName())
                                                  .arg(faults.size())));
        }
    }

    void languageIsChosenAmongTheInstalled_data()
    {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QStringList>("system");
        QTest::addColumn<QString>("chosen");
        const QStringList none;
        // The region doesn't matter: "es-ES" matches the installed "es".
        QTest::newRow("system Spanish") << QString() << QStringList {QStringLiteral("es-ES")} << QStringLiteral("es");
        QTest::newRow("system English") << QString() << QStringList {QStringLiteral("en-GB")} << QStringLiteral("en");
        QTest::newRow("C locale") << QString() << QStringList {QStringLiteral("C")} << QStringLiteral("en");
        QTest::newRow("nothing") << QString() << none << QStringLiteral("en");
        // The system's order decides: French is not installed, so "es-MX" is taken before "en-GB"
        // is looked at.
        QTest::newRow("first installed of the system's")
            << QString() << QStringList {QStringLiteral("fr-FR"), QStringLiteral("es-MX"), QStringLiteral("en-GB")}
            << QStringLiteral("es");
        QTest::newRow("setting over the system") << QStringLiteral("es") << QStringList {QStringLiteral("en-GB")}
                                                 << QStringLiteral("es");
        QTest::newRow("setting English over a Spanish system")
            << QStringLiteral("en") << QStringList {QStringLiteral("es-ES")} << QStringLiteral("en");
        // The system list is empty here, so "es" can only come from the setting, with territory
        // and encoding ignored. Had the value not been understood, the result would be "en", as in
        // the "nothing" row.
        QTest::newRow("setting as a locale name") << QStringLiteral("es_ES.UTF-8") << none << QStringLiteral("es");
        QTest::newRow("setting not installed falls to the system")
            << QStringLiteral("fr") << QStringList {QStringLiteral("es-ES")} << QStringLiteral("es");
        QTest::newRow("setting in capitals, spaced") << QStringLiteral(" ES ") << none << QStringLiteral("es");
    }

    void languageIsChosenAmongTheInstalled()
    {
        QFETCH(QString, wanted);
        QFETCH(QStringList, system);
        QFETCH(QString, chosen);
        // A fixed list, so the result doesn't depend on which translations this build holds.
        const QStringList installed {QStringLiteral("en"), QStringLiteral("es")};
        QCOMPARE(app::chooseLanguage(wanted, system, installed), chosen);
    }

    // The compiled translations of the build install Spanish and back.
    void installingSwitchesTheTexts()
    {
        const QStringList folders {qEnvironmentVariable("MIRTHEL_BIN_DIR") + QStringLiteral("/translations")};
        // A build without the compiled Spanish file skips the test instead of failing it.
        if (!app::installedLanguages(folders).contains(QStringLiteral("es")))
            QSKIP("no compiled Spanish translation in MIRTHEL_BIN_DIR");
        QCOMPARE(app::installLanguage(QStringLiteral("es"), folders), QStringLiteral("es"));
        QCOMPARE(app::uiLocale().language(), QLocale::Spanish);
        // A default-constructed QLocale is the process-wide default, so installing a language must
        // change that too, not just app::uiLocale().
        QCOMPARE(QLocale().language(), QLocale::Spanish);
        // Going back to English checks the return path and also undoes the process-wide change.
        QCOMPARE(app::installLanguage(QStringLiteral("en"), folders), QStringLiteral("en"));
        QVERIFY(app::inSourceLanguage());
        // The source language is British English, so the territory is compared as well.
        QCOMPARE(app::uiLocale(), QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it.
MIRTHEL_TEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
