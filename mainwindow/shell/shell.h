#pragma once
#include <QString>
#include <QStringList>

// What the pages of the main window ask of the window around them: the
// toolbar's state operations, page switching, and the few things that cross
// from one page to another. The main window implements it; the pages never
// touch the toolbar themselves.
class Shell {
public:
    virtual ~Shell() = default;

    // No current student: the engine's student is cleared, the toolbar's
    // Login button is pressed and the Test, Scores and Graph buttons are
    // disabled.
    virtual void ClearCurrentStudent() = 0;
    virtual void ShowUserBox() = 0;
    virtual void ShowStudentChooser() = 0;
    // Admin mode's return to the login page: the chooser hidden, the
    // read-only name box shown.
    virtual void showNameBox() = 0;
    // The name box shows the engine's current student.
    virtual void showStudentName() = 0;
    // The student chooser's entries (empty: no chooser entries).
    virtual void setChooserStudents(const QStringList& names) = 0;
    // Enables the Test, Scores and Graph buttons.
    virtual void EnableStudentPages() = 0;
    virtual void PlaceUserBox() = 0;
    // The File menu's Login entry and the toolbar's Login button.
    virtual void DisableLogin() = 0;
    virtual void EnableLogin() = 0;
    // The toolbar's Scores and Graph buttons.
    virtual void setScoresGraphEnabled(bool enabled) = 0;
    // Presses a toolbar button and runs what a click on it does.
    virtual void clickToolbarButton(const QString& key) = 0;
    // Selects an entry of the student chooser and runs its Click.
    virtual void chooseStudent(int index) = 0;
    // The access mode's toolbar parts: the mtest button in test mode, the
    // admin button in admin mode, and whether the graph may be printed.
    virtual void showAccessMode(bool adminMode) = 0;
    virtual void showToolbarAnimation(bool visible) = 0;
    // Lays the test sheet out for the current student's levels.
    virtual void LayoutTestSheet() = 0;
    // Brings page 0 to 4 to the front.
    virtual void showPage(int index) = 0;
};
