// tarnik --console --sim as a student drives it: one command at a time, each answered with the
// output it caused.
#pragma once

#include "tests/support/child_process.h"

#include <gtest/gtest.h>
#include <string>

namespace tarnik::testing {

class ConsoleSession {
public:
    explicit ConsoleSession(const std::string& hex)
        : debugger_({TARNIK, "--console", "--sim", hex}) {
        EXPECT_TRUE(debugger_.readUntil("Status: ")) << debugger_.output;
    }
    ~ConsoleSession() {
        debugger_.write("quit\n");
        debugger_.finish();
    }
    // The output of the commands (lines of their own), up to the end of the last.
    std::string operator()(const std::string& commands) {
        std::size_t from = debugger_.output.size();
        debugger_.write(commands + "\nabout\n");
        EXPECT_TRUE(debugger_.readUntil("Version 4.0.1", 30)) << commands << debugger_.output;
        return debugger_.output.substr(from);
    }
    const std::string& all() const { return debugger_.output; }

private:
    ChildProcess debugger_;
};

// The text that follows the last key in text, length characters of it.
inline std::string after(const std::string& text, const std::string& key, std::size_t length) {
    std::size_t at = text.rfind(key);
    return at == std::string::npos ? "" : text.substr(at + key.size(), length);
}

} // namespace tarnik::testing
