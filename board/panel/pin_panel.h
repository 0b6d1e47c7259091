// The 8255's 24 pins: a lamp each showing the pin's level (red where the pin is an output,
// green where it is an input) with the switch that sets it while it is an input.
#pragma once

#include "board/hardware/board_view.h"

#include <QCoreApplication>
#include <QWidget>
#include <array>
#include <functional>

class QToolButton;

namespace board {

class PinLamps;

class PinPanel : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(PinPanel)

public:
    explicit PinPanel(QWidget* parent = nullptr);
    void show(const BoardView& view);
    QToolButton* switchButton(int port, int bit) const {
        return switches_[static_cast<std::size_t>(port * 8 + bit)];
    }
    // A switch was flipped by the person at the panel.
    std::function<void(int port, int bit, bool high)> switched;

private:
    std::array<PinLamps*, 3> lamps_{};
    std::array<QToolButton*, 24> switches_{};
};

} // namespace board
