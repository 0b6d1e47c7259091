#include "board_panel.h"

#include "board/panel/lcd_widget.h"

#include <QDateTime>
#include <QGridLayout>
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

namespace {
// The keypad as it is laid out on the board.
const char* const KEYPAD[4][4] = {
    {"1", "2", "3", "A"}, {"4", "5", "6", "B"}, {"7", "8", "9", "C"}, {"ESC", "0", "ENT", "D"}};
} // namespace

std::optional<Key> keyForQtKey(int qtKey) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return Key{qtKey - Qt::Key_0};
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_D) {
        return Key{10 + qtKey - Qt::Key_A};
    }
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) {
        return Key::named("ENT");
    }
    if (qtKey == Qt::Key_Escape) {
        return Key::named("ESC");
    }
    return std::nullopt;
}

BoardPanel::BoardPanel(BoardThread& board, const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window), board_(board) {
    setObjectName("BoardPanel");
    setWindowTitle("Tarnik board - " + title);
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    lcd_ = new LcdWidget(this);
    layout->addWidget(lcd_, 0, Qt::AlignHCenter);
    leds_ = new LedRow(this);
    layout->addWidget(leds_, 0, Qt::AlignHCenter);
    auto* pad = new QGridLayout;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            Key key = *Key::named(KEYPAD[row][column]);
            auto* button = new QPushButton(KEYPAD[row][column], this);
            button->setObjectName(QString("Key") + KEYPAD[row][column]);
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
    layout->setSizeConstraint(QLayout::SetFixedSize);

    timer_ = new QTimer(this);
    timer_->setInterval(33);
    connect(timer_, &QTimer::timeout, this, [this] { refresh(); });
    timer_->start();
    refresh();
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
