#include "segment_display_widget.h"

#include <QPainter>

namespace board {

namespace {

const QColor BACKGROUND(0x18, 0x08, 0x08);
const QColor DARK(0x3A, 0x12, 0x10);
const QColor LIT(0xFF, 0x34, 0x20);
constexpr int THICK = 7;
constexpr int SEGMENT_LENGTH = 26;

// Each segment's ends within a digit, in a frame whose top left is the digit's: a, b, ... g.
struct Ends {
    QPoint from;
    QPoint to;
};
Ends segmentEnds(int segment) {
    const int left = 8;
    const int right = left + SEGMENT_LENGTH;
    const int top = 6;
    const int middle = top + SEGMENT_LENGTH;
    const int bottom = middle + SEGMENT_LENGTH;
    switch (segment) {
    case 0: return {{left, top}, {right, top}};
    case 1: return {{right, top}, {right, middle}};
    case 2: return {{right, middle}, {right, bottom}};
    case 3: return {{left, bottom}, {right, bottom}};
    case 4: return {{left, middle}, {left, bottom}};
    case 5: return {{left, top}, {left, middle}};
    default: return {{left, middle}, {right, middle}};
    }
}

// A segment as the display's: a bar with pointed ends, a little short of its corners.
QPolygonF bar(QPointF from, QPointF to) {
    const double t = THICK / 2.0;
    if (from.y() == to.y()) {
        double y = from.y();
        double x0 = from.x() + 2;
        double x1 = to.x() - 2;
        return QPolygonF(
            {{x0, y}, {x0 + t, y - t}, {x1 - t, y - t}, {x1, y}, {x1 - t, y + t}, {x0 + t, y + t}});
    }
    double x = from.x();
    double y0 = from.y() + 2;
    double y1 = to.y() - 2;
    return QPolygonF(
        {{x, y0}, {x + t, y0 + t}, {x + t, y1 - t}, {x, y1}, {x - t, y1 - t}, {x - t, y0 + t}});
}

QColor mix(std::uint8_t light) {
    auto channel = [light](int dark, int lit) { return dark + (lit - dark) * light / 255; };
    return {channel(DARK.red(), LIT.red()), channel(DARK.green(), LIT.green()),
            channel(DARK.blue(), LIT.blue())};
}

// A point of a digit's frame on the widget. The digits lean a little, as the display's do.
QPointF placed(int digit, QPointF inDigit) {
    const double half = SegmentDisplayWidget::DIGIT_HEIGHT / 2.0;
    double x = SegmentDisplayWidget::MARGIN + 3 +
               (SevenSegmentDisplay::DIGITS - 1 - digit) * SegmentDisplayWidget::DIGIT_WIDTH;
    return {x + inDigit.x() - 0.08 * (inDigit.y() - half),
            SegmentDisplayWidget::MARGIN + inDigit.y()};
}

QPointF pointPlace() {
    return {SEGMENT_LENGTH + 16, 6 + 2 * SEGMENT_LENGTH};
}

} // namespace

SegmentDisplayWidget::SegmentDisplayWidget(QWidget* parent) : QWidget(parent) {
    setObjectName("SegmentDisplay");
    setAccessibleName(tr("7-segment display"));
    setFixedSize(sizeHint());
}

QSize SegmentDisplayWidget::sizeHint() const {
    return {2 * MARGIN + SevenSegmentDisplay::DIGITS * DIGIT_WIDTH, 2 * MARGIN + DIGIT_HEIGHT};
}

QPoint SegmentDisplayWidget::segmentMiddle(int digit, int segment) {
    if (segment == 7) {
        return placed(digit, pointPlace()).toPoint();
    }
    Ends e = segmentEnds(segment);
    return placed(digit, QPointF(e.from + e.to) / 2).toPoint();
}

void SegmentDisplayWidget::show(const BoardView& view) {
    setAccessibleDescription(QString::fromStdString(view.displayText));
    setToolTip(QString::fromStdString(view.displayText));
    if (view.segmentLight != light_) {
        light_ = view.segmentLight;
        update();
    }
}

void SegmentDisplayWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), BACKGROUND);
    p.setPen(Qt::NoPen);
    for (int d = 0; d < SevenSegmentDisplay::DIGITS; ++d) {
        const auto& light = light_[static_cast<std::size_t>(d)];
        for (int s = 0; s < 7; ++s) {
            Ends e = segmentEnds(s);
            QPolygonF shape = bar(e.from, e.to);
            for (QPointF& point : shape) {
                point = placed(d, point);
            }
            p.setBrush(mix(light[static_cast<std::size_t>(s)]));
            p.drawPolygon(shape);
        }
        p.setBrush(mix(light[7]));
        p.drawEllipse(placed(d, pointPlace()), 3.5, 3.5);
    }
}

} // namespace board
