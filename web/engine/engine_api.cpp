// The engine of the page: the assembler, the simulated board and the debugger in WebAssembly.
// Plain C functions that answer in JSON (engine_api.js turns them into objects for the page):
// everything the page shows comes from here as data, the page draws it and decides nothing.
#include "asm/driver/line_tokens.h"
#include "asm/driver/text_assembly.h"
#include "asm/driver/vocabulary.h"
#include "asm/symbols/symbol_table.h"
#include "board/hardware/board_view.h"
#include "board/hardware/io_text.h"
#include "board/monitor/routines.h"
#include "debugger/app/simulated_session.h"
#include "debugger/app/views.h"
#include "web/engine/instruction_facts.h"
#include "web/engine/json_writer.h"

#include <emscripten.h>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <sys/stat.h>

namespace {

using tarnik::JsonWriter;

// The page's files live in memory, in this folder.
const char* const FOLDER = "/work";

// The last answer: valid until the next call.
std::string answer;

const char* answered(const JsonWriter& json) {
    answer = json.text();
    return answer.c_str();
}

void makeFolder() {
    static bool made = (mkdir(FOLDER, 0755), true);
    (void)made;
}

// Only the last part of a name counts: nothing is written outside the folder.
std::string baseName(const std::string& name) {
    return name.substr(name.find_last_of('/') + 1);
}

std::string pathOf(const std::string& name) {
    return std::string(FOLDER) + "/" + baseName(name);
}

// Where each byte of a UTF-8 text falls in the same text as JavaScript holds it (UTF-16).
std::vector<unsigned> utf16Offsets(const std::string& text) {
    std::vector<unsigned> at(text.size() + 1);
    unsigned units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        at[i] = units;
        auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80) {
            units += byte >= 0xF0 ? 2 : 1; // a character beyond 16 bits is two units
        }
    }
    at[text.size()] = units;
    return at;
}

const char* wordKindName(tasm::WordKind kind) {
    switch (kind) {
    case tasm::WordKind::Mnemonic: return "mnemonic";
    case tasm::WordKind::Directive: return "directive";
    case tasm::WordKind::Register: return "register";
    case tasm::WordKind::Sfr: return "sfr";
    case tasm::WordKind::Bit: return "bit";
    case tasm::WordKind::Board: return "board";
    case tasm::WordKind::Routine: return "routine";
    }
    return "";
}

const char* symbolKindName(int kind) {
    if ((kind & tasm::K_BIT) != 0) {
        return "bit";
    }
    if ((kind & tasm::K_REG) != 0) {
        return "register";
    }
    if ((kind & tasm::K_ADDR) != 0) {
        return "label";
    }
    return (kind & tasm::K_SET) != 0 ? "variable" : "constant";
}

// A list panel: {items, current, marked, changed}.
void writeList(JsonWriter& json, const tarnik::ListContents& list) {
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

// A debugging session on the simulated board, with the console's commands.
class Session {
public:
    Session(const board::Eprom& eprom, std::string title)
        : session_(eprom, output_), title_(std::move(title)) {
        session_.console().setPrintsPanels(false);
    }

    // {output, messages: [{caption, text}], notes: [text]}
    const char* command(const std::string& line) {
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
        return answered(json.endArray().endObject());
    }

    void putFiles(const std::string& hexName, const std::string& hex, const std::string& listing) {
        makeFolder();
        std::string path = pathOf(hexName);
        std::ofstream(path, std::ios::binary) << hex;
        std::ofstream(tarnik::SourceListing::listingPathFor(path), std::ios::binary) << listing;
    }

    const char* load(const std::string& hexName, const std::string& hex,
                     const std::string& listing) {
        putFiles(hexName, hex, listing);
        return command("open " + pathOf(hexName));
    }

    const char* views() {
        tarnik::ConsoleFrontEnd& console = session_.console();
        tarnik::DebuggerCore& core = session_.core();
        JsonWriter json;
        json.beginObject()
            .member("state", tarnik::stateName(core.state()))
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
        return answered(json.endObject().endObject());
    }

    // The board as the eye sees it at a moment of the page's clock (for the blinking), the
    // scope at the time base asked for.
    const char* board(double milliseconds, int timeBase) {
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
        return answered(json.endObject());
    }

    // The 7-segment display, the 8255, the motor and the converters.
    static void io(JsonWriter& json, const board::BoardView& view) {
        json.key("display")
            .beginObject()
            .member("text", view.displayText)
            .key("light")
            .beginArray();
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

    // Board time passes as beside the window: the program runs on, a run towards a line is
    // looked at every 200 ms. The page calls it from its animation frames.
    void advance(double milliseconds) {
        session_.advanceAsWindow(
            std::chrono::microseconds(static_cast<long long>(milliseconds * 1000)));
    }
    bool running() { return session_.running(); }

private:
    // The line of the student's file shown at a row of the source pane; 0 for none.
    int fileLineAt(int row) {
        std::optional<std::size_t> line = session_.core().sourceLineAtRow(row);
        return line ? session_.core().listing().lines()[*line].fileLine : 0;
    }

    std::ostringstream output_;
    tarnik::SimulatedSession session_;
    std::string title_;
};

std::map<int, std::unique_ptr<Session>> sessions;
int lastSessionId = 0;

Session* sessionOf(int id) {
    auto found = sessions.find(id);
    return found == sessions.end() ? nullptr : found->second.get();
}

const char* noSession() {
    answer = "null";
    return answer.c_str();
}

} // namespace

extern "C" {

// {status, hex, listing, report, diagnostics: [{line, kind, code, number, message, note}],
// symbols: [{name, value, kind}]}
EMSCRIPTEN_KEEPALIVE const char* tarnikAssemble(const char* name, const char* text) {
    makeFolder();
    tasm::TextAssembly a = tasm::assembleText(FOLDER, baseName(name), text);
    JsonWriter json;
    json.beginObject()
        .member("status", static_cast<int>(a.status))
        .member("hex", a.hex)
        .member("listing", a.listing)
        .member("report", a.report)
        .key("diagnostics")
        .beginArray();
    for (const tasm::LineDiagnostic& d : a.diagnostics) {
        json.beginObject()
            .member("line", d.line)
            .member("kind", d.error ? "error" : "warning")
            .member("code", d.code)
            .member("number", d.number)
            .member("message", d.message)
            .member("note", d.note)
            .endObject();
    }
    json.endArray().key("symbols").beginArray();
    for (const tasm::ProgramSymbol& s : a.symbols) {
        json.beginObject()
            .member("name", s.name)
            .member("value", s.value)
            .member("kind", symbolKindName(s.kind))
            .endObject();
    }
    return answered(json.endArray().endObject());
}

// [[start, end, kind], ...] in the line's own (UTF-16) offsets.
EMSCRIPTEN_KEEPALIVE const char* tarnikTokens(const char* line) {
    std::string text(line);
    std::vector<unsigned> at = utf16Offsets(text);
    JsonWriter json;
    json.beginArray();
    for (const tasm::LineToken& t : tasm::lineTokens(text)) {
        json.beginArray()
            .value(static_cast<int>(at[t.start]))
            .value(static_cast<int>(at[t.start + t.length]))
            .value(tasm::tokenKindName(t.kind))
            .endArray();
    }
    return answered(json.endArray());
}

// The tables the page shows: {words: [{name, kind, value, description}], instructions:
// [{mnemonic, summary, forms: [{text, opcode, bytes, cycles, flags}]}], routines: [{name,
// entry, in, out}], keyNames, sfrGrid, pswBits}.
EMSCRIPTEN_KEEPALIVE const char* tarnikTables() {
    JsonWriter json;
    json.beginObject().key("words").beginArray();
    for (const tasm::BuiltInWord& w : tasm::builtInWords()) {
        json.beginObject()
            .member("name", w.name)
            .member("kind", wordKindName(w.kind))
            .member("value", static_cast<int>(w.value))
            .member("description", tasm::describe(w))
            .endObject();
    }
    json.endArray().key("instructions").beginArray();
    for (const tarnik::InstructionFacts& f : tarnik::instructionFacts()) {
        json.beginObject().member("mnemonic", f.mnemonic).member("summary", f.summary);
        json.key("forms").beginArray();
        for (const tarnik::InstructionForm& form : f.forms) {
            json.beginObject()
                .member("text", form.text)
                .member("opcode", form.opcode)
                .member("bytes", form.bytes)
                .member("cycles", form.cycles)
                .member("flags", form.flags)
                .endObject();
        }
        json.endArray().endObject();
    }
    json.endArray().key("routines").beginArray();
    for (const board::MonitorRoutine& r : board::monitorRoutines()) {
        json.beginObject()
            .member("name", r.name)
            .member("entry", static_cast<int>(r.entry))
            .member("in", r.in)
            .member("out", r.out)
            .endObject();
    }
    json.endArray().key("keyNames").beginArray();
    for (int i = 0; i < board::KEY_COUNT; ++i) {
        json.value(board::Key{i}.name());
    }
    json.endArray().key("sfrGrid").beginArray();
    for (const auto& row : tarnik::sfrGrid) {
        json.beginArray();
        for (const char* name : row) {
            json.value(name);
        }
        json.endArray();
    }
    json.endArray().key("pswBits").beginArray();
    for (const char* bit : tarnik::pswBits) {
        json.value(bit);
    }
    json.endArray().key("timeBases").beginArray();
    for (std::size_t i = 0; i < board::DacConverter::TIME_BASES_US.size(); ++i) {
        json.value(board::timeBaseText(static_cast<int>(i)));
    }
    json.endArray().key("voltScales").beginArray();
    for (std::size_t i = 0; i < board::DacConverter::VOLT_SCALES_MV.size(); ++i) {
        json.beginObject()
            .member("name", board::voltScaleText(static_cast<int>(i)))
            .member("millivolts", board::DacConverter::VOLT_SCALES_MV[i])
            .endObject();
    }
    json.endArray().member("millivoltsPerStep",
                           static_cast<int>(board::VOLTS_PER_STEP * 1000 + 0.5));
    return answered(json.endObject());
}

EMSCRIPTEN_KEEPALIVE int tarnikBoardExists(int model, int version) {
    board::Eprom eprom{};
    std::ostringstream ignored;
    return tarnik::simulatedBoardEprom(model, version, eprom, ignored) ? 1 : 0;
}

// A new session on the simulated board of the model and monitor version; 0 for none.
EMSCRIPTEN_KEEPALIVE int tarnikSessionCreate(int model, int version) {
    board::Eprom eprom{};
    std::ostringstream ignored;
    if (!tarnik::simulatedBoardEprom(model, version, eprom, ignored)) {
        return 0;
    }
    sessions[++lastSessionId] =
        std::make_unique<Session>(eprom, tarnik::boardTitle(model, version));
    return lastSessionId;
}

EMSCRIPTEN_KEEPALIVE void tarnikSessionDelete(int id) {
    sessions.erase(id);
}

EMSCRIPTEN_KEEPALIVE const char* tarnikSessionCommand(int id, const char* line) {
    Session* s = sessionOf(id);
    return s != nullptr ? s->command(line) : noSession();
}

EMSCRIPTEN_KEEPALIVE void tarnikSessionPutFiles(int id, const char* hexName, const char* hex,
                                                const char* listing) {
    if (Session* s = sessionOf(id)) {
        s->putFiles(hexName, hex, listing);
    }
}

EMSCRIPTEN_KEEPALIVE const char* tarnikSessionLoad(int id, const char* hexName, const char* hex,
                                                   const char* listing) {
    Session* s = sessionOf(id);
    return s != nullptr ? s->load(hexName, hex, listing) : noSession();
}

EMSCRIPTEN_KEEPALIVE const char* tarnikSessionViews(int id) {
    Session* s = sessionOf(id);
    return s != nullptr ? s->views() : noSession();
}

EMSCRIPTEN_KEEPALIVE const char* tarnikSessionBoard(int id, double milliseconds, int timeBase) {
    Session* s = sessionOf(id);
    return s != nullptr ? s->board(milliseconds, timeBase) : noSession();
}

EMSCRIPTEN_KEEPALIVE void tarnikSessionAdvance(int id, double milliseconds) {
    if (Session* s = sessionOf(id)) {
        s->advance(milliseconds);
    }
}

EMSCRIPTEN_KEEPALIVE int tarnikSessionRunning(int id) {
    Session* s = sessionOf(id);
    return s != nullptr && s->running() ? 1 : 0;
}
}
