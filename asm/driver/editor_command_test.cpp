#include "editor_command.h"

#include <gtest/gtest.h>

namespace tasm {
namespace {

TEST(EditorCommand, VisualThenEditorThenTheDesktop) {
    using Words = std::vector<std::string>;
    struct Case {
        const char* visual;
        const char* editor;
        Words command;
    };
    const Case cases[] = {
        {"gedit", "vi", {"gedit", "+12", "p.asm"}},
        {nullptr, "vi", {"vi", "+12", "p.asm"}},
        {"", "nano", {"nano", "+12", "p.asm"}}, // set but empty counts as not set
        {"  ", nullptr, {}},
        {"emacsclient -c", nullptr, {"emacsclient", "-c", "+12", "p.asm"}},
        {nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(editorCommand(c.visual, c.editor, "p.asm", 12), c.command)
            << (c.visual != nullptr ? c.visual : "-") << " / "
            << (c.editor != nullptr ? c.editor : "-");
    }
}

} // namespace
} // namespace tasm
