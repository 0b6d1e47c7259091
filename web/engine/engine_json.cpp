/*
 * Turns the engine's results into JSON, all written into one JsonWriter passed by reference.
 * writeAssembly covers an assembly's diagnostics and symbols. writeOutcome covers a session
 * outcome, the page's buttons and, through writeViews, the debugger's views. writeBoard covers the
 * board's display, LEDs, keys, ports, motor, DAC, knobs and scope. Each helper in the anonymous
 * namespace writes exactly one JSON value after a key its caller has already written. Every begin
 * is closed in the same function, so the writer's nesting stays balanced across calls.
 */
#include "engine_json.h"

#include "asm/symbols/symbol_table.h"
#include "board/hardware/io_text.h"

namespace tarnik {

namespace {

// The flags are tested in a fixed order, so a kind with several flags takes the first match: bit,
// then register, then label. A kind with none of the four flags is a "constant".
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

// The switch names all three kinds; the trailing empty string only covers a value outside the
// enum.
const char* saidKindName(Said::Kind kind) {
    switch (kind) {
    case Said::Kind::Board: return "board";
    case Said::Kind::Message: return "message";
    case Said::Kind::Note: return "note";
    }
    return "";
}

// A list panel: {items, current, changed}.
void writeList(JsonWriter& json, const ListContents& list) {
    // Writes two arrays of equal length. "changed" holds one flag per item, not one per entry of
    // list.changed.
    json.beginObject().key("items").beginArray();
    for (const std::string& item : list.items) {
        json.value(item);
    }
    json.endArray().member("current", list.selected).key("changed").beginArray();
    // Indexes past the end of list.changed count as unchanged. For example, 3 items with changed
    // {1} give [true, false, false].
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        json.value(i < list.changed.size() && list.changed[i] != 0);
    }
    json.endArray().endObject();
}

// Writes count bytes, in order, as numbers from 0 to 255. A count of zero writes [].
void writeBytes(JsonWriter& json, const std::uint8_t* bytes, std::size_t count) {
    json.beginArray();
    for (std::size_t i = 0; i < count; ++i) {
        json.value(static_cast<int>(bytes[i]));
    }
    json.endArray();
}

// Writes the whole views object: state, program rows, RAM, stack, registers, source position,
// breakpoints, stopwatch and timeline.
void writeViews(JsonWriter& json, const SessionViews& v) {
    json.beginObject()
        .member("state", stateName(v.state))
        .member("status", v.status)
        .member("enabled", v.enabled)
        .member("live", v.live);
    json.key("program");
    writeList(json, v.program);
    json.key("programRows").beginArray();
    for (const ProgramRow& row : v.programRows) {
        json.beginObject()
            .member("address", static_cast<int>(row.address))
            .member("breakpoint", static_cast<int>(row.mark))
            .endObject();
    }
    json.endArray();
    // The internal RAM as numbers, with the bytes that changed and the register bank's row.
    json.key("ram").beginObject().member("shown", !v.ramRows.items.empty()).key("bytes");
    writeBytes(json, v.ram.bytes.data(), v.ram.bytes.size());
    json.key("changed").beginArray();
    for (bool changed : v.ram.changed) {
        json.value(changed);
    }
    // The register bank is bits 3 and 4 of the PSW. For example, psw 0x18 gives 3 and psw 0x08
    // gives 1.
    json.endArray().member("bank", (v.ram.psw >> 3) & 3).endObject();
    json.key("stack");
    writeList(json, v.stack);
    json.key("registers").beginObject();
    // Registers form an object keyed by name. A register is marked changed when its name appears
    // in the changed set.
    for (const auto& [name, value] : v.registers.values) {
        json.key(name)
            .beginObject()
            .member("value", value)
            .member("changed", v.registers.changed.count(name) != 0)
            .endObject();
    }
    json.endObject();
    json.key("source")
        .beginObject()
        .member("where", v.where)
        .member("line", v.line)
        .member("callerLine", v.callerLine)
        .endObject();
    json.key("breakpoints").beginArray();
    for (const BreakpointView& b : v.breakpoints) {
        json.beginObject()
            .member("address", static_cast<int>(b.address))
            .member("line", b.line)
            .member("enabled", b.enabled)
            .member("text", b.text)
            .endObject();
    }
    // When there is no stop address, -1 takes its place, so the page always gets a number.
    json.endArray().member("stoppedAt", v.stoppedAt ? static_cast<int>(*v.stoppedAt) : -1);
    json.key("stopwatch");
    // The stopwatch is its text when present, otherwise false.
    if (v.stopwatch) {
        json.value(stopwatchText(*v.stopwatch));
    } else {
        json.value(false);
    }
    // The recorded past: its points' board times (ms), the one the board is at, and what that
    // one is; false on a real board.
    json.key("timeline");
    if (v.timeline) {
        json.beginObject().key("points").beginArray();
        for (const TimelinePoint& p : v.timeline->points) {
            // Cycles become milliseconds as cycles × 1000 / CYCLES_PER_SECOND, done in double so
            // fractions survive. If the rate were 1,000,000, then 2,500 cycles would give 2.5 ms.
            json.value(static_cast<double>(p.boardCycles) * 1000.0 /
                       static_cast<double>(board::CYCLES_PER_SECOND));
        }
        json.endArray()
            .member("current", v.timeline->current)
            .member("text", timelineText(*v.timeline))
            .endObject();
    } else {
        json.value(false);
    }
    json.endObject();
}

} // namespace

// listingLines comes from the caller because the listing itself is not written here. The status
// enum is written as its integer value.
void writeAssembly(JsonWriter& json, const tasm::TextAssembly& a, int listingLines) {
    json.beginObject()
        .member("status", static_cast<int>(a.status))
        .member("hex", a.hex)
        .member("listingLines", listingLines)
        .member("report", a.report)
        .member("moreDiagnostics", a.moreDiagnostics)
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
    json.endArray().endObject();
}

// The actions written are the PageActions passed in, not the outcome's own. "offer" is either
// "resetBoard" or an empty string.
void writeOutcome(JsonWriter& json, const Outcome& outcome, const PageActions& actions) {
    json.beginObject()
        .member("refusal", outcome.refusal)
        .member("answer", outcome.answer)
        .key("said")
        .beginArray();
    for (const Said& said : outcome.said) {
        json.beginObject()
            .member("kind", saidKindName(said.kind))
            .member("caption", said.caption)
            .member("text", said.text)
            .member("offer", said.offer == Offer::ResetBoardAndReload ? "resetBoard" : "")
            .endObject();
    }
    json.endArray()
        .key("actions")
        .beginObject()
        .member("reset", actions.reset)
        .member("step", actions.step)
        .member("stop", actions.stop)
        .member("breakpoints", actions.breakpoints)
        .member("setValue", actions.setValue)
        .member("readExternal", actions.readExternal)
        .member("back", actions.back)
        .endObject();
    json.key("views");
    writeViews(json, outcome.views);
    json.endObject();
}

// The page's clock, truncated to whole milliseconds, picks the blink phase, so the cells depend on
// when the page asks.
void writeBoard(JsonWriter& json, const board::BoardView& view, double milliseconds) {
    board::ShownCells cells =
        board::shownCells(view, board::blinkPhaseOn(static_cast<long long>(milliseconds)));
    json.beginObject().member("displayOn", view.displayOn).key("text").beginArray();
    for (const std::string& line : view.text) {
        json.value(line);
    }
    // The cells are nested three deep: lines, then glyphs in each line, then each glyph's bytes.
    json.endArray().key("cells").beginArray();
    for (const auto& line : cells) {
        json.beginArray();
        for (const board::Glyph& glyph : line) {
            writeBytes(json, glyph.data(), glyph.size());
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
    // Each digit's segment light is written as its own byte array.
    json.key("display").beginObject().member("text", view.displayText).key("light").beginArray();
    for (const auto& digit : view.segmentLight) {
        writeBytes(json, digit.data(), digit.size());
    }
    json.endArray().endObject();
    json.key("ppi").beginObject().key("pins");
    writeBytes(json, view.pins.data(), view.pins.size());
    json.key("outputs");
    writeBytes(json, view.outputs.data(), view.outputs.size());
    json.key("switches");
    writeBytes(json, view.switches.data(), view.switches.size());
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
    // Each column is flattened into two numbers. For example, columns (10,40) and (12,38) become
    // [10,40,12,38], which the page reads back in pairs.
    for (const board::DacConverter::Column& c : view.scope) {
        json.value(static_cast<int>(c.low)).value(static_cast<int>(c.high));
    }
    json.endArray().endObject().endObject();
}

} // namespace tarnik
