// The editor a faulty line of the report opens: the one $VISUAL or $EDITOR names, given
// "+LINE FILE" (vi, Emacs, nano, gedit and Kate all take it).
#pragma once

#include <string>
#include <vector>

namespace tasm {

// The command's words, the editor's own options kept (split at blanks); none when neither
// variable names an editor: the desktop's default application opens the file then.
std::vector<std::string> editorCommand(const char* visual, const char* editor,
                                       const std::string& file, int line);

} // namespace tasm
