// The list of breakpoints: each with its address, its line and its text, a box that enables
// it, and Delete and Delete all.
#pragma once

#include "debugger/app/debugger_core.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace tarnik {

class TBreakpointsWin : public QDialog {
public:
    TBreakpointsWin(DebuggerCore& core, QWidget* parent = nullptr);
    // Shows the core's breakpoints as they are now.
    void refresh();
    QListWidget* list() const { return list_; }

private:
    DebuggerCore& core_;
    QListWidget* list_;
    QPushButton* delete_;
    QPushButton* deleteAll_;
    bool filling_ = false;
};

} // namespace tarnik
