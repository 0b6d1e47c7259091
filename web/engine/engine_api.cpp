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
#include "debugger/app/views.h"
#include "grade/check/submission.h"
#include "web/engine/engine_session.h"
#include "web/engine/instruction_facts.h"
#include "web/engine/json_writer.h"

#include <emscripten.h>
#include <map>
#include <memory>
#include <sstream>

namespace {

using tarnik::JsonWriter;

// The last answer: valid until the next call.
std::string answer;

const char* answered(const JsonWriter& json) {
    answer = json.text();
    return answer.c_str();
}

const char* keep(std::string json) {
    answer = std::move(json);
    return answer.c_str();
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
std::map<int, std::unique_ptr<tarnik::EngineSession>> sessions;
int lastSessionId = 0;

tarnik::EngineSession* sessionOf(int id) {
    auto found = sessions.find(id);
    return found == sessions.end() ? nullptr : found->second.get();
}

tarnik::EngineSession::BreakpointChange breakpointChange(int change) {
    using Change = tarnik::EngineSession::BreakpointChange;
    return change >= 0 && change <= 5 ? static_cast<Change>(change) : Change::Toggle;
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
    tarnik::makeFileFolder();
    tasm::TextAssembly a = tasm::assembleText(tarnik::FILE_FOLDER, tarnik::baseName(name), text);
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
        std::make_unique<tarnik::EngineSession>(eprom, tarnik::boardTitle(model, version));
    return lastSessionId;
}

EMSCRIPTEN_KEEPALIVE void tarnikSessionDelete(int id) {
    sessions.erase(id);
}

EMSCRIPTEN_KEEPALIVE const char* tarnikSessionCommand(int id, const char* line) {
    tarnik::EngineSession* s = sessionOf(id);
    return s != nullptr ? keep(s->command(line)) : noSession();
}

EMSCRIPTEN_KEEPALIVE void tarnikSessionPutFiles(int id, const char* hexName, const char* hex,
                                                const char* listing) {
    if (tarnik::EngineSession* s = sessionOf(id)) {
        s->putFiles(hexName, hex, listing);
    }
}

EMSCRIPTEN_KEEPALIVE const char* tarnikSessionLoad(int id, const char* hexName, const char* hex,
                                                   const char* listing) {
    tarnik::EngineSession* s = sessionOf(id);
    return s != nullptr ? keep(s->load(hexName, hex, listing)) : noSession();
}

EMSCRIPTEN_KEEPALIVE const char* tarnikSessionViews(int id) {
    tarnik::EngineSession* s = sessionOf(id);
    return s != nullptr ? keep(s->views()) : noSession();
}

EMSCRIPTEN_KEEPALIVE const char* tarnikSessionBoard(int id, double milliseconds, int timeBase) {
    tarnik::EngineSession* s = sessionOf(id);
    return s != nullptr ? keep(s->board(milliseconds, timeBase)) : noSession();
}

EMSCRIPTEN_KEEPALIVE void tarnikSessionAdvance(int id, double milliseconds) {
    if (tarnik::EngineSession* s = sessionOf(id)) {
        s->advance(milliseconds);
    }
}

EMSCRIPTEN_KEEPALIVE int tarnikSessionRunning(int id) {
    tarnik::EngineSession* s = sessionOf(id);
    return s != nullptr && s->running() ? 1 : 0;
}

// An exercise's tests on a program: {error} for a bad exercise, else {title, total, earned,
// assembled, report, tests: [{name, points, earned, passed, failure, lcd: [..],
// checks: [{what, expected, got, ok}]}]}.
EMSCRIPTEN_KEEPALIVE const char* tarnikCheck(const char* exerciseName, const char* exercise,
                                             const char* programName, const char* program) {
    grade::ParsedExercise parsed = grade::parseExercise(exercise, tarnik::baseName(exerciseName));
    JsonWriter json;
    json.beginObject();
    if (!parsed.exercise) {
        return answered(json.member("error", parsed.error).endObject());
    }
    const grade::Exercise& e = *parsed.exercise;
    board::Eprom eprom{};
    board::monitorEprom(e.model, e.monitor, eprom);
    std::string name = tarnik::baseName(programName);
    grade::SubmissionResult r = grade::checkSource(e, eprom, name, name, program);
    json.member("title", e.title)
        .member("total", e.totalPoints())
        .member("earned", r.earned)
        .member("assembled", r.assembled)
        .member("report", r.report)
        .key("tests")
        .beginArray();
    for (const grade::TestResult& t : r.tests) {
        json.beginObject()
            .member("name", t.name)
            .member("points", t.points)
            .member("earned", t.earned)
            .member("passed", t.passed())
            .member("failure", t.failure)
            .key("lcd")
            .beginArray()
            .value(t.lcdText[0])
            .value(t.lcdText[1])
            .endArray()
            .key("checks")
            .beginArray();
        for (const grade::Check& c : t.checks) {
            json.beginObject()
                .member("what", c.what)
                .member("expected", c.expected)
                .member("got", c.got)
                .member("ok", c.ok)
                .endObject();
        }
        json.endArray().endObject();
    }
    return answered(json.endArray().endObject());
}

// change: 0 toggle, 1 set, 2 delete, 3 enable, 4 disable, 5 delete all. {error}
EMSCRIPTEN_KEEPALIVE const char* tarnikSessionBreakpointAtLine(int id, int line, int change) {
    tarnik::EngineSession* s = sessionOf(id);
    return s != nullptr ? keep(s->breakpointAtLine(line, breakpointChange(change))) : noSession();
}

EMSCRIPTEN_KEEPALIVE const char* tarnikSessionBreakpoint(int id, int address, int change) {
    tarnik::EngineSession* s = sessionOf(id);
    return s != nullptr ? keep(s->breakpoint(address, breakpointChange(change))) : noSession();
}

// {bytes: [...]} or {bytes: false}
EMSCRIPTEN_KEEPALIVE const char* tarnikSessionExternalData(int id, int address, int count,
                                                           int ioPage) {
    tarnik::EngineSession* s = sessionOf(id);
    return s != nullptr ? keep(s->externalData(address, count, ioPage != 0)) : noSession();
}
}
