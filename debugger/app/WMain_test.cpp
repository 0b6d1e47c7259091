// The main window under the offscreen platform, against a scripted board: the actions follow
// the state, and the panels hold the views' lines. TARNIK_SCREENSHOTS=DIR saves pictures.
#include "WMain.h"
#include "board/panel/board_panel.h"
#include "board/panel/lcd_widget.h"
#include "common/qt_texts.h"
#include "debugger/app/WAbout.h"
#include "debugger/app/WBreakpoints.h"
#include "debugger/app/WExternalRam.h"
#include "debugger/app/WHelp.h"
#include "tests/support/hex_file.h"
#include "tests/support/language.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace tarnik {
namespace {

void settle(int ms = 200) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

void screenshot(QWidget& w, const char* name) {
    if (const char* dir = std::getenv("TARNIK_SCREENSHOTS")) {
        w.grab().save(QString(dir) + "/" + name + ".png");
    }
}

const char* const traceActions[] = {"StepOverAct", "StepOverTarnikAct", "TraceIntoAct",
                                    "TraceNextLineAct", "RunAct"};

struct WindowFixture {
    WindowFixture() : link(ports(), [](std::chrono::milliseconds) {}) {
        peer.model.registers[REG_SP] = 0x07;
        peer.model.stepTo = [](std::uint16_t pc) -> std::uint16_t {
            return pc == 0x0000 ? 0x0100 : static_cast<std::uint16_t>(pc + 3);
        };
    }
    PortMap ports() {
        PortMap map;
        map.set(1, peer.slavePath);
        for (int n = 2; n <= 4; ++n) {
            map.set(n, "/nonexistent/tty");
        }
        return map;
    }
    testing::BoardPeer peer;
    TarnikRS link;
};

TEST(MainWindow, DesignAndTheIdleState) {
    WindowFixture f;
    TMainWin window(f.link, "");
    EXPECT_EQ(window.boardDock(), nullptr); // a real board: no board docks
    EXPECT_EQ(window.ioDock(), nullptr);
    window.messageBoxesEnabled = false;
    EXPECT_EQ(window.windowTitle(), "Tarnik");
    // The designed 688 x 434, and the source pane of 400 pixels with its margin beside it.
    EXPECT_EQ(window.centralWidget()->size(), QSize(688 + 408, 434));
    EXPECT_EQ(window.action("StepOverAct")->text(), "Step &over                ");
    EXPECT_EQ(window.action("StepOverAct")->toolTip(), "Step over                ");
    EXPECT_EQ(window.action("TraceIntoAct")->shortcut(), QKeySequence("Ctrl+F7"));
    EXPECT_EQ(window.action("TraceNextLineAct")->shortcut(), QKeySequence("Shift+F7"));
    EXPECT_EQ(window.action("TraceNextLineAct")->toolTip(), "To the next line");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    settle();
    EXPECT_FALSE(window.action("ResetAct")->isEnabled());
    for (const char* name : traceActions) {
        EXPECT_FALSE(window.action(name)->isEnabled()) << name;
    }
    EXPECT_TRUE(window.action("FilOpenAct")->isEnabled());
    // A real board cannot step back: the actions say why.
    EXPECT_FALSE(window.action("StepBackAct")->isEnabled());
    EXPECT_EQ(window.action("StepBackAct")->toolTip().toStdString(),
              "A real board cannot step back: only the simulated board keeps its past (tarnik "
              "--sim)");
    EXPECT_EQ(window.action("RunBackAct")->shortcut(), QKeySequence("Shift+F9"));
    screenshot(window, "tarnik-idle");
}

TEST(MainWindow, SteppingFillsThePanels) {
    WindowFixture f;
    std::string hex = testing::hexFile("tarnik-window-test.hex", 0, testing::stepProgram());
    TMainWin window(f.link, hex);
    window.messageBoxesEnabled = false;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    settle(500); // the first activation opens the file
    ASSERT_EQ(window.session().state(), DebugState::Stepping);
    EXPECT_TRUE(window.action("ResetAct")->isEnabled());
    for (const char* name : traceActions) {
        EXPECT_TRUE(window.action(name)->isEnabled()) << name;
    }
    ASSERT_EQ(window.programView()->count(), 22);
    EXPECT_EQ(window.programView()->item(0)->text(), "0000: 02 01 00  LJMP  0100H");
    EXPECT_EQ(window.programView()->currentRow(), 0);
    EXPECT_EQ(window.ramView()->count(), 16);
    EXPECT_EQ(window.stackView()->item(14)->text(), "> 07:00");

    window.action("TraceIntoAct")->trigger();
    settle(100);
    EXPECT_EQ(window.programView()->currentItem()->text(),
              "0100: 12 81 10  LCALL DELAY_MS (8110H)");
    EXPECT_EQ(window.valueBox("PC")->text(), "0100");
    EXPECT_TRUE(window.valueBox("PC")->isEnabled());
    screenshot(window, "tarnik-stepping");

    f.peer.setResponder([](const testing::Bytes&) { return testing::Bytes{}; });
    window.action("TraceIntoAct")->trigger();
    settle(100);
    EXPECT_EQ(window.session().state(), DebugState::NotConnected);
    EXPECT_FALSE(window.action("TraceIntoAct")->isEnabled());
    EXPECT_TRUE(window.action("ResetAct")->isEnabled());
    EXPECT_FALSE(window.programView()->isEnabled()); // greyed, still showing the lines
    EXPECT_EQ(window.programView()->count(), 22);
    ASSERT_FALSE(window.messages.empty());
    EXPECT_EQ(window.messages.back(), std::string(" Error! |") + NO_COMMUNICATION);
}

// Processes events until done() holds (true) or 5 s have passed (false).
bool until(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

// The window on the simulated board with the source pane: the program with labels, a macro and
// an IF (testdata/labels_macro_if.asm, with tarnikasm's listing and HEX file beside it).
struct SimulatedWindow {
    explicit SimulatedWindow(const char* program = "labels_macro_if.hex")
        : simulated(eprom(), {}), link(ports()),
          window(link, std::string(TESTDATA_DIR) + "/" + program, &simulated,
                 "Tarnik, monitor 2.2") {
        window.messageBoxesEnabled = false;
        window.show();
    }
    static board::Eprom eprom() {
        board::Eprom e{};
        board::monitorEprom(1, 22, e);
        return e;
    }
    PortMap ports() {
        simulated.start();
        PortMap map;
        map.set(1, simulated.linePath());
        return map;
    }
    board::BoardThread simulated;
    TarnikRS link;
    TMainWin window;
};

TEST(MainWindow, SourcePaneRunToCursorChangesAndStop) {
    SimulatedWindow f;
    TMainWin& window = f.window;
    board::BoardThread& simulated = f.simulated;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(until([&] { return window.session().state() == DebugState::Stepping; }));
    EXPECT_EQ(window.statusLabel()->text().toStdString(),
              "labels_macro_if.hex  |  COM1 (" + simulated.linePath() +
                  ")  |  Tarnik, monitor 2.2  |  Stepping");
    QListWidget* source = window.sourceView();
    EXPECT_EQ(source->currentItem()->text(), "     8          LJMP    START");
    window.action("TraceIntoAct")->trigger();
    window.action("TraceIntoAct")->trigger();
    EXPECT_EQ(source->currentItem()->text(), "    12          MOV     A,#1");
    // Run to cursor: the line chosen in the source pane, the MOV 30H,A in the loop.
    EXPECT_FALSE(window.action("RunToCursorAct")->isEnabled());
    int row = -1;
    for (int i = 0; i < source->count(); ++i) {
        if (source->item(i)->text().contains("MOV     30H,A")) {
            row = i;
        }
    }
    ASSERT_GE(row, 0);
    window.chooseSourceLine(row);
    ASSERT_TRUE(window.action("RunToCursorAct")->isEnabled());
    window.action("RunToCursorAct")->trigger();
    ASSERT_TRUE(until([&] { return window.valueBox("PC")->text() == "0106"; }));
    EXPECT_EQ(source->currentRow(), row);
    // What changed on the way is red, what did not is not.
    EXPECT_EQ(window.valueBox("ACC")->text(), "03");
    EXPECT_NE(window.valueBox("ACC")->styleSheet().indexOf("c80000"), -1);
    EXPECT_EQ(window.valueBox("SP")->styleSheet(), "");
    screenshot(window, "tarnik-source-pane");
    // Into the monitor: the pane names the routine and marks the line that called it.
    window.chooseSourceLine(row + 3); // LCALL DELAY_MS
    window.action("RunToCursorAct")->trigger();
    window.action("TraceIntoAct")->trigger();
    window.action("TraceIntoAct")->trigger();
    EXPECT_GE(window.valueBox("PC")->text(), QString("8100"));
    auto* box = qobject_cast<QGroupBox*>(source->parentWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title(), " Source: in DELAY_MS, monitor ");
    screenshot(window, "tarnik-in-monitor");
    if (const char* dir = std::getenv("TARNIK_SCREENSHOTS")) {
        window.boardPanel()->grab().save(QString(dir) + "/tarnik-board-beside.png");
    }
    // Run, then Stop.
    window.action("RunAct")->trigger();
    EXPECT_TRUE(window.action("StopAct")->isEnabled());
    EXPECT_TRUE(window.statusLabel()->text().endsWith("Running freely"));
    settle(200);
    window.action("StopAct")->trigger();
    EXPECT_EQ(window.session().state(), DebugState::Stepping);
    EXPECT_EQ(window.valueBox("PC")->text(), "010F");
}

// Whether a row of the list shows a pixel of the colour (within a little, for anti-aliasing).
bool rowShows(QListWidget* list, int row, const std::function<bool(QColor)>& colour) {
    QImage image = list->viewport()->grab().toImage();
    QRect rect = list->visualItemRect(list->item(row));
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (colour(image.pixelColor(x, y))) {
                return true;
            }
        }
    }
    return false;
}

bool isRed(QColor c) {
    return c.red() > 150 && c.green() < 80 && c.blue() < 80;
}

// The marks of the panels never hide each other: a value that changed is red on the current
// row too, a click chooses a line without taking the current line's mark away, and the
// debugger's keys work while the board's window has the focus.
TEST(MainWindow, MarksShowThroughEachOtherAndKeysWorkInTheBoardsDock) {
    SimulatedWindow f;
    TMainWin& window = f.window;
    board::BoardThread& simulated = f.simulated;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(until([&] { return window.session().state() == DebugState::Stepping; }));
    window.action("TraceIntoAct")->trigger();
    window.action("TraceIntoAct")->trigger(); // MOV R7,#COUNT: R7 of bank 0 changes
    settle(50);
    QListWidget* ram = window.ramView();
    EXPECT_TRUE(rowShows(ram, 0, [](QColor c) { return c == QColor(198, 220, 255); }));
    EXPECT_TRUE(rowShows(ram, 0, isRed)) << "the bank's row hides its change";
    EXPECT_TRUE(
        rowShows(window.stackView(), 14, [](QColor c) { return c == QColor(198, 220, 255); }));

    // A click in the source pane chooses the line and leaves the current one marked.
    QListWidget* source = window.sourceView();
    int current = source->currentRow();
    ASSERT_GE(current, 0);
    int chosen = -1;
    for (int i = 0; i < source->count(); ++i) {
        if (source->item(i)->text().contains("MOV     30H,A")) {
            chosen = i;
        }
    }
    ASSERT_GT(chosen, current);
    QTest::mouseClick(source->viewport(), Qt::LeftButton, {},
                      source->visualItemRect(source->item(chosen)).center());
    settle(50);
    EXPECT_TRUE(window.action("RunToCursorAct")->isEnabled());
    EXPECT_TRUE(rowShows(source, current, [](QColor c) { return c == QColor(198, 220, 255); }));
    EXPECT_TRUE(rowShows(source, chosen, [](QColor c) { return c == QColor(222, 244, 214); }));
    EXPECT_FALSE(rowShows(source, chosen, [](QColor c) { return c == QColor(198, 220, 255); }));
    screenshot(window, "tarnik-marks");
    // A macro call has no code of its own: its expansion's first instruction is chosen.
    for (int i = 0; i < source->count(); ++i) {
        if (source->item(i)->text().contains("LOOP:   TWICE")) {
            window.chooseSourceLine(i);
        }
    }
    EXPECT_EQ(window.cursorAddress(), std::optional<std::uint16_t>(0x0104));

    // F7 with Ctrl in the board's dock steps; Esc there is the board's key, not Stop.
    ASSERT_NE(window.boardDock(), nullptr);
    QWidget* face = static_cast<board::BoardPanel*>(window.boardPanel())->face();
    QApplication::setActiveWindow(&window); // the offscreen platform has no window manager
    face->setFocus();
    ASSERT_TRUE(until([&] { return face->hasFocus(); }));
    QString pc = window.valueBox("PC")->text();
    QTest::keyClick(face, Qt::Key_F7, Qt::ControlModifier);
    ASSERT_TRUE(until([&] { return window.valueBox("PC")->text() != pc; }));
    QTest::keyClick(face, Qt::Key_F9);
    ASSERT_TRUE(until([&] { return window.session().running(); }));
    QTest::keyPress(face, Qt::Key_Escape);
    settle(100);
    EXPECT_TRUE(
        simulated.view().keyDown[static_cast<std::size_t>(board::Key::named("ESC")->index)]);
    QTest::keyRelease(face, Qt::Key_Escape);
    EXPECT_TRUE(window.session().running()); // still running
    window.action("StopAct")->trigger();
}

int rowWith(QListWidget* list, const QString& text) {
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().contains(text)) {
            return i;
        }
    }
    return -1;
}

// Breakpoints set in the margins and from the keyboard, marked there and listed; a value
// edited where it is shown; the external RAM; the stopwatch in the status bar.
TEST(MainWindow, BreakpointsValuesExternalRamAndTheStopwatch) {
    SimulatedWindow f;
    TMainWin& window = f.window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(until([&] { return window.session().state() == DebugState::Stepping; }));
    QListWidget* source = window.sourceView();
    int store = rowWith(source, "MOV     30H,A");
    ASSERT_GE(store, 0);
    QRect rect = source->visualItemRect(source->item(store));
    QTest::mouseClick(source->viewport(), Qt::LeftButton, {}, QPoint(5, rect.center().y()));
    ASSERT_EQ(window.session().breakpoints().size(), 1U);
    EXPECT_EQ(window.session().breakpoints()[0].address, 0x0106);
    EXPECT_FALSE(window.cursorAddress().has_value()); // the margin sets, it does not choose
    settle(50);
    EXPECT_TRUE(rowShows(source, store, isRed));
    // F2 sets one on the line chosen: the MOV A,#1 after the loop.
    window.chooseSourceLine(rowWith(source, "DJNZ    R7,LOOP") + 1);
    window.action("BreakpointAct")->trigger();
    ASSERT_EQ(window.session().breakpoints().size(), 2U);
    window.action("BreakpointsAct")->trigger();
    ASSERT_NE(window.breakpointsWin(), nullptr);
    QListWidget* list = window.breakpointsWin()->list();
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->item(0)->text().startsWith("0106H  line   17  MOV     30H,A"))
        << list->item(0)->text().toStdString();
    screenshot(*window.breakpointsWin(), "tarnik-breakpoints-list");
    // Run stops at each in turn; a disabled one is passed.
    window.action("RunAct")->trigger();
    ASSERT_TRUE(until([&] { return window.valueBox("PC")->text() == "0106"; }));
    EXPECT_TRUE(window.statusLabel()->text().endsWith("Breakpoint at 0106H"));
    QListWidget* program = window.programView();
    settle(50);
    EXPECT_TRUE(rowShows(program, rowWith(program, "0106:"), isRed)); // there too
    screenshot(window, "tarnik-breakpoints");
    list->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(window.session().breakpoints()[0].enabled);
    window.action("RunAct")->trigger();
    ASSERT_TRUE(until([&] { return window.valueBox("PC")->text() == "010A"; }));

    // A double-click on A's box, a value typed, Enter.
    QTest::mouseDClick(window.valueBox("ACC"), Qt::LeftButton);
    auto* editor = window.valueEditor();
    ASSERT_NE(editor, nullptr);
    screenshot(window, "tarnik-value-editing");
    editor->setText("2AH");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(until([&] { return window.valueBox("ACC")->text() == "2A"; }));
    EXPECT_NE(window.valueBox("ACC")->styleSheet().indexOf("c80000"), -1); // marked changed
    window.editRamByte(0x31);
    editor = window.valueEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "00"); // the byte as the view shows it
    editor->setText("5A");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(until([&] { return window.ramView()->item(6)->text().contains("5A"); }))
        << window.ramView()->item(6)->text().toStdString() << " "
        << (window.messages.empty() ? "" : window.messages.back());
    EXPECT_EQ(window.messages.back(), "note|31H = 5AH (90.)"); // the status bar says what it did
    // What a field shows, written back as it is, is the same value: PC stays where it is.
    QString pc = window.valueBox("PC")->text();
    window.editValue("PC");
    QTest::keyClick(window.valueEditor(), Qt::Key_Return);
    settle(50);
    EXPECT_EQ(window.valueBox("PC")->text(), pc);
    // A value that does not fit: refused, nothing written.
    window.editValue("B");
    editor = window.valueEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText("300");
    QTest::keyClick(editor, Qt::Key_Return);
    settle(50);
    ASSERT_FALSE(window.messages.empty());
    EXPECT_NE(window.messages.back().find("300 does not fit in B"), std::string::npos);
    EXPECT_EQ(window.valueBox("B")->text(), "00");

    // The external RAM, from 7F00H: the monitor's page.
    window.action("ExternalRamAct")->trigger();
    ASSERT_NE(window.externalRamWin(), nullptr);
    window.externalRamWin()->addressEdit()->setText("0100");
    window.externalRamWin()->refresh();
    ASSERT_EQ(window.externalRamWin()->rows()->count(), 16);
    EXPECT_TRUE(window.externalRamWin()->rows()->item(0)->text().startsWith("0100: 7F 03 74 01"))
        << window.externalRamWin()->rows()->item(0)->text().toStdString();
    screenshot(*window.externalRamWin(), "tarnik-external-ram");

    // The stopwatch: the program's own cycles; a click sets it to 0.
    QString watch = window.stopwatchButton()->text();
    EXPECT_TRUE(watch.contains("cycles")) << watch.toStdString();
    window.action("TraceIntoAct")->trigger(); // MOV A,#1
    ASSERT_TRUE(until([&] { return window.stopwatchButton()->text().contains("(last 1 = 1.1"); }))
        << window.stopwatchButton()->text().toStdString();
    QTest::mouseClick(window.stopwatchButton(), Qt::LeftButton);
    ASSERT_TRUE(until([&] { return window.stopwatchButton()->text().startsWith("0 cycles"); }));
}

// A program that runs on the simulated board shows its values live; the board's own reset key
// is known to the debugger at once.
TEST(MainWindow, LiveValuesWhileRunningAndTheBoardsResetKey) {
    SimulatedWindow f;
    TMainWin& window = f.window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(until([&] { return window.session().state() == DebugState::Stepping; }));
    auto* programBox = window.programView()->parentWidget();
    while (programBox != nullptr && qobject_cast<QGroupBox*>(programBox) == nullptr) {
        programBox = programBox->parentWidget();
    }
    ASSERT_NE(programBox, nullptr);
    window.action("RunAct")->trigger();
    // SJMP FOREVER after the delay: the PC comes to stand there while the program runs.
    ASSERT_TRUE(until([&] {
        return static_cast<QGroupBox*>(programBox)->title() == " Program (live) " &&
               window.valueBox("PC")->text() == "010F";
    })) << window.valueBox("PC")->text().toStdString();
    EXPECT_TRUE(window.valueBox("PC")->isEnabled());
    EXPECT_TRUE(window.session().running());
    screenshot(window, "tarnik-live");
    auto* panel = static_cast<board::BoardPanel*>(window.boardPanel());
    QTest::mouseClick(panel->resetButton(), Qt::LeftButton);
    ASSERT_TRUE(until([&] { return window.session().state() == DebugState::BoardReset; }));
    EXPECT_TRUE(window.statusLabel()->text().endsWith("Board reset: Reset loads the program again"))
        << window.statusLabel()->text().toStdString();
    EXPECT_EQ(static_cast<QGroupBox*>(programBox)->title(), " Program ");
    EXPECT_FALSE(window.action("TraceIntoAct")->isEnabled());
    EXPECT_TRUE(window.action("ResetAct")->isEnabled());
    window.action("ResetAct")->trigger();
    ASSERT_TRUE(until([&] { return window.session().state() == DebugState::Stepping; }));
}

TEST(MainWindow, StepBackAndTheTimelineUnderTheBoard) {
    SimulatedWindow f;
    TMainWin& window = f.window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(until([&] { return window.session().state() == DebugState::Stepping; }));
    EXPECT_FALSE(window.action("StepBackAct")->isEnabled());
    std::vector<QString> pcs{window.valueBox("PC")->text()};
    for (int i = 0; i < 3; ++i) {
        window.action("TraceIntoAct")->trigger();
        ASSERT_TRUE(until([&] { return window.valueBox("PC")->text() != pcs.back(); }));
        pcs.push_back(window.valueBox("PC")->text());
    }
    ASSERT_TRUE(window.action("StepBackAct")->isEnabled());
    EXPECT_EQ(window.action("StepBackAct")->shortcut(), QKeySequence("Ctrl+Shift+F7"));
    window.action("StepBackAct")->trigger();
    ASSERT_TRUE(until([&] { return window.valueBox("PC")->text() == pcs[2]; }));
    auto* slider = window.findChild<QSlider*>("TimelineSlider");
    auto* label = window.findChild<QLabel*>("TimelineLabel");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->maximum(), 3);
    EXPECT_EQ(slider->value(), 2);
    EXPECT_TRUE(label->text().startsWith("point 3 of 4: ")) << label->text().toStdString();
    screenshot(window, "tarnik-step-back");
    slider->setValue(0); // as a drag ends there
    ASSERT_TRUE(until([&] { return window.valueBox("PC")->text() == pcs[0]; }));
    EXPECT_FALSE(window.action("StepBackAct")->isEnabled());
    slider->setValue(3);
    ASSERT_TRUE(until([&] { return window.valueBox("PC")->text() == pcs[3]; }));
    window.action("RunBackAct")->trigger();
    ASSERT_TRUE(until([&] { return window.valueBox("PC")->text() == pcs[0]; }));
    EXPECT_EQ(window.noteLabel()->text(), "back to the start of the recording");
}

// The board docked under the panes while a program lights the 7-segment display: the window
// fits a laptop's 1366x768 screen, the SFR, RAM and source panes and the LCD each have a
// rectangle of their own, and no dock is narrower than what it holds.
TEST(MainWindow, TheBoardsDocksFitALaptopsScreen) {
    // examples/display_counter.asm, as tarnikasm assembles it, with its listing.
    SimulatedWindow f("display_counter.hex");
    TMainWin& window = f.window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(until([&] { return window.session().state() == DebugState::Stepping; }));
    window.action("RunAct")->trigger();
    ASSERT_TRUE(until([&] {
        board::BoardView view = f.simulated.view();
        return std::any_of(view.segmentLight.begin(), view.segmentLight.end(),
                           [](const auto& digit) {
                               return std::any_of(digit.begin(), digit.end(),
                                                  [](std::uint8_t light) { return light > 0; });
                           });
    }));
    auto* panel = static_cast<board::BoardPanel*>(window.boardPanel());
    ASSERT_NE(window.ioDock(), nullptr);
    EXPECT_TRUE(window.boardDock()->isVisible());
    EXPECT_TRUE(window.ioDock()->isVisible());
    EXPECT_FALSE(window.boardDock()->isFloating());
    QSize size = window.frameGeometry().size();
    EXPECT_LE(size.width(), 1366) << "the board " << window.boardDock()->width() << ", its I/O "
                                  << window.ioDock()->width();
    EXPECT_LE(size.height(), 768) << "the board " << window.boardDock()->height() << ", its I/O "
                                  << window.ioDock()->height();
    QWidget* sfr = window.valueBox("ACC")->parentWidget();
    auto rectOf = [&](QWidget* w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); };
    std::vector<std::pair<const char*, QRect>> panes = {{"SFR", rectOf(sfr)},
                                                        {"RAM", rectOf(window.ramView())},
                                                        {"source", rectOf(window.sourceView())},
                                                        {"LCD", rectOf(panel->lcd())}};
    QRect inside(QPoint(0, 0), size);
    for (std::size_t i = 0; i < panes.size(); ++i) {
        const auto& [name, rect] = panes[i];
        EXPECT_FALSE(rect.isEmpty()) << name;
        EXPECT_TRUE(inside.contains(rect)) << name;
        for (std::size_t j = i + 1; j < panes.size(); ++j) {
            EXPECT_FALSE(rect.intersects(panes[j].second)) << name << " and " << panes[j].first;
        }
    }
    for (QDockWidget* dock : {window.boardDock(), window.ioDock()}) {
        EXPECT_GE(dock->widget()->width(), dock->widget()->minimumSizeHint().width());
        EXPECT_GE(dock->widget()->height(), dock->widget()->minimumSizeHint().height())
            << dock->objectName().toStdString() << " "
            << dock->widget()->minimumSizeHint().height();
    }
    settle(300); // the display's digits lit, for the picture
    screenshot(window, "tarnik-window");
    window.action("StopAct")->trigger();
}

// The docks as the user left them, kept in the settings when the window closes; the View
// menu's Default layout, or a start with --reset-layout, brings back the first one.
TEST(MainWindow, TheDocksAreKeptAsTheUserLeftThemUntilTheDefaultLayout) {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName("Tarnik");
    QCoreApplication::setApplicationName("Tarnik window tests");
    QSettings().clear();
    {
        SimulatedWindow f;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
        f.window.ioDock()->close(); // from its title bar
        f.window.boardDock()->setFloating(true);
        f.window.close();
    }
    SimulatedWindow kept;
    kept.window.restoreLayout(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kept.window));
    EXPECT_FALSE(kept.window.ioDock()->isVisible());
    EXPECT_TRUE(kept.window.boardDock()->isFloating());
    kept.window.action("DefaultLayoutAct")->trigger();
    EXPECT_TRUE(kept.window.ioDock()->isVisible());
    EXPECT_FALSE(kept.window.boardDock()->isFloating());
    SimulatedWindow reset;
    reset.window.restoreLayout(true);
    EXPECT_TRUE(reset.window.ioDock()->isVisible());
    EXPECT_FALSE(reset.window.boardDock()->isFloating());
    QSettings().clear();
}

// One language at a time, as LANG chooses it: the menus, the actions from the debugger's table,
// the help window's text and the About box all English or all Polish.
TEST(MainWindow, HelpAboutAndMenusInTheLanguageOfLang) {
    struct Case {
        const char* lang;
        const char* file;
        const char* step;
        const char* help;
        const char* helpStart;
        const char* about;
        const char* version;
    };
    const Case cases[] = {
        {"en_US.UTF-8", "&File", "&Step", "Help         ", "Preparing a program", "About Tarnik",
         "Version 4.0.1"},
        {"pl_PL.UTF-8", "&Plik", "&Krok", "Pomoc         ", "Przygotowanie, napisanego",
         "O programie Tarnik", "Wersja 4.0.1"},
    };
    std::vector<std::pair<const char*, std::optional<std::string>>> kept;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        kept.emplace_back(name,
                          value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        unsetenv(name);
    }
    for (const Case& c : cases) {
        setenv("LANG", c.lang, 1);
        testing::InLanguage chosen(languageOfEnvironment());
        installTranslators(*QCoreApplication::instance());
        WindowFixture f;
        TMainWin window(f.link, "");
        window.messageBoxesEnabled = false;
        EXPECT_EQ(window.menuBar()->actions().front()->text(), c.file) << c.lang;
        EXPECT_EQ(window.action("TraceIntoAct")->text(), c.step) << c.lang;
        THelpWin help;
        EXPECT_EQ(help.windowTitle(), c.help);
        EXPECT_EQ(help.size(), QSize(688, 453));
        EXPECT_TRUE(help.findChild<QPlainTextEdit*>("Opis")->toPlainText().startsWith(c.helpStart));
        TAboutBox about;
        EXPECT_EQ(about.windowTitle(), c.about);
        EXPECT_EQ(about.size(), QSize(299, 215));
        EXPECT_EQ(about.findChild<QLabel*>("VerLab")->text(), c.version);
        window.show();
        help.show();
        about.show();
        settle(100);
        std::string code = languageCode(language());
        screenshot(window, ("tarnik-window-" + code).c_str());
        screenshot(help, ("tarnik-help-" + code).c_str());
        screenshot(about, ("tarnik-about-" + code).c_str());
    }
    for (const auto& [name, value] : kept) {
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    installTranslators(*QCoreApplication::instance());
}

} // namespace
} // namespace tarnik
