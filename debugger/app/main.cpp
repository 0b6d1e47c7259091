// tarnik: the board debugger. A small program of its own for the console and --disasm; the
// window is another program, tarnik-window, that it hands the command line over to, so that
// a console session loads nothing of Qt.
#include "common/display.h"
#include "common/guarded_main.h"
#include "common/program_files.h"
#include "common/texts.h"
#include "common/version.h"
#include "debugger/app/console.h"
#include "debugger/app/disasm_command.h"
#include "debugger/app/launch.h"
#include "debugger/app/threaded_board.h"

#include <iostream>

namespace {

int runProgram(int argc, char** argv) {
    tarnik::setLanguage(tarnik::languageOfCommandLine(argc, argv));
    tarnik::Launch launch = tarnik::readLaunch(argc, argv);
    switch (launch.action) {
    case tarnik::Launch::Action::Help: std::cout << tarnik::usage(); return 0;
    case tarnik::Launch::Action::Version:
        std::cout << "tarnik (Tarnik) " << tarnik_common::VERSION << "\n";
        return 0;
    case tarnik::Launch::Action::Refused:
        std::cerr << "tarnik: " << launch.problem << "\n" << tarnik::usage();
        return 2;
    case tarnik::Launch::Action::Disasm:
        return tarnik::runDisasmCommand(launch.disasmArguments, std::cout, std::cerr);
    case tarnik::Launch::Action::Window: {
        std::string problem = tarnik_common::displayProblem();
        if (!problem.empty()) {
            std::cerr << "tarnik: "
                      << tarnik::say("%1: the window needs one; --console runs the debugger in "
                                     "this terminal",
                                     {problem})
                      << "\n";
            return 2;
        }
        problem = tarnik_common::handOver("tarnik-window", argv);
        std::cerr << "tarnik: " << tarnik::say("cannot show the window: %1", {problem}) << "\n";
        return 2;
    }
    case tarnik::Launch::Action::Console: break;
    }
    tarnik::ThreadedBoard simulated;
    if (!tarnik::startThreadedBoard(launch, simulated, std::cerr)) {
        return 2;
    }
    tarnik::TarnikRS link(launch.ports);
    tarnik::keepBoardTime(link, simulated);
    tarnik::DebugSession session(link, simulated.thread.get());
    tarnik::ConsoleFrontEnd frontEnd(session, std::cout);
    return frontEnd.run(std::cin, launch.file);
}

} // namespace

int main(int argc, char** argv) {
    return tarnik_common::guardedMain("tarnik", [&] { return runProgram(argc, argv); });
}
