/*
 * Builds the about dialog entirely in its constructor, at fixed positions given in twips, and
 * starts a system-information program on request. The installation text is read from the settings
 * once, while the dialog is built. The search for a system-information program runs twice: at
 * construction to decide whether the button shows, and again when it is pressed.
 */
#include "frmabout.h"

#include "base/prompter.h"
#include "base/settings.h"
#include "buildconfig.h"
#include "database/connection.h"
#include "forms/formfont.h"
#include "forms/formwidgets.h"
#include "forms/sidepicture.h"
#include "forms/twips.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace dialogs {

namespace {

// Where the scores lie, as safe to show as a login's password is hidden:
// the file, or user@host:port/database.
QString scoresPlace(const QString& dbName)
{
    try {
        return db::Target::fromDbName(dbName).displayName();
    } catch (const std::exception&) {
        // An empty place makes the constructor leave out the scores line, so a database name that
        // cannot be read does not keep the dialog from opening.
        return {};
    }
}

} // namespace

frmAbout::frmAbout(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About %1").arg(ui::appTitle()));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(ui::sansFont(9.75));
    setFixedSize(ui::twipsToPixels(QSize(5730, 4560)));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    ui::placeTwips(icon, 0, 0, 1560, 4560);
    // The picture is made for the label's size, so the label has to be placed first.
    icon->setPixmap(ui::sidePicture(icon->size()));

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Picture1"));
    panel->setAutoFillBackground(true);
    ui::setBackColour(panel, Qt::white);
    // The panel starts where the picture ends, at 1560, and reaches 5775 by 4575 twips, slightly
    // past the dialog's 5730 by 4560, so no strip stays bare at the right or bottom edge.
    ui::placeTwips(panel, 1560, 0, 4215, 4575);

    // The three heading labels share left edge, width and height; they differ in top position and
    // weight.
    auto text = [panel](const QString& name, const QString& caption, int top, bool bold) {
        auto* label = new QLabel(caption, panel);
        label->setObjectName(name);
        label->setFont(ui::sansFont(9.75, bold));
        ui::placeTwips(label, 360, top, 3615, 255);
        return label;
    };
    m_title = text(QStringLiteral("lblTitle"), ui::appTitle(), 360, true);
    m_version = text(QStringLiteral("lblVersion"),
                     tr("Version %1.%2.%3")
                         .arg(MIRTHEL_VERSION_MAJOR)
                         .arg(MIRTHEL_VERSION_MINOR)
                         .arg(MIRTHEL_VERSION_PATCH),
                     600, true);
    m_description = text(QStringLiteral("lblDescription"), tr("Can you do better next time?"), 1080, false);

    // Between the rules, what someone helping with this computer asks
    // first: which kind of installation, and where its scores lie.
    m_installation = new QLabel(panel);
    m_installation->setObjectName(QStringLiteral("lblInstallation"));
    m_installation->setFont(ui::sansFont(8.25));
    m_installation->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The text can be selected, and so copied into a message.
    m_installation->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ui::placeTwips(m_installation, 360, 1800, 3615, 720);
    const app::Settings& settings = app::Settings::instance();
    // Until the settings are loaded neither the kind of installation nor the path is known, and
    // the label stays empty.
    if (settings.isLoaded()) {
        QStringList lines{settings.isSchool() ? tr("School installation") : tr("Home installation")};
        if (const QString place = scoresPlace(settings.databasePath()); !place.isEmpty()) {
            const QString label = tr("Scores: ");
            // The font and the width must be set by now, because the text is shortened to fit
            // them. In a label 240 pixels wide with a prefix of 45, the place gets 240 - 45 - 2 =
            // 193 pixels.
            const QFontMetrics metrics(m_installation->font());
            // A long path loses its middle here; the tool tip holds it whole.
            lines << label
                    + metrics.elidedText(place, Qt::ElideMiddle,
                                         m_installation->width() - metrics.horizontalAdvance(label) - 2);
            m_installation->setToolTip(place);
        }
        m_installation->setText(lines.join(QLatin1Char('\n')));
    }

    // The rules stand at 1620 and 2580 twips, around the installation label, which runs from 1800
    // to 2520.
    for (int i = 0; i < 2; ++i) {
        auto* rule = new QFrame(panel);
        rule->setObjectName(QStringLiteral("Line1_%1").arg(i));
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        ui::placeTwips(rule, 240, i == 0 ? 1620 : 2580, 3735, 120);
    }

    m_ok = new QPushButton(tr("OK"), panel);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    ui::placeTwips(m_ok, 2640, 3480, 1260, 345);
    m_sysInfo = new QPushButton(tr("&System Info..."), panel);
    m_sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    // With auto-default off, Enter still presses OK while this button has the focus; Space presses
    // the button itself.
    m_sysInfo->setAutoDefault(false);
    ui::placeTwips(m_sysInfo, 2655, 3930, 1245, 345);
    m_sysInfo->setVisible(!sysInfoProgram().isEmpty());
    setTabOrder(m_ok, m_sysInfo);
    m_ok->setFocus();

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept); // Esc closes it too
    connect(m_sysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
}

QStringList frmAbout::sysInfoPrograms()
{
    // Hardware and system summaries first (HardInfo, KDE's Info Center),
    // then GNOME's System Monitor with its system and resources pages.
    return {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
            QStringLiteral("gnome-system-monitor")};
}

QString frmAbout::sysInfoProgram()
{
    // The search stops at the first hit: with both hardinfo and kinfocenter installed, hardinfo is
    // taken.
    for (const QString& name : sysInfoPrograms())
        if (const QString path = QStandardPaths::findExecutable(name); !path.isEmpty())
            return path;
    return {};
}

void frmAbout::StartSysInfo()
{
    const QString program = sysInfoProgram();
    // An empty path ends the test before anything is started. A detached program keeps running
    // after this one closes.
    if (program.isEmpty() || !QProcess::startDetached(program, {}))
        ui::message(tr("System Information Is Unavailable At This Time"));
}

} // namespace dialogs
