#include "WMain.h"

#include "board/panel/board_panel.h"
#include "debugger/app/WAbout.h"
#include "debugger/app/WOpis.h"
#include "debugger/app/icons.h"
#include "debugger/app/window_placement.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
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

QFont courier() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(13);
    font.setBold(true);
    return font;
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
    {"FilExitAct", "&Exit  ", "Koniec", "", 1},
    {"HlpHlpAct", "&Help         ", "Opis programu", "", -1},
    {"HlpAboutAct", "Ab&out      ", "O programie", "", -1},
};

// What a row's item data tells the delegate to paint.
constexpr int CHANGED_ROLE = Qt::UserRole;     // which parts changed since the state shown before
constexpr int CURRENT_ROLE = Qt::UserRole + 1; // the line about to run, the bank, the SP line
constexpr int MARKED_ROLE = Qt::UserRole + 2;  // the source line that called into the monitor
constexpr int CHOSEN_ROLE = Qt::UserRole + 3;  // the line chosen for Run to cursor
const QColor CHANGED(200, 0, 0);
const QColor CURRENT(198, 220, 255);
const QColor CURRENT_GREYED(222, 222, 222);
const QColor MARKED(255, 236, 160);
const QColor CHOSEN(222, 244, 214);
const QColor CHOSEN_FRAME(40, 130, 40);

void fill(QListWidget* list, const ListContents& contents) {
    list->setUpdatesEnabled(false); // one repaint for the whole list
    list->clear();
    for (std::size_t i = 0; i < contents.items.size(); ++i) {
        auto* row = new QListWidgetItem(text(contents.items[i]), list);
        row->setSizeHint(QSize(0, 16));
        std::uint8_t changed = i < contents.changed.size() ? contents.changed[i] : 0;
        row->setData(CHANGED_ROLE, changed);
        row->setData(CURRENT_ROLE, static_cast<int>(i) == contents.selected);
        row->setData(MARKED_ROLE, static_cast<int>(i) == contents.marked);
    }
    list->setCurrentRow(
        contents.selected >= 0 && contents.selected < list->count() ? contents.selected : -1);
    list->setUpdatesEnabled(true);
}

// Draws a row of a panel: the current line in blue, the caller marked in yellow, the chosen
// line framed in green, and what changed in red, each visible through the others. byteColumns:
// a RAM row ("08:" and then eight bytes, each " BB"), whose bytes are red one by one.
class RowDelegate : public QStyledItemDelegate {
public:
    RowDelegate(QObject* parent, bool byteColumns)
        : QStyledItemDelegate(parent), byteColumns_(byteColumns) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        bool enabled = (option.state & QStyle::State_Enabled) != 0;
        bool chosen = index.data(CHOSEN_ROLE).toBool();
        QColor background = option.palette.color(QPalette::Base);
        if (index.data(CURRENT_ROLE).toBool()) {
            background = enabled ? CURRENT : CURRENT_GREYED;
        } else if (index.data(MARKED_ROLE).toBool()) {
            background = MARKED;
        } else if (chosen) {
            background = CHOSEN;
        }
        painter->save();
        painter->fillRect(option.rect, background);
        if (chosen) {
            painter->setPen(QPen(CHOSEN_FRAME, 1, Qt::DashLine));
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        QColor normal =
            option.palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
        QColor red = enabled ? CHANGED : CHANGED.lighter(160);
        auto changed = static_cast<std::uint8_t>(index.data(CHANGED_ROLE).toUInt());
        QString row = index.data(Qt::DisplayRole).toString();
        painter->setFont(option.font);
        QFontMetrics metrics(option.font);
        int x = option.rect.left() + 3;
        int y =
            option.rect.top() + (option.rect.height() + metrics.ascent() - metrics.descent()) / 2;
        if (!byteColumns_) {
            painter->setPen(changed != 0 ? red : normal);
            painter->drawText(x, y, row);
        } else {
            for (int c = 0; c < row.size(); ++c) {
                int byte = c >= 4 ? (c - 4) / 3 : -1;
                bool isRed = byte >= 0 && byte < 8 && ((changed >> byte) & 1) != 0;
                painter->setPen(isRed ? red : normal);
                painter->drawText(x, y, QString(row[c]));
                x += metrics.horizontalAdvance(row[c]);
            }
        }
        painter->restore();
    }

private:
    bool byteColumns_;
};

QListWidget* listIn(QGroupBox* box, const QFont& font, bool byteColumns = false) {
    auto* list = new QListWidget(box);
    list->setGeometry(0, 14, box->width(), box->height() - 14);
    list->setFont(font);
    list->setUniformItemSizes(true);
    list->setFocusPolicy(Qt::NoFocus);
    // The rows paint their own marks: a click chooses a line without moving the current one.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setItemDelegate(new RowDelegate(list, byteColumns));
    return list;
}

// The row whose line begins at the address is the one chosen for Run to cursor.
void markChosen(QListWidget* list,
                const std::function<std::optional<std::uint16_t>(int)>& addressAt,
                std::optional<std::uint16_t> chosen) {
    for (int i = 0; i < list->count(); ++i) {
        list->item(i)->setData(CHOSEN_ROLE, chosen.has_value() && addressAt(i) == chosen);
    }
}

} // namespace

TMainWin::TMainWin(TarnikRS& link, const std::string& commandLineFile,
                   board::BoardThread* simulated, const std::string& boardTitle, QWidget* parent)
    : QMainWindow(parent), core_(link, *this) {
    if (simulated != nullptr) {
        core_.setSearchedPorts(0x01); // the simulated board is COM1, and only COM1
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
    QMenu* view = menuBar()->addMenu("&View");
    view->addAction(BoardAct);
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
    ViewDAss = listIn(box(" Program ", 8, 32, 289, 377), fixed);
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
    ViewSource = listIn(BoxSource, sourceFont);
    ViewSource->setObjectName("ViewSource");
    // A line chosen for Run to cursor: the click is remembered, the current line stays lit.
    connect(ViewDAss, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseProgramLine(ViewDAss->row(item)); });
    connect(ViewSource, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseSourceLine(ViewSource->row(item)); });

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
    noteLabel_->setGeometry(4, 0, 560, 19);
    statusLabel_ = new QLabel(StatusBar);
    statusLabel_->setObjectName("StatusText");
    statusLabel_->setGeometry(568, 0, 520, 19);
    statusLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    noteTimer_ = new QTimer(this);
    noteTimer_->setSingleShot(true);
    noteTimer_->setInterval(15000);
    connect(noteTimer_, &QTimer::timeout, this, [this] {
        noteLabel_->clear();
        noteLabel_->setToolTip("");
    });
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
    showChosenLine();
}
void TMainWin::showRam(const ListContents& rows) {
    fill(ViewRam, rows);
}
void TMainWin::showStack(const ListContents& lines) {
    fill(ViewStack, lines);
}

void TMainWin::showRegisters(const RegisterTexts& values) {
    for (const auto& [name, value] : values.values) {
        QLabel* box = values_.at(name);
        box->setText(text(value));
        box->setStyleSheet(values.changed.count(name) != 0 ? "color: #c80000;" : "");
    }
}

void TMainWin::showSource(const ListContents& lines, const std::string& where) {
    fill(ViewSource, lines);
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
