/*
 * A widget with a slider over a timeline's points and a label that describes the timeline. show()
 * redraws both from the timeline it is given. A release of the slider passes the chosen index to
 * the chosen callback.
 */
#include "timeline_strip.h"

#include <QGridLayout>
#include <QSignalBlocker>

namespace tarnik {

TimelineStrip::TimelineStrip(std::function<void(int)> chosen, QWidget* parent)
    : QWidget(parent), slider_(new QSlider(Qt::Horizontal, this)), label_(new QLabel(this)),
      chosen_(std::move(chosen)) {
    setObjectName("TimelineStrip");
    slider_->setObjectName("TimelineSlider");
    slider_->setPageStep(1);
    slider_->setTracking(false); // the board moves when the slider is let go
    label_->setObjectName("TimelineLabel");
    label_->setWordWrap(true);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->addWidget(new QLabel(tr("Timeline"), this), 0, 0);
    grid->addWidget(slider_, 0, 1);
    grid->addWidget(label_, 1, 0, 1, 2);
    // With tracking off, a drag reports its value once, on release, rather than at every step.
    connect(slider_, &QSlider::valueChanged, this, [this](int value) { chosen_(value); });
}

void TimelineStrip::show(const std::optional<Timeline>& timeline, bool available) {
    // Blocks valueChanged while the range and value are set, so a redraw never calls chosen_ as if
    // the user had moved the slider.
    QSignalBlocker quiet(slider_);
    int last = timeline ? static_cast<int>(timeline->points.size()) - 1 : 0;
    slider_->setRange(0, std::max(0, last));
    slider_->setValue(timeline ? std::max(0, timeline->current) : 0);
    // A timeline with one point or none gives last 0, which leaves the slider disabled.
    slider_->setEnabled(available && last > 0);
    label_->setText(timeline ? QString::fromStdString(timelineText(*timeline)) : QString());
}

} // namespace tarnik
