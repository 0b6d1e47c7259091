#include "WMain.h"

#include "board/panel/board_panel.h"
#include "debugger/app/WAbout.h"
#include "debugger/app/WBreakpoints.h"
#include "debugger/app/WExternalRam.h"
#include "debugger/app/WOpis.h"
#include "debugger/app/icons.h"
#include "debugger/app/panel_rows.h"
#include "debugger/app/window_placement.h"

#include <QAction>
#include <QApplication>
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
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolBar>
#include <functional>

namespace tarnik {

namespace {

QString text(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

struct ActionDesign {
    const char* name;
    const char* caption; // trailing blanks as designed
    const char* hint;
    const char* shortcut;
    int image;
};

const ActionDesign actionDesigns[] = {
    {"FilOpenAct", "&Open  ", "Otwórz plik", "", 0},
    {"ResetAct", "&Reset", "Reset", "F6", 2},
    {"StepOverAct", "Step &over                ", "Step out                 ", "F8", 3},
    {"StepOverTarnikAct", "Step over Tarnik subroutines     ", "Step over Tarnik subroutines    ",
     "F7", 4},
    {"TraceIntoAct", "&Step", "Krok", "Ctrl+F7", 5},
    {"TraceNextLineAct", "&Next line     ", "Do następnej linii", "Shift+F7", 6},
    {"RunAct", "&Run    ", "Uruchom", "F9", 7},
    {"RunToCursorAct", "Run to &cursor", "Run to the line chosen", "F4", 8},
    {"StopAct", "S&top", "Stop the program running on the board", "Esc", 9},
    {"BreakpointAct", "Toggle &breakpoint", "Set or clear a breakpoint on the line chosen", "F2",
     -1},
    {"BreakpointsAct", "Brea&kpoints...", "The breakpoints: enable, disable, delete", "Ctrl+B", -1},
    {"FilExitAct", "&Exit  ", "Koniec", "", 1},
    {"HlpHlpAct", "&Help         ", "Opis programu", "", -1},
    {"HlpAboutAct", "Ab&out      ", "O programie", "", -1},
};

} // namespace

TMainWin::TMainWin(TarnikRS& link, const std::string& commandLineFile,
                   board::BoardThread* simulated, const std::string& boardTitle, QWidget* parent)
    : QMainWindow(parent), core_(link, *this) {
    if (simulated != nullptr) {
        core_.setSearchedPorts(0x01); // the simulated board is COM1, and only COM1
        core_.setSimulatedBoard(simulated);
        boardPanel_ = new board::BoardPanel(*simulated, text(boardTitle), this);
    }
    setWindowTitle("Tarnik");
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    if (!commandLineFile.empty()) {
        core_.setCommandLineFile(commandLineFile);
    }
    buildActions();
    if (boardPanel_ != nullptr) {
        // The debugger's keys work in the board's window too; Esc stays the board's ESC key.
        for (const char* name : {"ResetAct", "StepOverAct", "StepOverTarnikAct", "TraceIntoAct",
                                 "TraceNextLineAct", "RunToCursorAct", "RunAct"}) {
            boardPanel_->addAction(actions_[name]);
        }
    }
    auto* client = new QWidget(this);
    client->setFixedSize(1096, 434); // the source pane widens the design by 408 pixels
    setCentralWidget(client);
    buildPanels(client);
    WaitACK = new QTimer(this);
    WaitACK->setInterval(200);
    connect(WaitACK, &QTimer::timeout, this, [this] { core_.waitTick(); });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    updateActions();
}

QAction* TMainWin::action(const char* name) const {
    return actions_.at(name);
}

void TMainWin::buildActions() {
    for (const auto& d : actionDesigns) {
        auto* a = new QAction(QString::fromUtf8(d.caption), this);
        a->setObjectName(d.name);
        a->setStatusTip(QString::fromUtf8(d.hint));
        a->setToolTip(QString::fromUtf8(d.hint));
        if (d.shortcut[0] != '\0') {
            a->setShortcut(QKeySequence(d.shortcut));
        }
        if (d.image >= 0) {
            a->setIcon(toolIcon(d.image));
        }
        actions_[d.name] = a;
    }
    auto on = [this](const char* name, void (DebuggerCore::*command)()) {
        connect(actions_[name], &QAction::triggered, this, [this, command] { (core_.*command)(); });
    };
    on("FilOpenAct", &DebuggerCore::open);
    on("ResetAct", &DebuggerCore::reset);
    on("StepOverAct", &DebuggerCore::stepOver);
    on("StepOverTarnikAct", &DebuggerCore::stepOverTarnik);
    on("TraceIntoAct", &DebuggerCore::step);
    on("TraceNextLineAct", &DebuggerCore::nextLine);
    on("RunAct", &DebuggerCore::run);
    on("StopAct", &DebuggerCore::stop);
    connect(actions_["RunToCursorAct"], &QAction::triggered, this, [this] {
        if (cursorAddress_) {
            std::uint16_t address = *cursorAddress_;
            cursorAddress_.reset();
            core_.runTo(address);
        }
    });
    connect(actions_["BreakpointAct"], &QAction::triggered, this, [this] {
        // On the line chosen, else on the current one.
        std::string why =
            core_.toggleBreakpoint(cursorAddress_.value_or(core_.sourcer().currentLine().address));
        if (!why.empty()) {
            showNote(why);
        }
    });
    connect(actions_["BreakpointsAct"], &QAction::triggered, this, [this] {
        if (breakpointsWin_ == nullptr) {
            breakpointsWin_ = new TBreakpointsWin(core_, this);
        }
        breakpointsWin_->refresh();
        breakpointsWin_->show();
        breakpointsWin_->raise();
    });
    on("FilExitAct", &DebuggerCore::exit);
    on("HlpHlpAct", &DebuggerCore::help);
    on("HlpAboutAct", &DebuggerCore::about);

    QMenu* file = menuBar()->addMenu("&File");
    file->addAction(actions_["FilOpenAct"]);
    file->addAction(actions_["FilExitAct"]);
    QMenu* run = menuBar()->addMenu("&Run    ");
    for (const char* name : {"ResetAct", "StepOverAct", "StepOverTarnikAct", "TraceIntoAct",
                             "TraceNextLineAct", "RunToCursorAct", "RunAct", "StopAct"}) {
        run->addAction(actions_[name]);
    }
    run->addSeparator();
    run->addAction(actions_["BreakpointAct"]);
    run->addAction(actions_["BreakpointsAct"]);
    auto* BoardAct = new QAction("Tarnik &board", this);
    BoardAct->setObjectName("BoardAct");
    BoardAct->setStatusTip("The simulated board: its display, keys and LEDs");
    connect(BoardAct, &QAction::triggered, this, [this] {
        if (boardPanel_ != nullptr) {
            boardPanel_->show();
            boardPanel_->raise();
        }
    });
    actions_["BoardAct"] = BoardAct;
    auto* ExternalRamAct = new QAction("&External RAM", this);
    ExternalRamAct->setObjectName("ExternalRamAct");
    ExternalRamAct->setStatusTip("External data as MOVX reads it");
    connect(ExternalRamAct, &QAction::triggered, this, [this] {
        if (externalRamWin_ == nullptr) {
            externalRamWin_ = new TExternalRamWin(core_, this);
        }
        externalRamWin_->show();
        externalRamWin_->raise();
        externalRamWin_->refresh();
    });
    actions_["ExternalRamAct"] = ExternalRamAct;
    QMenu* view = menuBar()->addMenu("&View");
    view->addAction(BoardAct);
    view->addAction(ExternalRamAct);
    QMenu* help = menuBar()->addMenu("H&elp ");
    help->addAction(actions_["HlpHlpAct"]);
    help->addAction(actions_["HlpAboutAct"]);
}

void TMainWin::buildPanels(QWidget* client) {
    auto* ToolBar = new QToolBar(client);
    ToolBar->setGeometry(0, 0, 1096, 29);
    ToolBar->setIconSize(QSize(22, 22));
    ToolBar->addSeparator();
    ToolBar->addAction(actions_["FilOpenAct"]);
    ToolBar->addSeparator();
    for (const char* name : {"ResetAct", "StepOverAct", "StepOverTarnikAct", "TraceIntoAct",
                             "TraceNextLineAct", "RunToCursorAct"}) {
        ToolBar->addAction(actions_[name]);
    }
    ToolBar->addSeparator();
    ToolBar->addAction(actions_["RunAct"]);
    ToolBar->addAction(actions_["StopAct"]);
    auto* bevel = new QFrame(client);
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bevel->setGeometry(0, 29, 1096, 2);

    auto box = [client](const char* caption, int x, int y, int w, int h) {
        auto* b = new QGroupBox(QString::fromUtf8(caption), client);
        b->setGeometry(x, y, w, h);
        return b;
    };
    QFont fixed = courier();
    ViewDAss = listIn(box(" Program ", 8, 32, 289, 377), fixed, false, true);
    ViewDAss->setObjectName("ViewDAss");
    QGroupBox* sfr = box(" SFR ", 304, 32, 377, 89);
    QGroupBox* psw = box(" PSW ", 304, 128, 57, 281);
    ViewStack = listIn(box(" Stack", 368, 128, 73, 281), client->font());
    ViewStack->setObjectName("ViewStack");
    ViewRam = listIn(box(" 8051 RAM ", 448, 128, 233, 281), fixed, true);
    ViewRam->setObjectName("ViewRam");
    BoxSource = box(" Source ", 688, 32, 400, 377);
    QFont sourceFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    sourceFont.setPixelSize(13);
    ViewSource = listIn(BoxSource, sourceFont, false, true);
    ViewSource->setObjectName("ViewSource");
    // A click chooses a line for Run to cursor (the current line stays lit), or in the margin
    // sets or clears its breakpoint; a double-click on a value or a RAM byte edits it.
    for (QListWidget* list : {ViewDAss, ViewSource, ViewRam}) {
        list->viewport()->installEventFilter(this);
    }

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
        value->setToolTip("Double-click to change " + QString::fromStdString(name));
        value->installEventFilter(this);
        values_[name] = value;
    };
    const int tops[4] = {16, 32, 48, 64};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 6; ++column) {
            std::string name = sfrGrid[row][column];
            valueBox(sfr, name, 2 + column * 60, tops[row], name == "PC" ? 36 : 20);
        }
    }
    for (int i = 0; i < 8; ++i) {
        valueBox(psw, pswBits[i], 0, 16 + i * 32, 12);
    }
    for (QGroupBox* b : {sfr, psw}) {
        b->setFlat(false);
    }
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
    connect(stopwatch_, &QPushButton::clicked, this, [this] {
        if (core_.stopwatch()) {
            core_.resetStopwatch();
        } else {
            showNote("The stopwatch counts on the simulated board (tarnik --sim) only.");
        }
    });
    statusLabel_ = new QLabel(StatusBar);
    statusLabel_->setObjectName("StatusText");
    statusLabel_->setGeometry(532, 0, 560, 19);
    statusLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    noteTimer_ = new QTimer(this);
    noteTimer_->setSingleShot(true);
    noteTimer_->setInterval(15000);
    connect(noteTimer_, &QTimer::timeout, this, [this] {
        noteLabel_->clear();
        noteLabel_->setToolTip("");
    });
}

void TMainWin::showBreakpointMarks() {
    auto mark = [](const Breakpoint* b) { return b == nullptr ? 0 : b->enabled ? 1 : 2; };
    for (int i = 0; i < ViewDAss->count(); ++i) {
        ViewDAss->item(i)->setData(BREAK_ROLE, mark(core_.breakpointAtProgramRow(i)));
    }
    for (int i = 0; i < ViewSource->count(); ++i) {
        ViewSource->item(i)->setData(BREAK_ROLE, mark(core_.breakpointAtSourceRow(i)));
    }
}

// The program's own cycles and the microseconds they take, since loaded and since the last
// stop; on a real board it says there is none.
void TMainWin::showStopwatch() {
    std::optional<board::BoardAccess::StopwatchReading> reading = core_.stopwatch();
    if (!reading) {
        stopwatch_->setText("Stopwatch: simulated board only");
        stopwatch_->setEnabled(core_.traceEnabled());
        stopwatch_->setToolTip("");
        return;
    }
    stopwatch_->setEnabled(true);
    stopwatch_->setText(QString("%1 cycles = %2 \u00B5s (last %3 = %4 \u00B5s)")
                            .arg(reading->total)
                            .arg(DebuggerCore::microseconds(reading->total), 0, 'f', 1)
                            .arg(reading->sinceStop)
                            .arg(DebuggerCore::microseconds(reading->sinceStop), 0, 'f', 1));
    stopwatch_->setToolTip("The program's own machine cycles at 11.0592 MHz since it was loaded, "
                           "and since it last stopped (the monitor's work between steps is not "
                           "counted). Click to start again from 0.");
}

void TMainWin::chooseProgramLine(int row) {
    if (row >= 0 && row < core_.sourcer().count()) {
        cursorAddress_ = core_.sourcer().line(row).address;
    }
    showChosenLine();
    updateActions();
}

void TMainWin::chooseSourceLine(int row) {
    if (std::optional<std::uint16_t> address = core_.addressAtSourceRow(row)) {
        cursorAddress_ = address;
    }
    showChosenLine();
    updateActions();
}

// The line chosen for Run to cursor is framed in both panes; the current line stays current.
void TMainWin::showChosenLine() {
    markChosen(
        ViewDAss,
        [this](int row) -> std::optional<std::uint16_t> {
            return row < core_.sourcer().count() ? std::optional(core_.sourcer().line(row).address)
                                                 : std::nullopt;
        },
        cursorAddress_);
    markChosen(
        ViewSource,
        [this](int row) -> std::optional<std::uint16_t> {
            std::optional<std::size_t> line = core_.sourceLineAtRow(row);
            if (!line || !core_.listing().lines()[*line].hasAddress) {
                return std::nullopt;
            }
            return core_.listing().lines()[*line].address;
        },
        cursorAddress_);
    for (QListWidget* list : {ViewDAss, ViewSource}) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(CURRENT_ROLE).toBool()) {
                list->setCurrentRow(i);
            }
        }
        list->viewport()->update();
    }
}

void TMainWin::updateActions() {
    action("BoardAct")->setEnabled(boardPanel_ != nullptr);
    action("BreakpointAct")->setEnabled(core_.resetEnabled());
    action("RunToCursorAct")->setEnabled(core_.traceEnabled() && cursorAddress_.has_value());
    action("StopAct")->setEnabled(core_.stopEnabled());
    action("ResetAct")->setEnabled(core_.resetEnabled());
    for (const char* name :
         {"StepOverAct", "StepOverTarnikAct", "TraceIntoAct", "TraceNextLineAct", "RunAct"}) {
        action(name)->setEnabled(core_.traceEnabled());
    }
}

void TMainWin::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!activated_) {
        activated_ = true;
        // The window is drawn before the blocking work of opening the file begins.
        QTimer::singleShot(0, this, [this] {
            repaint();
            core_.activate();
        });
    }
}

void TMainWin::showMessage(const std::string& message, const std::string& caption) {
    messages.push_back(caption + "|" + message);
    if (!messageBoxesEnabled) {
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, text(caption), text(message), QMessageBox::Ok, this);
    box.exec();
}

void TMainWin::showProgram(const ListContents& lines) {
    fill(ViewDAss, lines);
    showBreakpointMarks();
    showChosenLine();
}
void TMainWin::showRam(const ListContents& rows) {
    fill(ViewRam, rows);
}
void TMainWin::showStack(const ListContents& lines) {
    fill(ViewStack, lines);
}

// After every command that talks to the board: its stopwatch too.
void TMainWin::showRegisters(const RegisterTexts& values) {
    showStopwatch();
    for (const auto& [name, value] : values.values) {
        QLabel* box = values_.at(name);
        box->setText(text(value));
        box->setStyleSheet(values.changed.count(name) != 0 ? "color: #c80000;" : "");
    }
}

void TMainWin::showSource(const ListContents& lines, const std::string& where) {
    fill(ViewSource, lines);
    showBreakpointMarks();
    showChosenLine();
    BoxSource->setTitle(where.empty() ? " Source " : text(" Source: " + where + " "));
    if (lines.selected >= 0) {
        ViewSource->scrollToItem(ViewSource->item(lines.selected));
    }
}

void TMainWin::showStatus(const std::string& status) {
    statusLabel_->setText(text(status));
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
    for (QWidget* w : {static_cast<QWidget*>(ViewDAss), static_cast<QWidget*>(ViewRam),
                       static_cast<QWidget*>(ViewStack), static_cast<QWidget*>(ViewSource)}) {
        w->setEnabled(enabled);
    }
    for (const auto& [name, box] : values_) {
        box->setEnabled(enabled);
    }
}

void TMainWin::setWaitTimer(bool enabled) {
    if (enabled) {
        WaitACK->start();
    } else {
        WaitACK->stop();
    }
}

std::optional<std::string> TMainWin::chooseHexFile() {
    QFileDialog FilOpenDlg(this);
    FilOpenDlg.setObjectName("FilOpenDlg");
    FilOpenDlg.setFileMode(QFileDialog::ExistingFile);
    FilOpenDlg.setNameFilters({"Hex Files (*.hex)", "All Files (*.*)"});
    if (FilOpenDlg.exec() != QDialog::Accepted || FilOpenDlg.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return FilOpenDlg.selectedFiles().front().toStdString();
}

void TMainWin::showHelp() {
    THelpWin help(this);
    help.exec();
}

void TMainWin::showAbout() {
    TAboutBox about(this);
    about.exec();
}

void TMainWin::closeWindow() {
    close();
}

void TMainWin::stateChanged() {
    updateActions();
    showBreakpointMarks();
    ViewDAss->viewport()->update();
    ViewSource->viewport()->update();
    showStopwatch();
    if (breakpointsWin_ != nullptr) {
        breakpointsWin_->refresh();
    }
    // Read again once the command that changed the state is over.
    if (externalRamWin_ != nullptr && externalRamWin_->isVisible() && core_.traceEnabled() &&
        !externalRamDue_) {
        externalRamDue_ = true;
        QTimer::singleShot(0, this, [this] {
            externalRamDue_ = false;
            if (core_.traceEnabled()) {
                externalRamWin_->refresh();
            }
        });
    }
}

int runMainWindow(int argc, char** argv, TarnikRS& link, const std::string& file,
                  board::BoardThread* simulated, const std::string& boardTitle) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarnik");
    TMainWin window(link, file, simulated, boardTitle);
    window.show();
    QWidget* panel = window.boardPanel();
    if (panel != nullptr) {
        panel->show();
    }
    QRect screen = window.screen()->availableGeometry();
    auto area = [](const QRect& r) { return Area{r.x(), r.y(), r.width(), r.height()}; };
    Placement place = placeWindows(area(screen), area(window.frameGeometry()),
                                   panel != nullptr ? area(panel->frameGeometry()) : Area{});
    window.move(place.main.x, place.main.y);
    if (panel != nullptr) {
        panel->move(place.panel.x, place.panel.y);
    }
    return QApplication::exec();
}

} // namespace tarnik
