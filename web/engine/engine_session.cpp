#include "engine_session.h"

#include "board/hardware/io_text.h"

#include <fstream>
#include <sys/stat.h>

namespace tarnik {

const char* const FILE_FOLDER = "/work";

void makeFileFolder() {
    static bool made = (mkdir(FILE_FOLDER, 0755), true);
    (void)made;
}

std::string baseName(const std::string& name) {
    return name.substr(name.find_last_of('/') + 1);
}

namespace {

std::string pathOf(const std::string& name) {
    return std::string(FILE_FOLDER) + "/" + baseName(name);
}

std::string text(const JsonWriter& json) {
    return json.text();
}

void writeList(JsonWriter& json, const ListContents& list) {
    json.beginObject().key("items").beginArray();
    for (const std::string& item : list.items) {
        json.value(item);
    }
    json.endArray().member("current", list.selected).member("marked", list.marked);
    json.key("changed").beginArray();
    for (std::uint8_t c : list.changed) {
        json.value(static_cast<int>(c));
    }
    json.endArray();
}

} // namespace

EngineSession::EngineSession(const board::Eprom& eprom, std::string title)
    : session_(eprom, output_), title_(std::move(title)) {
    session_.console().setPrintsPanels(false);
}

std::string EngineSession::command(const std::string& line) {
    output_.str("");
    session_.console().feed(line);
    JsonWriter json;
    json.beginObject().member("output", output_.str()).key("messages").beginArray();
    for (const std::string& m : session_.console().takeMessages()) {
        std::size_t bar = m.find('|');
        json.beginObject()
            .member("caption", m.substr(0, bar))
            .member("text", m.substr(bar + 1))
            .endObject();
    }
    json.endArray().key("notes").beginArray();
    for (const std::string& note : session_.console().takeNotes()) {
        json.value(note);
    }
    return text(json.endArray().endObject());
}

void EngineSession::putFiles(const std::string& hexName, const std::string& hex,
                             const std::string& listing) {
    makeFileFolder();
    std::string path = pathOf(hexName);
    std::ofstream(path, std::ios::binary) << hex;
    std::ofstream(SourceListing::listingPathFor(path), std::ios::binary) << listing;
}

std::string EngineSession::load(const std::string& hexName, const std::string& hex,
                                const std::string& listing) {
    putFiles(hexName, hex, listing);
    return command("open " + pathOf(hexName));
}

std::string EngineSession::views() {
    ConsoleFrontEnd& console = session_.console();
    DebuggerCore& core = session_.core();
    JsonWriter json;
    json.beginObject()
        .member("state", stateName(core.state()))
        .member("status", core.statusText())
        .member("board", title_)
        .member("viewsEnabled", console.viewsEnabled());
    json.key("enabled")
        .beginObject()
        .member("reset", core.resetEnabled())
        .member("trace", core.traceEnabled())
        .member("stop", core.stopEnabled())
        .endObject();
    json.key("program");
    writeList(json, console.program());
    json.endObject().key("ram");
    writeList(json, console.ram());
    json.endObject().key("stack");
    writeList(json, console.stack());
    json.endObject().key("source");
    writeList(json, console.source());
    // The lines of the student's file: the current one, and the caller's in a routine.
    json.member("where", console.sourceWhere())
        .member("line", fileLineAt(console.source().selected))
        .member("callerLine", fileLineAt(console.source().marked))
        .endObject();
    json.key("registers").beginObject();
    for (const auto& [name, value] : console.registers().values) {
        json.key(name)
            .beginObject()
            .member("value", value)
            .member("changed", console.registers().changed.count(name) != 0)
            .endObject();
    }
    json.endObject();
    // The breakpoints with their lines of the file, the program view's marks and addresses.
    json.key("breakpoints").beginArray();
    for (const Breakpoint& b : core.breakpoints().all()) {
        json.beginObject()
            .member("address", static_cast<int>(b.address))
            .member("line", core.fileLineOf(b.address))
            .member("enabled", b.enabled)
            .endObject();
    }
    json.endArray().member("stoppedAt", core.stoppedAtBreakpoint().has_value()
                                            ? static_cast<int>(*core.stoppedAtBreakpoint())
                                            : -1);
    json.key("programRows").beginArray();
    for (int row = 0; row < core.sourcer().count(); ++row) {
        const Breakpoint* b = core.breakpointAtProgramRow(row);
        json.beginObject()
            .member("address", static_cast<int>(core.sourcer().line(row).address))
            .member("breakpoint", b == nullptr ? 0
                                  : b->enabled ? 1
                                               : 2)
            .endObject();
    }
    json.endArray();
    board::BoardAccess::StopwatchReading watch =
        core.stopwatch().value_or(board::BoardAccess::StopwatchReading{});
    json.key("stopwatch")
        .beginObject()
        .member("total", static_cast<double>(watch.total))
        .member("sinceStop", static_cast<double>(watch.sinceStop))
        .member("totalUs", DebuggerCore::microseconds(watch.total))
        .member("sinceStopUs", DebuggerCore::microseconds(watch.sinceStop));
    return text(json.endObject().endObject());
}

std::string EngineSession::board(double milliseconds, int timeBase) {
    session_.line().setScopeTimeBase(timeBase);
    board::BoardView view = session_.line().view();
    board::ShownCells cells =
        board::shownCells(view, board::blinkPhaseOn(static_cast<long long>(milliseconds)));
    JsonWriter json;
    json.beginObject().member("displayOn", view.displayOn).key("text").beginArray();
    for (const std::string& line : view.text) {
        json.value(line);
    }
    json.endArray().key("cells").beginArray();
    for (const auto& line : cells) {
        json.beginArray();
        for (const board::Glyph& glyph : line) {
            json.beginArray();
            for (std::uint8_t row : glyph) {
                json.value(static_cast<int>(row));
            }
            json.endArray();
        }
        json.endArray();
    }
    json.endArray()
        .key("cursor")
        .beginObject()
        .member("shown", view.cursorShown)
        .member("underline", view.underline)
        .member("blink", view.blink)
        .member("line", view.cursorLine)
        .member("column", view.cursorColumn)
        .endObject();
    json.key("leds").beginArray();
    for (bool lit : view.ledLit) {
        json.value(lit);
    }
    json.endArray().key("keys").beginArray();
    for (bool down : view.keyDown) {
        json.value(down);
    }
    json.endArray();
    io(json, view);
    return text(json.endObject());
}

void EngineSession::io(JsonWriter& json, const board::BoardView& view) {
    json.key("display").beginObject().member("text", view.displayText).key("light").beginArray();
    for (const auto& digit : view.segmentLight) {
        json.beginArray();
        for (std::uint8_t segment : digit) {
            json.value(static_cast<int>(segment));
        }
        json.endArray();
    }
    json.endArray().endObject();
    auto bytes = [&json](const char* name, const std::array<std::uint8_t, 3>& values) {
        json.key(name).beginArray();
        for (std::uint8_t v : values) {
            json.value(static_cast<int>(v));
        }
        json.endArray();
    };
    json.key("ppi").beginObject();
    bytes("pins", view.pins);
    bytes("outputs", view.outputs);
    bytes("switches", view.switches);
    json.endObject()
        .key("motor")
        .beginObject()
        .member("phases", static_cast<int>(view.motorPhases))
        .member("degrees", view.motorDegrees)
        .endObject()
        .key("dac")
        .beginObject()
        .member("value", static_cast<int>(view.dac))
        .member("volts", board::voltsText(view.dac))
        .endObject()
        .key("knobs")
        .beginArray();
    for (std::uint8_t knob : view.knobs) {
        json.beginObject()
            .member("value", static_cast<int>(knob))
            .member("volts", board::voltsText(knob))
            .endObject();
    }
    // The scope's columns as low, high, low, high, ...
    json.endArray().key("scope").beginObject().member("timeBase", view.timeBase);
    json.key("columns").beginArray();
    for (const board::DacConverter::Column& c : view.scope) {
        json.value(static_cast<int>(c.low)).value(static_cast<int>(c.high));
    }
    json.endArray().endObject();
}

void EngineSession::advance(double milliseconds) {
    session_.advanceAsWindow(
        std::chrono::microseconds(static_cast<long long>(milliseconds * 1000)));
}
bool EngineSession::running() {
    return session_.running();
}

std::string EngineSession::breakpointAtLine(int line, BreakpointChange change) {
    DebuggerCore& core = session_.core();
    std::string why;
    if (core.listing().empty()) {
        why = "The program is not loaded yet.";
    } else if (change == BreakpointChange::Toggle) {
        why = core.toggleBreakpointAtFileLine(line);
    } else if (change == BreakpointChange::Set) {
        why = core.setBreakpointAtFileLine(line);
    }
    return JsonWriter().beginObject().member("error", why).endObject().text();
}

std::string EngineSession::breakpoint(int address, BreakpointChange change) {
    DebuggerCore& core = session_.core();
    auto a = static_cast<std::uint16_t>(address);
    std::string why;
    switch (change) {
    case BreakpointChange::Toggle: why = core.toggleBreakpoint(a); break;
    case BreakpointChange::Set: why = core.setBreakpoint(a); break;
    case BreakpointChange::Delete: core.removeBreakpoint(a); break;
    case BreakpointChange::Enable: core.enableBreakpoint(a, true); break;
    case BreakpointChange::Disable: core.enableBreakpoint(a, false); break;
    case BreakpointChange::DeleteAll: core.removeAllBreakpoints(); break;
    }
    return JsonWriter().beginObject().member("error", why).endObject().text();
}

std::string EngineSession::externalData(int address, int count, bool ioPage) {
    std::optional<std::vector<std::uint8_t>> bytes =
        session_.core().readExternal(static_cast<std::uint16_t>(address), count, ioPage);
    JsonWriter json;
    json.beginObject().key("bytes");
    if (!bytes) {
        return json.value(false).endObject().text();
    }
    json.beginArray();
    for (std::uint8_t b : *bytes) {
        json.value(static_cast<int>(b));
    }
    return json.endArray().endObject().text();
}

int EngineSession::fileLineAt(int row) {
    std::optional<std::size_t> line = session_.core().sourceLineAtRow(row);
    return line ? session_.core().listing().lines()[*line].fileLine : 0;
}

} // namespace tarnik
