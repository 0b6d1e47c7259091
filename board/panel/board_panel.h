// The window "Tarnik board" of a simulated board, in two parts: its face (the LCD, the eight
// LEDs of port 1, the 16 keys and the reset key) and beside it, in tabs, its I/O (the 7-segment
// display, the 8255's pins with their switches and the stepper motor, the scope on the D/A
// converter and the A/D converter's knobs). The debugger's window takes the two parts into
// docks of its own; tarnik-board --gui shows the window. A skin: what it shows comes from the
// board's view, what is set goes to the board.
#pragma once

#include "board/host/board_thread.h"

#include <QCoreApplication>
#include <QWidget>
#include <array>

class QComboBox;
class QDial;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;

namespace board {

class LcdWidget;
class LedRow;
class MotorWidget;
class PinPanel;
class ScopeWidget;
class SegmentDisplayWidget;

class BoardPanel : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(BoardPanel)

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
    // The two parts, for docks of their own; the panel keeps them up to date wherever they are.
    QWidget* face() const { return face_; }
    QTabWidget* io() const { return io_; }
    // Takes the board's latest view now (the timer does it 30 times a second).
    void refresh();

private:
    QWidget* buildFace();
    void buildIo();
    template <class Layout> Layout* addIoPage(const QString& name, const QString& chips);
    void buildKnobs(QHBoxLayout* knobLayout);

    BoardThread& board_;
    QWidget* face_;
    QTabWidget* io_;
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
