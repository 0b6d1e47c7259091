// The D/A converter's output on an oscilloscope's screen: ten divisions of the chosen time base
// across, eight of the chosen voltage scale up, 0 V on the bottom line, the newest on the right.
#pragma once

#include "board/hardware/board_view.h"

#include <QCoreApplication>
#include <QWidget>

namespace board {

class ScopeWidget : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(ScopeWidget)

public:
    explicit ScopeWidget(QWidget* parent = nullptr);
    void show(const BoardView& view);
    // An index into DacConverter::VOLT_SCALES_MV.
    void setVoltScale(int voltScale);
    // The height on the screen of a converter value, in pixels from the top.
    int heightOf(std::uint8_t value) const;

    static constexpr int DIVISION = 50; // pixels across a division
    static constexpr int MARGIN = 6;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<DacConverter::Column> scope_;
    int voltScale_ = 2;
};

} // namespace board
