/*
 * Asks which students, dates, levels and certificates a report should cover, then prepares and
 * previews it. The constructor builds the controls and loads their starting values; from then on
 * the click handlers only swap which controls are visible, while choosing a teacher or student
 * also moves the current row of a shared recordset. request() gathers the controls and those rows
 * into one ReportRequest, which cmdReport_Click() hands to prepareReport(). The entries in the two
 * lists must stay in the same order as the rows of their recordsets, because positions in the one
 * are used as row numbers in the other. New certificates can be recorded as printed after the
 * preview.
 */
#include "frmreportselection.h"
#include "datebox.h"
#include "reportpreview.h"

#include "database/dataenvironment.h"
#include "forms/errorreport.h"
#include "forms/formwidgets.h"
#include "forms/shownlist.h"
#include "reports/layout/reportartwork.h"
#include "base/clock.h"
#include "base/prompter.h"
#include "base/settings.h"
#include "forms/formfont.h"
#include "forms/twips.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace reports {

namespace {

const QString kErrorTitle = QStringLiteral("frmReportSelection:cmdReport_Click");
// Lower limit of both date boxes, and the floor for the first day offered by loadStep().
const QDate kEarliestDate(2000, 1, 1);

QFont formFont(double points = 8.25, bool bold = false) { return ui::sansFont(points, bold); }

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, QRect twips, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(formFont(8.25, bold));
    ui::placeTwips(label, twips.x(), twips.y(), twips.width(), twips.height());
    return label;
}

QGroupBox* makeFrame(QWidget* parent, const QString& name, const QString& title, QRect twips)
{
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(name);
    frame->setAccessibleName(title);
    ui::placeTwips(frame, twips.x(), twips.y(), twips.width(), twips.height());
    return frame;
}

// An option drawn as a push button: one of a group, pressed while chosen.
QPushButton* makeOption(QButtonGroup* group, QWidget* parent, const QString& name, int index, const QString& text,
                        QRect twips)
{
    auto* option = new QPushButton(text, parent);
    // The index serves twice: as the suffix of the object name and as the button's id in the
    // group. The handlers and request() compare checkedId() with these ids, so renumbering an
    // option changes what it selects.
    option->setObjectName(QStringLiteral("%1_%2").arg(name).arg(index));
    option->setCheckable(true);
    // Push buttons in a dialog are auto-default, and a focused one would take Enter away from the
    // preview button.
    option->setAutoDefault(false);
    ui::placeTwips(option, twips.x(), twips.y(), twips.width(), twips.height());
    group->addButton(option, index);
    return option;
}

QSlider* makeSlider(QWidget* parent, const QString& name, int maximum, QRect twips)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    // Starts at 1, so neither a year nor a level can be 0.
    slider->setRange(1, maximum);
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    ui::placeTwips(slider, twips.x(), twips.y(), twips.width(), twips.height());
    return slider;
}

// The label names its box, for the keyboard (its mnemonic) and for screen
// readers, which do not take a box's name from its label by themselves.
void nameBy(QLabel* label, QWidget* box, const QString& name)
{
    label->setBuddy(box);
    box->setAccessibleName(name);
}

// Shared by the catch blocks of this dialog, so that a failed database call or report ends in a
// message and the exception does not pass into Qt's event handling.
void reportFailure(const std::exception& error)
{
    ui::reportError(error, kErrorTitle, ui::Icon::Exclamation);
}

} // namespace

// The order matters: loadStep() sets controls that buildForm() creates, and it reads m_school to
// decide whether the student selection is shown.
frmReportSelection::frmReportSelection(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmReportSelection"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFont(formFont());
    m_school = app::Settings::instance().isSchool();
    buildForm();
    loadStep();
}

frmReportSelection::~frmReportSelection()
{
    // Other users of the students recordset see all its rows again.
    try {
        db::DataEnvironment& de = db::deMirthel();
        // Only a recordset that is already open has a filter to clear. Database errors are dropped
        // here because an exception must not leave a destructor.
        if (de.isOpen(QStringLiteral("rsqUpdStudents")))
            de.rsqUpdStudents().setFilter(QString());
    } catch (const db::Error&) {
    }
}

void frmReportSelection::buildForm()
{
    // A twip is 1/1440 inch, so at 96 dots to the inch, 15 twips to a pixel, this size comes to
    // 455 by 375 pixels. Positions inside a frame or picture are relative to that parent.
    setFixedSize(ui::twipsToPixels(QSize(6825, 5625)));

    auto* picture1 = new QLabel(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    ui::placeTwips(picture1, 0, 0, 1560, 4560);
    // Scaled to the label's own size, which is why the label is placed first; the picture is
    // stretched to fill it, whatever its proportions.
    picture1->setPixmap(QPixmap::fromImage(reportArtwork(QStringLiteral("selectionSide")))
                            .scaled(picture1->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    auto* picture2 = new QWidget(this);
    picture2->setObjectName(QStringLiteral("Picture2"));
    picture2->setAutoFillBackground(true);
    ui::setBackColour(picture2, Qt::white);
    ui::placeTwips(picture2, 0, 0, 6825, 1095);
    m_lblReportDesc = new QLabel(
        tr("The report will be produced from scores recorded in the following date range:"), picture2);
    m_lblReportDesc->setObjectName(QStringLiteral("lblReportDesc"));
    m_lblReportDesc->setFont(formFont(9.75));
    m_lblReportDesc->setWordWrap(true);
    m_lblReportDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::placeTwips(m_lblReportDesc, 2040, 120, 4575, 855);

    // Student selection: a teacher's class, a year, or everybody.
    m_frameStudentSelection = makeFrame(this, QStringLiteral("frameStudentSelection"), tr("Student Selection:"),
                                        QRect(2040, 1080, 4695, 1095));
    m_obSelection = new QButtonGroup(this);
    makeOption(m_obSelection, m_frameStudentSelection, QStringLiteral("obSelection"), 0, tr("Teacher"),
               QRect(240, 360, 855, 495));
    makeOption(m_obSelection, m_frameStudentSelection, QStringLiteral("obSelection"), 1, tr("Year"),
               QRect(1080, 360, 615, 495));
    makeOption(m_obSelection, m_frameStudentSelection, QStringLiteral("obSelection"), 2, tr("All"),
               QRect(1680, 360, 615, 495));
    m_lblLabel[0] = makeLabel(m_frameStudentSelection, QStringLiteral("lblLabel_0"), tr("Teacher:"),
                              QRect(2520, 240, 1335, 255), true);
    // Lies exactly over lblLabel_0, as the year slider lies over the teacher list.
    // obSelection_Click() shows one pair at a time, or neither for All.
    m_lblLabel[1] = makeLabel(m_frameStudentSelection, QStringLiteral("lblLabel_1"), tr("Year:"),
                              QRect(2520, 240, 1335, 255), true);
    m_datcomboTeachers = new QComboBox(m_frameStudentSelection);
    m_datcomboTeachers->setObjectName(QStringLiteral("datcomboTeachers"));
    ui::placeTwips(m_datcomboTeachers, 2400, 480, 2175, 315);
    m_sliderYear = makeSlider(m_frameStudentSelection, QStringLiteral("sliderYear"), 12, QRect(2400, 480, 1455, 375));
    nameBy(m_lblLabel[0], m_datcomboTeachers, tr("Teacher"));
    nameBy(m_lblLabel[1], m_sliderYear, tr("Year"));

    // Date range.
    m_frameDateRange =
        makeFrame(this, QStringLiteral("frameDateRange"), tr("Date Range:"), QRect(2040, 2280, 4695, 1335));
    auto* lblRange = makeLabel(m_frameDateRange, QStringLiteral("lblRange"),
                               tr("Scores in the date range below will be used for the report:"),
                               QRect(240, 300, 4335, 375));
    lblRange->setWordWrap(true);
    // Date boxes that take a date typed whole, or chosen from a calendar.
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the first day of the range and index 1 the last, here and in request().
        auto* picker = new DateBox(m_frameDateRange);
        picker->setObjectName(QStringLiteral("DTPicker1_%1").arg(i));
        //: The date format of the date range's boxes, as Qt writes dates: d the day (2), dd the day in
        //: two figures (02), MMMM the month's name, yyyy the year; text in single quotes is shown as it is.
        picker->setDisplayFormat(tr("dd MMMM yyyy"));
        m_DTPicker1 << picker;
    }
    ui::placeTwips(m_DTPicker1[0], 240, 720, 2055, 375);
    ui::placeTwips(m_DTPicker1[1], 2400, 720, 2175, 375);
    // Every month's name whole in the narrower box, beside its button.
    QStringList longest;
    // Day 28 exists in every month and has two figures, so the twelve samples differ only in the
    // month's name. They are written in the box's own locale and display format, which may be
    // translated.
    for (int month = 1; month <= 12; ++month)
        longest << m_DTPicker1[0]->locale().toString(QDate(2026, month, 28), m_DTPicker1[0]->displayFormat());
    // The room for text is the width less the square button, as wide as the box is high, and 8
    // pixels of margin: a box 137 by 25 pixels leaves 104.
    const QFont dateFont = ui::fittedFont(m_DTPicker1[0]->font(), longest,
                                          m_DTPicker1[0]->width() - m_DTPicker1[0]->height() - 8, 7);
    // Both boxes get the font measured for the narrower one, so the two dates look alike.
    for (DateBox* picker : std::as_const(m_DTPicker1))
        picker->setFont(dateFont);
    // The label's buddy is the first box only. Both get their spoken names through setName(),
    // because the text field and the button inside each box need one as well.
    lblRange->setBuddy(m_DTPicker1[0]);
    m_DTPicker1[0]->setName(tr("First day of the range"));
    m_DTPicker1[1]->setName(tr("Last day of the range"));
    auto* dash = makeLabel(m_frameDateRange, QStringLiteral("lblDash"), QStringLiteral("-"), QRect(2295, 765, 105, 255));
    dash->setAlignment(Qt::AlignCenter);

    // Level selection (certificates), in the date range's place.
    m_frameLevel = makeFrame(this, QStringLiteral("frameLevel"), tr("Level Selection:"),
                             QRect(2040, 2280, 4695, 1095));
    // Ids: 0 for the one level on the slider, 1 for all levels.
    m_obLevel = new QButtonGroup(this);
    makeOption(m_obLevel, m_frameLevel, QStringLiteral("obLevel"), 0, tr("Level"), QRect(240, 360, 855, 495));
    makeOption(m_obLevel, m_frameLevel, QStringLiteral("obLevel"), 1, tr("All"), QRect(1320, 360, 615, 495));
    // The array index follows the number in the object name, not the order of creation: 0 teacher,
    // 1 year, 2 student, 3 level.
    m_lblLabel[3] = makeLabel(m_frameLevel, QStringLiteral("lblLabel_3"), tr("Level:"),
                              QRect(2520, 240, 1335, 255), true);
    m_sliderLevel = makeSlider(m_frameLevel, QStringLiteral("sliderLevel"), 30, QRect(2400, 480, 2175, 375));
    nameBy(m_lblLabel[3], m_sliderLevel, tr("Level"));

    // Certificate option: new ones, or a student's again.
    m_frameCertOption = makeFrame(this, QStringLiteral("frameCertOption"), tr("Certificate Option:"),
                                  QRect(2040, 3480, 4695, 1095));
    // Ids: 0 for new certificates, 1 for a reprint. request() compares with 1.
    m_obCertOption = new QButtonGroup(this);
    makeOption(m_obCertOption, m_frameCertOption, QStringLiteral("obCertOption"), 0, tr("New"),
               QRect(240, 360, 855, 495));
    makeOption(m_obCertOption, m_frameCertOption, QStringLiteral("obCertOption"), 1, tr("Reprint"),
               QRect(1320, 360, 855, 495));
    m_lblLabel[2] = makeLabel(m_frameCertOption, QStringLiteral("lblLabel_2"), tr("Student:"),
                              QRect(2400, 240, 1335, 255), true);
    m_cbStudents = new QComboBox(m_frameCertOption);
    m_cbStudents->setObjectName(QStringLiteral("cbStudents"));
    ui::placeTwips(m_cbStudents, 2400, 480, 2175, 315);
    nameBy(m_lblLabel[2], m_cbStudents, tr("Student"));
    // Both certificate frames start hidden; the level frame covers the same place as the date
    // range, so the two are not meant to be seen together.
    m_frameLevel->hide();
    m_frameCertOption->hide();

    auto* line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameShape(QFrame::HLine);
    line1->setFrameShadow(QFrame::Sunken);
    ui::placeTwips(line1, 2040, 4890, 4680, 60);
    auto* label1 = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Mirthel"), QRect(0, 4800, 1575, 255));
    label1->setAlignment(Qt::AlignCenter);
    label1->setEnabled(false);

    m_cmdReport = new QPushButton(tr("&Preview && Print"), this);
    m_cmdReport->setObjectName(QStringLiteral("cmdReport_1"));
    // Enter presses this button from anywhere in the dialog that does not use the key itself, as
    // the options and Cancel are not auto-default.
    m_cmdReport->setDefault(true);
    ui::placeTwips(m_cmdReport, 4200, 5160, 1215, 375);
    // The caption whole, in a smaller font where the system's runs wide.
    m_cmdReport->setFont(ui::fittedFont(m_cmdReport->font(), {tr("Preview & Print")},
                                        m_cmdReport->width() - ui::twipsToPixelsX(180), 7));
    m_command1 = new QPushButton(tr("&Cancel"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setAutoDefault(false);
    ui::placeTwips(m_command1, 5520, 5160, 1215, 375);

    // An invisible label that carries the report type as a number in its text; request() reads it
    // back. The starting text "0" selects the first type.
    m_lblRepType = new QLabel(QStringLiteral("0"), this);
    m_lblRepType->setObjectName(QStringLiteral("lblRepType"));
    m_lblRepType->hide();

    // idClicked comes from clicks, not from setChecked(), so code that changes an option must call
    // the matching handler itself, as loadStep() does.
    connect(m_obSelection, &QButtonGroup::idClicked, this, [this] { obSelection_Click(); });
    connect(m_obLevel, &QButtonGroup::idClicked, this, [this] { obLevel_Click(); });
    connect(m_obCertOption, &QButtonGroup::idClicked, this, [this] { obCertOption_Click(); });
    // Sent only when the value changes. Setting a slider to the value it already has leaves the
    // caption alone, which is why loadStep() and the click handlers write it too.
    connect(m_sliderYear, &QSlider::valueChanged, this,
            [this](int value) { m_lblLabel[1]->setText(tr("Year: %1").arg(value)); });
    connect(m_sliderLevel, &QSlider::valueChanged, this,
            [this](int value) { m_lblLabel[3]->setText(tr("Level: %1").arg(value)); });
    // Each picker limits the other: the range never runs backwards.
    connect(m_DTPicker1[0], &DateBox::dateChanged, this, [this](const QDate& d) { m_DTPicker1[1]->setMinimumDate(d); });
    // This cannot go on for ever: a box emits only when its date really changes, and a date
    // already inside the new limit stays as it is.
    connect(m_DTPicker1[1], &DateBox::dateChanged, this, [this](const QDate& d) { m_DTPicker1[0]->setMaximumDate(d); });
    connect(m_datcomboTeachers, &QComboBox::currentIndexChanged, this, &frmReportSelection::teacherChosen);
    connect(m_cbStudents, &QComboBox::currentIndexChanged, this, &frmReportSelection::studentChosen);
    connect(m_cmdReport, &QPushButton::clicked, this, &frmReportSelection::cmdReport_Click);
    connect(m_command1, &QPushButton::clicked, this, &QDialog::reject);
}

// Sets every control to its starting value and fills the teacher list, which in turn fills the
// student list. A database failure is reported and the dialog still opens, with the dates and
// options set.
void frmReportSelection::loadStep()
{
    const QDate today = sys::clock().now().date();
    for (DateBox* picker : std::as_const(m_DTPicker1))
        picker->setDateRange(kEarliestDate, today);
    m_DTPicker1[1]->setDate(today);
    // The range offered runs from two weeks ago to today: on 20 March 2026 it starts on 6 March.
    // Soon after the earliest date it starts there instead, on 1 January 2000 when today is the
    // 10th.
    m_DTPicker1[0]->setDate(std::max(kEarliestDate, today.addDays(-14)));

    m_obSelection->button(0)->setChecked(true);
    m_obLevel->button(0)->setChecked(true);
    m_obCertOption->button(0)->setChecked(true);
    m_sliderYear->setValue(1);
    m_sliderLevel->setValue(1);
    m_lblLabel[1]->setText(tr("Year: %1").arg(1));
    m_lblLabel[3]->setText(tr("Level: %1").arg(1));
    // The handlers are called by hand because checking the buttons above sends no click; without
    // this, controls that lie over each other would show together.
    obSelection_Click();
    obLevel_Click();
    obCertOption_Click();

    try {
        db::DataEnvironment& de = db::deMirthel();
        // Read afresh: teachers are added, renamed and deleted between openings.
        de.closeRecordset(QStringLiteral("rsVwTeachers"));
        de.VwTeachers();
        db::Recordset& teachers = de.rsVwTeachers();
        // The teacher chosen on the login page comes preselected, found by
        // number; when that teacher is not in the list nobody is, rather
        // than another teacher's class.
        int row = -1;
        if (de.isOpen(QStringLiteral("rsqLoginTeachers"))) {
            db::Recordset& login = de.rsqLoginTeachers();
            // Only a login recordset standing on a row names a teacher. A successful findFirst()
            // leaves the teachers recordset on the match, and its row number is also the position
            // in the list.
            if (login.currentRow() >= 0
                && teachers.findFirst(QStringLiteral("Teacher_No"), login.value(QStringLiteral("Teacher_No"))))
                row = teachers.currentRow();
        }
        // Filling the list and setting its index would otherwise call teacherChosen() in between,
        // with positions that are not final.
        const QSignalBlocker quiet(m_datcomboTeachers);
        ui::showColumn(m_datcomboTeachers, &teachers, teachers.fieldIndex(QStringLiteral("Name")));
        m_datcomboTeachers->setCurrentIndex(row);
        // Called once by hand in place of the blocked signal. With row -1 it just empties the
        // student list.
        teacherChosen(row);
    } catch (const std::exception& e) {
        reportFailure(e);
    }
    // Hiding the frame does not change what is in it: request() still reports option 0 and the
    // preselected teacher, if there is one.
    if (!m_school)
        m_frameStudentSelection->hide();
}

void frmReportSelection::showEvent(QShowEvent* event)
{
    // The caller has set the description by now.
    fitDescription();
    QDialog::showEvent(event);
}

void frmReportSelection::fitDescription()
{
    // The whole description in its band: a smaller font for a long one.
    m_lblReportDesc->setFont(formFont(9.75));
    // The font was put back to 9.75 points first because an earlier showing may have shrunk it for
    // another description; otherwise a short text would stay small.
    ui::fitWrappedText(m_lblReportDesc, 7.5);
}

// Option 0 shows the teacher list, 1 the year slider, and 2 neither. The hidden controls keep
// their values, so going back to an option brings back what was chosen there.
void frmReportSelection::obSelection_Click()
{
    const int chosen = m_obSelection->checkedId();
    m_lblLabel[0]->setVisible(chosen == 0);
    m_datcomboTeachers->setVisible(chosen == 0);
    m_lblLabel[1]->setText(tr("Year: %1").arg(m_sliderYear->value()));
    m_lblLabel[1]->setVisible(chosen == 1);
    m_sliderYear->setVisible(chosen == 1);
}

// With All chosen the slider is hidden and request() leaves the level unset.
void frmReportSelection::obLevel_Click()
{
    const bool level = m_obLevel->checkedId() == 0;
    m_lblLabel[3]->setText(tr("Level: %1").arg(m_sliderLevel->value()));
    m_lblLabel[3]->setVisible(level);
    m_sliderLevel->setVisible(level);
}

// The student list matters for a reprint only; for new certificates request() does not name a
// student.
void frmReportSelection::obCertOption_Click()
{
    const bool reprint = m_obCertOption->checkedId() == 1;
    m_lblLabel[2]->setVisible(reprint);
    m_cbStudents->setVisible(reprint);
}

// Reloads the student list and leaves the students recordset filtered to the chosen teacher and
// standing on the first student. The filter stays on the shared recordset until another teacher is
// chosen or the dialog is destroyed.
void frmReportSelection::teacherChosen(int index)
{
    // The chosen teacher's students, for choosing whose certificates to print again.
    const QSignalBlocker quiet(m_cbStudents);
    // Emptied before anything can fail or return early, so the students of the previous teacher
    // never stay in the list beside another teacher's name.
    m_cbStudents->clear();
    try {
        db::DataEnvironment& de = db::deMirthel();
        db::Recordset& teachers = de.rsVwTeachers();
        if (index < 0 || index >= teachers.recordCount())
            return;
        teachers.setCurrentRow(index);
        // Closed and opened again so that the rows are read afresh for each teacher.
        de.closeRecordset(QStringLiteral("rsqUpdStudents"));
        de.qUpdStudents();
        db::Recordset& students = de.rsqUpdStudents();
        students.setFilter(QStringLiteral("Student_Teacher_No = %1").arg(teachers.value(QStringLiteral("Teacher_No")).toInt()));
        // One entry for each filtered row, in row order. studentChosen() relies on this when it
        // uses the list position as the row number; sorting the list or leaving a row out would
        // select the wrong student.
        for (int row = 0; row < students.recordCount(); ++row)
            m_cbStudents->addItem(students.valueAt(row, QStringLiteral("Name")).toString());
        m_cbStudents->setCurrentIndex(students.recordCount() > 0 ? 0 : -1);
        // Signals of the list are blocked here, so studentChosen() does not run and the recordset
        // has to be moved to the first student directly.
        if (students.recordCount() > 0)
            students.setCurrentRow(0);
    } catch (const std::exception& e) {
        reportFailure(e);
    }
}

// Keeps the recordset on the student shown in the list, since request() takes the student's number
// from the current row. An index of -1, sent when nothing is selected, leaves the row where it is.
void frmReportSelection::studentChosen(int index)
{
    try {
        db::DataEnvironment& de = db::deMirthel();
        if (index >= 0 && de.isOpen(QStringLiteral("rsqUpdStudents")) && index < de.rsqUpdStudents().recordCount())
            de.rsqUpdStudents().setCurrentRow(index);
    } catch (const std::exception& e) {
        reportFailure(e);
    }
}

// Only reads the controls and recordsets and changes neither. It has no try block of its own, so
// database errors reach the caller; cmdReport_Click() catches them.
ReportRequest frmReportSelection::request() const
{
    ReportRequest r;
    // Text that is not a number counts as 0, and the clamp keeps the cast within the known types:
    // with five types, "7" would become 4.
    r.type = ReportType(std::clamp(m_lblRepType->text().toInt(), 0, kReportTypes - 1));
    r.from = m_DTPicker1[0]->date();
    r.to = m_DTPicker1[1]->date();
    // checkedId() is -1 when no button is checked; that is treated as option 0.
    r.selection = StudentSelection(std::max(0, m_obSelection->checkedId()));
    r.year = m_sliderYear->value();
    // Set only for a single level; left unset, the level stands for All.
    if (m_obLevel->checkedId() == 0)
        r.level = m_sliderLevel->value();
    r.reprint = m_obCertOption->checkedId() == 1;
    // Taken once, so preparing the report and recording the print dates use the same moment
    // however long the preview stays open.
    r.awarded = sys::clock().now();
    db::DataEnvironment& de = db::deMirthel();
    // The teacher shown in the list, if any (none: nobody's class).
    const int chosen = m_datcomboTeachers->currentIndex();
    // Teachers are read by list position through valueAt(), whatever the current row is. With
    // nobody selected, the teacher keeps its default value.
    if (chosen >= 0 && de.isOpen(QStringLiteral("rsVwTeachers")) && chosen < de.rsVwTeachers().recordCount()) {
        const db::Recordset& t = de.rsVwTeachers();
        r.teacher = {t.valueAt(chosen, QStringLiteral("Teacher_No")).toInt(),
                     t.valueAt(chosen, QStringLiteral("Teacher_FName")).toString(),
                     t.valueAt(chosen, QStringLiteral("Teacher_LName")).toString()};
    }
    // The number comes from the recordset's current row, kept in step with the list by
    // teacherChosen() and studentChosen(). If any condition fails the student stays unset, which
    // cmdReport_Click() tests for.
    if (r.reprint && m_cbStudents->currentIndex() >= 0 && de.isOpen(QStringLiteral("rsqUpdStudents"))
        && de.rsqUpdStudents().currentRow() >= 0)
        r.reprintStudent = de.rsqUpdStudents().value(QStringLiteral("Student_No")).toInt();
    return r;
}

void frmReportSelection::cmdReport_Click()
{
    try {
        // Enter or the button's shortcut can start the report while a date box still has the
        // focus, with its text not yet taken. A date that is refused here beeps, and the report
        // goes on with the earlier date.
        for (DateBox* picker : std::as_const(m_DTPicker1))
            picker->takeTypedDate();
        // The certificates are awarded at the moment the teacher asked.
        const ReportRequest chosen = request();
        // The reprint option matters only for certificates; other report types ignore it even
        // though the hidden button may be checked.
        if (chosen.reprint && chosen.type == ReportType::Certificates && !chosen.reprintStudent) {
            ui::message(tr("There is no certificate to reprint"), ui::appTitle(), ui::Icon::Exclamation);
            return;
        }
        PreparedReport prepared;
        {
            // The inner block ends the wait cursor before any message or the preview appears, on
            // success and on an exception alike.
            const ui::PointerShape hourglass(Qt::WaitCursor);
            prepared = prepareReport(db::deMirthel(), chosen);
        }
        // Nothing to print is an ordinary outcome, not an error: the prepared report brings its
        // own explanation, and the dialog stays open for another choice.
        if (prepared.isEmpty()) {
            ui::message(prepared.emptyMessage, ui::appTitle(), ui::Icon::Exclamation);
            return;
        }
        // The preview is given a reference to the report, so prepared must outlive this call.
        previewReport(this, *prepared.report);
        // Asked only after previewReport() returns. A reprint leaves the recorded dates as they
        // were.
        if (chosen.type == ReportType::Certificates && !chosen.reprint)
            recordCertificateDates(prepared, chosen.awarded);
    } catch (const std::exception& e) {
        reportFailure(e);
    }
}

// Runs inside the try block of cmdReport_Click(), so a failed update is reported there and no
// count is shown.
void frmReportSelection::recordCertificateDates(const PreparedReport& prepared, const QDateTime& awarded)
{
    if (ui::question(tr("Update Certificate Printed Date"), tr("Update")) != ui::Answer::Yes)
        return; // the same certificates come up as new next time
    // Declared outside the block so that the count outlives the wait cursor, which is gone before
    // the message opens.
    int updated = 0;
    {
        const ui::PointerShape hourglass(Qt::WaitCursor);
        updated = recordCertificatesPrinted(db::deMirthel(), prepared, awarded);
    }
    ui::message(tr("%1 student records updated!").arg(updated));
}

} // namespace reports
