// The console's breakpoints, value changes, external data and stopwatch.
#include "debugger/app/console.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace tarnik {

namespace {

std::string hex4(std::uint16_t address) {
    char text[8];
    std::snprintf(text, sizeof text, "%4.4XH", address);
    return text;
}

std::optional<long> hexNumber(const std::string& text, long most) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 16);
    if (text.empty() || text.size() > 4 || *end != '\0' || value < 0 || value > most ||
        text[0] == '-' || text[0] == '+') {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<ConsoleFrontEnd::Place> ConsoleFrontEnd::parsePlace(const char* command,
                                                                  const std::string& argument) {
    Place place;
    if (!argument.empty() && argument[0] == ':') {
        char* end = nullptr;
        long n = std::strtol(argument.c_str() + 1, &end, 10);
        if (argument.size() < 2 || *end != '\0' || n < 1 || n > 100000000) {
            out_ << command << ": which line? (" << command << " :N)\n";
            return std::nullopt;
        }
        if (core_.listing().empty()) {
            out_ << command << ": there are no source lines (no listing beside the HEX file)\n";
            return std::nullopt;
        }
        place.line = static_cast<int>(n);
        return place;
    }
    std::optional<long> address = hexNumber(argument, 0xFFFF);
    if (!address) {
        out_ << command << ": which address? (" << command
             << " ADDR, hexadecimal, or :N for a line)\n";
        return std::nullopt;
    }
    place.address = static_cast<std::uint16_t>(*address);
    return place;
}

bool ConsoleFrontEnd::commandBreak(const std::string& argument) {
    std::optional<Place> place = parsePlace("break", argument);
    if (!place) {
        return false;
    }
    std::string why = place->address ? core_.setBreakpoint(*place->address)
                                     : core_.setBreakpointAtFileLine(place->line);
    if (!why.empty()) {
        out_ << "break: " << why << "\n";
        return false;
    }
    return commandBreaks("");
}

bool ConsoleFrontEnd::commandDelete(const std::string& argument) {
    if (argument == "all") {
        core_.removeAllBreakpoints();
        return commandBreaks("");
    }
    std::optional<Place> place = parsePlace("delete", argument);
    if (!place) {
        return false;
    }
    std::optional<std::uint16_t> address = place->address;
    if (!address) {
        for (const Breakpoint& b : core_.breakpoints().all()) {
            if (core_.fileLineOf(b.address) == place->line) {
                address = b.address;
            }
        }
    }
    if (!address || !core_.removeBreakpoint(*address)) {
        out_ << "delete: there is no breakpoint there (breaks lists them)\n";
        return false;
    }
    return commandBreaks("");
}

bool ConsoleFrontEnd::commandBreaks(const std::string&) {
    if (core_.breakpoints().all().empty()) {
        out_ << "Breakpoints: none\n";
        return false;
    }
    out_ << "Breakpoints:\n";
    for (const Breakpoint& b : core_.breakpoints().all()) {
        int line = core_.fileLineOf(b.address);
        out_ << "  " << hex4(b.address);
        if (line != 0) {
            out_ << "  line " << line;
        }
        out_ << (b.enabled ? "" : "  (disabled)") << "\n";
    }
    return false;
}

bool ConsoleFrontEnd::commandSet(const std::string& argument) {
    std::istringstream in(argument);
    std::string name;
    std::string value;
    std::string more;
    in >> name >> value >> more;
    if (value.empty() || !more.empty()) {
        out_ << "set: which value? (set NAME VALUE: set A 2AH, set R3 10, set 30H 0FFH, set CY "
                "1, set PC 0120H)\n";
        return false;
    }
    return core_.setValue(name, value);
}

bool ConsoleFrontEnd::commandXram(const std::string& argument) {
    std::istringstream in(argument);
    std::string first;
    std::string second;
    std::string more;
    in >> first >> second >> more;
    std::optional<long> address = hexNumber(first, 0xFFFF);
    char* end = nullptr;
    long count = second.empty() ? 64 : std::strtol(second.c_str(), &end, 10);
    if (!address || !more.empty() || (!second.empty() && *end != '\0') || count < 1 ||
        count > 256) {
        out_ << "xram: which bytes? (xram ADDR [COUNT]: a hexadecimal address, 1 to 256 bytes)\n";
        return false;
    }
    // Asked for by address, the I/O page is read too.
    auto from = static_cast<std::uint16_t>(*address);
    std::optional<std::vector<std::uint8_t>> bytes =
        core_.readExternal(from, static_cast<int>(count), from >= 0xFF00);
    if (!bytes) {
        return false;
    }
    for (std::size_t row = 0; row < bytes->size(); row += 16) {
        char text[8];
        std::snprintf(text, sizeof text, "%4.4zX:", (from + row) & 0xFFFF);
        std::string hex = text;
        std::string chars;
        for (std::size_t i = row; i < std::min(bytes->size(), row + 16); ++i) {
            std::snprintf(text, sizeof text, " %2.2X", (*bytes)[i]);
            hex += text;
            unsigned char c = (*bytes)[i];
            chars += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '.';
        }
        out_ << hex << std::string(6 + 48 - hex.size() + 2, ' ') << chars << "\n";
    }
    if (from < 0xFF00 && from + count > 0xFF00) {
        out_ << "(the I/O page from FF00H on is read only when asked for: xram FF00)\n";
    }
    return false;
}

bool ConsoleFrontEnd::commandCycles(const std::string& argument) {
    if (!argument.empty() && argument != "reset") {
        out_ << "cycles: cycles, or cycles reset\n";
        return false;
    }
    if (argument == "reset") {
        core_.resetStopwatch();
    }
    std::optional<board::BoardAccess::StopwatchReading> reading = core_.stopwatch();
    if (!reading) {
        out_ << "cycles: the stopwatch is the simulated board's: not available on a real board\n";
        return false;
    }
    char text[160];
    std::snprintf(text, sizeof text,
                  "Stopwatch: %llu cycles (%.1f us) since loaded, %llu (%.1f us) since the last "
                  "stop\n",
                  static_cast<unsigned long long>(reading->total),
                  DebuggerCore::microseconds(reading->total),
                  static_cast<unsigned long long>(reading->sinceStop),
                  DebuggerCore::microseconds(reading->sinceStop));
    out_ << text;
    return false;
}

} // namespace tarnik
