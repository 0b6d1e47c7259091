// The board panel under the offscreen platform, over a simulated board: the LCD drawn from the
// board's view, the keys and the keyboard reaching the board, the LEDs, the reset key.
// TARNIK_SCREENSHOTS=DIR saves pictures of it.
#include "board/panel/lcd_widget.h"
#include "board_panel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace board {
namespace {

Eprom monitor() {
    Eprom eprom{};
    monitorEprom(1, 22, eprom);
    return eprom;
}

// Runs the event loop until the condition holds (or two seconds pass).
bool settle(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 2000) {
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

    QTest::keyPress(&panel, Qt::Key_Return);
    EXPECT_TRUE(settle([&] { return board.view().keyDown[14]; })); // ENT
    QTest::keyRelease(&panel, Qt::Key_Return);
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

} // namespace
} // namespace board
