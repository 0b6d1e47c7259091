// tarnik-window: the debugger's window, which tarnik hands its command line over to.
#include "common/guarded_main.h"
#include "common/texts.h"
#include "debugger/app/WMain.h"
#include "debugger/app/launch.h"
#include "debugger/app/threaded_board.h"

#include <iostream>

namespace {

int runProgram(int argc, char** argv) {
    tarnik::setLanguage(tarnik::languageOfCommandLine(argc, argv));
    tarnik::Launch launch = tarnik::readLaunch(argc, argv);
    // Only a command line that asks for the window goes further; anything else prints the usage
    // and exits with 2.
    if (launch.action != tarnik::Launch::Action::Window) {
        std::cerr << "tarnik-window: " << tarnik::say("start the debugger as tarnik") << "\n"
                  << tarnik::usage();
        return 2;
    }
    // The simulated board starts before the link over launch.ports is built, and its thread and
    // title are passed to the main window; a failed start also exits with 2.
    tarnik::ThreadedBoard simulated;
    if (!tarnik::startThreadedBoard(launch, simulated, std::cerr)) {
        return 2;
    }
    tarnik::TarnikRS link(launch.ports);
    tarnik::keepBoardTime(link, simulated);
    return tarnik::runMainWindow(argc, argv, link, launch.file, simulated.thread.get(),
                                 simulated.title, launch.resetLayout);
}

} // namespace

int main(int argc, char** argv) {
    return tarnik_common::guardedMain("tarnik", [&] { return runProgram(argc, argv); });
}
