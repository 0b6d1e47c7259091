// The debugger's main window: menu, tool bar, the five panels and the WaitACK timer. A thin
// skin over DebuggerCore.
#pragma once

#include "board/host/board_thread.h"
#include "debugger/app/debugger_core.h"

#include <QMainWindow>
#include <map>
#include <string>

class QAction;
class QLabel;
class QListWidget;
class QTimer;

namespace tarnik {

class TMainWin : public QMainWindow, public DebuggerInterface {
public:
    // simulated: the board of tarnik --sim, whose panel the View menu shows (none for a real
    // board); boardTitle its model and monitor version.
    TMainWin(TarnikRS& link, const std::string& commandLineFile,
             board::BoardThread* simulated = nullptr, const std::string& boardTitle = "",
             QWidget* parent = nullptr);
    // The simulated board's panel, none without one.
    QWidget* boardPanel() const { return boardPanel_; }

    DebuggerCore& core() { return core_; }
    QAction* action(const char* name) const;
    QListWidget* programView() const { return ViewDAss; }
    QListWidget* ramView() const { return ViewRam; }
    QListWidget* stackView() const { return ViewStack; }
    QLabel* valueBox(const std::string& name) const { return values_.at(name); }
    bool messageBoxesEnabled = true; // tests record messages instead of showing boxes
    std::vector<std::string> messages;

    void showMessage(const std::string& text, const std::string& caption) override;
    void showProgram(const ListContents& lines) override;
    void showRam(const ListContents& rows) override;
    void showRegisters(const RegisterTexts& values) override;
    void showStack(const ListContents& lines) override;
    void setViewsEnabled(bool enabled) override;
    void setWaitTimer(bool enabled) override;
    std::optional<std::string> chooseHexFile() override;
    void showHelp() override;
    void showAbout() override;
    void closeWindow() override;
    void stateChanged() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildActions();
    void buildPanels(QWidget* client);
    void updateActions();

    DebuggerCore core_;
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QLabel*> values_;
    QListWidget* ViewDAss = nullptr;
    QListWidget* ViewRam = nullptr;
    QListWidget* ViewStack = nullptr;
    QTimer* WaitACK = nullptr;
    QWidget* boardPanel_ = nullptr;
    bool activated_ = false;
};

// The window front end; answers the program's exit status.
int runMainWindow(int argc, char** argv, TarnikRS& link, const std::string& file,
                  board::BoardThread* simulated, const std::string& boardTitle);

} // namespace tarnik
