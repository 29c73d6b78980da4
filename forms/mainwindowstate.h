#pragma once
#include <QColor>

namespace ui {

// What the administration dialogs and the reports may read or set of the
// main window's state, without knowing the main window: dialogs and reports
// lie below it and never include mainwindow/. The main window implements it
// and hands itself over when it opens a dialog.
class MainWindowState {
public:
    virtual ~MainWindowState() = default;

    // Set after the teacher list changed: the login page re-reads its
    // teachers the next time it is shown.
    virtual bool bRefreshLoginTeachers() const = 0;
    virtual void setRefreshLoginTeachers(bool refresh) = 0;
    // Reloads the login teacher's students (after student maintenance).
    virtual void FillStudentLists() = 0;
    // True while a test sheet is being timed.
    virtual bool bTestRunning() const = 0;
    // The window's blank colour, for boxes that take the form's colour.
    virtual QColor lBlankColour() const = 0;
};

} // namespace ui
