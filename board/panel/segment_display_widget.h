// The board's eight-digit 7-segment display drawn as the eye sees it: each segment as bright as
// the share of the last 20 ms it was lit, so a slow multiplexer flickers on screen as on the
// board.
#pragma once

#include "board/hardware/board_view.h"

#include <QCoreApplication>
#include <QWidget>

namespace board {

class SegmentDisplayWidget : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(SegmentDisplayWidget)

public:
    explicit SegmentDisplayWidget(QWidget* parent = nullptr);
    void show(const BoardView& view);
    QSize sizeHint() const override;

    static constexpr int DIGIT_WIDTH = 46;
    static constexpr int DIGIT_HEIGHT = 72;
    static constexpr int MARGIN = 10;
    // Where segment s (0 a ... 6 g, 7 the point) of digit d (0 the rightmost) has its middle.
    static QPoint segmentMiddle(int digit, int segment);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<std::array<std::uint8_t, 8>, SevenSegmentDisplay::DIGITS> light_{};
};

} // namespace board
