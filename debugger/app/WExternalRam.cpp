/*
 * Reads 256 bytes of external data through the main window's session. Read, Enter in the address
 * field and toggling the I/O page box each call refresh. refresh passes the typed address and
 * whether the I/O page may be read, and hands any messages to present. It then shows the rows, or
 * the refusal, with a one-line summary.
 */
#include "WExternalRam.h"

#include "debugger/app/WMain.h"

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
} // namespace

TExternalRamWin::TExternalRamWin(TMainWin& main, QWidget* parent) : QDialog(parent), main_(main) {
    setObjectName("ExternalRamWin");
    setWindowTitle(tr("External RAM"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("From"), this));
    address_ = new QLineEdit("0000", this);
    address_->setObjectName("XramAddress");
    // The mask takes four hex digits, which refresh reads in base 16.
    address_->setInputMask("HHHH");
    address_->setFixedWidth(60);
    top->addWidget(address_);
    auto* read = new QPushButton(tr("&Read"), this);
    top->addWidget(read);
    ioPage_ =
        new QCheckBox(tr("the I/O page too (FF00H-FFFFH: reading a chip may change it)"), this);
    ioPage_->setObjectName("XramIoPage");
    top->addWidget(ioPage_);
    top->addStretch();
    layout->addLayout(top);
    rows_ = new QListWidget(this);
    rows_->setObjectName("XramRows");
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(13);
    rows_->setFont(fixed);
    // Wide enough for 74 fixed-width characters plus 24 pixels.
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
    ExternalData data = main_.session().readExternal(from, BYTES, ioPage_->isChecked());
    // present is called only when the session said something, because it also redraws every pane
    // of the main window.
    if (!data.outcome.said.empty()) {
        main_.present(data.outcome); // what the debugger had to say on the way
    }
    rows_->clear();
    if (data.outcome.refused()) {
        state_->setText(QString::fromStdString(data.outcome.refusal));
        return;
    }
    for (const std::string& row : data.rows) {
        rows_->addItem(QString::fromStdString(row));
    }
    // Reading 256 bytes from 0x1F0 gives "256 bytes from 01F0H"; any note follows after a colon.
    QString shown = tr("%1 bytes from %2H")
                        .arg(data.bytes.size())
                        .arg(QString("%1").arg(from, 4, 16, QChar('0')).toUpper());
    state_->setText(data.note.empty() ? shown : shown + ": " + QString::fromStdString(data.note));
}

} // namespace tarnik
