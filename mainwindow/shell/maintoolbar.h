#pragma once
#include <QHash>
#include <QStringList>
#include <QToolBar>

class QActionGroup;
class QComboBox;
class QLineEdit;

// The main window's toolbar: the exclusive group of five page buttons
// (login, mtest, mscores, mgraph, admin), the placeholders phUser and
// phStudent that make room for the name box txtUser and the student chooser
// comboUser, and the previous/next student buttons. Buttons are addressed by
// key, or by position 1 to 9.
class MainToolbar : public QToolBar {
    Q_OBJECT
public:
    static const QStringList kKeys; // in position order

    explicit MainToolbar(QWidget* parent = nullptr);

    QAction* button(const QString& key) const { return m_buttons.value(key); }
    QAction* buttonAt(int position) const { return button(kKeys.value(position - 1)); }
    QLineEdit* txtUser() const { return m_txtUser; }
    QComboBox* comboUser() const { return m_comboUser; }

    // Presses a group button (releasing the others) without running it.
    void press(const QString& key);
    QString pressedKey() const;
    bool isPressed(const QString& key) const;

    // Name box for a single user: chooser and admin button off. The name box
    // is the user box until ShowStudentChooser.
    void ShowUserBox();
    // Chooser layout of a teacher logged in: the chooser is the user box
    // until ShowUserBox.
    void ShowStudentChooser();
    // Hides the chooser and shows the name box, places as they are.
    void showNameBox();
    // The chooser's entries, the first chosen; no chooser signal fires.
    void setChooserNames(const QStringList& names);
    // Fits the user box, name box or chooser, into its placeholder and shows
    // it; the chooser is as wide as its text and "WWWWW" in `font`.
    void PlaceUserBox(const QFont& font);

signals:
    // A button was clicked by the user (key of the button).
    void buttonClicked(const QString& key);

private:
    QAction* addButton(const QString& key, const QIcon& icon, const QString& tip, bool grouped);
    void setPlaceholderVisible(const QString& key, bool visible);

    QHash<QString, QAction*> m_buttons;
    QActionGroup* m_group;
    QWidget* m_phUser;
    QWidget* m_phStudent;
    QLineEdit* m_txtUser;
    QComboBox* m_comboUser;
    bool m_chooserInUse = false;
};
