// tarnik.js: tarnik --console --sim under node. The debugger and the simulated board share
// this thread, joined by a line in the board's time; the commands come from standard input
// through node, a line at a time, and while node waits for the next one the board runs on in
// real time, as the native board does on its thread.
#include "common/guarded_main.h"
#include "common/texts.h"
#include "common/version.h"
#include "debugger/app/console.h"
#include "debugger/app/disasm_command.h"
#include "debugger/app/launch.h"
#include "debugger/app/simulated_session.h"

#include <cstdlib>
#include <emscripten.h>
#include <iostream>
#include <memory>

namespace {

std::unique_ptr<tarnik::SimulatedSession> session;
std::unique_ptr<tarnik::ConsoleFrontEnd> console;

} // namespace

extern "C" {

// One command line from standard input; 0 once the session has ended.
EMSCRIPTEN_KEEPALIVE int tarnikFeed(const char* line) {
    int goesOn = tarnik_common::guardedMain("tarnik", [&] { return console->feed(line) ? 1 : 0; });
    std::cout.flush();
    if (goesOn > 1) {
        std::exit(goesOn); // a failure no one caught
    }
    return goesOn;
}

// The end of the input, or quit: the program ends.
EMSCRIPTEN_KEEPALIVE void tarnikQuit() {
    std::exit(0);
}

// Node waited for input for so many microseconds: the board's time passes as much.
EMSCRIPTEN_KEEPALIVE void tarnikIdle(double microseconds) {
    session->advance(std::chrono::microseconds(static_cast<long long>(microseconds)));
}
}

// Lines from standard input, each fed as it comes; between them the board runs on.
// clang-format off
EM_JS(void, readCommandsFromStandardInput, (), {
    const readline = require('readline');
    let last = process.hrtime.bigint();
    let finished = false;
    const finish = () => {
        if (!finished) {
            finished = true;
            clearInterval(timer);
            Module['_tarnikQuit']();
        }
    };
    const input = readline.createInterface({input: process.stdin, terminal: false});
    input.on('line', (line) => {
        if (finished) {
            return;
        }
        const goesOn = Module['ccall']('tarnikFeed', 'number', ['string'], [line]);
        last = process.hrtime.bigint();
        if (!goesOn) {
            input.close();
            finish();
        }
    });
    input.on('close', finish);
    const timer = setInterval(() => {
        const now = process.hrtime.bigint();
        Module['_tarnikIdle'](Number(now - last) / 1000);
        last = now;
    }, 10);
});
// clang-format on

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
    case tarnik::Launch::Action::Window:
    case tarnik::Launch::Action::Console: break;
    }
    if (launch.action != tarnik::Launch::Action::Console || !launch.simulate) {
        std::cerr << "tarnik: here only the console on the simulated board: tarnik --console --sim"
                  << " [--model M] [--monitor V] [FILE.hex]\n";
        return 2;
    }
    board::Eprom eprom{};
    if (!tarnik::simulatedBoardEprom(launch.model, launch.version, eprom, std::cerr)) {
        return 2;
    }
    session = std::make_unique<tarnik::SimulatedSession>(eprom);
    console = std::make_unique<tarnik::ConsoleFrontEnd>(session->session(), std::cout);
    console->start(launch.file);
    std::cout.flush();
    readCommandsFromStandardInput();
    return -1; // the session goes on from node's events
}

} // namespace

int main(int argc, char** argv) {
    int status = tarnik_common::guardedMain("tarnik", [&] { return runProgram(argc, argv); });
    if (status >= 0) {
        return status;
    }
    emscripten_exit_with_live_runtime();
}
