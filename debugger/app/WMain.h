// The debugger's main window: menu, tool bar, the five panels and the WaitACK timer. A thin
// skin over the debugging session: each action is one call, and the window draws what it
// answers.
#pragma once

#include "board/host/board_thread.h"
#include "debugger/app/debug_session.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <map>
#include <string>

class QAction;
class QDockWidget;
class QGroupBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QListWidget;
class QMenu;
class QTimer;

namespace tarnik {

class TBreakpointsWin;
class TExternalRamWin;

class TimelineStrip;

class TMainWin : public QMainWindow {
    Q_DECLARE_TR_FUNCTIONS(TMainWin)

public:
    // simulated: the board of tarnik --sim, whose panel the View menu shows (none for a real
    // board); boardTitle its model and monitor version.
    TMainWin(TarnikRS& link, const std::string& commandLineFile,
             board::BoardThread* simulated = nullptr, const std::string& boardTitle = "",
             QWidget* parent = nullptr);
    // The simulated board's panel, none without one.
    QWidget* boardPanel() const { return boardPanel_; }
    QDockWidget* boardDock() const { return boardDock_; }
    QDockWidget* ioDock() const { return ioDock_; }
    // The docks as the user left them (QSettings), unless reset; kept again on closing.
    void restoreLayout(bool reset);
    void defaultLayout();

    DebugSession& session() { return session_; }
    // What the session answered last, as the window shows it.
    const SessionViews& views() const { return views_; }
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
    QPushButton* stopwatchButton() const { return stopwatch_; }
    // The editor of a value while it is open.
    QLineEdit* valueEditor() const { return editor_; }
    // The breakpoints' list and the external RAM, once opened.
    TBreakpointsWin* breakpointsWin() const { return breakpointsWin_; }
    TExternalRamWin* externalRamWin() const { return externalRamWin_; }
    // A click in the margin of the program view or the source pane: the row's breakpoint.
    void toggleBreakpointAt(QListWidget* list, int row);
    // Opens the editor of a value where it is shown: a register's or flag's box, a byte of
    // the RAM view (by its address).
    void editValue(const std::string& name);
    void editRamByte(int address);
    bool messageBoxesEnabled = true; // tests record messages instead of showing boxes
    std::vector<std::string> messages;
    // Draws what the session answered: its message boxes, its notes and the refusal in the
    // status bar, the views, the actions' enabled states and the wait timer.
    void present(const Outcome& outcome);
    void showNote(const std::string& text);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildActions();
    void buildPanels(QWidget* client);
    void buildBoardDocks();
    void updateActions();
    void showViews();
    void setViewsEnabled(bool enabled);
    void showMessage(const std::string& text, const std::string& caption);
    // A message that offers to do something; true when the student took the offer.
    bool showOffer(const std::string& text, const std::string& caption, Offer offer);
    void chooseAndOpen();
    void showChosenLine();
    void showBreakpointMarks();
    void showStopwatch();
    // The editor over the rectangle of the parent, for the value of name.
    void openEditor(QWidget* parent, const QRect& rect, const std::string& name,
                    const QString& value);

    DebugSession session_;
    std::string commandLineFile_;
    SessionViews views_;
    Actions enabled_;
    bool presenting_ = false; // message boxes are open: the timer's looks wait
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QLabel*> values_;
    QListWidget* ViewDAss = nullptr;
    QListWidget* ViewRam = nullptr;
    QListWidget* ViewStack = nullptr;
    QListWidget* ViewSource = nullptr;
    QGroupBox* BoxSource = nullptr;
    QGroupBox* BoxProgram = nullptr;
    QLabel* statusLabel_ = nullptr;
    QLabel* noteLabel_ = nullptr;
    QTimer* noteTimer_ = nullptr;
    QStatusBar* StatusBar = nullptr;
    std::optional<std::uint16_t> cursorAddress_;
    QTimer* WaitACK = nullptr;
    // While a program runs on the simulated board: its values ten times a second.
    QTimer* liveTimer_ = nullptr;
    // The simulated board's panel, whose face and I/O are in docks of this window.
    QWidget* boardPanel_ = nullptr;
    QDockWidget* boardDock_ = nullptr;
    QDockWidget* ioDock_ = nullptr;
    TimelineStrip* timeline_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QByteArray defaultLayout_;
    QPushButton* stopwatch_ = nullptr;
    TBreakpointsWin* breakpointsWin_ = nullptr;
    TExternalRamWin* externalRamWin_ = nullptr;
    bool activated_ = false;
    bool externalRamDue_ = false;
    QPointer<QLineEdit> editor_;
};

// The window front end; answers the program's exit status.
// resetLayout: the board's docks as they first were, not as the user left them.
int runMainWindow(int argc, char** argv, TarnikRS& link, const std::string& file,
                  board::BoardThread* simulated, const std::string& boardTitle, bool resetLayout);

} // namespace tarnik
