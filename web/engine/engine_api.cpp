// The engine of the page: the assembler, the simulated board and the debugger in WebAssembly.
// Plain C functions that answer in JSON (engine_api.js turns them into objects for the page):
// everything the page shows comes from here as data, the page draws it and decides nothing.
#include "asm/driver/line_tokens.h"
#include "asm/driver/text_assembly.h"
#include "asm/driver/vocabulary.h"
#include "board/hardware/board_view.h"
#include "board/hardware/io_text.h"
#include "board/monitor/monitor_images.h"
#include "board/monitor/routines.h"
#include "common/texts.h"
#include "debugger/app/debug_actions.h"
#include "debugger/app/typed_number.h"
#include "debugger/app/views.h"
#include "grade/check/submission.h"
#include "grade/exercise/explanation.h"
#include "grade/exercise/handout.h"
#include "grade/report/reports.h"
#include "web/engine/browser_port.h"
#include "web/engine/engine_guard.h"
#include "web/engine/engine_json.h"
#include "web/engine/engine_session.h"
#include "web/engine/instruction_facts.h"
#include "web/engine/json_writer.h"
#include "web/engine/listing_window.h"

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

// Text from the page: UTF-8 with its length, so that a NUL in it is text like any other.
std::string textOf(const char* bytes, int length) {
    return length > 0 ? std::string(bytes, static_cast<std::size_t>(length)) : std::string();
}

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

// "Ctrl+F7" as a browser's key event tells it: the key's name and its modifiers; the label as
// the window shows it.
void writeKey(JsonWriter& json, const std::string& label) {
    bool ctrl = label.find("Ctrl+") != std::string::npos;
    bool shift = label.find("Shift+") != std::string::npos;
    std::string key = label.substr(label.rfind('+') + 1);
    json.member("key", key == "Esc" ? "Escape" : key)
        .member("ctrl", ctrl)
        .member("shift", shift)
        .member("label", label);
}

const char* checkLineKindName(grade::CheckLine::Kind kind) {
    switch (kind) {
    case grade::CheckLine::Kind::Title: return "title";
    case grade::CheckLine::Kind::Problem: return "problem";
    case grade::CheckLine::Kind::Passed: return "passed";
    case grade::CheckLine::Kind::Failed: return "failed";
    case grade::CheckLine::Kind::Detail: return "detail";
    case grade::CheckLine::Kind::Points: return "points";
    }
    return "";
}

const char* noSession() {
    answer = "null";
    return answer.c_str();
}

// A call answered, or its failure as {failure}.
template <class Call> const char* guarded(Call call) noexcept {
    answer = tarnik::guardedAnswer([&] { return std::string(call()); });
    return answer.c_str();
}

// The browser's serial port, whose bytes the page's side of the worker moves.
tarnik::BrowserPort browserPort;

// The last listing assembled, which the page shows a window at a time.
tarnik::ListingWindow listing;

// The exercise the page sent, named by its file without folders.
grade::ParsedExercise exerciseOf(const char* name, int nameLength, const char* text,
                                 int textLength) {
    return grade::parseExercise(textOf(text, textLength),
                                tarnik::baseName(textOf(name, nameLength)));
}

} // namespace

extern "C" {

// The language of every text the engine says from now on: 1 Polish, 0 English.
EMSCRIPTEN_KEEPALIVE void tarnikSetLanguage(int polish) {
    tarnik::setLanguage(polish != 0 ? tarnik::Language::Polish : tarnik::Language::English);
}

// {status, hex, listing, report, diagnostics, symbols}: the report names the file as the
// student named it, never a folder.
EMSCRIPTEN_KEEPALIVE const char* tarnikAssemble(const char* name, int nameLength, const char* text,
                                                int textLength) {
    return guarded([&] {
        tasm::TextAssembly a =
            tasm::assembleInMemory(tarnik::baseName(textOf(name, nameLength)),
                                   textOf(text, textLength), {false, tarnik::PAGE_DIAGNOSTICS});
        listing.keep(std::move(a.listing));
        JsonWriter json;
        tarnik::writeAssembly(json, a, listing.lineCount());
        return answered(json);
    });
}

// [line, ...]: the last listing's lines from..from+count-1, without their line ends.
EMSCRIPTEN_KEEPALIVE const char* tarnikListingLines(int from, int count) {
    return guarded([&] {
        JsonWriter json;
        json.beginArray();
        for (std::string_view line : listing.lines(from, count)) {
            json.value(line);
        }
        return answered(json.endArray());
    });
}

// The last listing whole, as a JSON string: to be saved.
EMSCRIPTEN_KEEPALIVE const char* tarnikListingText() {
    return guarded([] { return answered(JsonWriter().value(listing.text())); });
}

// [[start, end, kind], ...] in the line's own (UTF-16) offsets.
EMSCRIPTEN_KEEPALIVE const char* tarnikTokens(const char* line, int length) {
    return guarded([&] {
        std::string text = textOf(line, length);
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
    });
}

// The tables the page shows, each the same as the desktop's: {words, instructions, routines,
// keyNames, keypad, pcKeys, sfrGrid, pswBits, timeBases, voltScales, millivoltsPerStep, scope,
// knobs, boards, keys, numberRule}.
EMSCRIPTEN_KEEPALIVE const char* tarnikTables() {
    return guarded([&] {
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
            json.beginObject()
                .member("mnemonic", f.mnemonic)
                .member("summary", tarnik::say(f.summary));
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
                .member("in", tarnik::say(r.in))
                .member("out", tarnik::say(r.out))
                .endObject();
        }
        json.endArray().key("keyNames").beginArray();
        for (int i = 0; i < board::KEY_COUNT; ++i) {
            json.value(board::Key{i}.name());
        }
        json.endArray().key("keypad").beginArray();
        for (const auto& row : board::KEYPAD_LAYOUT) {
            json.beginArray();
            for (const char* key : row) {
                json.value(key);
            }
            json.endArray();
        }
        json.endArray().key("pcKeys").beginObject();
        for (const board::PcKey& k : board::PC_KEYS) {
            json.member(k.pc, k.key);
        }
        json.endObject().key("sfrGrid").beginArray();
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
        json.endArray()
            .member("millivoltsPerStep", static_cast<int>(board::VOLTS_PER_STEP * 1000 + 0.5))
            .key("scope")
            .beginObject()
            .member("columns", board::DacConverter::COLUMNS)
            .member("divisions", board::DacConverter::DIVISIONS)
            .member("voltDivisions", board::DacConverter::VOLT_DIVISIONS)
            .endObject()
            .member("knobs", board::AdcConverter::KNOBS);
        json.key("boards").beginArray();
        for (const board::MonitorBoard& b : board::monitorBoards()) {
            json.beginObject()
                .member("model", b.model)
                .member("version", b.version)
                .member("title", tarnik::boardTitle(b.model, b.version))
                .endObject();
        }
        // The debugger's keys, as the window has them.
        json.endArray().key("keys").beginArray();
        for (const tarnik::ActionDesign& a : tarnik::debugActions()) {
            if (a.key[0] != '\0') {
                json.beginObject().member("action", a.name).member("command", a.command);
                writeKey(json, a.key);
                json.endObject();
            }
        }
        json.endArray()
            .member("numberRule", tarnik::NUMBER_RULE)
            .member("cannotGoBack", tarnik::say(tarnik::DebugSession::REAL_BOARD_CANNOT_GO_BACK));
        return answered(json.endObject());
    });
}

// A new session on the simulated board of the model and monitor version; 0 for none.
EMSCRIPTEN_KEEPALIVE int tarnikSessionCreate(int model, int version) {
    board::Eprom eprom{};
    std::ostringstream ignored;
    if (!tarnik::simulatedBoardEprom(model, version, eprom, ignored)) {
        return 0;
    }
    try {
        sessions[++lastSessionId] = std::make_unique<tarnik::EngineSession>(eprom);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return lastSessionId;
}

// A new session on a real board behind the port the page opened (its JavaScript side is
// Module.port: send, receive, pause, lost), named as the status line names it.
EMSCRIPTEN_KEEPALIVE int tarnikSessionCreateOnPort(const char* name, int nameLength) {
    try {
        sessions[++lastSessionId] = std::make_unique<tarnik::EngineSession>(tarnik::PortLine{
            browserPort, [](std::chrono::milliseconds time) { browserPort.pause(time); },
            textOf(name, nameLength)});
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return lastSessionId;
}

EMSCRIPTEN_KEEPALIVE void tarnikSessionDelete(int id) {
    sessions.erase(id);
}

// action: 0 show, 1 reset, 2 step, 3 over, 4 over Tarnik, 5 next line, 6 run to the cursor's
// line, 7 run, 8 stop, 9 the board's reset key then reset, 10 connect, 11 step back, 12 run back.
// breakpoints: count pairs of (line, enabled) the editor keeps.
EMSCRIPTEN_KEEPALIVE const char* tarnikSessionAct(int id, int action, const char* name,
                                                  int nameLength, const char* text, int textLength,
                                                  const int* breakpoints, int count,
                                                  int cursorLine) {
    tarnik::EngineSession* s = sessionOf(id);
    if (s == nullptr) {
        return noSession();
    }
    using Action = tarnik::EngineSession::Action;
    tarnik::EngineSession::Editor editor;
    editor.name = textOf(name, nameLength);
    editor.text = textOf(text, textLength);
    for (int i = 0; i < count; ++i) {
        editor.breakpoints.push_back({breakpoints[2 * i], breakpoints[2 * i + 1] != 0});
    }
    editor.cursorLine = cursorLine;
    return guarded([&] {
        return keep(s->act(action >= 0 && action <= static_cast<int>(Action::RunBack)
                               ? static_cast<Action>(action)
                               : Action::Show,
                           editor, listing));
    });
}

// The whole board back (or forward) at a point of the timeline.
EMSCRIPTEN_KEEPALIVE const char* tarnikSessionGoToPoint(int id, int index) {
    tarnik::EngineSession* s = sessionOf(id);
    return guarded([&] { return s != nullptr ? keep(s->goToPoint(index)) : noSession(); });
}

EMSCRIPTEN_KEEPALIVE void tarnikSessionEdited(int id) {
    if (tarnik::EngineSession* s = sessionOf(id)) {
        s->edited();
    }
}

// change: 0 toggle, 1 set, 2 delete, 3 enable, 4 disable, 5 delete all.
EMSCRIPTEN_KEEPALIVE const char* tarnikSessionBreakpointAtLine(int id, int line, int change) {
    tarnik::EngineSession* s = sessionOf(id);
    return guarded([&] {
        return s != nullptr ? keep(s->breakpointAtLine(line, breakpointChange(change)))
                            : noSession();
    });
}

EMSCRIPTEN_KEEPALIVE const char* tarnikSessionBreakpoint(int id, int address, int change) {
    tarnik::EngineSession* s = sessionOf(id);
    return guarded([&] {
        return s != nullptr ? keep(s->breakpoint(address, breakpointChange(change))) : noSession();
    });
}

EMSCRIPTEN_KEEPALIVE const char* tarnikSessionSetValue(int id, const char* name, int nameLength,
                                                       const char* value, int valueLength) {
    tarnik::EngineSession* s = sessionOf(id);
    return guarded([&] {
        return s != nullptr
                   ? keep(s->setValue(textOf(name, nameLength), textOf(value, valueLength)))
                   : noSession();
    });
}

// input: 0 press key a, 1 release key a, 2 the reset key, 3 knob a to b, 4 switch of port a's
// pin b to c.
EMSCRIPTEN_KEEPALIVE const char* tarnikSessionBoardInput(int id, int input, int a, int b, int c) {
    tarnik::EngineSession* s = sessionOf(id);
    if (s == nullptr || input < 0 || input > 4) {
        return noSession();
    }
    return guarded([&] {
        return keep(s->boardInput(static_cast<tarnik::EngineSession::Input>(input), a, b, c));
    });
}

EMSCRIPTEN_KEEPALIVE const char* tarnikSessionResetStopwatch(int id) {
    tarnik::EngineSession* s = sessionOf(id);
    return guarded([&] { return s != nullptr ? keep(s->resetStopwatch()) : noSession(); });
}

// {refusal, rows, note}, from the address as typed.
EMSCRIPTEN_KEEPALIVE const char*
tarnikSessionExternalData(int id, const char* address, int addressLength, int count, int ioPage) {
    tarnik::EngineSession* s = sessionOf(id);
    return guarded([&] {
        return s != nullptr
                   ? keep(s->externalData(textOf(address, addressLength), count, ioPage != 0))
                   : noSession();
    });
}

EMSCRIPTEN_KEEPALIVE const char* tarnikSessionBoard(int id, double milliseconds, int timeBase) {
    tarnik::EngineSession* s = sessionOf(id);
    return guarded(
        [&] { return s != nullptr ? keep(s->board(milliseconds, timeBase)) : noSession(); });
}

// {running, ended}
EMSCRIPTEN_KEEPALIVE const char* tarnikSessionAdvance(int id, double milliseconds) {
    tarnik::EngineSession* s = sessionOf(id);
    return guarded([&] { return s != nullptr ? keep(s->advance(milliseconds)) : noSession(); });
}

EMSCRIPTEN_KEEPALIVE const char* tarnikSessionLive(int id) {
    tarnik::EngineSession* s = sessionOf(id);
    return guarded([&] { return s != nullptr ? keep(s->live()) : noSession(); });
}

// An exercise's tests on a program: {error} for a bad exercise, else {title, total, earned,
// lines: [{kind, text}]}, the same lines as tarnik-grade's own check.
EMSCRIPTEN_KEEPALIVE const char* tarnikCheck(const char* exerciseName, int exerciseNameLength,
                                             const char* exercise, int exerciseLength,
                                             const char* programName, int programNameLength,
                                             const char* program, int programLength) {
    return guarded([&] {
        grade::ParsedExercise parsed =
            exerciseOf(exerciseName, exerciseNameLength, exercise, exerciseLength);
        JsonWriter json;
        json.beginObject();
        if (!parsed.exercise) {
            return answered(json.member("error", parsed.error).endObject());
        }
        // A student checks the public tests; the hidden ones wait for the class's grading.
        const grade::Exercise e = grade::publicPart(*parsed.exercise);
        board::Eprom eprom{};
        board::monitorEprom(e.model, e.monitor, eprom);
        std::string name = tarnik::baseName(textOf(programName, programNameLength));
        grade::SubmissionResult r =
            grade::checkSource(e, eprom, name, name, textOf(program, programLength));
        json.member("title", e.title.empty() ? std::string("Exercise") : e.title)
            .member("total", e.totalPoints())
            .member("earned", r.earned)
            .member("assembled", r.assembled)
            .key("lines")
            .beginArray();
        for (const grade::CheckLine& line : grade::ownCheckLines(e, r)) {
            json.beginObject()
                .member("kind", checkLineKindName(line.kind))
                .member("text", line.text)
                .endObject();
        }
        return answered(json.endArray().endObject());
    });
}

// An exercise in words, before any check: {error}, or {title, task, total, hidden, tests:
// [{name, points, given: [...], expected: [...]}]}, as tarnik-grade --explain says it (hidden:
// that some tests wait for the class's grading, or "").
EMSCRIPTEN_KEEPALIVE const char* tarnikExplain(const char* exerciseName, int exerciseNameLength,
                                               const char* exercise, int exerciseLength) {
    return guarded([&] {
        grade::ParsedExercise parsed =
            exerciseOf(exerciseName, exerciseNameLength, exercise, exerciseLength);
        if (!parsed.exercise) {
            return answered(JsonWriter().beginObject().member("error", parsed.error).endObject());
        }
        JsonWriter json;
        json.beginObject();
        grade::Explanation e = grade::explain(*parsed.exercise);
        json.member("title", e.title.empty() ? std::string("Exercise") : e.title)
            .member("task", e.task)
            .member("total", e.totalPoints)
            .member("hidden", e.hiddenTests > 0 ? grade::hiddenTestsText(e.hiddenTests) : "")
            .key("tests")
            .beginArray();
        for (const grade::TestExplained& t : e.tests) {
            json.beginObject().member("name", t.name).member("points", t.points);
            json.key("given").beginArray();
            for (const std::string& g : t.given) {
                json.value(g);
            }
            json.endArray().key("expected").beginArray();
            for (const std::string& x : t.expected) {
                json.value(x);
            }
            json.endArray().endObject();
        }
        return answered(json.endArray().endObject());
    });
}
}
