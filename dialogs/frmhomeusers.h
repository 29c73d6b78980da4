#pragma once
#include <QDialog>
#include <QList>
#include <QVariant>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace dialogs {

// The first-run dialog of a home installation: the family types the people
// who will use the program into a grid (first name, last name, password),
// each with a password of 4 to 10 characters. OK overwrites the sample
// student with the first person and adds the others with the sample's
// teacher, level 1 and neutral status; Cancel leaves the sample student.
//
// The grid is edited through a borderless box floated over the current
// cell: a digit or a letter typed on the grid opens it with that character,
// Space opens it empty, a double click opens it with the cell's text; Enter
// moves on to the next cell (from the password to the next row's first
// name, adding a row after the last). Passwords are shown masked: a typed
// one a mask character for each of its characters, a stored one by a mask
// of fixed length (never its stored form, which the editor never opens).
// A name typed over a loaded person's first name is someone else: their
// loaded last name is cleared with it.
//
// After saving, while the administrator still has the sample password
// every installation starts with, OK asks for the administrator's own
// (the password dialog, as the admin page opens it).
class frmHomeUsers : public QDialog {
    Q_OBJECT
public:
    static constexpr int kColumns = 3; // first name, last name, password

    explicit frmHomeUsers(QWidget* owner = nullptr);

    QTableWidget* grdHomeUsers() const { return m_grid; }
    QLineEdit* txtEdit() const { return m_edit; }
    QPushButton* OKButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    // A cell's text as typed (a password unmasked).
    QString cellText(int row, int column) const;

    void OKButton_Click();

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void setCellText(int row, int column, const QString& text);
    void beginEdit(const QString& text);
    void storeEdit();
    void nextCell();
    bool gridKeyPress(const QKeyEvent& key);

    // Rows from the first down to the first without a first name.
    int namedRows() const;
    // True when the row's password cell no longer holds what was loaded
    // (where the login is shown no stored password: when one was typed).
    bool passwordTyped(int row) const;
    void save(int rows);
    void askAdministratorPassword();

    QTableWidget* m_grid;
    QLineEdit* m_edit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QChar m_mask;
    // Longest name the students table takes.
    int m_nameLimit = 32767;
    // The stored password of each loaded row, as loaded.
    QList<QVariant> m_loaded;
    // A school server's classroom login reads every password as empty: the
    // rows whose password cell was typed into are told apart instead.
    bool m_passwordsHidden = false;
    QList<int> m_passwordsEdited;
    // The first and last name of each loaded row, as loaded.
    QList<std::pair<QString, QString>> m_loadedNames;
    int m_editRow = -1;
    int m_editCol = -1;
};

} // namespace dialogs
