// The simulated board's timeline under its face: a slider over the points where the program
// was held, and what the point chosen is. Dragging it moves the whole board there.
#pragma once

#include "debugger/app/session_outcome.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSlider>
#include <QWidget>
#include <functional>

namespace tarnik {

class TimelineStrip : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(TimelineStrip)

public:
    // chosen: a point the student moved the slider to.
    TimelineStrip(std::function<void(int)> chosen, QWidget* parent = nullptr);
    void show(const std::optional<Timeline>& timeline, bool available);

private:
    QSlider* slider_;
    QLabel* label_;
    std::function<void(int)> chosen_;
};

} // namespace tarnik
