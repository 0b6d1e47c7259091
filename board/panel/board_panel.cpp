/*
 * Builds the board's window from two parts and keeps them in step with a BoardThread. The face
 * holds the LCD, the LED row, the keypad and the reset key, and the I/O part holds tabs for the
 * display, the 8255 and motor, the scope and the knobs. Every control (buttons, PC keys seen by
 * BoardFace, dials, combo boxes, pin switches) calls the board directly and changes nothing on
 * screen itself. A 33 ms timer runs refresh, which redraws every widget from one BoardView
 * snapshot, and only when the board's view version has moved.
 */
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
#include <QTabWidget>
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
    // Repaints only when the pattern differs from the one last drawn, so the 30-per-second refresh
    // costs nothing while port 1 is steady.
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
            // Columns run left to right from bit 7 down: column 0 is P1.7 and column 7 is P1.0.
            // Each column is 40 px wide, and its 16 px LED starts 12 px in, so it sits centred.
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
    // Zero-initialised, so every LED is dark until the first show.
    std::array<bool, 8> lit_{};
};

// Only Enter, Escape and codes from Key_0 to Key_Z reach keyForPcKey, and whatever it rejects
// stays nullopt (Key_E, for example).
std::optional<Key> keyForQtKey(int qtKey) {
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) {
        return keyForPcKey("Enter");
    }
    if (qtKey == Qt::Key_Escape) {
        return keyForPcKey("Escape");
    }
    // Qt's codes of the digits and letters are their characters.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_Z) {
        // For example, Qt::Key_C is 0x43, which becomes the string "C".
        return keyForPcKey(std::string(1, static_cast<char>(qtKey)));
    }
    return std::nullopt;
}

// The board's face takes the PC's keys that stand for the board's: digits, A-D, Enter and Esc,
// before the window's shortcuts (Esc is the board's key here, not Stop).
class BoardFace : public QWidget {
public:
    BoardFace(BoardThread& board, QWidget* parent) : QWidget(parent), board_(board) {
        setObjectName("BoardFace");
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // Accepting ShortcutOverride makes Qt deliver the key to keyPressEvent here instead of firing
    // a window shortcut. It is done only for board keys pressed without modifiers, so Ctrl or Alt
    // shortcuts still reach the window.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() == Qt::NoModifier && keyForQtKey(key->key())) {
                event->accept();
                return true;
            }
        }
        return QWidget::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        std::optional<Key> key = keyForQtKey(event->key());
        if (!key) {
            QWidget::keyPressEvent(event);
        } else if (!event->isAutoRepeat()) {
            board_.pressKey(*key);
        }
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        std::optional<Key> key = keyForQtKey(event->key());
        if (!key) {
            QWidget::keyReleaseEvent(event);
        } else if (!event->isAutoRepeat()) {
            board_.releaseKey(*key);
        }
    }

private:
    BoardThread& board_;
};

// Qt::Window makes the panel a top-level window even when it has a parent.
BoardPanel::BoardPanel(BoardThread& board, const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window), board_(board) {
    setObjectName("BoardPanel");
    setWindowTitle(tr("Tarnik board - %1").arg(title));
    auto* parts = new QHBoxLayout(this);
    face_ = buildFace();
    parts->addWidget(face_, 0, Qt::AlignTop);
    buildIo();
    parts->addWidget(io_, 0, Qt::AlignTop);
    // SetFixedSize pins the window to its layout's size hint, so it cannot be resized.
    parts->setSizeConstraint(QLayout::SetFixedSize);
    // Focus given to the panel goes to the face, where PC keys are read.
    setFocusProxy(face_);

    timer_ = new QTimer(this);
    // 33 ms gives about 30 refreshes a second.
    timer_->setInterval(33);
    connect(timer_, &QTimer::timeout, this, [this] { refresh(); });
    timer_->start();
    // shownVersion_ starts at ~0, so this first call draws the board's state before the first
    // tick.
    refresh();
}

// The LCD and the LEDs, and beside them the keys and the reset key: short enough to sit
// under the debugger's panes.
QWidget* BoardPanel::buildFace() {
    auto* face = new BoardFace(board_, this);
    auto* columns = new QHBoxLayout(face);
    auto* left = new QVBoxLayout;
    lcd_ = new LcdWidget(face);
    left->addWidget(lcd_, 0, Qt::AlignHCenter);
    leds_ = new LedRow(face);
    left->addWidget(leds_, 0, Qt::AlignHCenter);
    left->addStretch();
    columns->addLayout(left);
    auto* right = new QVBoxLayout;
    auto* pad = new QGridLayout;
    pad->setSpacing(4);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Each name in KEYPAD_LAYOUT must be one Key::named knows, because the optional is
            // dereferenced unchecked.
            Key key = *Key::named(KEYPAD_LAYOUT[row][column]);
            auto* button = new QPushButton(KEYPAD_LAYOUT[row][column], face);
            button->setObjectName(QString("Key") + KEYPAD_LAYOUT[row][column]);
            button->setFixedSize(48, 34);
            // With no focus, clicking a key leaves keyboard focus on the face, so typed keys keep
            // reaching BoardFace.
            button->setFocusPolicy(Qt::NoFocus);
            // Held down for as long as the mouse button is.
            connect(button, &QPushButton::pressed, this, [this, key] {
                // Recorded so that refresh keeps the button down even if the board's view still
                // shows the key up.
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
    right->addLayout(pad);
    // Keys like the board's: dark caps that go light while held, however they are held.
    face->setStyleSheet("QPushButton[objectName^=\"Key\"] { background: #33383d; color: white;"
                        " border: 2px solid #1c1f22; border-radius: 5px; font-weight: bold; }"
                        "QPushButton[objectName^=\"Key\"]:pressed { background: #d9b44a;"
                        " color: black; border-color: #8a6d1f; }");
    reset_ = new QPushButton("RESET", face);
    reset_->setObjectName("ResetKey");
    reset_->setFocusPolicy(Qt::NoFocus);
    reset_->setStyleSheet("QPushButton { color: #b00000; font-weight: bold; }");
    // clicked fires on release inside the button, so one click is one reset.
    connect(reset_, &QPushButton::clicked, this, [this] { board_.pressResetKey(); });
    right->addWidget(reset_, 0, Qt::AlignRight);
    right->addStretch();
    columns->addLayout(right);
    return face;
}

void BoardPanel::buildKnobs(QHBoxLayout* knobLayout) {
    for (int k = 0; k < AdcConverter::KNOBS; ++k) {
        auto* one = new QVBoxLayout;
        auto* dial = new QDial(io_);
        dial->setObjectName(QString("Knob%1").arg(k));
        dial->setAccessibleName(tr("Knob %1").arg(k));
        // 0-255 matches the uint8_t cast sent to setKnob.
        dial->setRange(0, 255);
        dial->setNotchesVisible(true);
        dial->setFixedSize(58, 58);
        connect(dial, &QDial::valueChanged, this,
                [this, k](int value) { board_.setKnob(k, static_cast<std::uint8_t>(value)); });
        auto* name = new QLabel(tr("Knob %1").arg(k), io_);
        // Shows 0 until the first refresh writes the board's real reading.
        auto* reading = new QLabel(QString::fromStdString(voltsText(0)), io_);
        one->addWidget(name, 0, Qt::AlignHCenter);
        one->addWidget(dial, 0, Qt::AlignHCenter);
        one->addWidget(reading, 0, Qt::AlignHCenter);
        knobs_[static_cast<std::size_t>(k)] = dial;
        knobReadings_[static_cast<std::size_t>(k)] = reading;
        knobLayout->addLayout(one);
    }
}

// A tab of the I/O: a page with small margins, its chips' select lines in the tab's tooltip
// (no frame and title of its own, so that the tabs stay short enough to dock under the panes).
template <class Layout> Layout* BoardPanel::addIoPage(const QString& name, const QString& chips) {
    auto* page = new QWidget(io_);
    auto* layout = new Layout(page);
    layout->setContentsMargins(6, 4, 6, 4);
    // The index returned by addTab is the one the tooltip needs.
    int at = io_->addTab(page, name);
    io_->setTabToolTip(at, chips);
    page->setToolTip(chips);
    return layout;
}

// One tab each: the 7-segment display, the 8255 with the stepper motor, the scope, the knobs.
void BoardPanel::buildIo() {
    io_ = new QTabWidget(this);
    io_->setObjectName("BoardIo");
    io_->setDocumentMode(true);
    auto* displayLayout =
        addIoPage<QVBoxLayout>(tr("7-segment"), tr("7-segment display (CSDS, CSDB)"));
    display_ = new SegmentDisplayWidget(io_);
    displayLayout->addWidget(display_, 0, Qt::AlignCenter);

    auto* ppiLayout =
        addIoPage<QHBoxLayout>("8255", tr("8255 (CS55A-CS55D) and the stepper motor on PC0-PC3"));
    pins_ = new PinPanel(io_);
    // Each switch flip goes straight to the board; the switch's own display comes back through
    // refresh.
    pins_->switched = [this](int port, int bit, bool high) {
        board_.setPinSwitch(port, bit, high);
    };
    ppiLayout->addWidget(pins_, 0, Qt::AlignVCenter);
    motor_ = new MotorWidget(io_);
    ppiLayout->addWidget(motor_, 0, Qt::AlignVCenter);

    // The scope, and beside it its time base, its scale and the converter's value.
    auto* scopeLayout =
        addIoPage<QHBoxLayout>(tr("Scope"), tr("Scope on the D/A converter (CSDA)"));
    scope_ = new ScopeWidget(io_);
    scopeLayout->addWidget(scope_, 0, Qt::AlignVCenter);
    auto* controls = new QVBoxLayout;
    timeBase_ = new QComboBox(io_);
    timeBase_->setObjectName("TimeBase");
    timeBase_->setAccessibleName(tr("Time base"));
    for (std::size_t i = 0; i < DacConverter::TIME_BASES_US.size(); ++i) {
        timeBase_->addItem(QString::fromStdString(timeBaseText(static_cast<int>(i))));
    }
    // Connected after the items are added, so filling the list sends nothing. The board keeps its
    // own time base until the user picks one.
    connect(timeBase_, &QComboBox::currentIndexChanged, this,
            [this](int index) { board_.setScopeTimeBase(index); });
    voltScale_ = new QComboBox(io_);
    voltScale_->setObjectName("VoltScale");
    voltScale_->setAccessibleName(tr("Voltage scale"));
    for (std::size_t i = 0; i < DacConverter::VOLT_SCALES_MV.size(); ++i) {
        voltScale_->addItem(QString::fromStdString(voltScaleText(static_cast<int>(i))));
    }
    dacReading_ = new QLabel(io_);
    dacReading_->setObjectName("DacReading");
    controls->addWidget(timeBase_);
    controls->addWidget(voltScale_);
    controls->addWidget(dacReading_);
    controls->addStretch();
    scopeLayout->addLayout(controls);
    // Connected before setCurrentIndex(2), so the scope receives the initial scale. The scale goes
    // only to the widget, never to the board.
    connect(voltScale_, &QComboBox::currentIndexChanged, scope_, &ScopeWidget::setVoltScale);
    voltScale_->setCurrentIndex(2);

    auto* knobLayout = addIoPage<QHBoxLayout>(
        tr("Knobs"), tr("A/D converter (CSAD, CSMX): the knobs of channels 0-6"));
    buildKnobs(knobLayout);
}

void BoardPanel::refresh() {
    // Set on every tick, before the version check, so the cursor blinks even while the board is
    // idle.
    lcd_->setBlinkPhase(blinkPhaseOn(QDateTime::currentMSecsSinceEpoch()));
    std::uint64_t version = board_.viewVersion();
    if (version == shownVersion_) {
        return;
    }
    shownVersion_ = version;
    // One snapshot, so that every widget draws the same moment of the board.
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
    // The hex is upper-cased before the volts are inserted, so the volts text keeps its own case.
    // For example, dac 10 gives "0a", then "0A", then "DAC 0AH" followed by two spaces and the
    // volts.
    dacReading_->setText(QString("DAC %1H  %2")
                             .arg(view.dac, 2, 16, QChar('0'))
                             .toUpper()
                             .arg(QString::fromStdString(voltsText(view.dac))));
    for (std::size_t k = 0; k < knobs_.size(); ++k) {
        // Turned from the console, or still turning here: the dial follows the board unless
        // the mouse holds it.
        if (!knobs_[k]->isSliderDown() && knobs_[k]->value() != view.knobs[k]) {
            // Blocking signals stops valueChanged from sending the board's own value back to
            // setKnob.
            QSignalBlocker quiet(knobs_[k]);
            knobs_[k]->setValue(view.knobs[k]);
        }
        // The reading is updated even while the dial is held, so it shows what the board has.
        knobReadings_[k]->setText(QString::fromStdString(voltsText(view.knobs[k])));
    }
}

} // namespace board
