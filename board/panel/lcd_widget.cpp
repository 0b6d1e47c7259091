#include "lcd_widget.h"

#include <QPainter>

namespace board {

namespace {
const QColor GLASS(0x9C, 0xB0, 0x7C);
const QColor DOT_OFF(0x91, 0xA5, 0x72);
const QColor DOT_ON(0x22, 0x2E, 0x1A);
const QColor BEZEL(0x23, 0x27, 0x2B);
constexpr int CELL_WIDTH = 5 * LcdWidget::DOT;
constexpr int CELL_HEIGHT = 8 * LcdWidget::DOT;
} // namespace

LcdWidget::LcdWidget(QWidget* parent) : QWidget(parent) {
    setObjectName("Lcd");
    setFixedSize(sizeHint());
}

QSize LcdWidget::sizeHint() const {
    int w = 2 * MARGIN + LcdController::COLUMNS * (CELL_WIDTH + CELL_GAP) - CELL_GAP;
    int h = 2 * MARGIN + LcdController::LINES * CELL_HEIGHT + LINE_GAP;
    return {w, h};
}

void LcdWidget::show(const BoardView& view) {
    view_ = view;
    update();
}

void LcdWidget::setBlinkPhase(bool on) {
    if (blinkOn_ != on) {
        blinkOn_ = on;
        if (view_.cursorShown && view_.blink) {
            update();
        }
    }
}

void LcdWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), BEZEL);
    p.fillRect(rect().adjusted(4, 4, -4, -4), GLASS);
    ShownCells cells = shownCells(view_, blinkOn_);
    for (int line = 0; line < LcdController::LINES; ++line) {
        for (int column = 0; column < LcdController::COLUMNS; ++column) {
            const Glyph& glyph =
                cells[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)];
            int x0 = MARGIN + column * (CELL_WIDTH + CELL_GAP);
            int y0 = MARGIN + line * (CELL_HEIGHT + LINE_GAP);
            for (int row = 0; row < 8; ++row) {
                for (int dot = 0; dot < 5; ++dot) {
                    bool on = ((glyph[static_cast<std::size_t>(row)] >> (4 - dot)) & 1) != 0;
                    p.fillRect(x0 + dot * DOT, y0 + row * DOT, DOT - 1, DOT - 1,
                               on ? DOT_ON : DOT_OFF);
                }
            }
        }
    }
}

} // namespace board
