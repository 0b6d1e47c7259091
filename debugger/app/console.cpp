#include "console.h"

#include "debugger/app/help_text.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace tarnik {

ConsoleFrontEnd::ConsoleFrontEnd(TarnikRS& link, std::istream& in, std::ostream& out,
                                 board::BoardThread* simulated)
    : in_(in), out_(out), core_(link, *this), simulated_(simulated), link_(link) {
    if (simulated_ != nullptr) {
        core_.setSearchedPorts(0x01); // the simulated board is COM1, and only COM1
    }
}

void ConsoleFrontEnd::boardIdentified(int port, const std::string& identification) {
    out_ << "Board: " << identification << " on COM" << port << " (" << link_.portPath(port)
         << ")\n";
}

// runto ADDR (hexadecimal) or runto :N (line N of the source file); false when the argument
// names no place.
bool ConsoleFrontEnd::runTo(const std::string& argument) {
    if (!argument.empty() && argument[0] == ':') {
        char* end = nullptr;
        long n = std::strtol(argument.c_str() + 1, &end, 10);
        if (argument.size() < 2 || *end != '\0' || n < 1 || n > 100000000) {
            out_ << "runto: which line? (runto :N)\n";
            return false;
        }
        if (core_.listing().empty()) {
            out_ << "runto: there are no source lines (no listing beside the HEX file)\n";
            return false;
        }
        if (!core_.runToLine(static_cast<int>(n))) {
            out_ << "runto: line " << n << " has no instruction\n";
            return false;
        }
        return true;
    }
    char* end = nullptr;
    long address = std::strtol(argument.c_str(), &end, 16);
    if (argument.empty() || argument.size() > 4 || *end != '\0' || address < 0) {
        out_ << "runto: which address? (runto ADDR, hexadecimal, or runto :N for a line)\n";
        return false;
    }
    core_.runTo(static_cast<std::uint16_t>(address));
    return true;
}

// A key pressed for 100 ms and let go; the command ends once the board has seen both and the
// key has been up for as long, so that keys given one after the other are typed so.
void ConsoleFrontEnd::typeKey(board::Key key) {
    auto seen = [this, key](bool down) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (simulated_->view().keyDown[static_cast<std::size_t>(key.index)] != down &&
               std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    simulated_->tapKey(key);
    seen(true);
    seen(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

bool ConsoleFrontEnd::boardCommand(const std::string& command, const std::string& argument) {
    bool withKey = command == "key" || command == "press" || command == "release";
    if (!withKey && command != "boardreset" && command != "lcd") {
        return false;
    }
    if (simulated_ == nullptr) {
        out_ << command << ": there is no simulated board (start tarnik with --sim)\n";
        return true;
    }
    if (withKey) {
        std::optional<board::Key> key = board::Key::named(argument);
        if (!key) {
            out_ << command << ": which key? (0-9, A-D, ENT or ESC)\n";
        } else if (command == "key") {
            typeKey(*key);
        } else if (command == "press") {
            simulated_->pressKey(*key);
        } else {
            simulated_->releaseKey(*key);
        }
    } else if (command == "boardreset") {
        simulated_->pressResetKey();
    } else {
        board::BoardView view = simulated_->view();
        out_ << "LCD \"" << view.text[0] << "\" \"" << view.text[1] << "\"\n";
    }
    return true;
}

void ConsoleFrontEnd::showMessage(const std::string& text, const std::string& caption) {
    out_ << "[" << caption << "]\n" << text;
    if (text.empty() || text.back() != '\n') {
        out_ << "\n";
    }
}

std::optional<std::string> ConsoleFrontEnd::chooseHexFile() {
    if (openArgument_.empty()) {
        return std::nullopt;
    }
    return openArgument_;
}

void ConsoleFrontEnd::showHelp() {
    out_ << HELP_TEXT;
}

void ConsoleFrontEnd::showAbout() {
    out_ << ABOUT_TITLE << "\n"
         << ABOUT_VERSION << "\n"
         << ABOUT_COPYRIGHT << "\n"
         << ABOUT_WEB << "\n";
}

// A * follows every value that changed since the state shown before.
void ConsoleFrontEnd::printList(const char* title, const ListContents& list, bool ramRows) {
    out_ << title << (viewsEnabled_ ? "" : " (greyed)") << "\n";
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const std::string& text = list.items[i];
        std::uint8_t changed = i < list.changed.size() ? list.changed[i] : 0;
        std::string item;
        if (ramRows) {
            // "08: 00 01 ...": byte n ends at column 6 + 3n.
            for (std::size_t c = 0; c < text.size(); ++c) {
                item += text[c];
                std::size_t n = (c - 5) / 3;
                if (c >= 5 && (c - 5) % 3 == 0 && n < 8 && ((changed >> n) & 1) != 0) {
                    item += '*';
                }
            }
        } else {
            item = changed != 0 ? text + "*" : text;
        }
        out_ << (static_cast<int>(i) == list.selected ? "* " : "  ") << item << "\n";
    }
}

void ConsoleFrontEnd::printSource() {
    if (source_.items.empty()) {
        out_ << "Source: none (no listing beside the HEX file that matches it)\n";
        return;
    }
    out_ << "Source:" << (sourceWhere_.empty() ? "" : " " + sourceWhere_) << "\n";
    for (std::size_t i = 0; i < source_.items.size(); ++i) {
        auto row = static_cast<int>(i);
        out_ << (row == source_.selected ? "* "
                 : row == source_.marked ? "> "
                                         : "  ")
             << source_.items[i] << "\n";
    }
}

void ConsoleFrontEnd::printViews() {
    out_ << "State: " << stateName(core_.state()) << "\n";
    printList("Program:", program_);
    printList("RAM:", ram_, true);
    auto mark = [this](const char* name) { return registers_.changed.count(name) ? "*" : ""; };
    out_ << "SFR:" << (viewsEnabled_ ? "" : " (greyed)") << "\n";
    for (const auto& row : sfrGrid) {
        for (const char* name : row) {
            out_ << "  " << name << "=" << registers_[name] << mark(name);
        }
        out_ << "\n";
    }
    out_ << "PSW:";
    for (const char* bit : pswBits) {
        out_ << " " << bit << "=" << registers_[bit] << mark(bit);
    }
    out_ << "\n";
    printList("Stack:", stack_);
    out_ << "Status: " << core_.statusText() << "\n";
}

void ConsoleFrontEnd::execute(const std::string& line) {
    std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos) {
        return;
    }
    std::size_t end = line.find_first_of(" \t\r", start);
    std::string command = line.substr(start, end == std::string::npos ? end : end - start);
    std::string argument;
    if (end != std::string::npos) {
        std::size_t a = line.find_first_not_of(" \t\r", end);
        std::size_t b = line.find_last_not_of(" \t\r");
        if (a != std::string::npos) {
            argument = line.substr(a, b - a + 1);
        }
    }
    auto available = [&](bool enabled) {
        if (!enabled) {
            out_ << command << ": not available now (state " << stateName(core_.state()) << ")\n";
        }
        return enabled;
    };
    if (command == "open") {
        if (argument.empty()) {
            out_ << "open: which file? (open FILE.hex)\n";
            return;
        }
        openArgument_ = argument;
        core_.open();
    } else if (command == "reset") {
        if (!available(core_.resetEnabled())) {
            return;
        }
        core_.reset();
    } else if (command == "source") {
        printSource();
        return;
    } else if (command == "stop") {
        if (!available(core_.stopEnabled())) {
            return;
        }
        core_.stop();
    } else if (command == "runto") {
        if (!available(core_.traceEnabled()) || !runTo(argument)) {
            return;
        }
    } else if (command == "step" || command == "over" || command == "tover" || command == "next" ||
               command == "run") {
        if (!available(core_.traceEnabled())) {
            return;
        }
        if (command == "step") {
            core_.step();
        } else if (command == "over") {
            core_.stepOver();
        } else if (command == "tover") {
            core_.stepOverTarnik();
        } else if (command == "next") {
            core_.nextLine();
        } else {
            core_.run();
        }
    } else if (boardCommand(command, argument)) {
        return;
    } else if (command == "sleep") {
        // Scripts give a running program time: sleep MS.
        long ms = std::strtol(argument.c_str(), nullptr, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp(ms, 0L, 60000L)));
        return;
    } else if (command == "wait") {
        core_.waitTick();
    } else if (command == "show") {
    } else if (command == "help") {
        core_.help();
        return;
    } else if (command == "about") {
        core_.about();
        return;
    } else if (command == "quit") {
        core_.exit();
        return;
    } else {
        out_ << command
             << ": unknown command (open FILE, reset, step, over, tover, next, runto ADDR, runto "
                ":N, run, stop, wait, show, source, sleep MS, help, about, quit; with --sim: key "
                "K, press K, release K, boardreset, lcd)\n";
        return;
    }
    printViews();
}

int ConsoleFrontEnd::run(const std::string& commandLineFile) {
    if (!commandLineFile.empty()) {
        core_.setCommandLineFile(commandLineFile);
    }
    core_.activate();
    printViews();
    std::string line;
    while (!quit_ && readCommandLine(line)) {
        execute(line);
    }
    return 0;
}

// One command line; a line longer than any command is refused, without keeping it, and
// reading goes on after its end.
bool ConsoleFrontEnd::readCommandLine(std::string& line) {
    for (;;) {
        line.clear();
        bool tooLong = false;
        int c = 0;
        while ((c = in_.get()) != std::char_traits<char>::eof() && c != '\n') {
            if (line.size() < MAX_COMMAND_LINE) {
                line.push_back(static_cast<char>(c));
            } else {
                tooLong = true;
            }
        }
        if (!tooLong) {
            return c != std::char_traits<char>::eof() || !line.empty();
        }
        out_ << "input line too long (more than " << MAX_COMMAND_LINE << " characters): ignored\n";
        if (c == std::char_traits<char>::eof()) {
            return false;
        }
    }
}

} // namespace tarnik
