// The list of breakpoints: each with its address, its line and its text, a box that enables
// it, and Delete and Delete all.
#pragma once

#include "debugger/app/session_outcome.h"

#include <QCoreApplication>
#include <QDialog>

class QListWidget;
class QPushButton;

namespace tarnik {

class TMainWin;

class TBreakpointsWin : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(TBreakpointsWin)

public:
    // Its changes go to the main window's session, which draws what it answers.
    TBreakpointsWin(TMainWin& main, QWidget* parent = nullptr);
    // Shows the breakpoints as the session answered them last.
    void refresh(const std::vector<BreakpointView>& breakpoints);
    QListWidget* list() const { return list_; }

private:
    TMainWin& main_;
    QListWidget* list_;
    QPushButton* delete_;
    QPushButton* deleteAll_;
    bool filling_ = false;
};

} // namespace tarnik
