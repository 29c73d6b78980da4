#pragma once
#include "base/language.h"

#include <QStringList>

// The program in `language` ("es", or "en") for as long as this lives,
// from the build's compiled translations (MIRTHEL_BIN_DIR/translations):
// its texts and its forms of dates, numbers and sorting. English, and the
// default locale the test had, come back afterwards.
class InLanguage {
public:
    explicit InLanguage(const QString& language)
        : m_installed(app::installLanguage(language, folders()) == language)
    {
    }
    ~InLanguage() { app::installLanguage(QString::fromLatin1(app::kSourceLanguage), folders()); }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;

    // False when the build holds no translation for the language.
    bool installed() const { return m_installed; }

    static QStringList folders() { return {qEnvironmentVariable("MIRTHEL_BIN_DIR") + QStringLiteral("/translations")}; }

private:
    bool m_installed;
};
