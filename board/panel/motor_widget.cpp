#include "motor_widget.h"

#include <QPainter>
#include <QtMath>

namespace board {

MotorWidget::MotorWidget(QWidget* parent) : QWidget(parent) {
    setObjectName("Motor");
    setAccessibleName(tr("Stepper motor"));
    setFixedSize(150, 150);
}

void MotorWidget::show(const BoardView& view) {
    if (view.motorDegrees != degrees_ || view.motorPhases != phases_) {
        degrees_ = view.motorDegrees;
        phases_ = view.motorPhases;
        setAccessibleDescription(tr("%1 degrees").arg(degrees_, 0, 'f', 1));
        update();
    }
}

void MotorWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPointF centre(75, 68);
    // The coils PC0-PC3 round the stator, a quarter turn apart.
    for (int coil = 0; coil < 4; ++coil) {
        double angle = qDegreesToRadians(90.0 * coil - 90);
        QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * 54;
        bool on = ((phases_ >> coil) & 1) != 0;
        p.setPen(QColor(0x30, 0x30, 0x30));
        p.setBrush(on ? QColor(0xE8, 0x90, 0x20) : QColor(0x70, 0x60, 0x50));
        p.drawRoundedRect(QRectF(at - QPointF(9, 9), QSizeF(18, 18)), 3, 3);
        p.setPen(on ? Qt::black : Qt::white);
        p.setFont(QFont(p.font().family(), 6));
        p.drawText(QRectF(at - QPointF(9, 9), QSizeF(18, 18)), Qt::AlignCenter,
                   QString("C%1").arg(coil));
    }
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    p.setBrush(QColor(0xB8, 0xBC, 0xC0));
    p.drawEllipse(centre, 40, 40);
    // The shaft's pointer: up at the start, turning clockwise as the steps go forward.
    double angle = qDegreesToRadians(degrees_ - 90);
    p.setPen(QPen(QColor(0xC0, 0x10, 0x10), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, centre + QPointF(std::cos(angle), std::sin(angle)) * 34);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawEllipse(centre, 6, 6);
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    p.drawText(QRect(0, 132, 150, 18), Qt::AlignCenter, QString("%1°").arg(degrees_, 0, 'f', 1));
}

} // namespace board
