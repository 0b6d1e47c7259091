#include "pin_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace board {

namespace {
constexpr int PITCH = 38; // a pin's column
const char PORTS[] = "ABC";
} // namespace

// A port's eight lamps, pin 7 on the left as on the board, each with its name.
class PinLamps : public QWidget {
public:
    PinLamps(int port, QWidget* parent) : QWidget(parent), port_(port) {
        setFixedSize(8 * PITCH, 34);
    }
    void show(std::uint8_t levels, std::uint8_t outputs) {
        if (levels != levels_ || outputs != outputs_) {
            levels_ = levels;
            outputs_ = outputs;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 8; ++i) {
            int bit = 7 - i;
            bool high = ((levels_ >> bit) & 1) != 0;
            bool output = ((outputs_ >> bit) & 1) != 0;
            QColor lit = output ? QColor(0xFF, 0x30, 0x20) : QColor(0x30, 0xE0, 0x40);
            QColor dark = output ? QColor(0x5A, 0x18, 0x14) : QColor(0x16, 0x48, 0x1C);
            p.setPen(QColor(0x20, 0x20, 0x20));
            p.setBrush(high ? lit : dark);
            p.drawEllipse(QRect(i * PITCH + (PITCH - 14) / 2, 2, 14, 14));
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(QRect(i * PITCH, 18, PITCH, 16), Qt::AlignCenter,
                       QString("P%1%2").arg(PORTS[port_]).arg(bit));
        }
    }

private:
    int port_;
    std::uint8_t levels_ = 0;
    std::uint8_t outputs_ = 0;
};

PinPanel::PinPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("Pins");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    for (int port = 0; port < 3; ++port) {
        auto* name = new QLabel(tr("Port %1").arg(PORTS[port]), this);
        grid->addWidget(name, port * 2, 0, 2, 1);
        lamps_[static_cast<std::size_t>(port)] = new PinLamps(port, this);
        lamps_[static_cast<std::size_t>(port)]->setAccessibleName(
            tr("Port %1 pins").arg(PORTS[port]));
        grid->addWidget(lamps_[static_cast<std::size_t>(port)], port * 2, 1);
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        for (int i = 0; i < 8; ++i) {
            int bit = 7 - i;
            auto* button = new QToolButton(this);
            QString pin = QString("P%1%2").arg(PORTS[port]).arg(bit);
            button->setObjectName("Switch" + pin);
            button->setAccessibleName(tr("Switch %1").arg(pin));
            button->setToolTip(
                tr("The switch on %1: it sets the pin while the pin is an input (up: 1, down: 0)")
                    .arg(pin));
            button->setCheckable(true);
            button->setChecked(true);
            button->setText("1");
            button->setFixedSize(PITCH - 6, 20);
            button->setFocusPolicy(Qt::NoFocus);
            connect(button, &QToolButton::toggled, this, [this, button, port, bit](bool on) {
                button->setText(on ? "1" : "0");
                if (switched) {
                    switched(port, bit, on);
                }
            });
            switches_[static_cast<std::size_t>(port * 8 + bit)] = button;
            row->addSpacing(3);
            row->addWidget(button);
            row->addSpacing(3);
        }
        row->addStretch();
        grid->addLayout(row, port * 2 + 1, 1);
    }
    setStyleSheet("QToolButton { background: #5a4a2a; color: white; border-radius: 3px;"
                  " font-size: 11px; } QToolButton:checked { background: #c8a040; color: black; }");
}

void PinPanel::show(const BoardView& view) {
    for (int port = 0; port < 3; ++port) {
        auto p = static_cast<std::size_t>(port);
        lamps_[p]->show(view.pins[p], view.outputs[p]);
        for (int bit = 0; bit < 8; ++bit) {
            QToolButton* button = switchButton(port, bit);
            bool high = ((view.switches[p] >> bit) & 1) != 0;
            if (button->isChecked() != high) {
                // Set from the console or the board's input: not a flip at the panel.
                QSignalBlocker quiet(button);
                button->setChecked(high);
                button->setText(high ? "1" : "0");
            }
        }
    }
}

} // namespace board
