// Fuzz target: the board's replies, taken from the input, against the debugger's side of the
// link and its commands: search, identification, download, steps, runs and the wait.
#include "debugger/app/debugger_core.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The board says what the input says, a few bytes per read; the PC's frames are dropped.
class InputLine : public tarnik::InProcessLine {
public:
    InputLine(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    void sent(const std::uint8_t*, int) override {}
    int receive(std::uint8_t* buffer, int count, tarnik::ReadTimeouts) override {
        if (at_ >= size_) {
            return 0;
        }
        // The first byte of each read says how many bytes the board sends now.
        std::size_t n = std::min<std::size_t>(data_[at_++] % 160, static_cast<std::size_t>(count));
        n = std::min(n, size_ - at_);
        std::copy(data_ + at_, data_ + at_ + n, buffer);
        at_ += n;
        return static_cast<int>(n);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

class QuietUi : public tarnik::DebuggerInterface {
public:
    void showMessage(const std::string&, const std::string&) override {}
    void showProgram(const tarnik::ListContents&) override {}
    void showRam(const tarnik::RamView&) override {}
    void showRegisters(const tarnik::RegisterTexts&) override {}
    void showStack(const tarnik::ListContents&) override {}
    void setViewsEnabled(bool) override {}
};

// A program to load: a call, a loop and a call into the monitor.
std::string programFile() {
    static const std::string path = [] {
        auto file = std::filesystem::temp_directory_path() /
                    ("tarnik-fuzz-link-" + std::to_string(getpid()) + ".hex");
        std::ofstream(file) << ":0B00000012000812811080F8DFFE22C1\r\n:00000001FF\r\n";
        return file.string();
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputLine line(data, size);
    tarnik::TarnikRS link(
        {}, [](std::chrono::milliseconds) {}, &line);
    QuietUi ui;
    tarnik::DebuggerCore core(link, ui);
    core.openProgram(programFile());
    for (int i = 0; i < 6; ++i) {
        core.step();
        core.stepOver();
        core.stepOverTarnik();
        core.nextLine();
        core.waitTick();
    }
    core.run();
    core.reloadProgram();
    return 0;
}
