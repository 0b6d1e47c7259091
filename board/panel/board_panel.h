// The window "Tarnik board": the LCD, the 16 keys, the eight LEDs of port 1 and the reset key
// of a simulated board. A skin: what it shows comes from the board's view, what is pressed goes
// to the board.
#pragma once

#include "board/host/board_thread.h"

#include <QWidget>
#include <array>

class QPushButton;
class QTimer;

namespace board {

class LcdWidget;
class LedRow;

class BoardPanel : public QWidget {
public:
    // title: the board's model and monitor version, e.g. "Tarnik, monitor 2.2".
    BoardPanel(BoardThread& board, const QString& title, QWidget* parent = nullptr);

    LcdWidget* lcd() const { return lcd_; }
    QPushButton* keyButton(Key key) const { return keys_[static_cast<std::size_t>(key.index)]; }
    QPushButton* resetButton() const { return reset_; }
    // Takes the board's latest view now (the timer does it 30 times a second).
    void refresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    BoardThread& board_;
    LcdWidget* lcd_;
    LedRow* leds_;
    std::array<QPushButton*, KEY_COUNT> keys_{};
    std::array<bool, KEY_COUNT> mouseHeld_{};
    QPushButton* reset_;
    QTimer* timer_;
    std::uint64_t shownVersion_ = ~0ULL;
};

// The key that a key of the PC's keyboard stands for: digits, A-D, Enter and Esc.
std::optional<Key> keyForQtKey(int qtKey);

} // namespace board
