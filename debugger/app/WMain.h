// The debugger's main window: menu, tool bar, the five panels and the WaitACK timer. A thin
// skin over DebuggerCore.
#pragma once

#include "board/host/board_thread.h"
#include "debugger/app/debugger_core.h"

#include <QMainWindow>
#include <map>
#include <string>

class QAction;
class QGroupBox;
class QLabel;
class QStatusBar;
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
    QListWidget* sourceView() const { return ViewSource; }
    QLabel* statusLabel() const { return statusLabel_; }
    QLabel* noteLabel() const { return noteLabel_; }
    // The address that Run to cursor runs to: of the line last clicked in the program view or
    // the source pane; none when no line is chosen.
    std::optional<std::uint16_t> cursorAddress() const { return cursorAddress_; }
    void chooseProgramLine(int row);
    void chooseSourceLine(int row);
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
    void showSource(const ListContents& lines, const std::string& where) override;
    void showStatus(const std::string& text) override;
    void showNote(const std::string& text) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildActions();
    void buildPanels(QWidget* client);
    void updateActions();
    void showChosenLine();

    DebuggerCore core_;
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QLabel*> values_;
    QListWidget* ViewDAss = nullptr;
    QListWidget* ViewRam = nullptr;
    QListWidget* ViewStack = nullptr;
    QListWidget* ViewSource = nullptr;
    QGroupBox* BoxSource = nullptr;
    QLabel* statusLabel_ = nullptr;
    QLabel* noteLabel_ = nullptr;
    QTimer* noteTimer_ = nullptr;
    QStatusBar* StatusBar = nullptr;
    std::optional<std::uint16_t> cursorAddress_;
    QTimer* WaitACK = nullptr;
    QWidget* boardPanel_ = nullptr;
    bool activated_ = false;
};

// The window front end; answers the program's exit status.
int runMainWindow(int argc, char** argv, TarnikRS& link, const std::string& file,
                  board::BoardThread* simulated, const std::string& boardTitle);

} // namespace tarnik
