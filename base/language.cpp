/*
 * Chooses the interface language and makes the application's translators and default locale follow
 * it. installLanguage() drives the rest: it drops the earlier translators, lets chooseLanguage()
 * match the wishes against the translation files found, and stores the result in g_language. That
 * store has to come before inSourceLanguage() and uiLocale() are asked, since both read it. The
 * application object must exist first, because the program's folder is looked up through it.
 */
#include "language.h"

#include "buildconfig.h"
#include "settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QRegularExpression>
#include <QTranslator>

#include <memory>
#include <optional>
#include <vector>

namespace app {
namespace {

const QString kFilePrefix = QStringLiteral("mirthel_");
// Qt's own translations installed beside the program's.
const QStringList kQtCatalogues = {QStringLiteral("qtbase"), QStringLiteral("qt_help")};

QString g_language = QString::fromLatin1(kSourceLanguage);
// installTranslator() does not take ownership, so this list keeps the installed translators alive.
std::vector<std::unique_ptr<QTranslator>> g_translators;
// The default locale before a translation set its own, for English again.
std::optional<QLocale> g_defaultBefore;

// "es" of "es_ES.UTF-8", "es-419", "ES"; empty for "C" and "POSIX".
QString languageOf(const QString& name)
{
    QString code = name.trimmed().toLower();
    // For a plain "es" indexOf() gives -1, and left(-1) is the whole string. "C.UTF-8" is cut to
    // "c" here and then caught below.
    code = code.left(code.indexOf(QRegularExpression(QStringLiteral("[_.@-]"))));
    if (code == QLatin1String("c") || code == QLatin1String("posix"))
        return {};
    return code;
}

QString translationFile(const QStringList& folders, const QString& language)
{
    // The order of the folders decides: the first one that holds the file wins.
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(kFilePrefix + language + QLatin1String(".qm"));
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

void removeTranslators()
{
    for (const auto& translator : g_translators)
        QCoreApplication::removeTranslator(translator.get());
    g_translators.clear();
}

bool addTranslator(const QString& path)
{
    auto translator = std::make_unique<QTranslator>();
    // A file that does not load is dropped with its translator, and nothing is installed.
    if (!translator->load(path))
        return false;
    QCoreApplication::installTranslator(translator.get());
    g_translators.push_back(std::move(translator));
    return true;
}

void addQtTranslations(const QString& language)
{
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString& catalogue : kQtCatalogues) {
        const QString path = QDir(qtFolder).filePath(catalogue + QLatin1Char('_') + language + QLatin1String(".qm"));
        // A language without one of Qt's catalogues simply goes without it.
        if (QFileInfo(path).isFile())
            addTranslator(path);
    }
}

} // namespace

QString uiLanguage() { return g_language; }

bool inSourceLanguage() { return g_language == QLatin1String(kSourceLanguage); }

QLocale uiLocale()
{
    if (inSourceLanguage())
        return QLocale(QLocale::English, QLocale::UnitedKingdom);
    return QLocale(g_language);
}

QStringList translationFolders()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    return {programDir.filePath(QStringLiteral("translations")),
            programDir.filePath(QStringLiteral(MIRTHEL_DATA_FROM_PROGRAM "/translations")),
            programDir.filePath(QStringLiteral("../share/mirthel/translations"))};
}

QStringList installedLanguages(const QStringList& folders)
{
    // The source language needs no file, so it heads the list even when no folder holds a
    // translation.
    QStringList languages {QString::fromLatin1(kSourceLanguage)};
    for (const QString& folder : folders) {
        const QStringList files = QDir(folder).entryList({kFilePrefix + QLatin1String("*.qm")}, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            // "mirthel_es.qm" loses its 8-character prefix and then the 3 characters of ".qm",
            // leaving "es".
            const QString language = file.mid(kFilePrefix.size()).chopped(3);
            if (!languages.contains(language))
                languages.append(language);
        }
    }
    return languages;
}

QString chooseLanguage(const QString& wanted, const QStringList& systemLanguages, const QStringList& installed)
{
    QStringList wishes;
    if (!wanted.trimmed().isEmpty())
        wishes.append(wanted);
    // The setting comes first but does not block the others: with "fr" wanted, "es-ES" from the
    // system and "en" and "es" installed, the result is "es".
    wishes.append(systemLanguages);
    for (const QString& wish : wishes) {
        const QString language = languageOf(wish);
        // The wish is a bare lower-case code by now, so a translation is found only if its file
        // name carries the code in that form.
        if (installed.contains(language))
            return language;
    }
    return QString::fromLatin1(kSourceLanguage);
}

QString languageSetting()
{
    for (const QString& relative : {SettingsFiles::currentRelative(), SettingsFiles::legacyRelative()}) {
        const QString file = SettingsFiles::findForReading(relative);
        if (file.isEmpty())
            continue;
        const QSettings store(file, QSettings::IniFormat);
        // The first file that exists settles the matter: a current file without the value gives an
        // empty string, and the legacy file is not consulted.
        return ReadSettingString(store, QString::fromLatin1(kLanguageValue)).trimmed();
    }
    return {};
}

QString installLanguage(const QString& wanted, const QStringList& folders)
{
    removeTranslators();
    const QString language = chooseLanguage(wanted, QLocale::system().uiLanguages(), installedLanguages(folders));
    g_language = language;
    if (inSourceLanguage()) {
        // Set only if a translation changed the default locale earlier; otherwise there is nothing
        // to put back.
        if (g_defaultBefore) {
            QLocale::setDefault(*g_defaultBefore);
            g_defaultBefore.reset();
        }
        return language;
    }
    // Qt asks the translator installed last first, so its own catalogues are searched before the
    // program's.
    addTranslator(translationFile(folders, language));
    addQtTranslations(language);
    // Saved only on the first change away from English. Going from "es" to "fr" keeps the original
    // locale here, not the Spanish one, so a later return to English restores it.
    if (!g_defaultBefore)
        g_defaultBefore = QLocale();
    QLocale::setDefault(uiLocale());
    return language;
}

} // namespace app
