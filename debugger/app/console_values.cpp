// The console's breakpoints, value changes, external data and stopwatch.
#include "common/texts.h"
#include "debugger/app/console.h"
#include "debugger/app/typed_number.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace tarnik {

std::optional<ConsoleFrontEnd::Place> ConsoleFrontEnd::parsePlace(const std::string& argument) {
    Place place;
    if (!argument.empty() && argument[0] == ':') {
        char* end = nullptr;
        long n = std::strtol(argument.c_str() + 1, &end, 10);
        if (argument.size() < 2 || *end != '\0' || n < 1 || n > 100000000) {
            out_ << command_ << ": " << say("which line? (%1 :N)", {command_}) << "\n";
            return std::nullopt;
        }
        place.line = static_cast<int>(n);
        return place;
    }
    std::optional<long> address = typedNumber(argument);
    if (!address || *address > 0xFFFF) {
        out_ << command_ << ": "
             << say("which address? (%1 ADDR, as 0106 or 0106H, or :N for a line)", {command_})
             << "\n";
        return std::nullopt;
    }
    place.address = static_cast<std::uint16_t>(*address);
    return place;
}

bool ConsoleFrontEnd::commandBreak(const std::string& argument) {
    std::optional<Place> place = parsePlace(argument);
    if (!place) {
        return false;
    }
    if (print(place->address ? session_.setBreakpoint(*place->address)
                             : session_.setBreakpointAtLine(place->line))) {
        commandBreaks("");
    }
    return false;
}

bool ConsoleFrontEnd::commandDelete(const std::string& argument) {
    if (argument == "all") {
        print(session_.deleteAllBreakpoints());
        return commandBreaks("");
    }
    std::optional<Place> place = parsePlace(argument);
    if (!place) {
        return false;
    }
    if (print(place->address ? session_.deleteBreakpoint(*place->address)
                             : session_.deleteBreakpointAtLine(place->line))) {
        commandBreaks("");
    }
    return false;
}

bool ConsoleFrontEnd::commandBreaks(const std::string&) {
    std::vector<BreakpointView> list = session_.breakpoints();
    if (list.empty()) {
        out_ << say("Breakpoints: none") << "\n";
        return false;
    }
    out_ << say("Breakpoints:") << "\n";
    for (const BreakpointView& b : list) {
        out_ << "  " << hex4(b.address) << "H";
        if (b.line != 0) {
            out_ << "  " << say("line %1", {std::to_string(b.line)});
        }
        out_ << (b.enabled ? "" : "  " + say("(disabled)")) << "\n";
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
        out_ << "set: "
             << say("which value? (set NAME VALUE: set A 2A, set R3 10., set 30 0FF, set CY 1, "
                    "set PC 0120)")
             << "\n";
        return false;
    }
    return print(session_.setValue(name, value));
}

bool ConsoleFrontEnd::commandXram(const std::string& argument) {
    std::istringstream in(argument);
    std::string first;
    std::string second;
    std::string more;
    in >> first >> second >> more;
    std::optional<long> address = typedNumber(first);
    std::optional<long> count = second.empty() ? std::optional<long>(0x40) : typedNumber(second);
    if (!address || *address > 0xFFFF || !more.empty() || !count || *count < 1 || *count > 0x100) {
        out_ << "xram: " << say("which bytes? (xram ADDR [COUNT]: an address, 1 to 100H bytes)")
             << "\n";
        return false;
    }
    // Asked for by address, the I/O page is read too.
    auto from = static_cast<std::uint16_t>(*address);
    ExternalData data = session_.readExternal(from, static_cast<int>(*count), from >= 0xFF00);
    if (!print(data.outcome)) {
        return false;
    }
    for (const std::string& row : data.rows) {
        out_ << row << "\n";
    }
    if (!data.note.empty()) {
        out_ << "(" << data.note << ")\n";
    }
    return false;
}

bool ConsoleFrontEnd::commandCycles(const std::string& argument) {
    if (!argument.empty() && argument != "reset") {
        out_ << "cycles: " << say("cycles, or cycles reset") << "\n";
        return false;
    }
    if (argument == "reset") {
        print(session_.resetStopwatch());
    }
    std::optional<board::BoardAccess::StopwatchReading> reading = session_.stopwatch();
    if (!reading) {
        out_ << "cycles: "
             << say("the stopwatch is the simulated board's: not available on a real board")
             << "\n";
        return false;
    }
    out_ << say("Stopwatch: %1 cycles (%2) since loaded, %3 (%4) since the last stop",
                {std::to_string(reading->total), durationText(reading->total),
                 std::to_string(reading->sinceStop), durationText(reading->sinceStop)})
         << "\n";
    return false;
}

} // namespace tarnik
