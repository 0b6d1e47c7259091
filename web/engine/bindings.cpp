// The engine of the page: the assembler, the simulated board and the debugger in WebAssembly,
// reached from JavaScript through embind. Everything the page shows comes from here as data;
// the page draws it and decides nothing.
#include "asm/driver/line_tokens.h"
#include "asm/driver/text_assembly.h"
#include "asm/driver/vocabulary.h"
#include "asm/symbols/symbol_table.h"
#include "board/hardware/board_view.h"
#include "board/monitor/routines.h"
#include "debugger/app/simulated_session.h"
#include "debugger/app/views.h"
#include "web/engine/instruction_facts.h"

#include <emscripten/bind.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>

using emscripten::val;

namespace {

// The page's files live in memory, in this folder.
const char* const FOLDER = "/work";

void makeFolder() {
    static bool made = (mkdir(FOLDER, 0755), true);
    (void)made;
}

std::string pathOf(const std::string& name) {
    // Only the last part of a name counts: nothing is written outside the folder.
    return std::string(FOLDER) + "/" + name.substr(name.find_last_of('/') + 1);
}

template <class T> val array(const std::vector<T>& items) {
    val out = val::array();
    for (const T& item : items) {
        out.call<void>("push", item);
    }
    return out;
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

// tokens(line): [[start, end, kind], ...], in the line's own (UTF-16) offsets.
val tokens(const std::string& line) {
    std::vector<unsigned> at = utf16Offsets(line);
    val out = val::array();
    for (const tasm::LineToken& t : tasm::lineTokens(line)) {
        val token = val::array();
        token.call<void>("push", at[t.start]);
        token.call<void>("push", at[t.start + t.length]);
        token.call<void>("push", std::string(tasm::tokenKindName(t.kind)));
        out.call<void>("push", token);
    }
    return out;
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

// The built-in words: [{name, kind, value, description}].
val vocabulary() {
    val out = val::array();
    for (const tasm::BuiltInWord& w : tasm::builtInWords()) {
        val word = val::object();
        word.set("name", w.name);
        word.set("kind", std::string(wordKindName(w.kind)));
        word.set("value", w.value);
        word.set("description", tasm::describe(w));
        out.call<void>("push", word);
    }
    return out;
}

// [{mnemonic, summary, forms: [{text, opcode, bytes, cycles, flags}]}]
val instructions() {
    val out = val::array();
    for (const tarnik::InstructionFacts& f : tarnik::instructionFacts()) {
        val facts = val::object();
        facts.set("mnemonic", f.mnemonic);
        facts.set("summary", f.summary);
        val forms = val::array();
        for (const tarnik::InstructionForm& form : f.forms) {
            val one = val::object();
            one.set("text", form.text);
            one.set("opcode", form.opcode);
            one.set("bytes", form.bytes);
            one.set("cycles", form.cycles);
            one.set("flags", form.flags);
            forms.call<void>("push", one);
        }
        facts.set("forms", forms);
        out.call<void>("push", facts);
    }
    return out;
}

// The monitor's routines: [{name, entry, in, out}].
val routines() {
    val out = val::array();
    for (const board::MonitorRoutine& r : board::monitorRoutines()) {
        val routine = val::object();
        routine.set("name", std::string(r.name));
        routine.set("entry", r.entry);
        routine.set("in", std::string(r.in));
        routine.set("out", std::string(r.out));
        out.call<void>("push", routine);
    }
    return out;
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

val diagnosticOf(const tasm::LineDiagnostic& d) {
    val out = val::object();
    out.set("line", d.line);
    out.set("kind", d.error ? "error" : "warning");
    out.set("code", d.code);
    out.set("number", d.number);
    out.set("message", d.message);
    out.set("note", d.note);
    return out;
}

// assemble(name, text): {status, hex, listing, report, diagnostics: [{line, kind, code, number,
// message, note}]}
val assemble(const std::string& name, const std::string& text) {
    makeFolder();
    tasm::TextAssembly a =
        tasm::assembleText(FOLDER, name.substr(name.find_last_of('/') + 1), text);
    val out = val::object();
    out.set("status", static_cast<int>(a.status));
    out.set("hex", a.hex);
    out.set("listing", a.listing);
    out.set("report", a.report);
    val diagnostics = val::array();
    for (const tasm::LineDiagnostic& d : a.diagnostics) {
        diagnostics.call<void>("push", diagnosticOf(d));
    }
    out.set("diagnostics", diagnostics);
    val symbols = val::array();
    for (const tasm::ProgramSymbol& symbol : a.symbols) {
        val one = val::object();
        one.set("name", symbol.name);
        one.set("value", symbol.value);
        one.set("kind", std::string(symbolKindName(symbol.kind)));
        symbols.call<void>("push", one);
    }
    out.set("symbols", symbols);
    return out;
}

// A list panel: {items, current, marked, changed}.
val listOf(const tarnik::ListContents& list) {
    val out = val::object();
    out.set("items", array(list.items));
    out.set("current", list.selected);
    out.set("marked", list.marked);
    std::vector<int> changed(list.changed.begin(), list.changed.end());
    out.set("changed", array(changed));
    return out;
}

bool boardExists(int model, int version) {
    board::Eprom eprom{};
    std::ostringstream ignored;
    return tarnik::simulatedBoardEprom(model, version, eprom, ignored);
}

// A debugging session on the simulated board, with the console's commands.
class Session {
public:
    // None (null) for a board that does not exist (boardExists).
    static Session* create(int model, int version) {
        board::Eprom eprom{};
        std::ostringstream ignored;
        if (!tarnik::simulatedBoardEprom(model, version, eprom, ignored)) {
            return nullptr;
        }
        return new Session(eprom, tarnik::boardTitle(model, version));
    }

    // A console command ("step", "runto :12", "press ENT"): {output, messages: [{caption,
    // text}], notes: [text]}.
    val command(const std::string& line) {
        output_.str("");
        session_.console().feed(line);
        return outcome();
    }

    // Puts the HEX file and its listing into the page's memory, as the assembler left them.
    void putFiles(const std::string& hexName, const std::string& hex, const std::string& listing) {
        makeFolder();
        std::string path = pathOf(hexName);
        std::ofstream(path, std::ios::binary) << hex;
        std::ofstream(tarnik::SourceListing::listingPathFor(path), std::ios::binary) << listing;
    }

    // Puts the files and opens the program: the board is found, the program downloaded.
    val load(const std::string& hexName, const std::string& hex, const std::string& listing) {
        putFiles(hexName, hex, listing);
        return command("open " + pathOf(hexName));
    }

    // The debugger's panels and state as data.
    val views() {
        tarnik::ConsoleFrontEnd& console = session_.console();
        tarnik::DebuggerCore& core = session_.core();
        val out = val::object();
        out.set("state", std::string(tarnik::stateName(core.state())));
        out.set("status", core.statusText());
        out.set("board", title_);
        out.set("viewsEnabled", console.viewsEnabled());
        val enabled = val::object();
        enabled.set("reset", core.resetEnabled());
        enabled.set("trace", core.traceEnabled());
        enabled.set("stop", core.stopEnabled());
        out.set("enabled", enabled);
        out.set("program", listOf(console.program()));
        out.set("ram", listOf(console.ram()));
        out.set("stack", listOf(console.stack()));
        val source = listOf(console.source());
        source.set("where", console.sourceWhere());
        // The lines of the student's file: the current one, and the caller's in a routine.
        source.set("line", fileLineAt(console.source().selected));
        source.set("callerLine", fileLineAt(console.source().marked));
        out.set("source", source);
        val registers = val::object();
        for (const auto& [name, value] : console.registers().values) {
            val box = val::object();
            box.set("value", value);
            box.set("changed", console.registers().changed.count(name) != 0);
            registers.set(name, box);
        }
        out.set("registers", registers);
        return out;
    }

    // The board as the eye sees it at a moment (milliseconds of the page's clock, for the
    // cursor's blinking): {displayOn, text: [2 lines], cells: [line][column][8 rows of 5 dots,
    // bit 4 the leftmost, the cursor drawn in], cursor: {shown, underline, blink, line,
    // column}, leds: [8, LED n on P1.n], keys: [16, in the order of keyNames]}.
    val board(double milliseconds) {
        board::BoardView view = session_.line().view();
        board::ShownCells shown =
            board::shownCells(view, board::blinkPhaseOn(static_cast<long long>(milliseconds)));
        val out = val::object();
        out.set("displayOn", view.displayOn);
        out.set("text", array(std::vector<std::string>(view.text.begin(), view.text.end())));
        val cells = val::array();
        for (const auto& line : shown) {
            val row = val::array();
            for (const board::Glyph& glyph : line) {
                row.call<void>("push", array(std::vector<int>(glyph.begin(), glyph.end())));
            }
            cells.call<void>("push", row);
        }
        out.set("cells", cells);
        val cursor = val::object();
        cursor.set("shown", view.cursorShown);
        cursor.set("underline", view.underline);
        cursor.set("blink", view.blink);
        cursor.set("line", view.cursorLine);
        cursor.set("column", view.cursorColumn);
        out.set("cursor", cursor);
        out.set("leds", array(std::vector<bool>(view.ledLit.begin(), view.ledLit.end())));
        out.set("keys", array(std::vector<bool>(view.keyDown.begin(), view.keyDown.end())));
        return out;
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

    Session(const board::Eprom& eprom, std::string title)
        : session_(eprom, output_), title_(std::move(title)) {
        session_.console().setPrintsPanels(false);
    }

    val outcome() {
        val out = val::object();
        out.set("output", output_.str());
        val messages = val::array();
        for (const std::string& m : session_.console().takeMessages()) {
            val message = val::object();
            std::size_t bar = m.find('|');
            message.set("caption", m.substr(0, bar));
            message.set("text", m.substr(bar + 1));
            messages.call<void>("push", message);
        }
        out.set("messages", messages);
        out.set("notes", array(session_.console().takeNotes()));
        return out;
    }

    std::ostringstream output_;
    tarnik::SimulatedSession session_;
    std::string title_;
};

// The names of the keys, in the order of board().keys, and the panels' layout.
val layout() {
    val out = val::object();
    std::vector<std::string> keys;
    for (int i = 0; i < board::KEY_COUNT; ++i) {
        keys.push_back(board::Key{i}.name());
    }
    out.set("keyNames", array(keys));
    val grid = val::array();
    for (const auto& row : tarnik::sfrGrid) {
        grid.call<void>("push", array(std::vector<std::string>(std::begin(row), std::end(row))));
    }
    out.set("sfrGrid", grid);
    out.set("pswBits", array(std::vector<std::string>(std::begin(tarnik::pswBits),
                                                      std::end(tarnik::pswBits))));
    return out;
}

} // namespace

EMSCRIPTEN_BINDINGS(tarnik_engine) {
    emscripten::function("assemble", &assemble);
    emscripten::function("tokens", &tokens);
    emscripten::function("vocabulary", &vocabulary);
    emscripten::function("instructions", &instructions);
    emscripten::function("routines", &routines);
    emscripten::function("boardExists", &boardExists);
    emscripten::function("layout", &layout);
    emscripten::class_<Session>("Session")
        .class_function("create", &Session::create, emscripten::allow_raw_pointers())
        .function("command", &Session::command)
        .function("putFiles", &Session::putFiles)
        .function("load", &Session::load)
        .function("views", &Session::views)
        .function("board", &Session::board)
        .function("advance", &Session::advance)
        .function("running", &Session::running);
}
