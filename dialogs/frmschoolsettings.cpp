/*
 * Shows the control record in three boxes and writes it back. A RecordBinder ties the boxes to the
 * recordset that control() looks up, and the base class is given the same lookup for its handling
 * of pending edits. The constructor rereads the record and rebinds the boxes; OK leads through
 * Command1_Click to saveRow, Cancel to reject. Loading and saving run inside guard, whose result
 * decides whether OK may close, and done releases the recordset at the end.
 */
#include "frmschoolsettings.h"

#include "base/prompter.h"
#include "base/settings.h"
#include "database/dataenvironment.h"
#include "dialogs/kit/recordbinder.h"
#include "dialogs/kit/rerun.h"
#include "forms/formwidgets.h"
#include "forms/schoolsettingsname.h"
#include "forms/twips.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <iterator>
#include <limits>

namespace dialogs {

namespace {

const QString kControl = QStringLiteral("rsUpdControl");
const QString kSchool = QStringLiteral("Control_School");

// Looked up at each use and not kept, since the recordset is reopened on loading and closed in
// done. The result may be null, so the methods here test it.
db::Recordset* control() { return openRecordset(kControl); }

// Measures in twips. The frame's 8040 leaves 120 free on each side of the 8280 wide dialog.
constexpr int kWidth = 8280;
constexpr int kFrameWidth = 8040;
constexpr int kRowHeight = 360;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;

QLineEdit* box(QWidget* frame, const QString& name, int left, int top, int width)
{
    auto* edit = new QLineEdit(frame);
    edit->setObjectName(name);
    ui::placeTwips(edit, left, top, width, kRowHeight);
    return edit;
}

} // namespace

frmSchoolSettings::frmSchoolSettings(ui::MainWindowState* mainWindow, QWidget* owner)
    : DataEditDialog(mainWindow, owner, true)
{
    const bool school = app::Settings::instance().isSchool();
    setObjectName(QStringLiteral("frmSchoolSettings"));
    setWindowTitle(ui::schoolSettingsName());

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setFrameShape(QFrame::StyledPanel);

    // The two ranking settings on the first row (a school's only), the
    // school's name below them.
    m_yearStart = box(m_frame, QStringLiteral("txtYearStart"), 2640, 240, 2175);
    QLabel* yearLabel = labelled(m_frame, m_yearStart, QStringLiteral("Label1"), tr("Year Starts:"), 1440);
    m_rankLimit = box(m_frame, QStringLiteral("txtRankLimit"), 6960, 240, 855);
    QLabel* rankLabel =
        labelled(m_frame, m_rankLimit, QStringLiteral("Label2"), tr("Rank Students: Show Top"), 4920);
    // Without the ranking row the name takes its place at 240.
    const int nameTop = school ? 720 : 240;
    m_school = box(m_frame, QStringLiteral("txtSchool"), 2640, nameTop, 5175);
    labelled(m_frame, m_school, QStringLiteral("Label3"), tr("School Name:"), 240);
    // The ranking boxes are hidden and not left out, because the tab order, the binder and the
    // accessors use them in both modes.
    if (!school)
        for (QWidget* w : {static_cast<QWidget*>(yearLabel), static_cast<QWidget*>(m_yearStart),
                           static_cast<QWidget*>(rankLabel), static_cast<QWidget*>(m_rankLimit)})
            w->hide();

    // For a school the frame is 720 + 360 + 240 = 1320 high, the buttons start at 1680 and the
    // dialog is 2175 high; at home these are 840, 1200 and 1695.
    const int frameHeight = nameTop + kRowHeight + 240;
    ui::placeTwips(m_frame, 120, 120, kFrameWidth, frameHeight);
    const int buttonsTop = 120 + frameHeight + 240;
    setFixedSize(ui::twipsToPixels(QSize(kWidth, buttonsTop + kButtonHeight + 120)));

    const QString captions[2] = {tr("&OK"), tr("&Cancel")};
    const QString tips[2] = {tr("Save & Exit"), tr("Exit")};
    for (int i = 0; i < 2; ++i) {
        m_command1[i] = new QPushButton(captions[i], this);
        m_command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        m_command1[i]->setToolTip(tips[i]);
        m_command1[i]->setAutoDefault(false);
        // Placed from the right edge: OK at 8280 - 2 * 1335 = 5610, Cancel at 8280 - 1335 = 6945,
        // each followed by a gap of 120.
        ui::placeTwips(m_command1[i], kWidth - (2 - i) * (kButtonWidth + 120), buttonsTop, kButtonWidth,
                       kButtonHeight);
        connect(m_command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }

    QWidget* order[] = {m_yearStart, m_rankLimit, m_school, m_command1[0], m_command1[1]};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    m_binder = new RecordBinder(control, this);
    m_binder->bindDate(m_yearStart, QStringLiteral("Control_YearStartDate"));
    m_binder->bindInteger(m_rankLimit, QStringLiteral("Control_SchoolRankLimit"), 0,
                          std::numeric_limits<qint32>::max());
    m_binder->bindText(m_school, kSchool);
    setEditRecordset(control);

    // Load: the control record read afresh and shown in the boxes.
    guard([this] {
        runAgain(QStringLiteral("UpdControl"));
        m_binder->rebind();
    });
    (school ? m_yearStart : m_school)->setFocus();
}

void frmSchoolSettings::Command1_Click(int index)
{
    if (index == 1) {
        reject(); // asks about a change
        return;
    }
    // Without a pending edit nothing is written and the dialog still closes. When guard reports a
    // failure, the dialog stays open with what was typed.
    const bool saved = guard([this] {
        db::Recordset* rs = control();
        if (rs && rs->editMode() != db::Recordset::EditMode::None)
            saveRow();
    });
    if (saved)
        QDialog::accept();
}

void frmSchoolSettings::saveRow()
{
    db::Recordset* rs = control();
    if (!rs)
        return;
    // Committed first, so that the checks below see what the boxes hold.
    m_binder->commit();
    // Empty text is stored as Null. A value longer than its column is told;
    // the database has the last word.
    for (const QString& field : rs->fieldNames()) {
        const QVariant value = rs->value(field);
        if (value.typeId() == QMetaType::QString && value.toString().isEmpty()) {
            rs->setValue(field, QVariant());
            continue;
        }
        // Stays 0 when definedSize throws, which skips the length check for that field.
        int size = 0;
        try {
            size = rs->definedSize(field);
        } catch (const db::Error&) {
            // No size known: the database decides.
        }
        if (size > 0 && value.typeId() == QMetaType::QString && value.toString().size() > size)
            ui::message(tr("%1: too big").arg(field));
    }
    // No name is written as "None" (in the program's language).
    if (rs->value(kSchool).toString().isEmpty())
        rs->setValue(kSchool, tr("None"));
    rs->update();
    // Brings stored values back into the boxes, such as a name that has just become "None".
    m_binder->refresh();
}

// The boxes still hold the typed text after the edit is dropped; this puts the record's values
// back.
void frmSchoolSettings::afterDiscard() { m_binder->refresh(); }

// The recordset is closed last, so slots connected to the dialog's finished signal still find it
// open.
void frmSchoolSettings::done(int result)
{
    QDialog::done(result);
    try {
        db::deMirthel().closeRecordset(kControl);
    } catch (const std::exception&) {
        // Nothing held: nothing to release.
    }
}

} // namespace dialogs
