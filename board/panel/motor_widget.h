// The stepper motor on PC0-PC3: its four coils, lit while driven, and the shaft with a pointer
// at the angle it has turned to.
#pragma once

#include "board/hardware/board_view.h"

#include <QCoreApplication>
#include <QWidget>

namespace board {

class MotorWidget : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(MotorWidget)

public:
    explicit MotorWidget(QWidget* parent = nullptr);
    void show(const BoardView& view);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double degrees_ = 0;
    std::uint8_t phases_ = 0;
};

} // namespace board
