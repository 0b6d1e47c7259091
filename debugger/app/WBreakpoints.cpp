/*
 * Lists the breakpoints, each item holding its address under Qt::UserRole. Ticking a box, Delete
 * and Delete all call the main window's session and pass its answer to present, which leads back
 * to refresh with the new list. filling_ is set during refresh so the items it builds do not send
 * their check states back as commands.
 */
#include "WBreakpoints.h"

#include "debugger/app/WMain.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarnik {

TBreakpointsWin::TBreakpointsWin(TMainWin& main, QWidget* parent) : QDialog(parent), main_(main) {
    setObjectName("BreakpointsWin");
    setWindowTitle(tr("Breakpoints"));
    auto* layout = new QVBoxLayout(this);
    auto* hint =
        new QLabel(tr("A breakpoint stops Run, Next line and Run to cursor. Set one with a "
                      "click in the margin of the Program or Source pane, or with F2."),
                   this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    list_ = new QListWidget(this);
    list_->setObjectName("BreakpointList");
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(13);
    list_->setFont(fixed);
    list_->setMinimumSize(460, 220);
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    delete_ = new QPushButton(tr("&Delete"), this);
    deleteAll_ = new QPushButton(tr("Delete &all"), this);
    auto* close = new QPushButton(tr("Close"), this);
    buttons->addWidget(delete_);
    buttons->addWidget(deleteAll_);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // itemChanged also fires when refresh sets a check state, so only changes made while filling_
    // is false reach the session.
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!filling_) {
            main_.present(main_.session().enableBreakpoint(
                static_cast<std::uint16_t>(item->data(Qt::UserRole).toUInt()),
                item->checkState() == Qt::Checked));
        }
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        // Delete acts on the current item only; with none chosen it does nothing.
        if (QListWidgetItem* item = list_->currentItem()) {
            main_.present(main_.session().deleteBreakpoint(
                static_cast<std::uint16_t>(item->data(Qt::UserRole).toUInt())));
        }
    });
    connect(deleteAll_, &QPushButton::clicked, this,
            [this] { main_.present(main_.session().deleteAllBreakpoints()); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    refresh(main_.views().breakpoints);
}

void TBreakpointsWin::refresh(const std::vector<BreakpointView>& breakpoints) {
    filling_ = true;
    // The row is kept across the rebuild and clamped: row 5 with three breakpoints left becomes
    // row 2, and an empty list gives -1, no current row.
    int row = list_->currentRow();
    list_->clear();
    for (const BreakpointView& b : breakpoints) {
        char address[8];
        // Four uppercase hex digits and H: 291 gives "0123H".
        std::snprintf(address, sizeof address, "%4.4XH", b.address);
        QString text = address;
        // The line and text are added only when one is known, with the line right-aligned in four
        // places.
        if (!b.text.empty() || b.line != 0) {
            text +=
                tr("  line %1  %2").arg(b.line, 4).arg(QString::fromStdString(b.text).trimmed());
        }
        auto* item = new QListWidgetItem(text, list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(b.enabled ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, b.address);
    }
    list_->setCurrentRow(std::min(row, list_->count() - 1));
    delete_->setEnabled(list_->count() > 0);
    deleteAll_->setEnabled(list_->count() > 0);
    filling_ = false;
}

} // namespace tarnik
