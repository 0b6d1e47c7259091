#include "editor_command.h"

#include <sstream>

namespace tasm {

std::vector<std::string> editorCommand(const char* visual, const char* editor,
                                       const std::string& file, int line) {
    std::vector<std::string> words;
    for (const char* variable : {visual, editor}) {
        std::istringstream named(variable != nullptr ? variable : "");
        for (std::string word; named >> word;) {
            words.push_back(word);
        }
        if (!words.empty()) {
            words.push_back("+" + std::to_string(line));
            words.push_back(file);
            break;
        }
    }
    return words;
}

} // namespace tasm
