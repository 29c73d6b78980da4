/*
 * Checks a new password typed twice and stores it for a teacher or a student. A hidden line edit
 * filled by the opener chooses between the two paths, and the person is whoever the matching
 * recordset currently stands on, so the opener must position it first. Each path stores first and
 * then runs the affected queries again, passing the number of the row to return to. Failures
 * travel as exceptions up to the OK handler, which reports them and leaves the dialog open.
 */
#include "frmchangepassword.h"
#include "dialogs/kit/recordnames.h"

#include "database/dataenvironment.h"
#include "dialogs/kit/dataeditdialog.h"
#include "dialogs/kit/passwordrules.h"
#include "dialogs/kit/rerun.h"
#include "forms/errorreport.h"
#include "forms/formfont.h"
#include "forms/formwidgets.h"
#include "forms/twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace dialogs {

namespace {
// Compared exactly with the hidden field's text; an empty field or any other text means a student.
const QString kTeachersTable = QStringLiteral("mxTeachers");
} // namespace

frmChangePassword::frmChangePassword(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmChangePassword"));
    setWindowTitle(tr("Change Password"));
    // No close button is asked for, which leaves Cancel and Esc as the ways out without saving.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(ui::sansFont(9.75));
    setFixedSize(ui::twipsToPixels(QSize(4500, 2085)));

    const QString labels[2] = {tr("New Password:"), tr("Confirm Password:")};
    for (int i = 0; i < 2; ++i) {
        m_password[i] = new QLineEdit(this);
        m_password[i]->setObjectName(QStringLiteral("txtPassword_%1").arg(i));
        m_password[i]->setEchoMode(QLineEdit::Password);
        // The fields start at 600 and 1080 twips; each is 360 high, which leaves a gap of 120
        // between them.
        ui::placeTwips(m_password[i], 1920, 600 + 480 * i, 2415, 360);
        m_label[i] = DataEditDialog::labelled(this, m_password[i], QStringLiteral("lblPassword_%1").arg(i), labels[i]);
    }

    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setDefault(true);
    ui::placeTwips(m_ok, 1920, 1560, 1095, 375);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Command2"));
    m_cancel->setAutoDefault(false);
    ui::placeTwips(m_cancel, 3240, 1560, 1095, 375);

    m_sqlStr = new QLineEdit(this);
    m_sqlStr->setObjectName(QStringLiteral("txtSqlStr"));
    m_sqlStr->setAccessibleName(tr("Kind of person"));
    m_sqlStr->hide();

    setTabOrder(m_password[0], m_password[1]);
    setTabOrder(m_password[1], m_ok);
    setTabOrder(m_ok, m_cancel);

    connect(m_ok, &QPushButton::clicked, this, &frmChangePassword::Command1_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject); // Esc too
}

void frmChangePassword::setVisible(bool visible)
{
    // Centred on the screen rather than on its opener, which is often a
    // dialog never shown (the administrator's password, the first run).
    if (visible && !testAttribute(Qt::WA_Moved)) {
        // The opener's window tells which screen to use even when it is hidden. Without an owner
        // the primary screen serves, and with no screen at all the position is left alone.
        const QScreen* screen = parentWidget() ? parentWidget()->window()->screen() : nullptr;
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen) {
            QRect placed = frameGeometry();
            placed.moveCenter(screen->availableGeometry().center());
            move(placed.topLeft());
        }
    }
    // move() has set WA_Moved by now, so QDialog keeps this position instead of centring on the
    // parent, and a later show does not centre again.
    QDialog::setVisible(visible);
}

bool frmChangePassword::servesTeacher() const { return m_sqlStr->text() == kTeachersTable; }

void frmChangePassword::Command1_Click()
{
    try {
        const QString password = m_password[0]->text();
        // The check comes before either store, so a password it rejects by throwing never reaches
        // the database.
        checkChangedPassword(password, m_password[1]->text());
        if (servesTeacher())
            storeTeacherPassword(password);
        else
            storeStudentPassword(password);
    } catch (const std::exception& e) {
        ui::reportError(e, ui::appTitle(), ui::Icon::Exclamation);
        // Returning here skips accept(), so the typed text stays for another try. A failure while
        // the lists are read again also ends here, after the store call has returned.
        return;
    }
    accept();
}

void frmChangePassword::storeTeacherPassword(const QString& password)
{
    // Read before the queries run again, because the same number then serves to find the row once
    // more. A null means there is no teacher to store for.
    const QVariant teacherNo = currentValue(kTeachers, kTeacherNo);
    if (teacherNo.isNull())
        throw db::Error(db::Error::Kind::Usage, db::Error::kUsage, tr("No teacher is chosen"));
    db::deMirthel().setTeacherPassword(teacherNo.toInt(), password);
    runAgain(QStringLiteral("qTeachers"), {}, kTeacherNo, teacherNo);
    // The login list reads the teachers again, still standing on the
    // teacher who logged in.
    const QVariant loggedIn = currentValue(kLoginTeachers, kTeacherNo);
    runAgain(QStringLiteral("qLoginTeachers"), {}, kTeacherNo, loggedIn);
}

void frmChangePassword::storeStudentPassword(const QString& password)
{
    const QVariant studentNo = currentValue(kUpdStudents, kStudentNo);
    if (studentNo.isNull())
        throw db::Error(db::Error::Kind::Usage, db::Error::kUsage, tr("No student is chosen"));
    db::deMirthel().setStudentPassword(studentNo.toInt(), password);
    runAgain(QStringLiteral("qUpdStudents"), {}, kStudentNo, studentNo);
    // The login teacher's student list, still on the student it stood on.
    const QVariant teacherNo = currentValue(kLoginTeachers, kTeacherNo);
    // Both numbers are read before qStudents runs again, since that replaces the rows they come
    // from. With no login teacher, -1 is passed in place of the null.
    const QVariant chosen = currentValue(QStringLiteral("rsqStudents"), kStudentNo);
    runAgain(QStringLiteral("qStudents"), {db::Param::lng(teacherNo.isNull() ? -1 : teacherNo.toInt())}, kStudentNo,
             chosen);
}

} // namespace dialogs
