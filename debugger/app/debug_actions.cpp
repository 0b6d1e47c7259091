#include "debug_actions.h"

#include <cstring>

namespace tarnik {

namespace {

const ActionDesign ACTIONS[] = {
    {"FilOpenAct", "open", "&Open  ", "Otwórz plik", "", 0},
    {"ResetAct", "reset", "&Reset", "Reset", "F6", 2},
    {"StepOverAct", "over", "Step &over                ", "Step over                ", "F8", 3},
    {"StepOverTarnikAct", "tover", "Step over Tarnik subroutines     ",
     "Step over Tarnik subroutines    ", "F7", 4},
    {"TraceIntoAct", "step", "&Step", "Krok", "Ctrl+F7", 5},
    {"TraceNextLineAct", "next", "&Next line     ", "Do następnej linii", "Shift+F7", 6},
    {"StepBackAct", "back", "Step &back", "Step back: the board as it was before the last step",
     "Ctrl+Shift+F7", 10},
    {"RunAct", "run", "&Run    ", "Uruchom", "F9", 7},
    {"RunBackAct", "runback", "Run bac&k",
     "Run back to the last breakpoint before, or to where the recording starts", "Shift+F9", 11},
    {"RunToCursorAct", "runto", "Run to &cursor", "Run to the line chosen", "F4", 8},
    {"StopAct", "stop", "S&top", "Stop the program running on the board", "Esc", 9},
    {"BreakpointAct", "", "Toggle &breakpoint", "Set or clear a breakpoint on the line chosen",
     "F2", -1},
    {"BreakpointsAct", "", "Brea&kpoints...", "The breakpoints: enable, disable, delete", "Ctrl+B",
     -1},
    {"FilExitAct", "quit", "&Exit  ", "Koniec", "", 1},
    {"HlpHlpAct", "help", "&Help         ", "Opis programu", "", -1},
    {"HlpAboutAct", "about", "Ab&out      ", "O programie", "", -1},
};

} // namespace

const ActionDesign& actionNamed(const char* name) {
    for (const ActionDesign& a : ACTIONS) {
        if (std::strcmp(a.name, name) == 0) {
            return a;
        }
    }
    return ACTIONS[0];
}

std::span<const ActionDesign> debugActions() {
    return ACTIONS;
}

const ActionDesign* actionOfCommand(const char* command) {
    for (const ActionDesign& a : ACTIONS) {
        if (command[0] != '\0' && std::strcmp(a.command, command) == 0) {
            return &a;
        }
    }
    return nullptr;
}

} // namespace tarnik
