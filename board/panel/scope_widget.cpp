#include "scope_widget.h"

#include <QPainter>

namespace board {

namespace {
constexpr int WIDTH = DacConverter::DIVISIONS * ScopeWidget::DIVISION;
constexpr int ROW = 25; // pixels up a division
constexpr int HEIGHT = DacConverter::VOLT_DIVISIONS * ROW;
const QColor SCREEN(0x0C, 0x1A, 0x12);
const QColor GRID(0x2A, 0x4A, 0x38);
const QColor TRACE(0x60, 0xFF, 0x90);
} // namespace

ScopeWidget::ScopeWidget(QWidget* parent) : QWidget(parent) {
    setObjectName("Scope");
    setAccessibleName(tr("Scope"));
    setFixedSize(WIDTH + 2 * MARGIN, HEIGHT + 2 * MARGIN);
}

void ScopeWidget::show(const BoardView& view) {
    if (view.scope != scope_) {
        scope_ = view.scope;
        update();
    }
}

void ScopeWidget::setVoltScale(int voltScale) {
    voltScale_ = voltScale;
    update();
}

int ScopeWidget::heightOf(std::uint8_t value) const {
    double mv = value * VOLTS_PER_STEP * 1000;
    double divisions = mv / DacConverter::VOLT_SCALES_MV.at(static_cast<std::size_t>(voltScale_));
    return MARGIN + HEIGHT - static_cast<int>(divisions * ROW + 0.5);
}

void ScopeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x20, 0x24, 0x28));
    p.fillRect(MARGIN, MARGIN, WIDTH, HEIGHT, SCREEN);
    p.setPen(GRID);
    for (int d = 0; d <= DacConverter::DIVISIONS; ++d) {
        p.drawLine(MARGIN + d * DIVISION, MARGIN, MARGIN + d * DIVISION, MARGIN + HEIGHT);
    }
    for (int d = 0; d <= DacConverter::VOLT_DIVISIONS; ++d) {
        p.drawLine(MARGIN, MARGIN + d * ROW, MARGIN + WIDTH, MARGIN + d * ROW);
    }
    // What lies above the screen is cut off, as on a scope.
    p.setClipRect(MARGIN, MARGIN, WIDTH, HEIGHT + 1);
    p.setPen(QPen(TRACE, 1.5));
    double step = static_cast<double>(WIDTH) / DacConverter::COLUMNS;
    int lastHigh = -1;
    int lastLow = -1;
    for (std::size_t i = 0; i < scope_.size(); ++i) {
        int high = heightOf(scope_[i].high);
        int low = heightOf(scope_[i].low);
        int x = MARGIN + static_cast<int>(static_cast<double>(i) * step);
        // Joined to the column before, so that a step shows as a line up or down.
        int top = lastHigh < 0 ? high : std::min(high, lastHigh);
        int bottom = lastLow < 0 ? low : std::max(low, lastLow);
        p.drawLine(x, top, x, bottom);
        lastHigh = high;
        lastLow = low;
    }
}

} // namespace board
