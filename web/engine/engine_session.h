// A debugging session of the page on the simulated board, in the board's own time: the
// console's commands, the views, the board as the eye sees it, the breakpoints, external data
// and the stopwatch, each answered in JSON. The program's files live in memory.
#pragma once

#include "board/hardware/board_view.h"
#include "debugger/app/simulated_session.h"
#include "web/engine/json_writer.h"

#include <sstream>
#include <string>

namespace tarnik {

// The folder in memory that holds the page's files; only a name's last part counts.
extern const char* const FILE_FOLDER;
void makeFileFolder();
std::string baseName(const std::string& name);

class EngineSession {
public:
    EngineSession(const board::Eprom& eprom, std::string title);

    // {output, messages: [{caption, text}], notes: [text]}
    std::string command(const std::string& line);
    void putFiles(const std::string& hexName, const std::string& hex, const std::string& listing);
    std::string load(const std::string& hexName, const std::string& hex,
                     const std::string& listing);
    std::string views();
    // The board as the eye sees it at a moment of the page's clock (for the blinking), the
    // scope at the time base asked for.
    std::string board(double milliseconds, int timeBase);
    // Board time passes as beside the window: the program runs on, a run towards a line is
    // looked at every 200 ms. The page calls it from its animation frames.
    void advance(double milliseconds);
    bool running();

    // Breakpoints by a line of the file (its code, or the next) or by address; {error}.
    enum class BreakpointChange { Toggle, Set, Delete, Enable, Disable, DeleteAll };
    std::string breakpointAtLine(int line, BreakpointChange change);
    std::string breakpoint(int address, BreakpointChange change);
    // {bytes: [...]}, or {bytes: false} when they cannot be read now.
    std::string externalData(int address, int count, bool ioPage);

private:
    // The 7-segment display, the 8255, the motor and the converters.
    static void io(JsonWriter& json, const board::BoardView& view);
    // The line of the student's file shown at a row of the source pane; 0 for none.
    int fileLineAt(int row);

    std::ostringstream output_;
    SimulatedSession session_;
    std::string title_;
};

} // namespace tarnik
