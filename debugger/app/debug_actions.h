// The debugger's actions as the window's menus and tool bar show them, with the console's
// command (which the page's buttons carry too) and the key of each. One table: the window
// builds its actions from it, the page its keys, the console's help names the keys.
#pragma once

#include <span>

namespace tarnik {

struct ActionDesign {
    const char* name;    // the window's action: "TraceIntoAct"
    const char* command; // the console's command, which the page's buttons carry; "" for none
    const char* caption; // the window's menu text, its blanks as designed
    const char* hint;    // the window's tool tip
    const char* key;     // "Ctrl+F7", "Shift+F7", "F2", "Esc"; "" for none
    int image;           // the tool bar's icon; -1 for none
};

std::span<const ActionDesign> debugActions();
// The action the console's command stands for; none for a command of the console alone.
const ActionDesign* actionOfCommand(const char* command);
// The action of the window's name ("BreakpointAct"); it must be in the table.
const ActionDesign& actionNamed(const char* name);

} // namespace tarnik
