#include "WExternalRam.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarnik {

namespace {
constexpr int BYTES = 256;
constexpr int ROW = 16;
} // namespace

TExternalRamWin::TExternalRamWin(DebuggerCore& core, QWidget* parent)
    : QDialog(parent), core_(core) {
    setObjectName("ExternalRamWin");
    setWindowTitle("External RAM");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("From", this));
    address_ = new QLineEdit("0000", this);
    address_->setObjectName("XramAddress");
    address_->setInputMask("HHHH");
    address_->setFixedWidth(60);
    top->addWidget(address_);
    auto* read = new QPushButton("&Read", this);
    top->addWidget(read);
    ioPage_ = new QCheckBox("the I/O page too (FF00H-FFFFH: reading a chip may change it)", this);
    ioPage_->setObjectName("XramIoPage");
    top->addWidget(ioPage_);
    top->addStretch();
    layout->addLayout(top);
    rows_ = new QListWidget(this);
    rows_->setObjectName("XramRows");
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(13);
    rows_->setFont(fixed);
    rows_->setMinimumSize(QFontMetrics(fixed).horizontalAdvance(QString(74, 'M')) + 24, 290);
    layout->addWidget(rows_);
    state_ = new QLabel(this);
    layout->addWidget(state_);
    connect(read, &QPushButton::clicked, this, [this] { refresh(); });
    connect(address_, &QLineEdit::returnPressed, this, [this] { refresh(); });
    connect(ioPage_, &QCheckBox::toggled, this, [this] { refresh(); });
}

void TExternalRamWin::refresh() {
    bool ok = false;
    auto from = static_cast<std::uint16_t>(address_->text().toUInt(&ok, 16));
    if (!core_.traceEnabled()) {
        state_->setText("Read while the program is held.");
        return;
    }
    std::optional<std::vector<std::uint8_t>> bytes =
        core_.readExternal(from, BYTES, ioPage_->isChecked());
    rows_->clear();
    if (!bytes) {
        state_->setText(from >= 0xFF00 ? "The I/O page is read only when asked for."
                                       : "Cannot be read now.");
        return;
    }
    for (std::size_t at = 0; at < bytes->size(); at += ROW) {
        QString hex = QString("%1:").arg((from + at) & 0xFFFF, 4, 16, QChar('0')).toUpper();
        QString chars;
        for (std::size_t i = at; i < std::min(bytes->size(), at + ROW); ++i) {
            std::uint8_t b = (*bytes)[i];
            hex += QString(" %1").arg(b, 2, 16, QChar('0')).toUpper();
            chars += b >= 0x20 && b < 0x7F ? QChar(b) : QChar('.');
        }
        rows_->addItem(hex.leftJustified(5 + 3 * ROW + 2) + chars);
    }
    state_->setText(QString("%1 bytes from %2H")
                        .arg(bytes->size())
                        .arg(QString("%1").arg(from, 4, 16, QChar('0')).toUpper()));
}

} // namespace tarnik
