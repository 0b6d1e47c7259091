// The window "Tarnik board": the LCD, the 16 keys, the eight LEDs of port 1 and the reset key
// of a simulated board, and beside them the 7-segment display, the 8255's pins with their
// switches and the stepper motor, the scope on the D/A converter and the A/D converter's knobs.
// A skin: what it shows comes from the board's view, what is set goes to the board.
#pragma once

#include "board/host/board_thread.h"

#include <QWidget>
#include <array>

class QComboBox;
class QDial;
class QLabel;
class QPushButton;
class QTimer;

namespace board {

class LcdWidget;
class LedRow;
class MotorWidget;
class PinPanel;
class ScopeWidget;
class SegmentDisplayWidget;

class BoardPanel : public QWidget {
public:
    // title: the board's model and monitor version, e.g. "Tarnik, monitor 2.2".
    BoardPanel(BoardThread& board, const QString& title, QWidget* parent = nullptr);

    LcdWidget* lcd() const { return lcd_; }
    QPushButton* keyButton(Key key) const { return keys_[static_cast<std::size_t>(key.index)]; }
    QPushButton* resetButton() const { return reset_; }
    SegmentDisplayWidget* segmentDisplay() const { return display_; }
    PinPanel* pins() const { return pins_; }
    MotorWidget* motor() const { return motor_; }
    ScopeWidget* scope() const { return scope_; }
    QComboBox* timeBase() const { return timeBase_; }
    QComboBox* voltScale() const { return voltScale_; }
    QDial* knob(int n) const { return knobs_[static_cast<std::size_t>(n)]; }
    // Takes the board's latest view now (the timer does it 30 times a second).
    void refresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QWidget* buildKnobs();
    QLayout* buildIoColumn();

    BoardThread& board_;
    LcdWidget* lcd_;
    LedRow* leds_;
    std::array<QPushButton*, KEY_COUNT> keys_{};
    std::array<bool, KEY_COUNT> mouseHeld_{};
    QPushButton* reset_;
    SegmentDisplayWidget* display_;
    PinPanel* pins_;
    MotorWidget* motor_;
    ScopeWidget* scope_;
    QComboBox* timeBase_;
    QComboBox* voltScale_;
    QLabel* dacReading_;
    std::array<QDial*, AdcConverter::KNOBS> knobs_{};
    std::array<QLabel*, AdcConverter::KNOBS> knobReadings_{};
    QTimer* timer_;
    std::uint64_t shownVersion_ = ~0ULL;
};

// The key that a key of the PC's keyboard stands for: digits, A-D, Enter and Esc.
std::optional<Key> keyForQtKey(int qtKey);

} // namespace board
