// The board panel as a module that tarnik-board loads for --gui, so that serving a board on
// the command line does not load Qt.
#include "board/panel/board_panel.h"
#include "common/qt_texts.h"
#include "common/texts.h"

#include <QApplication>
#include <QTimer>

extern "C" __attribute__((visibility("default"))) int
tarnikBoardPanelMain(int argc, char** argv, board::BoardThread* board, const char* title) {
    // The module has its own copy of the texts' language.
    tarnik::setLanguage(tarnik::languageOfCommandLine(argc, argv));
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarnik board");
    tarnik::installTranslators(app);
    board::BoardPanel panel(*board, QString::fromUtf8(title));
    panel.show();
    // The board may stop first: its standard input ended, or it was interrupted.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &app, [board] {
        if (!board->serving()) {
            QApplication::quit();
        }
    });
    watch.start(100);
    return QApplication::exec();
}
