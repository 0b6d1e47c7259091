// The engine's answers as JSON: an assembly, a debugging session's outcome with its views,
// the board as the eye sees it. The page reads them as data; nothing in them is text to be
// taken apart again.
#pragma once

#include "asm/driver/text_assembly.h"
#include "board/hardware/board_view.h"
#include "debugger/app/session_outcome.h"
#include "web/engine/json_writer.h"

namespace tarnik {

// The faulty lines the page's report and editor show at most: the listing has every one.
constexpr std::size_t PAGE_DIAGNOSTICS = 1000;

// {status, hex, listingLines, report, diagnostics: [{line, kind, code, number, message, note}],
// moreDiagnostics, symbols: [{name, value, kind}]}: the listing itself stays in the engine.
void writeAssembly(JsonWriter& json, const tasm::TextAssembly& assembly, int listingLines);

// The page's buttons: which of them may be pressed now.
struct PageActions {
    bool reset = false;
    bool step = false; // Step, Over, Over Tarnik, Next line, To cursor, Run
    bool stop = false;
    bool breakpoints = false;
    bool setValue = false;
    bool readExternal = false;
    bool back = false; // Step back, Run back
};

// {refusal, answer, said: [{kind, caption, text}], actions, views}
void writeOutcome(JsonWriter& json, const Outcome& outcome, const PageActions& actions);

// {displayOn, text, cells, cursor, leds, keys, display, ppi, motor, dac, knobs, scope}: the
// board at a moment of the page's clock (for the cursor's blinking).
void writeBoard(JsonWriter& json, const board::BoardView& view, double milliseconds);

} // namespace tarnik
