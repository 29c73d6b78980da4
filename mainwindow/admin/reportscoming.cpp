/*
 * Builds a dialog that tells the user a report cannot be produced yet and shows, greyed out, the
 * choices it will ask for. Its accessors are those that prepareReportSelection calls, so the same
 * preparation can fill in the description, the type number and the visible frames before the
 * dialog is run.
 */
#include "reportscoming.h"

#include "forms/formfont.h"
#include "forms/twips.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace admin {

ReportsComing::ReportsComing(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmReportSelection"));
    // CustomizeWindowHint drops the default title bar parts, so the title and the close button
    // have to be asked for by name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(ui::sansFont(9.75));
    // At 96 dots an inch 15 twips make a pixel, so this is 461 pixels.
    setMinimumWidth(ui::twipsToPixelsX(6915));

    auto* layout = new QVBoxLayout(this);
    m_description = new QLabel(this);
    m_description->setObjectName(QStringLiteral("lblReportDesc"));
    m_description->setWordWrap(true);
    layout->addWidget(m_description);

    auto* coming = new QLabel(QStringLiteral("This report is coming in the next release of Mirthel. "
                                             "Until then no report can be produced here."),
                              this);
    coming->setObjectName(QStringLiteral("lblComing"));
    coming->setWordWrap(true);
    // font() gives a copy; the bold version takes effect only once it is set back on the label.
    QFont bold = coming->font();
    bold.setBold(true);
    coming->setFont(bold);
    layout->addWidget(coming);

    // The choices the report will ask for.
    const char* titles[3] = {"Date Range:", "Level Selection:", "Certificate Option:"};
    // The order is the one the accessors rely on: 0 date range, 1 level, 2 certificate option.
    const char* names[3] = {"frameDateRange", "frameLevel", "frameCertOption"};
    const char* choices[3] = {"The first and last day of the scores to report on.",
                              "One level, or all levels.", "New certificates, or reprints of printed ones."};
    for (int i = 0; i < 3; ++i) {
        m_frames[i] = new QGroupBox(QString::fromLatin1(titles[i]), this);
        m_frames[i]->setObjectName(QString::fromLatin1(names[i]));
        auto* inside = new QVBoxLayout(m_frames[i]);
        auto* what = new QLabel(QString::fromLatin1(choices[i]), m_frames[i]);
        what->setWordWrap(true);
        what->setEnabled(false);
        inside->addWidget(what);
        layout->addWidget(m_frames[i]);
    }
    // Only the date range shows at first. An opening marked AsLoaded changes no frame and so
    // depends on this state.
    m_frames[1]->hide();
    m_frames[2]->hide();

    // Never added to the layout and kept hidden; it only carries the type number as text.
    m_type = new QLabel(this);
    m_type->setObjectName(QStringLiteral("lblRepType"));
    m_type->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("Command1"));
    // Close has the reject role, so pressing it emits rejected rather than accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

} // namespace admin
