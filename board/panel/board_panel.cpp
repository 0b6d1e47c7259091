#include "board_panel.h"

#include "board/hardware/io_text.h"
#include "board/panel/lcd_widget.h"
#include "board/panel/motor_widget.h"
#include "board/panel/pin_panel.h"
#include "board/panel/scope_widget.h"
#include "board/panel/segment_display_widget.h"

#include <QComboBox>
#include <QDateTime>
#include <QDial>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace board {

// Eight LEDs on port 1, P1.7 on the left; lit while the pin is low.
class LedRow : public QWidget {
public:
    explicit LedRow(QWidget* parent) : QWidget(parent) {
        setObjectName("Leds");
        setFixedSize(8 * 40, 44);
    }
    void show(const std::array<bool, 8>& lit) {
        if (lit != lit_) {
            lit_ = lit;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 8; ++i) {
            int bit = 7 - i;
            QRect led(i * 40 + 12, 4, 16, 16);
            p.setPen(QColor(0x40, 0x10, 0x10));
            p.setBrush(lit_[static_cast<std::size_t>(bit)] ? QColor(0xFF, 0x30, 0x20)
                                                           : QColor(0x5A, 0x18, 0x14));
            p.drawEllipse(led);
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(QRect(i * 40, 24, 40, 18), Qt::AlignCenter, QString("P1.%1").arg(bit));
        }
    }

private:
    std::array<bool, 8> lit_{};
};

std::optional<Key> keyForQtKey(int qtKey) {
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) {
        return keyForPcKey("Enter");
    }
    if (qtKey == Qt::Key_Escape) {
        return keyForPcKey("Escape");
    }
    // Qt's codes of the digits and letters are their characters.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_Z) {
        return keyForPcKey(std::string(1, static_cast<char>(qtKey)));
    }
    return std::nullopt;
}

BoardPanel::BoardPanel(BoardThread& board, const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window), board_(board) {
    setObjectName("BoardPanel");
    setWindowTitle("Tarnik board - " + title);
    setFocusPolicy(Qt::StrongFocus);
    auto* columns = new QHBoxLayout(this);
    auto* layout = new QVBoxLayout;
    columns->addLayout(layout);
    lcd_ = new LcdWidget(this);
    layout->addWidget(lcd_, 0, Qt::AlignHCenter);
    leds_ = new LedRow(this);
    layout->addWidget(leds_, 0, Qt::AlignHCenter);
    auto* pad = new QGridLayout;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            Key key = *Key::named(KEYPAD_LAYOUT[row][column]);
            auto* button = new QPushButton(KEYPAD_LAYOUT[row][column], this);
            button->setObjectName(QString("Key") + KEYPAD_LAYOUT[row][column]);
            button->setFixedSize(64, 40);
            button->setFocusPolicy(Qt::NoFocus);
            // Held down for as long as the mouse button is.
            connect(button, &QPushButton::pressed, this, [this, key] {
                mouseHeld_[static_cast<std::size_t>(key.index)] = true;
                board_.pressKey(key);
            });
            connect(button, &QPushButton::released, this, [this, key] {
                mouseHeld_[static_cast<std::size_t>(key.index)] = false;
                board_.releaseKey(key);
            });
            keys_[static_cast<std::size_t>(key.index)] = button;
            pad->addWidget(button, row, column);
        }
    }
    layout->addLayout(pad);
    // Keys like the board's: dark caps that go light while held, however they are held.
    setStyleSheet("QPushButton[objectName^=\"Key\"] { background: #33383d; color: white;"
                  " border: 2px solid #1c1f22; border-radius: 5px; font-weight: bold; }"
                  "QPushButton[objectName^=\"Key\"]:pressed { background: #d9b44a;"
                  " color: black; border-color: #8a6d1f; }");
    reset_ = new QPushButton("RESET", this);
    reset_->setObjectName("ResetKey");
    reset_->setFocusPolicy(Qt::NoFocus);
    reset_->setStyleSheet("QPushButton { color: #b00000; font-weight: bold; }");
    connect(reset_, &QPushButton::clicked, this, [this] { board_.pressResetKey(); });
    layout->addWidget(reset_, 0, Qt::AlignRight);
    layout->addWidget(buildKnobs());
    layout->addStretch();
    columns->addLayout(buildIoColumn());
    columns->setSizeConstraint(QLayout::SetFixedSize);

    timer_ = new QTimer(this);
    timer_->setInterval(33);
    connect(timer_, &QTimer::timeout, this, [this] { refresh(); });
    timer_->start();
    refresh();
}

QWidget* BoardPanel::buildKnobs() {
    auto* knobBox = new QGroupBox("A/D converter (CSAD, CSMX): the knobs of channels 0-6", this);
    auto* knobLayout = new QHBoxLayout(knobBox);
    for (int k = 0; k < AdcConverter::KNOBS; ++k) {
        auto* one = new QVBoxLayout;
        auto* dial = new QDial(knobBox);
        dial->setObjectName(QString("Knob%1").arg(k));
        dial->setAccessibleName(QString("Knob %1").arg(k));
        dial->setRange(0, 255);
        dial->setNotchesVisible(true);
        dial->setFixedSize(58, 58);
        connect(dial, &QDial::valueChanged, this,
                [this, k](int value) { board_.setKnob(k, static_cast<std::uint8_t>(value)); });
        auto* name = new QLabel(QString("Knob %1").arg(k), knobBox);
        auto* reading = new QLabel(QString::fromStdString(voltsText(0)), knobBox);
        one->addWidget(name, 0, Qt::AlignHCenter);
        one->addWidget(dial, 0, Qt::AlignHCenter);
        one->addWidget(reading, 0, Qt::AlignHCenter);
        knobs_[static_cast<std::size_t>(k)] = dial;
        knobReadings_[static_cast<std::size_t>(k)] = reading;
        knobLayout->addLayout(one);
    }
    return knobBox;
}

QLayout* BoardPanel::buildIoColumn() {
    auto* column = new QVBoxLayout;
    auto* displayBox = new QGroupBox("7-segment display (CSDS, CSDB)", this);
    auto* displayLayout = new QVBoxLayout(displayBox);
    display_ = new SegmentDisplayWidget(displayBox);
    displayLayout->addWidget(display_, 0, Qt::AlignHCenter);
    column->addWidget(displayBox);

    auto* ppiBox = new QGroupBox("8255 (CS55A-CS55D) and the stepper motor on PC0-PC3", this);
    auto* ppiLayout = new QHBoxLayout(ppiBox);
    pins_ = new PinPanel(ppiBox);
    pins_->switched = [this](int port, int bit, bool high) {
        board_.setPinSwitch(port, bit, high);
    };
    ppiLayout->addWidget(pins_);
    motor_ = new MotorWidget(ppiBox);
    ppiLayout->addWidget(motor_, 0, Qt::AlignVCenter);
    column->addWidget(ppiBox);

    auto* scopeBox = new QGroupBox("Scope on the D/A converter (CSDA)", this);
    auto* scopeLayout = new QVBoxLayout(scopeBox);
    auto* controls = new QHBoxLayout;
    timeBase_ = new QComboBox(scopeBox);
    timeBase_->setObjectName("TimeBase");
    timeBase_->setAccessibleName("Time base");
    for (std::size_t i = 0; i < DacConverter::TIME_BASES_US.size(); ++i) {
        timeBase_->addItem(QString::fromStdString(timeBaseText(static_cast<int>(i))));
    }
    connect(timeBase_, &QComboBox::currentIndexChanged, this,
            [this](int index) { board_.setScopeTimeBase(index); });
    voltScale_ = new QComboBox(scopeBox);
    voltScale_->setObjectName("VoltScale");
    voltScale_->setAccessibleName("Voltage scale");
    for (std::size_t i = 0; i < DacConverter::VOLT_SCALES_MV.size(); ++i) {
        voltScale_->addItem(QString::fromStdString(voltScaleText(static_cast<int>(i))));
    }
    dacReading_ = new QLabel(scopeBox);
    dacReading_->setObjectName("DacReading");
    controls->addWidget(timeBase_);
    controls->addWidget(voltScale_);
    controls->addStretch();
    controls->addWidget(dacReading_);
    scopeLayout->addLayout(controls);
    scope_ = new ScopeWidget(scopeBox);
    scopeLayout->addWidget(scope_, 0, Qt::AlignHCenter);
    connect(voltScale_, &QComboBox::currentIndexChanged, scope_, &ScopeWidget::setVoltScale);
    voltScale_->setCurrentIndex(2);
    column->addWidget(scopeBox);

    column->addStretch();
    return column;
}

void BoardPanel::refresh() {
    lcd_->setBlinkPhase(blinkPhaseOn(QDateTime::currentMSecsSinceEpoch()));
    std::uint64_t version = board_.viewVersion();
    if (version == shownVersion_) {
        return;
    }
    shownVersion_ = version;
    BoardView view = board_.view();
    lcd_->show(view);
    leds_->show(view.ledLit);
    for (std::size_t k = 0; k < KEY_COUNT; ++k) {
        // A key held from the keyboard or the console shows as pressed too.
        keys_[k]->setDown(view.keyDown[k] || mouseHeld_[k]);
    }
    display_->show(view);
    pins_->show(view);
    motor_->show(view);
    scope_->show(view);
    dacReading_->setText(QString("DAC %1H  %2")
                             .arg(view.dac, 2, 16, QChar('0'))
                             .toUpper()
                             .arg(QString::fromStdString(voltsText(view.dac))));
    for (std::size_t k = 0; k < knobs_.size(); ++k) {
        // Turned from the console, or still turning here: the dial follows the board unless
        // the mouse holds it.
        if (!knobs_[k]->isSliderDown() && knobs_[k]->value() != view.knobs[k]) {
            QSignalBlocker quiet(knobs_[k]);
            knobs_[k]->setValue(view.knobs[k]);
        }
        knobReadings_[k]->setText(QString::fromStdString(voltsText(view.knobs[k])));
    }
}

void BoardPanel::keyPressEvent(QKeyEvent* event) {
    std::optional<Key> key = keyForQtKey(event->key());
    if (!key) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat()) {
        board_.pressKey(*key);
    }
}

void BoardPanel::keyReleaseEvent(QKeyEvent* event) {
    std::optional<Key> key = keyForQtKey(event->key());
    if (!key) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    if (!event->isAutoRepeat()) {
        board_.releaseKey(*key);
    }
}

} // namespace board
