#include "WMain.h"

#include "asm/driver/editor_command.h"
#include "asm/driver/run.h"
#include "common/qt_texts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <cstdlib>

namespace tasm {

namespace {

class MemoReport : public ReportSink {
public:
    MemoReport(QPlainTextEdit* memo, QString source, std::map<int, TMainWin::SourceLine>& faulty)
        : memo_(memo), source_(std::move(source)), faulty_(faulty) {}
    void addLine(const std::string& text) override {
        memo_->appendPlainText(QString::fromLocal8Bit(text.data(), static_cast<int>(text.size())));
    }
    void appendToLastLine(const std::string& text) override {
        QTextCursor cursor(memo_->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QString::fromLocal8Bit(text.data(), static_cast<int>(text.size())));
    }
    void faultyLine(int fileLine, std::uint8_t, std::string_view) override {
        // The listing line and the message under it are the memo's last two lines.
        int last = memo_->document()->blockCount() - 1;
        faulty_[last - 1] = faulty_[last] = {source_, fileLine};
    }

private:
    QPlainTextEdit* memo_;
    QString source_;
    std::map<int, TMainWin::SourceLine>& faulty_;
};

void openWithEditor(const TMainWin::SourceLine& at) {
    std::vector<std::string> words = editorCommand(std::getenv("VISUAL"), std::getenv("EDITOR"),
                                                   at.file.toLocal8Bit().toStdString(), at.line);
    if (words.empty()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(at.file));
        return;
    }
    QStringList arguments;
    for (std::size_t i = 1; i < words.size(); ++i) {
        arguments << QString::fromLocal8Bit(words[i].c_str());
    }
    QProcess::startDetached(QString::fromLocal8Bit(words[0].c_str()), arguments);
}

} // namespace

TMainWin::TMainWin(QString sourceName, QWidget* parent)
    : QWidget(parent), RapWin(new QPlainTextEdit(this)), commandLineSource_(std::move(sourceName)) {
    setWindowTitle("TarnikAsm v2.1");
    setFixedSize(569, 524);
    RapWin->setObjectName("RapWin");
    RapWin->setGeometry(16, 16, 529, 457);
    RapWin->setReadOnly(true);
    RapWin->setLineWrapMode(QPlainTextEdit::NoWrap);
    RapWin->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RapWin->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RapWin->setTabStopDistance(RapWin->fontMetrics().horizontalAdvance(' ') * 8);
    RapWin->viewport()->installEventFilter(this);
    chooseSource = [this] { return showOpenDialog(); };
    openInEditor = openWithEditor;
}

std::optional<TMainWin::SourceLine> TMainWin::sourceLineAt(int memoLine) const {
    auto found = faultyLines_.find(memoLine);
    if (found == faultyLines_.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool TMainWin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == RapWin->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        auto* click = static_cast<QMouseEvent*>(event);
        int memoLine = RapWin->cursorForPosition(click->position().toPoint()).blockNumber();
        if (std::optional<SourceLine> at = sourceLineAt(memoLine)) {
            openInEditor(*at);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMainWin::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // Repaints of the memo's own area (text appended, scrolling) are the memo's business, as
    // with a control that has a window of its own; they would otherwise start run after run.
    if (!event->region().subtracted(RapWin->geometry()).isEmpty()) {
        FormPaint();
    }
}

void TMainWin::FormPaint() {
    // The run is posted out of the paint handler; a paint during a run asks for one more after it.
    if (running_) {
        paintedDuringRun_ = true;
        return;
    }
    if (runPosted_) {
        return;
    }
    runPosted_ = true;
    QTimer::singleShot(0, this, [this] {
        runPosted_ = false;
        RunAssembly();
    });
}

std::optional<QString> TMainWin::showOpenDialog() {
    QFileDialog dialog(this);
    dialog.setObjectName("FilOpenDlg");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({tr("Source files (*.asm)"), tr("All files (*.*)")});
    dialog.setDefaultSuffix("asm");
    dialog.setDirectory(QDir::currentPath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front();
}

void TMainWin::RunAssembly() {
    running_ = true;
    paintedDuringRun_ = false;
    ++runsStarted_;
    QString source = commandLineSource_;
    if (source.isEmpty()) {
        std::optional<QString> chosen = chooseSource();
        if (!chosen) {
            running_ = false;
            QApplication::exit(0);
            return;
        }
        source = *chosen;
    }
    MemoReport report(RapWin, source, faultyLines_);
    runAssembly(source.toLocal8Bit().toStdString(), report);
    running_ = false;
    if (paintedDuringRun_) {
        FormPaint();
    }
}

int runReportWindow(int argc, char** argv, const char* file) {
    QApplication app(argc, argv);
    tarnik::installTranslators(app);
    TMainWin window(file != nullptr ? QString::fromLocal8Bit(file) : QString());
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    return QApplication::exec();
}

} // namespace tasm
