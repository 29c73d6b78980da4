#include "frmmirthel.h"

#include "base/appstate.h"
#include "base/language.h"
#include "base/prompter.h"
#include "base/settings.h"
#include "database/dataenvironment.h"
#include "dialogs/frmabout.h"
#include "engine/mxdata.h"
#include "forms/animationwidget.h"
#include "forms/dialogrunner.h"
#include "forms/formfont.h"
#include "forms/formwidgets.h"
#include "forms/frmanimation.h"
#include "forms/gridtextmove.h"
#include "forms/helpcontroller.h"
#include "forms/helpwindow.h"
#include "forms/programfiles.h"
#include "forms/scaledlayout.h"
#include "forms/twips.h"
#include "graph/mxgraphfactory.h"
#include "maintoolbar.h"
#include "mainwindow/admin/adminpage.h"
#include "mainwindow/login/loginpanel.h"
#include "mainwindow/scores/scorespage.h"
#include "mainwindow/testpage/levelframe.h"
#include "mainwindow/testpage/marking.h"
#include "mainwindow/testpage/testclock.h"
#include "mainwindow/testpage/testpage.h"
#include "mainwindow/testpage/testsheet.h"
#include "page.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr int kPageCount = 5;
// The toolbar clip's box in the form design, for its shape until the clip is open.
const QSize kToolbarClipTwips(4335, 615);
// The pages' room in a maximised window on a screen of 800 x 600 pixels,
// which the pages are designed for.
constexpr int kDesignPageWidthTwips = 11800;
constexpr int kDesignPageHeightTwips = 7500;

// The pages are drawn as large as their room allows, keeping their
// proportions, and never smaller than designed.
double pageScale(int width, int height)
{
    const double across = double(width) / ui::twipsToPixelsX(kDesignPageWidthTwips);
    const double down = double(height) / ui::twipsToPixelsY(kDesignPageHeightTwips);
    return std::max(1.0, std::min(across, down));
}
enum PageIndex { kLoginPage = 0, kTestPage = 1, kScoresPage = 2, kGraphPage = 3, kAdminPage = 4 };

// The kangaroo clip of the login page and, once a student is in, the toolbar.
const QString kRooClip = QStringLiteral("updscore.avi");

// The graph's student name when nobody is chosen: its caption then reads
// "Overall Progress - no pupil chosen".
QString nobodyChosen() { return QCoreApplication::translate("frmMirthel", "no pupil chosen"); }

std::unique_ptr<mx::mxData> engineIfNone()
{
    if (mx::mxData::instance())
        return nullptr;
    auto engine = std::make_unique<mx::mxData>();
    engine->InitialiseVars();
    return engine;
}

// The first control of a page that Tab stops at.
QWidget* firstTabStop(QWidget* page)
{
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(page)
            && w->isEnabled() && !w->focusProxy())
            return w;
    return nullptr;
}

} // namespace

QString frmMirthel::caption() { return tr("Mirthel - can you do better next time?"); }

frmMirthel::frmMirthel(QWidget* parent)
    : frmMirthel(engineIfNone(), parent)
{
}

frmMirthel::frmMirthel(mx::mxData& engine, QWidget* parent)
    : QMainWindow(parent)
    , m_engine(engine)
{
    build();
    load();
}

frmMirthel::frmMirthel(std::unique_ptr<mx::mxData> ownEngine, QWidget* parent)
    : QMainWindow(parent)
    , m_ownEngine(std::move(ownEngine))
    , m_engine(m_ownEngine ? *m_ownEngine : *mx::mxData::instance())
{
    build();
    load();
}

frmMirthel::~frmMirthel() = default;

// --- Building the window ----------------------------------------------------------

void frmMirthel::build()
{
    setObjectName(QStringLiteral("frmMirthel"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption());
    setFont(ui::sansFont(ui::kWindowFontSize));
    resize(ui::twipsToPixels(QSize(9480, 6435)));
    m_school = app::Settings::instance().isSchool();

    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("pagesArea"));
    setCentralWidget(m_area);
    m_area->installEventFilter(this);

    m_toolbar = new MainToolbar(m_area);
    m_toolbar->move(0, 0);
    connect(m_toolbar, &MainToolbar::buttonClicked, this, &frmMirthel::toolbarButtonClick);
    connect(m_toolbar->comboUser(), &QComboBox::activated, this, &frmMirthel::studentChooserClick);

    m_toolbarAnimation = new media::AnimationWidget(m_area);
    m_toolbarAnimation->setObjectName(QStringLiteral("animRoo_1"));

    m_login = new LoginPanel(m_engine, *this, m_school, m_area);
    m_pages[kLoginPage] = m_login;
    m_test = new TestPage(m_engine, *this, m_area);
    m_pages[kTestPage] = m_test;
    m_scores = new ScoresPage(m_engine, m_school, m_area);
    m_pages[kScoresPage] = m_scores;
    m_pages[kGraphPage] = new Page(kGraphPage, m_area);
    m_admin = new AdminPage(*this, *this, m_area);
    m_pages[kAdminPage] = m_admin;
    // Until the first layout pass only the login page can show.
    for (int i = 1; i < kPageCount; ++i) {
        m_pages[i]->move(-ui::twipsToPixelsX(20000), 0);
        m_pages[i]->hide();
    }

    for (int i = 0; i < kPageCount; ++i)
        connect(m_pages[i]->exitButton(), &QToolButton::clicked, this, [this, i] {
            if (i == kLoginPage) {
                CloseProgram();
                return;
            }
            Activate_Login();
            showPage(kLoginPage);
        });

    // The progress graph is made when its page can first be reached, at the
    // first login, or when asked for (see graph()): the login page shows
    // without it.

    m_feedback = new AnimationFeedback(this);
    m_marking = new Marking(m_engine, *m_test, *m_feedback, this);
    connect(m_test->cmdStop(), &QPushButton::clicked, m_marking, &Marking::Stop);

    connect(&m_engine, &mx::mxData::PaintStatus, this, &frmMirthel::PaintStatus);
    connect(&m_engine, &mx::mxData::LevelChanged, this, [this](int index, const QString& text) {
        if (index < 0 || index > 3)
            return;
        QLabel* label = m_test->levelFrame(index)->levelLabel();
        label->setText(text);
        label->adjustSize();
    });
    connect(&m_engine, &mx::mxData::HideTestGrid, m_test, &TestPage::hideSheet);
    connect(&m_engine, &mx::mxData::Busy, this, [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });

    m_help = new help::HelpController(QString(), this);
    buildMenus();
    // Maximised; where no window manager maximises, as large as the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

QWidget* frmMirthel::graph() const
{
    if (m_graphMade)
        return m_graph;
    m_graphMade = true; // a graph that cannot be made is not tried again
    Page* page = m_pages[kGraphPage];
    m_graph = mxgraph::createControl(QStringLiteral("MXGraph.ucMXGraph"), page);
    if (!m_graph)
        return nullptr;
    m_graph->setObjectName(QStringLiteral("grphScores"));
    ui::keepOwnLayout(m_graph);
    page->exitButton()->raise(); // the page button stays within reach
    // Tab goes through the graph's controls, then to the page button.
    QWidget* lastOfGraph = nullptr;
    for (QWidget* w = m_graph->nextInFocusChain(); m_graph->isAncestorOf(w); w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus)
            lastOfGraph = w;
    QWidget::setTabOrder(lastOfGraph, page->exitButton());
    for (const auto& [name, colour] : m_graphColours)
        m_graph->setProperty(name, colour);
    if (m_graphCanPrint)
        m_graph->setProperty("CanPrint", *m_graphCanPrint);
    placeGraph();
    if (page->isVisible())
        m_graph->show();
    return m_graph;
}

void frmMirthel::placeGraph() const
{
    if (!m_graph)
        return;
    const QWidget* page = m_pages[kGraphPage];
    m_graph->setGeometry(ui::twipsToPixelsX(30), ui::twipsToPixelsY(30),
                         std::max(0, page->width() - ui::twipsToPixelsX(60)),
                         std::max(0, page->height() - ui::twipsToPixelsY(60)));
}

void frmMirthel::buildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    m_mlogin = file->addAction(tr("L&ogin"), this, &frmMirthel::Activate_Login);
    m_mlogin->setObjectName(QStringLiteral("mlogin"));
    file->addSeparator()->setObjectName(QStringLiteral("sep1"));
    file->addAction(tr("E&xit"), this, &frmMirthel::CloseProgram)->setObjectName(QStringLiteral("mexit"));

    QMenu* helpMenu = menuBar()->addMenu(tr("&Help"));
    helpMenu->addAction(tr("&Contents..."), this, &frmMirthel::showHelpContents)
        ->setObjectName(QStringLiteral("mnuContents"));
    helpMenu->addAction(tr("&Search..."), this, &frmMirthel::showHelpSearch)
        ->setObjectName(QStringLiteral("mnuSearch"));
    helpMenu->addSeparator()->setObjectName(QStringLiteral("mnuSep2"));
    helpMenu->addAction(tr("&About Mirthel..."), this, &frmMirthel::showAbout)
        ->setObjectName(QStringLiteral("mhabout"));

    auto* f1 = new QAction(this);
    f1->setObjectName(QStringLiteral("helpKey"));
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    f1->setShortcutContext(Qt::WindowShortcut);
    connect(f1, &QAction::triggered, this, &frmMirthel::showHelpFirstPage);
    addAction(f1);
}

QAction* frmMirthel::menuEntry(const QString& name) const { return menuBar()->findChild<QAction*>(name); }

void frmMirthel::load()
{
    m_login->bLoginPrompts = true;
    if (!m_school)
        m_admin->applyHomeMode();
    m_login->load();

    media::AnimationWidget* roo = m_login->animRoo();
    roo->open(ui::programFile(kRooClip));
    roo->play();
    // The toolbar's copy of the clip is read when it first shows: the login
    // page does without its frames.
    m_toolbarAnimation->hide();

    m_blankColour = palette().color(QPalette::Window);
    m_test->setBlankColour(m_blankColour);
    m_test->SetGoButton(true);

    applyLowResolutionRule();

    try {
        db::DataEnvironment& de = db::deMirthel();
        de.closeRecordset(QStringLiteral("rsmxThoughts"));
        de.mxThoughts();
    } catch (const db::Error& e) {
        ui::errorMessage(e.number(), e.description());
    }

    // The graph takes the operators' colours as they are now, when it is made.
    m_graphColours = {{"AColour", qint32(m_engine.AColour())},
                      {"DColour", qint32(m_engine.DColour())},
                      {"MColour", qint32(m_engine.MColour())},
                      {"SColour", qint32(m_engine.SColour())}};
    if (m_graph)
        for (const auto& [name, colour] : m_graphColours)
            m_graph->setProperty(name, colour);

    m_loaded = true;
    // The score list's columns set its width, which the frames beside it follow.
    m_scores->SetupScoreList();
    ArrangePages();
}

void frmMirthel::applyLowResolutionRule()
{
    const double size = app::state().bLowResolution ? ui::kLowResolutionFontSize : ui::kWindowFontSize;
    ui::setPointSize(this, size);
    m_login->applyFontSize(size);
    m_test->applyFontSize(size);
    m_scores->applyFontSize(size);
}

// --- Shared state ---------------------------------------------------------------------

void frmMirthel::Activate_Login() { m_login->Activate_Login(); }

bool frmMirthel::bRefreshLoginTeachers() const { return m_login->bRefreshLoginTeachers; }
void frmMirthel::setRefreshLoginTeachers(bool refresh) { m_login->bRefreshLoginTeachers = refresh; }
bool frmMirthel::bLoginPrompts() const { return m_login->bLoginPrompts; }

void frmMirthel::PaintStatus(int iStatus, int Index) { m_test->PaintStatus(iStatus, Index); }

void frmMirthel::grid_text_move(const QTableView& grid, QWidget& textBox) { ui::grid_text_move(grid, textBox); }

bool frmMirthel::bTestRunning() const { return m_test->clock().bTestRunning(); }
QDateTime frmMirthel::dTestStart() const { return m_test->clock().dTestStart(); }
QDateTime frmMirthel::dTestEnd() const { return m_test->clock().dTestEnd(); }

void frmMirthel::FillStudentLists() { m_login->FillStudentLists(); }

// --- Toolbar states -------------------------------------------------------------------

void frmMirthel::ClearCurrentStudent()
{
    m_engine.setCurrentStudentName(QString());
    m_engine.setCurrentStudentNumber(-1);
    m_toolbar->txtUser()->clear();
    m_toolbar->press(QStringLiteral("login"));
    for (int position : {2, 3, 4})
        m_toolbar->buttonAt(position)->setEnabled(false);
}

void frmMirthel::ShowUserBox()
{
    m_toolbar->move(0, m_toolbar->y());
    m_toolbar->ShowUserBox();
    fitToolbar();
}

void frmMirthel::ShowStudentChooser()
{
    m_toolbar->ShowStudentChooser();
    PlaceUserBox();
}

void frmMirthel::showNameBox() { m_toolbar->showNameBox(); }

void frmMirthel::showStudentName() { m_toolbar->txtUser()->setText(m_engine.CurrentStudentName()); }

void frmMirthel::setChooserStudents(const QStringList& names) { m_toolbar->setChooserNames(names); }

void frmMirthel::EnableStudentPages()
{
    graph(); // the graph's page can be reached from now on
    for (int position : {2, 3, 4})
        m_toolbar->buttonAt(position)->setEnabled(true);
}

void frmMirthel::PlaceUserBox()
{
    m_toolbar->PlaceUserBox(font());
    fitToolbar();
}

void frmMirthel::fitToolbar()
{
    // As wide as all it shows: a bar too short puts what does not fit into
    // its overflow menu, where a teacher would not see the chosen student.
    m_toolbar->resize(m_toolbar->sizeHint());
    // The clip stands whole beside the bar, within its height: none of it
    // hangs into the page below or is cut off.
    QSize frame = m_toolbarAnimation->sizeHint();
    if (frame.isEmpty())
        frame = ui::twipsToPixels(kToolbarClipTwips);
    const int height = std::max(1, m_toolbar->height() - 2);
    const QSize clip = frame.scaled(QSize(QWIDGETSIZE_MAX, height), Qt::KeepAspectRatio);
    const int left = std::max(ui::twipsToPixelsX(6120), m_toolbar->x() + m_toolbar->width());
    m_toolbarAnimation->setGeometry(left, m_toolbar->y() + (m_toolbar->height() - clip.height()) / 2, clip.width(),
                                    clip.height());
}

void frmMirthel::DisableLogin() { setLoginEnabled(false); }

void frmMirthel::EnableLogin() { setLoginEnabled(true); }

void frmMirthel::setLoginEnabled(bool enabled)
{
    m_mlogin->setEnabled(enabled);
    m_toolbar->buttonAt(1)->setEnabled(enabled);
    // The pages' own Login buttons lead away from a running test as well.
    for (int i = 1; i < kPageCount; ++i)
        m_pages[i]->exitButton()->setEnabled(enabled);
}

void frmMirthel::setScoresGraphEnabled(bool enabled)
{
    m_toolbar->button(QStringLiteral("mscores"))->setEnabled(enabled);
    m_toolbar->button(QStringLiteral("mgraph"))->setEnabled(enabled);
}

void frmMirthel::showAccessMode(bool adminMode)
{
    m_graphCanPrint = adminMode;
    if (m_graph)
        m_graph->setProperty("CanPrint", adminMode);
    m_toolbar->button(QStringLiteral("mtest"))->setVisible(!adminMode);
    m_toolbar->button(QStringLiteral("admin"))->setVisible(adminMode);
    if (!adminMode)
        m_toolbar->txtUser()->show();
    fitToolbar();
}

void frmMirthel::showToolbarAnimation(bool visible)
{
    if (visible && !m_toolbarClipRead) {
        m_toolbarClipRead = true; // a missing clip is not looked for again
        if (m_toolbarAnimation->open(ui::programFile(kRooClip)))
            m_toolbarAnimation->play();
        fitToolbar(); // the clip's own shape
    }
    m_toolbarAnimation->setVisible(visible);
    if (visible)
        m_toolbarAnimation->raise();
}

void frmMirthel::LayoutTestSheet() { m_test->LayoutTestSheet(); }

void frmMirthel::showPage(int index)
{
    if (index < 0 || index >= kPageCount)
        return;
    if (index == kGraphPage)
        graph();
    QWidget* page = m_pages[index];
    page->show();
    page->raise();
    // The keyboard follows: focus left on another page moves to the first
    // control of this one (hiding its page would hand it on to whatever
    // comes next in the window's order).
    if (const QWidget* focus = focusWidget(); focus && !page->isAncestorOf(focus)) {
        const bool onAPage = std::any_of(std::begin(m_pages), std::end(m_pages),
                                         [focus](const Page* p) { return p->isAncestorOf(focus); });
        if (onAPage)
            if (QWidget* first = firstTabStop(page))
                first->setFocus(Qt::OtherFocusReason);
    }
    // The pages behind are out of reach: no focus, access key or screen
    // reader lands on a page the child cannot see.
    for (int i = 0; i < kPageCount; ++i)
        if (i != index)
            m_pages[i]->hide();
}

int frmMirthel::frontPage() const
{
    // The page in front is the last of the pages among the area's children.
    const QObjectList& children = m_area->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        for (int i = 0; i < kPageCount; ++i)
            if (*it == m_pages[i])
                return i;
    return -1;
}

void frmMirthel::clickToolbarButton(const QString& key)
{
    m_toolbar->press(key);
    toolbarButtonClick(key);
}

void frmMirthel::toolbarButtonClick(const QString& key)
{
    // An error inside a step is ignored and the next step runs: a page whose
    // refresh failed still comes to the front.
    const auto step = [](const auto& work) {
        try {
            work();
        } catch (const std::exception&) {
        }
    };
    QComboBox* chooser = m_toolbar->comboUser();
    if (key == QLatin1String("login")) {
        step([this] { Activate_Login(); });
        showPage(kLoginPage);
    } else if (key == QLatin1String("mtest")) {
        showPage(kTestPage);
    } else if (key == QLatin1String("mscores")) {
        step([this] { refreshScoresPage(); });
        showPage(kScoresPage);
    } else if (key == QLatin1String("mgraph")) {
        step([this] { RefreshGraph(); });
        showPage(kGraphPage);
    } else if (key == QLatin1String("admin")) {
        showPage(kAdminPage);
    } else if (key == QLatin1String("prevStudent")) {
        if (chooser->currentIndex() > 0)
            step([this, chooser] { chooseStudent(chooser->currentIndex() - 1); });
    } else if (key == QLatin1String("nextStudent")) {
        if (chooser->currentIndex() < chooser->count() - 1)
            step([this, chooser] { chooseStudent(chooser->currentIndex() + 1); });
    }
}

// --- Student chooser -------------------------------------------------------------------

void frmMirthel::chooseStudent(int index)
{
    QComboBox* chooser = m_toolbar->comboUser();
    if (index >= 0 && index < chooser->count())
        chooser->setCurrentIndex(index);
    studentChooserClick(chooser->currentIndex());
}

void frmMirthel::studentChooserClick(int index)
{
    try {
        db::DataEnvironment& de = db::deMirthel();
        if (!de.isOpen(QStringLiteral("rsqStudents")))
            return;
        db::Recordset& students = de.rsqStudents();
        if (index < 0 || index >= students.recordCount())
            return;
        students.setAbsolutePosition(index + 1);
        const int row = students.absolutePosition();
        m_toolbar->button(QStringLiteral("prevStudent"))->setEnabled(row != 1);
        m_toolbar->button(QStringLiteral("nextStudent"))->setEnabled(row != students.recordCount());
        LoadChosenStudent();
    } catch (const db::Error& e) {
        ui::errorMessage(e.number(), e.description());
    }
}

void frmMirthel::LoadChosenStudent()
{
    m_engine.setCurrentStudent(&db::deMirthel().rsqStudents());
    showStudentName();
    if (m_toolbar->isPressed(QStringLiteral("mscores")))
        refreshScoresPage();
    if (m_toolbar->isPressed(QStringLiteral("mgraph")))
        RefreshGraph();
}

void frmMirthel::refreshScoresPage() { m_scores->RefreshScores(); }

void frmMirthel::RefreshGraph()
{
    db::DataEnvironment& de = db::deMirthel();
    de.closeRecordset(QStringLiteral("rsqStudentScoresGraph"));
    de.qStudentScoresGraph(m_engine.CurrentStudentNumber());
    if (!graph())
        return;
    // The name goes in first (the graph draws with it when the rows come);
    // a graph that refuses the rows keeps showing the student it has, under
    // that student's name, and the user is told why.
    const QVariant shownName = m_graph->property("StudentName");
    // With nobody chosen (a teacher without pupils) the caption says so
    // over the empty graph.
    m_graph->setProperty("StudentName", m_engine.CurrentStudentNumber() < 0 ? nobodyChosen()
                                                                             : m_engine.CurrentStudentName());
    bool accepted = false;
    QString refusal;
    QAbstractItemModel* rows = &de.rsqStudentScoresGraph();
    if (!app::inSourceLanguage()) {
        m_graphDates.setSourceModel(rows);
        rows = &m_graphDates;
    }
    if (!QMetaObject::invokeMethod(m_graph, "setRstData", Q_RETURN_ARG(bool, accepted),
                                   Q_ARG(QAbstractItemModel*, rows), Q_ARG(QString*, &refusal)))
        refusal = tr("The progress graph cannot take scores.");
    if (!accepted) {
        m_graph->setProperty("StudentName", shownName);
        ui::message(refusal, ui::appTitle(), ui::Icon::Exclamation);
    }
}

// --- Layout ----------------------------------------------------------------------------

void frmMirthel::ArrangePages()
{
    if (m_layoutBusy || !m_loaded || (windowState() & Qt::WindowMinimized))
        return;
    m_layoutBusy = true;

    const int top = m_toolbar->y() + m_toolbar->height() + ui::twipsToPixelsY(50);
    const int left = ui::twipsToPixelsX(100);
    const int width = std::max(0, m_area->width() - ui::twipsToPixelsX(200));
    const int height = std::max(0, m_area->height() - top - ui::twipsToPixelsY(100));
    const double scale = pageScale(width, height);
    for (Page* page : m_pages) {
        page->setGeometry(left, top, width, height);
        ui::scaleLayout(page, scale);
    }

    for (int i = 0; i < kPageCount; ++i) {
        QToolButton* button = m_pages[i]->exitButton();
        const int buttonTop = height - button->height() - ui::twipsToPixelsY(100);
        const bool onTheRight = i == kTestPage || i == kScoresPage || i == kAdminPage;
        const int buttonLeft = onTheRight ? width - button->width() - ui::twipsToPixelsX(40) : ui::twipsToPixelsX(100);
        button->move(buttonLeft, buttonTop);
    }

    PlaceUserBox();
    m_login->arrange();
    m_test->arrange();
    m_scores->arrange();

    placeGraph();

    m_layoutBusy = false;
}

bool frmMirthel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_area && event->type() == QEvent::Resize)
        ArrangePages();
    return QMainWindow::eventFilter(watched, event);
}

void frmMirthel::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    activateWindow();
}

void frmMirthel::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMinimized))
        ArrangePages();
}

// --- Leaving ----------------------------------------------------------------------------

void frmMirthel::CloseProgram() { close(); }

void frmMirthel::closeEvent(QCloseEvent* event)
{
    const ui::Answer answer = ui::question(tr("Are You Sure You Want to Exit Now?"),
                                           tr("Exit Program"), ui::Buttons::YesNo, ui::Icon::Question);
    if (answer != ui::Answer::Yes) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::quit();
}

// --- Help and about ---------------------------------------------------------------------

void frmMirthel::NoHelpMessage() { m_help->NoHelpMessage(); }
void frmMirthel::showHelpContents() { m_help->showContents(); }
void frmMirthel::showHelpSearch() { m_help->showSearch(); }
void frmMirthel::showHelpFirstPage() { m_help->showFirstPage(); }

void frmMirthel::showAbout()
{
    dialogs::frmAbout about(this);
    ui::DialogRunner::exec(about);
}
