/*
 * Keeps one static table of the debugger's actions and three lookups over it. Each entry gives the
 * window's action name, the console command, the menu caption, the tool tip, the key and the tool
 * bar image. debugActions hands out the whole table. actionNamed and actionOfCommand each scan it
 * in order with strcmp and answer the first entry that matches.
 */
#include "debug_actions.h"

#include "common/texts.h"

#include <cstring>

namespace tarnik {

namespace {

// Captions and hints keep their trailing blanks exactly as written. An empty command means the
// action has no console command, an empty key means it has no key, and image -1 means it has no
// icon.
const ActionDesign ACTIONS[] = {
    {"FilOpenAct", "open", keyText("&Open  "), keyText("Open a file"), "", 0},
    {"ResetAct", "reset", keyText("&Reset"), keyText("Reset"), "F6", 2},
    {"StepOverAct", "over", keyText("Step &over                "),
     keyText("Step over                "), "F8", 3},
    {"StepOverTarnikAct", "tover", keyText("Step over Tarnik subroutines     "),
     keyText("Step over Tarnik subroutines    "), "F7", 4},
    {"TraceIntoAct", "step", keyText("&Step"), keyText("Step"), "Ctrl+F7", 5},
    {"TraceNextLineAct", "next", keyText("&Next line     "), keyText("To the next line"),
     "Shift+F7", 6},
    {"StepBackAct", "back", keyText("Step &back"),
     keyText("Step back: the board as it was before the last step"), "Ctrl+Shift+F7", 10},
    {"RunAct", "run", keyText("&Run    "), keyText("Run"), "F9", 7},
    {"RunBackAct", "runback", keyText("Run bac&k"),
     keyText("Run back to the last breakpoint before, or to where the recording starts"),
     "Shift+F9", 11},
    {"RunToCursorAct", "runto", keyText("Run to &cursor"), keyText("Run to the line chosen"), "F4",
     8},
    {"StopAct", "stop", keyText("S&top"), keyText("Stop the program running on the board"), "Esc",
     9},
    {"BreakpointAct", "", keyText("Toggle &breakpoint"),
     keyText("Set or clear a breakpoint on the line chosen"), "F2", -1},
    {"BreakpointsAct", "", keyText("Brea&kpoints..."),
     keyText("The breakpoints: enable, disable, delete"), "Ctrl+B", -1},
    {"FilExitAct", "quit", keyText("&Exit  "), keyText("Exit"), "", 1},
    {"HlpHlpAct", "help", keyText("&Help         "), keyText("About the program"), "", -1},
    {"HlpAboutAct", "about", keyText("Ab&out      "), keyText("About"), "", -1},
};

} // namespace

const ActionDesign& actionNamed(const char* name) {
    for (const ActionDesign& a : ACTIONS) {
        if (std::strcmp(a.name, name) == 0) {
            return a;
        }
    }
    // A name that is not in the table falls back to the first entry, the open action, so a
    // misspelt name quietly answers that action rather than failing.
    return ACTIONS[0];
}

std::span<const ActionDesign> debugActions() {
    return ACTIONS;
}

const ActionDesign* actionOfCommand(const char* command) {
    for (const ActionDesign& a : ACTIONS) {
        // An empty command is checked first so that "" never matches the entries whose command is
        // empty, such as the two breakpoint actions. An empty command therefore always answers
        // null.
        if (command[0] != '\0' && std::strcmp(a.command, command) == 0) {
            return &a;
        }
    }
    return nullptr;
}

} // namespace tarnik
