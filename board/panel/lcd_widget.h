// The board's 2 x 16 LCD drawn as the module looks: dark dots on a green-grey glass, the dots
// of every character place faintly visible, the cursor and its blinking as the controller
// sets them.
#pragma once

#include "board/hardware/board_view.h"

#include <QWidget>

namespace board {

class LcdWidget : public QWidget {
public:
    explicit LcdWidget(QWidget* parent = nullptr);
    void show(const BoardView& view);
    // The blinking cursor's phase: on for 400 ms, off for 400 ms, as the controller blinks.
    void setBlinkPhase(bool on);
    QSize sizeHint() const override;

    static constexpr int DOT = 5;      // dot pitch in pixels
    static constexpr int CELL_GAP = 4; // between two characters
    static constexpr int LINE_GAP = 8; // between the two lines
    static constexpr int MARGIN = 14;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BoardView view_;
    bool blinkOn_ = true;
};

} // namespace board
