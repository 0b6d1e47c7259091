// The board panel under the offscreen platform, over a simulated board: the LCD drawn from the
// board's view, the keys and the keyboard reaching the board, the LEDs, the reset key.
// TARNIK_SCREENSHOTS=DIR saves pictures of it.
#include "board/core51/hex_image.h"
#include "board/panel/lcd_widget.h"
#include "board/panel/pin_panel.h"
#include "board/panel/scope_widget.h"
#include "board/panel/segment_display_widget.h"
#include "board_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QDial>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace board {
namespace {

Eprom monitor() {
    Eprom eprom{};
    monitorEprom(1, 22, eprom);
    return eprom;
}

// Runs the event loop until the condition holds (or two seconds pass).
// Waits for the board's thread, which runs in real time and under the sanitizers beside other
// tests may lag: up to 5 s, no longer than it takes.
bool settle(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

void screenshot(QWidget& w, const char* name) {
    if (const char* dir = std::getenv("TARNIK_SCREENSHOTS")) {
        w.grab().save(QString(dir) + "/" + name + ".png");
    }
}

// Writes text to the LCD as a program would, on the board's own thread.
void write(BoardThread& board, const std::string& line1, const std::string& line2,
           std::uint8_t display = 0x0C) {
    board.post([line1, line2, display](TarnikBoard& b) {
        b.runUntil(std::max<std::uint64_t>(b.cycles(), CYCLES_PER_SECOND / 50)); // past power-on
        auto send = [&b](std::uint16_t reg, std::uint8_t value) {
            b.runUntil(b.cycles() + 2000); // the controller is ready again
            b.writeExternal(reg, value);
        };
        for (std::uint8_t i :
             {std::uint8_t{0x38}, std::uint8_t{0x01}, std::uint8_t{0x06}, display}) {
            send(IO_LCDWC, i);
        }
        for (char c : line1) {
            send(IO_LCDWD, static_cast<std::uint8_t>(c));
        }
        send(IO_LCDWC, 0xC0);
        for (char c : line2) {
            send(IO_LCDWD, static_cast<std::uint8_t>(c));
        }
        b.runUntil(b.cycles() + 2000);
    });
}

// The colour of dot (row, dot) of the character at (line, column).
QColor dotColour(const QImage& image, int line, int column, int row, int dot) {
    int x = LcdWidget::MARGIN + column * (5 * LcdWidget::DOT + LcdWidget::CELL_GAP) +
            dot * LcdWidget::DOT + 1;
    int y = LcdWidget::MARGIN + line * (8 * LcdWidget::DOT + LcdWidget::LINE_GAP) +
            row * LcdWidget::DOT + 1;
    return image.pixelColor(x, y);
}

TEST(BoardPanel, TheLcdShowsWhatTheControllerShows) {
    BoardThread board(monitor(), {});
    board.start();
    BoardPanel panel(board, "Tarnik, monitor 2.2");
    EXPECT_EQ(panel.windowTitle(), "Tarnik board - Tarnik, monitor 2.2");
    panel.show();
    write(board, "HELLO, 8051!", "12345");
    ASSERT_TRUE(settle([&board] { return board.view().text[1] == "12345           "; }));
    panel.refresh();
    QImage lcd = panel.lcd()->grab().toImage();
    QColor on = dotColour(lcd, 0, 0, 0, 0);  // H: the top left dot is on
    QColor off = dotColour(lcd, 0, 0, 0, 1); // and the next one off
    EXPECT_LT(on.lightness(), 80);
    EXPECT_GT(off.lightness(), 120);
    EXPECT_LT(dotColour(lcd, 1, 4, 0, 0).lightness(), 80); // 5 on line 2: its top bar
    screenshot(panel, "panel-hello");

    write(board, "HELLO, 8051!", "12345", 0x08); // display off
    ASSERT_TRUE(settle([&board] { return !board.view().displayOn; }));
    panel.refresh();
    lcd = panel.lcd()->grab().toImage();
    EXPECT_GT(dotColour(lcd, 0, 0, 0, 0).lightness(), 120);
    screenshot(panel, "panel-display-off");

    write(board, "CURSOR", "", 0x0F); // the cursor blinks on line 2, column 1
    ASSERT_TRUE(settle([&board] { return board.view().cursorShown; }));
    panel.refresh();
    panel.lcd()->setBlinkPhase(true);
    lcd = panel.lcd()->grab().toImage();
    EXPECT_LT(dotColour(lcd, 1, 0, 3, 2).lightness(), 80); // the block covers the place
    panel.lcd()->setBlinkPhase(false);
    lcd = panel.lcd()->grab().toImage();
    EXPECT_GT(dotColour(lcd, 1, 0, 3, 2).lightness(), 120);
    EXPECT_LT(dotColour(lcd, 1, 0, 7, 2).lightness(), 80); // the underline stays
}

TEST(BoardPanel, KeysMouseKeyboardLedsAndReset) {
    BoardThread board(monitor(), {});
    board.start();
    BoardPanel panel(board, "Tarnik, monitor 2.2");
    panel.show();
    Key seven = *Key::named("7");
    QTest::mousePress(panel.keyButton(seven), Qt::LeftButton);
    EXPECT_TRUE(settle([&] { return board.view().keyDown[7]; }));
    screenshot(panel, "panel-key-held");
    QTest::mouseRelease(panel.keyButton(seven), Qt::LeftButton);
    EXPECT_TRUE(settle([&] { return !board.view().keyDown[7]; }));

    QTest::keyPress(panel.face(), Qt::Key_Return);
    EXPECT_TRUE(settle([&] { return board.view().keyDown[14]; })); // ENT
    QTest::keyRelease(panel.face(), Qt::Key_Return);
    EXPECT_TRUE(settle([&] { return !board.view().keyDown[14]; }));
    EXPECT_EQ(keyForQtKey(Qt::Key_C)->index, 12);
    EXPECT_EQ(keyForQtKey(Qt::Key_Escape)->index, 15);
    EXPECT_FALSE(keyForQtKey(Qt::Key_E).has_value());

    board.post([](TarnikBoard& b) { b.cpu().setSfr(core51::P1, 0x0F); });
    EXPECT_TRUE(settle([&] { return board.view().ledLit[7]; }));
    panel.refresh();
    QTest::mouseClick(panel.resetButton(), Qt::LeftButton);
    EXPECT_TRUE(settle([&] { return !board.view().ledLit[7]; })); // the reset puts P1 up
}

// Assembles an example and starts it on the board as command R does.
void runExample(BoardThread& board, const std::string& name) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / (std::to_string(getpid()) + "-panel");
    fs::create_directories(dir);
    fs::copy_file(std::string(EXAMPLES_DIR) + "/" + name + ".asm", dir / (name + ".asm"),
                  fs::copy_options::overwrite_existing);
    std::string command =
        std::string(TARNIKASM) + " " + (dir / (name + ".asm")).string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto code = std::make_shared<std::array<std::uint8_t, 65536>>();
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    ASSERT_EQ(core51::loadHexImage((dir / (name + ".hex")).string(), *code, &first, &last), "");
    fs::remove_all(dir);
    board.post([code, first, last](TarnikBoard& b) {
        b.runUntil(std::max<std::uint64_t>(b.cycles(), CYCLES_PER_SECOND / 20)); // the monitor
        b.loadRam(static_cast<std::uint16_t>(first), code->data() + first, last - first + 1);
        b.receiveByte('R');
        b.receiveByte(static_cast<std::uint8_t>(256 - 'R'));
    });
}

// The chips of the I/O page: the display counting, the sine on the scope, a knob turned, a
// switch flipped; each drawn from the board's view and each control reaching the board.
TEST(BoardPanel, TheDisplayTheScopeTheKnobsAndThePins) {
    BoardThread board(monitor(), {});
    board.start();
    BoardPanel panel(board, "Tarnik, monitor 2.2");
    panel.show();
    runExample(board, "display_counter");
    ASSERT_TRUE(settle([&board] { return board.view().displayText == "    0012"; }))
        << board.view().displayText;
    panel.refresh();

    EXPECT_EQ(panel.segmentDisplay()->accessibleName(), "7-segment display");
    EXPECT_EQ(panel.segmentDisplay()->accessibleDescription().left(6), "    00");
    QImage display = panel.segmentDisplay()->grab().toImage();
    auto light = [&display](int digit, int segment) {
        return display.pixelColor(SegmentDisplayWidget::segmentMiddle(digit, segment)).red();
    };
    EXPECT_GT(light(3, 0), 150); // the thousands: 0, its top bar lit
    EXPECT_LT(light(3, 6), 100); // and its middle bar dark
    EXPECT_LT(light(7, 0), 100); // the leftmost digit dark

    screenshot(panel, "panel-display-counting");

    board.pressResetKey();
    runExample(board, "dac_sine");
    ASSERT_TRUE(settle([&board] {
        const BoardView v = board.view();
        return std::any_of(v.scope.begin(), v.scope.end(),
                           [](const DacConverter::Column& c) { return c.high >= 250; }) &&
               v.scope.front().low < 10;
    }));
    panel.timeBase()->setCurrentIndex(1); // 2 ms/div: five periods
    EXPECT_TRUE(settle([&board] { return board.view().timeBase == 1; }));
    panel.refresh();
    QImage scope = panel.scope()->grab().toImage();
    int top = panel.scope()->heightOf(255); // 0.5 V/div: the peaks 5.1 divisions up
    EXPECT_EQ(top, ScopeWidget::MARGIN + 200 - 128);
    int peaks = 0;
    for (int x = ScopeWidget::MARGIN; x < ScopeWidget::MARGIN + 500; ++x) {
        peaks += scope.pixelColor(x, top).green() > 200 ? 1 : 0;
    }
    EXPECT_GT(peaks, 3);

    panel.knob(3)->setValue(200);
    EXPECT_TRUE(settle([&board] { return board.view().knobs[3] == 200; }));
    board.setKnob(5, 77); // from the console: the dial follows
    EXPECT_TRUE(settle([&panel] {
        panel.refresh();
        return panel.knob(5)->value() == 77;
    }));
    EXPECT_EQ(panel.knob(3)->accessibleName(), "Knob 3");
    screenshot(panel, "panel-scope-sine-knob");

    QTest::mouseClick(panel.pins()->switchButton(Ppi8255::A, 3), Qt::LeftButton);
    EXPECT_TRUE(settle([&board] { return board.view().pins[Ppi8255::A] == 0xF7; }));
    board.setPinSwitch(Ppi8255::B, 0, false);
    EXPECT_TRUE(settle([&panel] {
        panel.refresh();
        return !panel.pins()->switchButton(Ppi8255::B, 0)->isChecked();
    }));
}

} // namespace
} // namespace board
