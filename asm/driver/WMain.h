// The report window: every paint starts a complete assembly run, whose report it appends.
#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

class QPlainTextEdit;

namespace tasm {

class TMainWin : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(TarnikAsmWindow)

public:
    // sourceName empty: every run asks with the open dialog; Cancel ends the program.
    explicit TMainWin(QString sourceName, QWidget* parent = nullptr);

    // Replaces the open dialog (tests).
    std::function<std::optional<QString>()> chooseSource;
    int runsStarted() const { return runsStarted_; }
    QPlainTextEdit* report() const { return RapWin; }

    // A faulty line of the report, by the memo's line: where it stands in the student's file.
    struct SourceLine {
        QString file;
        int line = 0;
    };
    std::optional<SourceLine> sourceLineAt(int memoLine) const;
    // Opens the student's file at a line (a double click on a faulty line): in the editor
    // that $VISUAL or $EDITOR names, or with the desktop's default application. Replaceable
    // by tests.
    std::function<void(const SourceLine&)> openInEditor;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormPaint();
    void RunAssembly();
    std::optional<QString> showOpenDialog();

    QPlainTextEdit* RapWin;
    QString commandLineSource_;
    bool running_ = false;
    bool runPosted_ = false;
    bool paintedDuringRun_ = false;
    int runsStarted_ = 0;
    std::map<int, SourceLine> faultyLines_; // both memo lines of each faulty line
};

// The --gui front end; answers the program's exit status.
int runReportWindow(int argc, char** argv, const char* file);

} // namespace tasm
