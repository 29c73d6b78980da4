/*
 * Builds a toolbar of keyed actions: five page buttons of which one at a time is pressed, a
 * read-only user box, and a student chooser with previous and next buttons. A triggered button is
 * reported through buttonClicked with its key. ShowUserBox and ShowStudentChooser select the mode
 * in m_chooserInUse, and PlaceUserBox then sizes and shows the widget for that mode. Each of the
 * two boxes sits in a holder whose action decides whether the toolbar gives it space.
 */
#include "maintoolbar.h"

#include "forms/formfont.h"
#include "forms/standardicon.h"
#include "forms/twips.h"

#include <QActionGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>

// The same keys, in the same order, as the constructor registers in m_buttons.
const QStringList MainToolbar::kKeys = {
    QStringLiteral("login"),   QStringLiteral("mtest"),     QStringLiteral("mscores"),
    QStringLiteral("mgraph"),  QStringLiteral("admin"),     QStringLiteral("phUser"),
    QStringLiteral("phStudent"), QStringLiteral("prevStudent"), QStringLiteral("nextStudent"),
};

namespace {
// 2.5 inches at 1440 twips to the inch, which is 240 pixels at 96 dpi.
constexpr int kUserBoxTwips = 3600;

QWidget* makePlaceholder(const QString& name, QWidget* content)
{
    auto* holder = new QWidget;
    holder->setObjectName(name);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->addWidget(content);
    return holder;
}
} // namespace

MainToolbar::MainToolbar(QWidget* parent)
    : QToolBar(parent)
    , m_group(new QActionGroup(this))
{
    setObjectName(QStringLiteral("Toolbar1"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(16, 16));
    m_group->setExclusive(true);

    addButton(QStringLiteral("login"), ui::standardIcon(this, QStyle::SP_DirHomeIcon), tr("Login"), true);
    addButton(QStringLiteral("mtest"), ui::standardIcon(this, QStyle::SP_FileDialogDetailedView),
              tr("Test sheet"), true);
    addButton(QStringLiteral("mscores"), ui::standardIcon(this, QStyle::SP_FileDialogListView),
              tr("Scores"), true);
    addButton(QStringLiteral("mgraph"), ui::standardIcon(this, QStyle::SP_FileDialogContentsView),
              tr("Progress graph"), true);
    addButton(QStringLiteral("admin"), ui::standardIcon(this, QStyle::SP_DriveHDIcon),
              tr("Administration"), true);

    m_txtUser = new QLineEdit;
    m_txtUser->setObjectName(QStringLiteral("txtUser"));
    m_txtUser->setAccessibleName(tr("Logged in user"));
    m_txtUser->setReadOnly(true);
    m_txtUser->setFocusPolicy(Qt::NoFocus);
    m_txtUser->setFont(ui::sansFont(8.25));
    {
        QPalette palette = m_txtUser->palette();
        // Gives the read-only box the button colour as its background, so it does not look like a
        // field to type in.
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        m_txtUser->setPalette(palette);
    }
    m_phUser = makePlaceholder(QStringLiteral("phUser"), m_txtUser);
    m_buttons.insert(QStringLiteral("phUser"), addWidget(m_phUser));

    m_comboUser = new QComboBox;
    m_comboUser->setObjectName(QStringLiteral("comboUser"));
    m_comboUser->setAccessibleName(tr("Student"));
    m_comboUser->setEditable(false);
    m_comboUser->setFont(ui::sansFont(9.75));
    m_phStudent = makePlaceholder(QStringLiteral("phStudent"), m_comboUser);
    m_buttons.insert(QStringLiteral("phStudent"), addWidget(m_phStudent));

    addButton(QStringLiteral("prevStudent"), ui::standardIcon(this, QStyle::SP_ArrowBack),
              tr("Previous student"), false);
    addButton(QStringLiteral("nextStudent"), ui::standardIcon(this, QStyle::SP_ArrowForward),
              tr("Next student"), false);

    // An explicitly hidden child stays hidden when its holder appears, so each box needs its own
    // show() later as well as a visible holder.
    m_txtUser->hide();
    m_comboUser->hide();
    press(QStringLiteral("login"));
}

QAction* MainToolbar::addButton(const QString& key, const QIcon& icon, const QString& tip, bool grouped)
{
    QAction* action = addAction(icon, tip);
    action->setObjectName(key);
    action->setToolTip(tip);
    if (grouped) {
        action->setCheckable(true);
        m_group->addAction(action);
    }
    // triggered comes from a click or trigger(), not from setChecked, so press() can change the
    // pressed button without emitting buttonClicked.
    connect(action, &QAction::triggered, this, [this, key] { emit buttonClicked(key); });
    m_buttons.insert(key, action);
    return action;
}

// Works on the action because a toolbar lays out an added widget by its action's visibility. The
// key must be a registered one, as the result is used unchecked.
void MainToolbar::setPlaceholderVisible(const QString& key, bool visible) { button(key)->setVisible(visible); }

void MainToolbar::press(const QString& key)
{
    // Keys of buttons that are not checkable, such as prevStudent, are ignored.
    if (QAction* action = button(key); action && action->isCheckable())
        action->setChecked(true);
}

QString MainToolbar::pressedKey() const
{
    const QAction* checked = m_group->checkedAction();
    // addButton stored the key as the object name. The result is empty when no button is pressed.
    return checked ? checked->objectName() : QString();
}

bool MainToolbar::isPressed(const QString& key) const { return pressedKey() == key; }

void MainToolbar::ShowUserBox()
{
    m_chooserInUse = false;
    button(QStringLiteral("admin"))->setEnabled(false);
    setPlaceholderVisible(QStringLiteral("phStudent"), false);
    m_comboUser->hide();
    button(QStringLiteral("prevStudent"))->setVisible(false);
    button(QStringLiteral("nextStudent"))->setVisible(false);
    setPlaceholderVisible(QStringLiteral("phUser"), true);
    m_txtUser->show();
}

// Prepares the holders and buttons only; the combo box itself is shown by PlaceUserBox, which has
// to follow.
void MainToolbar::ShowStudentChooser()
{
    m_chooserInUse = true;
    button(QStringLiteral("admin"))->setEnabled(true);
    setPlaceholderVisible(QStringLiteral("phUser"), false);
    setPlaceholderVisible(QStringLiteral("phStudent"), true);
    button(QStringLiteral("prevStudent"))->setVisible(true);
    button(QStringLiteral("nextStudent"))->setVisible(true);
}

void MainToolbar::PlaceUserBox(const QFont& font)
{
    if (!m_chooserInUse) {
        m_comboUser->hide();
        const int width = ui::twipsToPixelsX(kUserBoxTwips);
        m_txtUser->setFixedWidth(width);
        // The extra 4 pixels are the holder's left and right margins of 2 each, so a 240 pixel box
        // gets a 244 pixel holder.
        m_phUser->setFixedWidth(width + 4);
        setPlaceholderVisible(QStringLiteral("phStudent"), false);
        setPlaceholderVisible(QStringLiteral("phUser"), true);
        m_txtUser->show();
        return;
    }
    m_txtUser->hide();
    // The width follows the name now chosen plus five wide letters, so it has to be worked out
    // again when the choice changes.
    const int width = QFontMetrics(font).horizontalAdvance(m_comboUser->currentText() + QStringLiteral("WWWWW"));
    m_comboUser->setFixedWidth(width);
    m_phStudent->setFixedWidth(width + 4);
    setPlaceholderVisible(QStringLiteral("phStudent"), true);
    setPlaceholderVisible(QStringLiteral("phUser"), false);
    m_comboUser->show();
}

// Swaps the inner widgets but leaves the mode and the holders alone, so in chooser mode the next
// PlaceUserBox brings the combo box back.
void MainToolbar::showNameBox()
{
    m_comboUser->hide();
    m_txtUser->show();
}

void MainToolbar::setChooserNames(const QStringList& names)
{
    // Refilling the list sends no index change signals, so the caller must load the selected
    // student itself.
    const QSignalBlocker blocker(m_comboUser);
    m_comboUser->clear();
    m_comboUser->addItems(names);
    // An empty list keeps the index at -1.
    if (m_comboUser->count() > 0 && m_comboUser->currentIndex() < 0)
        m_comboUser->setCurrentIndex(0);
}
