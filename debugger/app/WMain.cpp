/*
 * The debugger's main window. Every menu item, toolbar button, click and timer tick calls one
 * DebugSession method and hands the Outcome to present. present copies the Outcome's views and
 * enabled actions into views_ and enabled_, redraws the panes, starts or stops the two polling
 * timers and shows messages, offers and notes. cursorAddress_ keeps the line chosen for Run to
 * cursor from one present to the next. The constructor must build actions before panels and board
 * docks, since both look up actions_ and the docks add entries to viewMenu_.
 */
#include "WMain.h"

#include "board/panel/board_panel.h"
#include "common/qt_texts.h"
#include "common/texts.h"
#include "debugger/app/WAbout.h"
#include "debugger/app/WBreakpoints.h"
#include "debugger/app/WExternalRam.h"
#include "debugger/app/WHelp.h"
#include "debugger/app/debug_actions.h"
#include "debugger/app/icons.h"
#include "debugger/app/panel_rows.h"
#include "debugger/app/timeline_strip.h"
#include "debugger/app/window_placement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>

namespace tarnik {

namespace {

// Uses the string's size, so all its bytes are read as UTF-8 rather than stopping at a first NUL.
QString text(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

} // namespace

TMainWin::TMainWin(TarnikRS& link, const std::string& commandLineFile,
                   board::BoardThread* simulated, const std::string& boardTitle, QWidget* parent)
    : QMainWindow(parent), session_(link, simulated), commandLineFile_(commandLineFile) {
    // A null boardPanel_ means a real board. It is set here because buildActions reads it for the
    // back actions' tips, and buildBoardDocks and updateActions depend on it too.
    if (simulated != nullptr) {
        boardPanel_ = new board::BoardPanel(*simulated, text(boardTitle), this);
    }
    setWindowTitle("Tarnik");
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    buildActions();
    auto* client = new QWidget(this);
    client->setFixedSize(1096, 434); // the source pane widens the design by 408 pixels
    setCentralWidget(client);
    buildPanels(client);
    buildBoardDocks();
    // WaitACK polls session_.wait every 200 ms while enabled_.waiting is set. presenting_ stops a
    // tick from calling present again while a message box of an earlier present runs its own event
    // loop.
    WaitACK = new QTimer(this);
    WaitACK->setInterval(200);
    connect(WaitACK, &QTimer::timeout, this, [this] {
        if (!presenting_) {
            present(session_.wait());
        }
    });
    // liveTimer_ polls session_.live every 100 ms while the program runs on a simulated board.
    liveTimer_ = new QTimer(this);
    liveTimer_->setInterval(100);
    connect(liveTimer_, &QTimer::timeout, this, [this] {
        if (!presenting_) {
            present(session_.live());
        }
    });
    if (boardPanel_ != nullptr) {
        // The panel presses the key on the board; the debugger knows at once.
        connect(static_cast<board::BoardPanel*>(boardPanel_)->resetButton(), &QPushButton::clicked,
                this, [this] { present(session_.noticeBoardReset()); });
    }
    // The window takes its layout's size and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The session's first actions set the buttons before anything is presented.
    enabled_ = session_.actions();
    updateActions();
}

// Unlike the builders' operator[], at never adds an entry for a name it does not know.
QAction* TMainWin::action(const char* name) const {
    return actions_.at(name);
}

void TMainWin::buildActions() {
    // Each design gives a translated caption and hint. It gets a shortcut only when its key is
    // non-empty, and an icon only when its image index is not negative.
    for (const ActionDesign& d : debugActions()) {
        auto* a = new QAction(QString::fromStdString(say(d.caption)), this);
        a->setObjectName(d.name);
        a->setStatusTip(QString::fromStdString(say(d.hint)));
        a->setToolTip(QString::fromStdString(say(d.hint)));
        if (d.key[0] != '\0') {
            a->setShortcut(QKeySequence(d.key));
        }
        if (d.image >= 0) {
            a->setIcon(toolIcon(d.image));
        }
        actions_[d.name] = a;
    }
    // Ties an action to a session command that takes no argument and presents its Outcome.
    auto on = [this](const char* name, Outcome (DebugSession::*command)()) {
        connect(actions_[name], &QAction::triggered, this,
                [this, command] { present((session_.*command)()); });
    };
    connect(actions_["FilOpenAct"], &QAction::triggered, this, [this] { chooseAndOpen(); });
    on("ResetAct", &DebugSession::reloadProgram);
    on("StepOverAct", &DebugSession::stepOver);
    on("StepOverTarnikAct", &DebugSession::stepOverTarnik);
    on("TraceIntoAct", &DebugSession::step);
    on("TraceNextLineAct", &DebugSession::nextLine);
    on("RunAct", &DebugSession::run);
    on("StopAct", &DebugSession::stop);
    on("StepBackAct", &DebugSession::stepBack);
    on("RunBackAct", &DebugSession::runBack);
    // On a real board the back actions carry the session's reason as their tip, with its first
    // letter made capital.
    if (boardPanel_ == nullptr) {
        QString why = QString::fromStdString(say(DebugSession::REAL_BOARD_CANNOT_GO_BACK));
        why[0] = why[0].toUpper();
        for (const char* name : {"StepBackAct", "RunBackAct"}) {
            actions_[name]->setToolTip(why);
            actions_[name]->setStatusTip(why);
        }
    }
    // The chosen address is used once and cleared before running, so the next Run to cursor needs
    // a new choice; until then updateActions keeps it disabled.
    connect(actions_["RunToCursorAct"], &QAction::triggered, this, [this] {
        if (cursorAddress_) {
            std::uint16_t address = *cursorAddress_;
            cursorAddress_.reset();
            present(session_.runTo(address));
        }
    });
    connect(actions_["BreakpointAct"], &QAction::triggered, this, [this] {
        // On the line chosen, else on the current one.
        std::optional<std::uint16_t> current;
        // A selected row outside programRows gives no current line; with no chosen line either,
        // the action does nothing.
        if (views_.program.selected >= 0 &&
            views_.program.selected < static_cast<int>(views_.programRows.size())) {
            current = views_.programRows[static_cast<std::size_t>(views_.program.selected)].address;
        }
        if (std::optional<std::uint16_t> address = cursorAddress_ ? cursorAddress_ : current) {
            present(session_.toggleBreakpoint(*address));
        }
    });
    connect(actions_["BreakpointsAct"], &QAction::triggered, this, [this] {
        // The breakpoints window is made once, owned by this window, and refilled before every
        // showing.
        if (breakpointsWin_ == nullptr) {
            breakpointsWin_ = new TBreakpointsWin(*this, this);
        }
        breakpointsWin_->refresh(views_.breakpoints);
        breakpointsWin_->show();
        breakpointsWin_->raise();
    });
    connect(actions_["FilExitAct"], &QAction::triggered, this, [this] { close(); });
    connect(actions_["HlpHlpAct"], &QAction::triggered, this, [this] {
        // Help and About are modal and built anew each time.
        THelpWin help(this);
        help.exec();
    });
    connect(actions_["HlpAboutAct"], &QAction::triggered, this, [this] {
        TAboutBox about(this);
        about.exec();
    });

    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(actions_["FilOpenAct"]);
    file->addAction(actions_["FilExitAct"]);
    QMenu* run = menuBar()->addMenu(tr("&Run    "));
    for (const char* name :
         {"ResetAct", "StepOverAct", "StepOverTarnikAct", "TraceIntoAct", "TraceNextLineAct",
          "StepBackAct", "RunToCursorAct", "RunAct", "RunBackAct", "StopAct"}) {
        run->addAction(actions_[name]);
    }
    run->addSeparator();
    run->addAction(actions_["BreakpointAct"]);
    run->addAction(actions_["BreakpointsAct"]);
    auto* BoardAct = new QAction(tr("Tarnik &board"), this);
    BoardAct->setObjectName("BoardAct");
    BoardAct->setStatusTip(tr("The simulated board: its display, keys and LEDs"));
    // Both docks exist only with a simulated board, so on a real board this does nothing;
    // updateActions also disables it there.
    connect(BoardAct, &QAction::triggered, this, [this] {
        for (QDockWidget* dock : {boardDock_, ioDock_}) {
            if (dock != nullptr) {
                dock->show();
                dock->raise();
            }
        }
    });
    // Kept in actions_ so that action("BoardAct") in updateActions finds it.
    actions_["BoardAct"] = BoardAct;
    auto* ExternalRamAct = new QAction(tr("&External RAM"), this);
    ExternalRamAct->setObjectName("ExternalRamAct");
    ExternalRamAct->setStatusTip(tr("External data as MOVX reads it"));
    connect(ExternalRamAct, &QAction::triggered, this, [this] {
        // Made once and reused; each opening reads the bytes again.
        if (externalRamWin_ == nullptr) {
            externalRamWin_ = new TExternalRamWin(*this, this);
        }
        externalRamWin_->show();
        externalRamWin_->raise();
        externalRamWin_->refresh();
    });
    actions_["ExternalRamAct"] = ExternalRamAct;
    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->setObjectName("ViewMenu");
    view->addAction(BoardAct);
    view->addAction(ExternalRamAct);
    // buildBoardDocks adds its entries to this menu, so it must run after buildActions.
    viewMenu_ = view;
    QMenu* help = menuBar()->addMenu(tr("H&elp "));
    help->addAction(actions_["HlpHlpAct"]);
    help->addAction(actions_["HlpAboutAct"]);
}

// The simulated board's face (LCD, LEDs, keys) and its I/O (in tabs) dock under the panes,
// side by side; each can float out or be closed and opened again from the View menu.
void TMainWin::buildBoardDocks() {
    // With no simulated board the docks stay null, and each later use checks for that.
    auto* panel = static_cast<board::BoardPanel*>(boardPanel_);
    if (panel == nullptr) {
        return;
    }
    boardDock_ = new QDockWidget(tr("Board"), this);
    boardDock_->setObjectName("BoardDock");
    auto* faceAndTimeline = new QWidget(boardDock_);
    auto* column = new QVBoxLayout(faceAndTimeline);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(panel->face());
    // A click on a point of the timeline takes the session to that point and presents the answer.
    timeline_ = new TimelineStrip([this](int point) { present(session_.goToPoint(point)); },
                                  faceAndTimeline);
    column->addWidget(timeline_);
    boardDock_->setWidget(faceAndTimeline);
    ioDock_ = new QDockWidget(tr("Board I/O"), this);
    ioDock_->setObjectName("BoardIoDock");
    ioDock_->setWidget(panel->io());
    addDockWidget(Qt::BottomDockWidgetArea, boardDock_);
    // The I/O dock sits to the right of the board dock.
    splitDockWidget(boardDock_, ioDock_, Qt::Horizontal);
    viewMenu_->addSeparator();
    viewMenu_->addAction(boardDock_->toggleViewAction());
    viewMenu_->addAction(ioDock_->toggleViewAction());
    auto* DefaultLayoutAct = new QAction(tr("&Default layout"), this);
    DefaultLayoutAct->setObjectName("DefaultLayoutAct");
    DefaultLayoutAct->setStatusTip(tr("The board's docks where they first were"));
    connect(DefaultLayoutAct, &QAction::triggered, this, [this] { defaultLayout(); });
    actions_["DefaultLayoutAct"] = DefaultLayoutAct;
    viewMenu_->addAction(DefaultLayoutAct);
    // Saved before restoreLayout applies the stored state, so Default layout returns to this first
    // arrangement.
    defaultLayout_ = saveState();
}

void TMainWin::defaultLayout() {
    // Both docks are then docked again and shown, whatever the restored state says of them.
    restoreState(defaultLayout_);
    for (QDockWidget* dock : {boardDock_, ioDock_}) {
        if (dock != nullptr) {
            dock->setFloating(false);
            dock->show();
        }
    }
}

void TMainWin::restoreLayout(bool reset) {
    QSettings settings;
    // reset skips the saved arrangement, and without board docks there is nothing to restore.
    // QSettings uses the organization and application names set in runMainWindow.
    if (!reset && boardDock_ != nullptr) {
        restoreState(settings.value("window/docks").toByteArray());
    }
}

void TMainWin::closeEvent(QCloseEvent* event) {
    // Only a window with board docks saves its arrangement, under the same key that restoreLayout
    // reads.
    if (boardDock_ != nullptr) {
        QSettings settings;
        settings.setValue("window/docks", saveState());
    }
    QMainWindow::closeEvent(event);
}

void TMainWin::buildPanels(QWidget* client) {
    // Everything here is placed at fixed pixels in the 1096 by 434 client area: toolbar, bevel,
    // panes and status bar.
    auto* ToolBar = new QToolBar(client);
    ToolBar->setGeometry(0, 0, 1096, 29);
    ToolBar->setIconSize(QSize(22, 22));
    ToolBar->addSeparator();
    ToolBar->addAction(actions_["FilOpenAct"]);
    ToolBar->addSeparator();
    for (const char* name : {"ResetAct", "StepOverAct", "StepOverTarnikAct", "TraceIntoAct",
                             "TraceNextLineAct", "RunToCursorAct", "StepBackAct"}) {
        ToolBar->addAction(actions_[name]);
    }
    ToolBar->addSeparator();
    ToolBar->addAction(actions_["RunAct"]);
    ToolBar->addAction(actions_["RunBackAct"]);
    ToolBar->addAction(actions_["StopAct"]);
    auto* bevel = new QFrame(client);
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bevel->setGeometry(0, 29, 1096, 2);

    auto box = [client](const QString& caption, int x, int y, int w, int h) {
        auto* b = new QGroupBox(caption, client);
        b->setGeometry(x, y, w, h);
        return b;
    };
    QFont fixed = courier();
    BoxProgram = box(tr(" Program "), 8, 32, 289, 377);
    ViewDAss = listIn(BoxProgram, fixed, false, true);
    ViewDAss->setObjectName("ViewDAss");
    // The SFR, PSW and 8051 RAM captions are not translated.
    QGroupBox* sfr = box(" SFR ", 304, 32, 377, 89);
    QGroupBox* psw = box(" PSW ", 304, 128, 57, 281);
    ViewStack = listIn(box(tr(" Stack"), 368, 128, 73, 281), client->font());
    ViewStack->setObjectName("ViewStack");
    ViewRam = listIn(box(" 8051 RAM ", 448, 128, 233, 281), fixed, true);
    ViewRam->setObjectName("ViewRam");
    BoxSource = box(tr(" Source "), 688, 32, 400, 377);
    QFont sourceFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    sourceFont.setPixelSize(13);
    ViewSource = listIn(BoxSource, sourceFont, false, true);
    ViewSource->setObjectName("ViewSource");
    // A click chooses a line for Run to cursor (the current line stays lit), or in the margin
    // sets or clears its breakpoint; a double-click on a value or a RAM byte edits it.
    for (QListWidget* list : {ViewDAss, ViewSource, ViewRam}) {
        list->viewport()->installEventFilter(this);
    }

    // Each register gets a right-aligned caption 34 pixels wide and a sunken value box 36 pixels
    // further right, named "Lab" and "Val" plus the name. values_ keys the value boxes by name,
    // and showViews looks them up with at, so each register the session names needs a box here.
    auto valueBox = [this](QWidget* parent, const std::string& name, int x, int y, int w) {
        auto* label = new QLabel(QString::fromStdString(name), parent);
        label->setObjectName(QString::fromStdString("Lab" + name));
        label->setFont(courier());
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(x, y, 34, 18);
        auto* value = new QLabel(parent);
        value->setObjectName(QString::fromStdString("Val" + name));
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setAlignment(Qt::AlignCenter);
        value->setGeometry(x + 36, y, w, 18);
        value->setToolTip(tr("Double-click to change %1").arg(QString::fromStdString(name)));
        value->installEventFilter(this);
        values_[name] = value;
    };
    // Four rows of six registers, 60 pixels apart across and 16 pixels apart down from y 16. PC's
    // value box is 36 pixels wide; the others are 20.
    const int tops[4] = {16, 32, 48, 64};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 6; ++column) {
            std::string name = sfrGrid[row][column];
            valueBox(sfr, name, 2 + column * 60, tops[row], name == "PC" ? 36 : 20);
        }
    }
    // The eight PSW bits stand in one column, 32 pixels apart: row i is at y 16 + 32 i, so the
    // last is at 240.
    for (int i = 0; i < 8; ++i) {
        valueBox(psw, pswBits[i], 0, 16 + i * 32, 12);
    }
    for (QGroupBox* b : {sfr, psw}) {
        b->setFlat(false);
    }
    // Across the 1096-pixel bar: the note runs from 4 to 284, the stopwatch from 286 to 530 and
    // the status from 532 to 1092.
    StatusBar = new QStatusBar(client);
    StatusBar->setObjectName("StatusBar");
    StatusBar->setGeometry(0, 415, 1096, 19);
    StatusBar->setSizeGripEnabled(false);
    // A note on the left for a while; file, port, board and state on the right.
    noteLabel_ = new QLabel(StatusBar);
    noteLabel_->setObjectName("StatusNote");
    noteLabel_->setGeometry(4, 0, 280, 19);
    stopwatch_ = new QPushButton(StatusBar);
    stopwatch_->setObjectName("Stopwatch");
    stopwatch_->setFlat(true);
    stopwatch_->setGeometry(286, 0, 244, 19);
    stopwatch_->setStyleSheet("QPushButton { text-align: left; padding: 0 2px; }");
    connect(stopwatch_, &QPushButton::clicked, this,
            [this] { present(session_.resetStopwatch()); });
    statusLabel_ = new QLabel(StatusBar);
    statusLabel_->setObjectName("StatusText");
    statusLabel_->setGeometry(532, 0, 560, 19);
    statusLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A note stays 15 s and is then cleared along with its tip; showNote reads the time left to
    // join notes of one command.
    noteTimer_ = new QTimer(this);
    noteTimer_->setSingleShot(true);
    noteTimer_->setInterval(15000);
    connect(noteTimer_, &QTimer::timeout, this, [this] {
        noteLabel_->clear();
        noteLabel_->setToolTip("");
    });
}

void TMainWin::showBreakpointMarks() {
    // Rows beyond the session's rows get no mark; the mark is stored as an int under BREAK_ROLE.
    for (int i = 0; i < ViewDAss->count(); ++i) {
        BreakMark mark = i < static_cast<int>(views_.programRows.size())
                             ? views_.programRows[static_cast<std::size_t>(i)].mark
                             : BreakMark::None;
        ViewDAss->item(i)->setData(BREAK_ROLE, static_cast<int>(mark));
    }
    for (int i = 0; i < ViewSource->count(); ++i) {
        BreakMark mark = i < static_cast<int>(views_.sourceRows.size())
                             ? views_.sourceRows[static_cast<std::size_t>(i)].mark
                             : BreakMark::None;
        ViewSource->item(i)->setData(BREAK_ROLE, static_cast<int>(mark));
    }
}

// The program's own cycles and the microseconds they take, since loaded and since the last
// stop; on a real board it says there is none.
void TMainWin::showStopwatch() {
    // On a real board the button shows a fixed text and is enabled exactly when stepping is, so a
    // click still reaches resetStopwatch.
    if (!views_.stopwatch) {
        stopwatch_->setText(tr("Stopwatch: simulated board only"));
        stopwatch_->setEnabled(enabled_.step);
        stopwatch_->setToolTip("");
        return;
    }
    stopwatch_->setEnabled(true);
    stopwatch_->setText(text(stopwatchText(*views_.stopwatch)));
    stopwatch_->setToolTip(tr("The program's own machine cycles at 11.0592 MHz since it was "
                              "loaded, and since it last stopped (the monitor's work between steps "
                              "is not counted). Click to start again from 0."));
}

void TMainWin::chooseProgramLine(int row) {
    // A row outside the rows leaves the earlier choice as it was.
    if (row >= 0 && row < static_cast<int>(views_.programRows.size())) {
        cursorAddress_ = views_.programRows[static_cast<std::size_t>(row)].address;
    }
    showChosenLine();
    updateActions();
}

void TMainWin::chooseSourceLine(int row) {
    if (row >= 0 && row < static_cast<int>(views_.sourceRows.size())) {
        // A source row with no runTo address keeps the earlier choice.
        if (std::optional<std::uint16_t> address =
                views_.sourceRows[static_cast<std::size_t>(row)].runTo) {
            cursorAddress_ = address;
        }
    }
    showChosenLine();
    updateActions();
}

// The line chosen for Run to cursor is framed in both panes; the current line stays current.
void TMainWin::showChosenLine() {
    // Each pane gives markChosen a way to map a row to its address: every program row has one, but
    // a source row may not.
    markChosen(
        ViewDAss,
        [this](int row) -> std::optional<std::uint16_t> {
            return row < static_cast<int>(views_.programRows.size())
                       ? std::optional(views_.programRows[static_cast<std::size_t>(row)].address)
                       : std::nullopt;
        },
        cursorAddress_);
    markChosen(
        ViewSource,
        [this](int row) -> std::optional<std::uint16_t> {
            return row < static_cast<int>(views_.sourceRows.size())
                       ? views_.sourceRows[static_cast<std::size_t>(row)].address
                       : std::nullopt;
        },
        cursorAddress_);
    for (QListWidget* list : {ViewDAss, ViewSource}) {
        for (int i = 0; i < list->count(); ++i) {
            // The selection goes back to the row marked current, so after a click it still shows
            // the current line. With several marked rows, the last one wins.
            if (list->item(i)->data(CURRENT_ROLE).toBool()) {
                list->setCurrentRow(i);
            }
        }
        list->viewport()->update();
    }
}

void TMainWin::updateActions() {
    action("BoardAct")->setEnabled(boardPanel_ != nullptr);
    action("BreakpointAct")->setEnabled(enabled_.breakpoints);
    // Run to cursor needs both stepping allowed and a chosen address.
    action("RunToCursorAct")->setEnabled(enabled_.step && cursorAddress_.has_value());
    action("StopAct")->setEnabled(enabled_.stop);
    action("ResetAct")->setEnabled(enabled_.reset);
    for (const char* name :
         {"StepOverAct", "StepOverTarnikAct", "TraceIntoAct", "TraceNextLineAct", "RunAct"}) {
        action(name)->setEnabled(enabled_.step);
    }
    action("StepBackAct")->setEnabled(enabled_.back);
    action("RunBackAct")->setEnabled(enabled_.back);
}

void TMainWin::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // activated_ lets only the first show start this. With no file on the command line,
    // session_.show gives the first views.
    if (!activated_) {
        activated_ = true;
        // The window is drawn before the blocking work of opening the file begins.
        QTimer::singleShot(0, this, [this] {
            repaint();
            present(commandLineFile_.empty() ? session_.show()
                                             : session_.openFile(commandLineFile_));
        });
    }
}

void TMainWin::present(const Outcome& outcome) {
    // Views and actions are taken first, so any message box opened below sits over a window that
    // is already redrawn.
    views_ = outcome.views;
    enabled_ = outcome.actions;
    showViews();
    if (enabled_.waiting) {
        WaitACK->start();
    } else {
        WaitACK->stop();
    }
    // Live polling needs a running program (Stop enabled) and a simulated board. An active timer
    // is left alone, since start would restart it and each present would push back its next tick.
    if (enabled_.stop && enabled_.board) {
        if (!liveTimer_->isActive()) {
            liveTimer_->start();
        }
    } else {
        liveTimer_->stop();
    }
    presenting_ = true;
    bool offerTaken = false;
    for (const Said& said : outcome.said) {
        if (said.kind == Said::Kind::Message && said.offer != Offer::None) {
            // showOffer is called before the ||, so every offer is shown even after one has been
            // taken.
            offerTaken = showOffer(said.text, said.caption, said.offer) || offerTaken;
        } else if (said.kind == Said::Kind::Message) {
            showMessage(said.text, said.caption);
        } else if (said.kind == Said::Kind::Note) {
            showNote(said.text);
        }
    }
    presenting_ = false;
    // A taken offer presents the reset and reload instead, and this outcome's refusal and answer
    // are then not shown.
    if (offerTaken) {
        present(session_.resetBoardAndReload());
        return;
    }
    if (outcome.refused()) {
        showNote(outcome.refusal);
    }
    if (!outcome.answer.empty()) {
        showNote(outcome.answer);
    }
}

void TMainWin::showViews() {
    if (timeline_ != nullptr) {
        timeline_->show(views_.timeline, views_.state == DebugState::Stepping);
    }
    fill(ViewDAss, views_.program);
    fill(ViewRam, views_.ramRows);
    fill(ViewStack, views_.stack);
    fill(ViewSource, views_.source);
    BoxSource->setTitle(views_.where.empty() ? tr(" Source ")
                                             : tr(" Source: %1 ").arg(text(views_.where)));
    BoxProgram->setTitle(views_.live ? tr(" Program (live) ") : tr(" Program "));
    if (views_.source.selected >= 0 && views_.source.selected < ViewSource->count()) {
        ViewSource->scrollToItem(ViewSource->item(views_.source.selected));
    }
    for (const auto& [name, value] : views_.registers.values) {
        // Changed registers turn red, and the rest go back to the default colour.
        QLabel* box = values_.at(name);
        box->setText(text(value));
        box->setStyleSheet(views_.registers.changed.count(name) != 0 ? "color: #c80000;" : "");
    }
    showBreakpointMarks();
    showChosenLine();
    setViewsEnabled(views_.enabled);
    statusLabel_->setText(text(views_.status));
    showStopwatch();
    updateActions();
    if (breakpointsWin_ != nullptr) {
        breakpointsWin_->refresh(views_.breakpoints);
    }
    // Read again once the command that changed the state is over.
    if (externalRamWin_ != nullptr && externalRamWin_->isVisible() && enabled_.readExternal &&
        !externalRamDue_) {
        externalRamDue_ = true;
        QTimer::singleShot(0, this, [this] {
            externalRamDue_ = false;
            if (enabled_.readExternal) {
                externalRamWin_->refresh();
            }
        });
    }
}

void TMainWin::showMessage(const std::string& message, const std::string& caption) {
    // Every message is kept as "caption|message" in messages even when boxes are off, and then
    // nothing is shown.
    messages.push_back(caption + "|" + message);
    if (!messageBoxesEnabled) {
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, text(caption), text(message), QMessageBox::Ok, this);
    box.exec();
}

bool TMainWin::showOffer(const std::string& message, const std::string& caption, Offer offer) {
    messages.push_back(caption + "|" + message);
    // With boxes off, or with an offer other than ResetBoardAndReload, nothing is offered and
    // false is returned, so no reset follows.
    if (!messageBoxesEnabled || offer != Offer::ResetBoardAndReload) {
        return false;
    }
    QMessageBox box(QMessageBox::NoIcon, text(caption), text(message), QMessageBox::Ok, this);
    QPushButton* take =
        box.addButton(tr("Reset the board and load again"), QMessageBox::AcceptRole);
    box.exec();
    return box.clickedButton() == take;
}

void TMainWin::showNote(const std::string& note) {
    messages.push_back("note|" + note);
    // The notes of one command show together; the whole text is in the tool tip.
    bool sameCommand = noteTimer_->isActive() && noteTimer_->remainingTime() > 14000;
    QString shown = sameCommand ? noteLabel_->toolTip() + "  ·  " + text(note) : text(note);
    noteLabel_->setText(shown);
    noteLabel_->setToolTip(shown);
    noteTimer_->start();
}

void TMainWin::setViewsEnabled(bool enabled) {
    // The four panes and every register box follow the flag.
    for (QWidget* w : {static_cast<QWidget*>(ViewDAss), static_cast<QWidget*>(ViewRam),
                       static_cast<QWidget*>(ViewStack), static_cast<QWidget*>(ViewSource)}) {
        w->setEnabled(enabled);
    }
    for (const auto& [name, box] : values_) {
        box->setEnabled(enabled);
    }
}

void TMainWin::chooseAndOpen() {
    QFileDialog FilOpenDlg(this);
    FilOpenDlg.setObjectName("FilOpenDlg");
    FilOpenDlg.setFileMode(QFileDialog::ExistingFile);
    FilOpenDlg.setNameFilters({tr("Hex Files (*.hex)"), tr("All Files (*.*)")});
    // A cancelled dialog, or no file chosen, leaves everything as it was.
    if (FilOpenDlg.exec() != QDialog::Accepted || FilOpenDlg.selectedFiles().isEmpty()) {
        return;
    }
    // toStdString gives the path as UTF-8.
    present(session_.openFile(FilOpenDlg.selectedFiles().front().toStdString()));
}

int runMainWindow(int argc, char** argv, TarnikRS& link, const std::string& file,
                  board::BoardThread* simulated, const std::string& boardTitle, bool resetLayout) {
    QApplication app(argc, argv);
    // The names are set before the window so that QSettings in restoreLayout and closeEvent finds
    // the same store. The translators are installed before it too, so its tr captions are
    // translated.
    QApplication::setOrganizationName("Tarnik");
    QApplication::setApplicationName("Tarnik");
    installTranslators(app);
    TMainWin window(link, file, simulated, boardTitle);
    // Restored before show, so the docks appear where they were left.
    window.restoreLayout(resetLayout);
    window.show();
    // Placement follows show, when the frame geometry includes the window's frame.
    QRect screen = window.screen()->availableGeometry();
    auto area = [](const QRect& r) { return Area{r.x(), r.y(), r.width(), r.height()}; };
    Area place = placeWindow(area(screen), area(window.frameGeometry()));
    window.move(place.x, place.y);
    return QApplication::exec();
}

} // namespace tarnik
