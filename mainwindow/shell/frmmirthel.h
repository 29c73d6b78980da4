#pragma once
#include "graphdates.h"
#include "shell.h"

#include "forms/mainwindowstate.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class AdminPage;
class AnimationFeedback;
class LoginPanel;
class MainToolbar;
class Marking;
class Page;
class QAction;
class QTableView;
class ScoresPage;
class TestPage;

namespace help {
class HelpController;
}
namespace media {
class AnimationWidget;
}
namespace mx {
class mxData;
}

// The main window: five pages on one rectangle (login, test, scores, graph,
// admin; the page in front is the one shown), the toolbar that chooses the
// page and shows who is logged in, the File and Help menus. It loads the
// pages, lays them out on every resize, keeps the toolbar's states, runs the
// student chooser of admin mode, feeds the progress graph and asks before
// the program ends.
class frmMirthel : public QMainWindow, public Shell, public ui::MainWindowState {
    Q_OBJECT
public:
    // Uses the program's drill engine (one is made when there is none yet).
    explicit frmMirthel(QWidget* parent = nullptr);
    explicit frmMirthel(mx::mxData& engine, QWidget* parent = nullptr);
    ~frmMirthel() override;

    static QString caption();

    // --- Shared with the pages -----------------------------------------------
    void Activate_Login();
    bool bLoginPrompts() const;
    void PaintStatus(int iStatus, int Index);
    // Places a text box over the current cell of a grid.
    void grid_text_move(const QTableView& grid, QWidget& textBox);
    QDateTime dTestStart() const;
    QDateTime dTestEnd() const;

    // --- ui::MainWindowState: shared with the dialogs and reports -------------
    bool bRefreshLoginTeachers() const override;
    void setRefreshLoginTeachers(bool refresh) override;
    void FillStudentLists() override;
    bool bTestRunning() const override;
    QColor lBlankColour() const override { return m_blankColour; }

    // --- The shell's own operations ----------------------------------------
    // Closing the window asks the exit question.
    void CloseProgram();
    void ArrangePages();
    bool isLayoutBusy() const { return m_layoutBusy; }
    void LoadChosenStudent();
    void RefreshGraph();
    void NoHelpMessage();
    // Help > Contents, Help > Search, F1.
    void showHelpContents();
    void showHelpSearch();
    void showHelpFirstPage();

    // --- Shell -------------------------------------------------------------
    void ClearCurrentStudent() override;
    void ShowUserBox() override;
    void ShowStudentChooser() override;
    void showNameBox() override;
    void showStudentName() override;
    void setChooserStudents(const QStringList& names) override;
    void EnableStudentPages() override;
    void PlaceUserBox() override;
    void DisableLogin() override;
    void EnableLogin() override;
    void setScoresGraphEnabled(bool enabled) override;
    void clickToolbarButton(const QString& key) override;
    void chooseStudent(int index) override;
    void showAccessMode(bool adminMode) override;
    void showToolbarAnimation(bool visible) override;
    void LayoutTestSheet() override;
    void showPage(int index) override;

    // --- Parts -------------------------------------------------------------
    MainToolbar& toolbar() const { return *m_toolbar; }
    mx::mxData& engine() const { return m_engine; }
    Page* page(int index) const { return m_pages[index]; }
    // The index of the page in front.
    int frontPage() const;
    LoginPanel* loginPanel() const { return m_login; }
    TestPage* testPage() const { return m_test; }
    ScoresPage* scoresPage() const { return m_scores; }
    AdminPage* adminPage() const { return m_admin; }
    Marking* marking() const { return m_marking; }
    AnimationFeedback* feedback() const { return m_feedback; }
    // The progress graph, made on first use; nullptr when it cannot be made.
    QWidget* grphScores() const { return graph(); }
    help::HelpController* helpController() const { return m_help; }
    QAction* menuEntry(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmMirthel(std::unique_ptr<mx::mxData> ownEngine, QWidget* parent);
    void build();
    void buildMenus();
    QWidget* graph() const;
    void placeGraph() const;
    void load();
    void applyLowResolutionRule();
    // The Login commands: File > Login, the toolbar's Login button and the
    // pages' Login buttons.
    void setLoginEnabled(bool enabled);
    // Sizes the toolbar to show everything on it; the toolbar animation
    // follows its right end.
    void fitToolbar();
    void toolbarButtonClick(const QString& key);
    void studentChooserClick(int index);
    void refreshScoresPage();
    void showAbout();

    std::unique_ptr<mx::mxData> m_ownEngine;
    mx::mxData& m_engine;
    QWidget* m_area = nullptr;
    MainToolbar* m_toolbar = nullptr;
    media::AnimationWidget* m_toolbarAnimation = nullptr;
    Page* m_pages[5] = {};
    LoginPanel* m_login = nullptr;
    TestPage* m_test = nullptr;
    ScoresPage* m_scores = nullptr;
    AdminPage* m_admin = nullptr;
    Marking* m_marking = nullptr;
    AnimationFeedback* m_feedback = nullptr;
    mutable QWidget* m_graph = nullptr;
    // The graph's rows with their dates in the language's forms.
    GraphDateLabels m_graphDates;
    mutable bool m_graphMade = false;
    // What the graph is given when it is made later.
    std::vector<std::pair<const char*, QVariant>> m_graphColours;
    std::optional<bool> m_graphCanPrint;
    help::HelpController* m_help = nullptr;
    QAction* m_mlogin = nullptr;
    QColor m_blankColour;
    bool m_layoutBusy = false;
    bool m_loaded = false; // the window's load has finished
    bool m_toolbarClipRead = false;
    bool m_school = true;
};
