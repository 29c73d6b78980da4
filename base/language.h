#pragma once
#include <QLocale>
#include <QString>
#include <QStringList>

// The language of the program's texts. English is the language the texts
// are written in; another language is shown through the Qt Linguist
// translation installed beside the program (translations/mirthel_<xx>.qm)
// together with Qt's own (for the standard buttons and dialogs).
//
// The language is the settings value `Language` when it names one that is
// installed ("es"), else the first of the system's languages (LANGUAGE,
// then LC_ALL, LC_MESSAGES, LANG) that is installed, else English.
namespace app {

// The settings value that chooses the language for this computer.
inline constexpr char kLanguageValue[] = "Language";
// The language the texts are written in.
inline constexpr char kSourceLanguage[] = "en";

// The language in use: "en" until another is installed.
QString uiLanguage();
bool inSourceLanguage();
// The forms of that language for dates, numbers and sorting. English keeps
// the British forms the program has always written.
QLocale uiLocale();

// The folders the translations may lie in for the running program (its
// own folder's "translations", then the installed data folder's).
QStringList translationFolders();
// The languages there are translations for in `folders`, "en" first.
QStringList installedLanguages(const QStringList& folders = translationFolders());

// The language chosen from `wanted` (a settings value such as "es" or
// "es_ES"; empty for none) and then `systemLanguages` (as
// QLocale::uiLanguages() gives them) among `installed`.
QString chooseLanguage(const QString& wanted, const QStringList& systemLanguages, const QStringList& installed);

// The `Language` value of the installation settings; empty when there are
// no settings or no such value.
QString languageSetting();

// Chooses the language as above and installs its translations on the
// running application, replacing any installed before; returns it.
QString installLanguage(const QString& wanted = languageSetting(),
                        const QStringList& folders = translationFolders());

} // namespace app
