#include "test_run.h"

#include "board/hardware/board_clock.h"
#include "board/hardware/tarnik_board.h"
#include "board/monitor/routines.h"
#include "common/texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace grade {

namespace {

constexpr std::uint64_t CYCLES_PER_MS = board::CYCLES_PER_SECOND / 1000;
// Board time that the monitor takes to wait for its first frame after power-on, and that the
// program gets before the first key.
constexpr int MONITOR_START_MS = 20;
constexpr int FIRST_KEY_MS = 100;
constexpr int DEFAULT_RUN_MS = 1000;

std::uint64_t cyclesOf(int ms) {
    return static_cast<std::uint64_t>(ms) * board::CYCLES_PER_SECOND / 1000;
}

std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*XH", digits, value);
    return text;
}

std::string trimmedRight(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Where until stops: an address (0123H) or a label of the program.
std::optional<std::uint16_t> placeOf(const std::string& until, const Program& program) {
    if (auto at = program.labels.find(until); at != program.labels.end()) {
        return at->second;
    }
    if (std::optional<unsigned> a = parseAddress(until)) {
        return static_cast<std::uint16_t>(*a);
    }
    return std::nullopt;
}

// Where a program that did not arrive stands: its PC and the routine it is in, its own (the
// nearest label below) or the monitor's (the call on the stack that led there).
std::string whereIs(const board::TarnikBoard& b, const Program& program) {
    std::uint16_t pc = b.cpu().pc;
    std::string where = hex(pc, 4);
    if (pc < board::MONITOR_PAGE) {
        const std::pair<const std::string, std::uint16_t>* nearest = nullptr;
        for (const auto& label : program.labels) {
            if (label.second <= pc && (nearest == nullptr || label.second > nearest->second)) {
                nearest = &label;
            }
        }
        return nearest == nullptr ? where : tarnik::say("%1, in %2", {where, nearest->first});
    }
    // The topmost return address that follows an LCALL of the program's.
    const core51::Cpu51& cpu = b.cpu();
    for (int sp = cpu.sfr(core51::SP); sp >= 2; --sp) {
        auto back = static_cast<std::uint16_t>(cpu.iram[static_cast<std::size_t>(sp)] << 8 |
                                               cpu.iram[static_cast<std::size_t>(sp - 1)]);
        if (back >= 3 && back < board::MONITOR_PAGE && program.image[back - 3] == 0x12) {
            auto target =
                static_cast<std::uint16_t>(program.image[back - 2] << 8 | program.image[back - 1]);
            const char* routine = board::routineAt(target);
            return tarnik::say("%1, in %2 called from %3",
                               {where, routine != nullptr ? routine : hex(target, 4),
                                hex(static_cast<std::uint16_t>(back - 3), 4)});
        }
    }
    return tarnik::say("%1, in the monitor", {where});
}

unsigned registerValue(const board::TarnikBoard& b, const std::string& name) {
    const core51::Cpu51& cpu = b.cpu();
    std::uint8_t psw = cpu.sfr(core51::PSW);
    if (name == "A") {
        return cpu.sfr(core51::ACC);
    }
    if (name == "B") {
        return cpu.sfr(core51::B);
    }
    if (name == "PSW") {
        return psw;
    }
    if (name == "SP") {
        return cpu.sfr(core51::SP);
    }
    if (name == "DPL") {
        return cpu.sfr(core51::DPL);
    }
    if (name == "DPH") {
        return cpu.sfr(core51::DPH);
    }
    if (name == "DPTR") {
        return static_cast<unsigned>(cpu.sfr(core51::DPH) << 8 | cpu.sfr(core51::DPL));
    }
    if (name == "PC") {
        return cpu.pc;
    }
    return cpu.iram[static_cast<std::size_t>((psw & 0x18) + (name[1] - '0'))]; // R0-R7
}

// Each check of the expectations, named with when it was looked at ("at 500 ms: ").
void look(const board::TarnikBoard& b, const Expectations& test, TestResult& result,
          const std::string& when = "") {
    auto add = [&result, &when](std::string what, std::string expected, std::string got, bool ok) {
        result.checks.push_back({when + what, std::move(expected), std::move(got), ok});
    };
    for (std::size_t i = 0; i < test.lcd.size(); ++i) {
        std::string shown = trimmedRight(b.lcd().shownText(static_cast<int>(i)));
        bool any = test.lcd[i] == "*";
        add(tarnik::say("LCD line %1", {std::to_string(i + 1)}), "\"" + test.lcd[i] + "\"",
            "\"" + shown + "\"", any || trimmedRight(test.lcd[i]) == shown);
    }
    // A pattern is tried on the line as the message shows it: blanks at the end left out.
    for (std::size_t i = 0; i < test.lcdMatch.size(); ++i) {
        std::string shown = trimmedRight(b.lcd().shownText(static_cast<int>(i)));
        add(tarnik::say("LCD line %1", {std::to_string(i + 1)}), "/" + test.lcdMatch[i] + "/",
            "\"" + shown + "\"", test.lcdPatterns[i].search(shown));
    }
    if (test.p1) {
        add("P1", hex(*test.p1, 2), hex(b.port1(), 2), *test.p1 == b.port1());
    }
    for (auto [address, value] : test.ram) {
        std::uint8_t got = b.cpu().iram[address];
        add(hex(address, 2), hex(value, 2), hex(got, 2), value == got);
    }
    for (const auto& [name, value] : test.regs) {
        unsigned got = registerValue(b, name);
        int digits = name == "DPTR" || name == "PC" ? 4 : 2;
        add(name, hex(value, digits), hex(got, digits), value == got);
    }
    if (test.display) {
        std::string shown = b.display().text(b.cycles());
        add(tarnik::say("7-segment display"), "\"" + *test.display + "\"", "\"" + shown + "\"",
            *test.display == shown);
    }
    if (test.dac) {
        add(tarnik::say("D/A converter"), hex(*test.dac, 2), hex(b.dac().value(), 2),
            *test.dac == b.dac().value());
    }
    if (test.stepper) {
        char expected[32];
        char got[32];
        std::snprintf(expected, sizeof expected, "%.2f", *test.stepper);
        std::snprintf(got, sizeof got, "%.2f", b.motor().degrees());
        add(tarnik::say("stepper"), tarnik::say("%1 degrees", {expected}),
            tarnik::say("%1 degrees", {got}), std::abs(b.motor().degrees() - *test.stepper) < 0.01);
    }
    for (auto [address, value] : test.xram) {
        std::uint8_t got = b.ram(address);
        add(hex(address, 4), hex(value, 2), hex(got, 2), value == got);
    }
}

} // namespace

TestResult runTest(const board::Eprom& eprom, const Program& program, const ExerciseTest& test) {
    TestResult result;
    result.name = test.name;
    result.points = test.points;
    auto board = std::make_unique<board::TarnikBoard>(eprom);
    board::TarnikBoard& b = *board;
    b.runUntil(cyclesOf(MONITOR_START_MS)); // the monitor waits for its first frame
    if (program.first <= program.last) {
        std::uint32_t last = std::min<std::uint32_t>(program.last, board::MONITOR_PAGE - 1);
        b.loadRam(static_cast<std::uint16_t>(program.first), program.image.data() + program.first,
                  last - program.first + 1);
    }
    for (auto [knob, value] : test.knobs) {
        b.setKnob(knob, value);
    }
    for (const auto& [pin, high] : test.pins) {
        int port = 0;
        int bit = 0;
        board::parsePinName(pin.c_str(), port, bit);
        b.setPinSwitch(port, bit, high);
    }
    // R from the command loop: the program starts at 0000H as the monitor starts it.
    b.receiveByte('R');
    b.receiveByte(static_cast<std::uint8_t>(256 - 'R'));
    std::uint64_t start = b.cycles();
    while (b.cpu().pc >= board::MONITOR_PAGE && b.cycles() < start + cyclesOf(MONITOR_START_MS)) {
        b.step();
    }
    start = b.cycles();

    // The inputs over time: the test's keys from 100 ms on, down, up, one after the other;
    // each step's at its moment. A step also looks at the board then.
    struct Event {
        std::uint64_t at;
        enum class Kind { KeyDown, KeyUp, Step } kind;
        board::Key key{0};
        const TestStep* step = nullptr;
    };
    std::vector<Event> events;
    std::uint64_t lastInput = start;
    auto type = [&](const std::vector<KeyPress>& keys, std::uint64_t t) {
        for (const KeyPress& k : keys) {
            board::Key key = *board::Key::named(k.key);
            events.push_back({t, Event::Kind::KeyDown, key});
            t += cyclesOf(test.keyMs);
            events.push_back({t, Event::Kind::KeyUp, key});
            lastInput = std::max(lastInput, t);
            t += cyclesOf(test.gapMs);
        }
    };
    type(test.keys, start + cyclesOf(FIRST_KEY_MS));
    std::uint64_t lastStep = start;
    for (const TestStep& step : test.steps) {
        std::uint64_t at = start + cyclesOf(step.atMs);
        events.push_back({at, Event::Kind::Step, board::Key{0}, &step});
        type(step.keys, at);
        lastStep = std::max(lastStep, at);
        if (!step.press.empty() || !step.release.empty() || !step.knobs.empty() ||
            !step.pins.empty()) {
            lastInput = std::max(lastInput, at);
        }
    }
    // At one moment a step comes first: its keys go down after its switches are set.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.at < b.at ||
               (a.at == b.at && a.kind == Event::Kind::Step && b.kind != Event::Kind::Step);
    });
    std::optional<std::uint16_t> target;
    std::uint64_t end =
        std::max(lastInput + cyclesOf(test.runMs.value_or(DEFAULT_RUN_MS)), lastStep);
    if (test.until) {
        target = placeOf(*test.until, program);
        if (!target) {
            result.failure = tarnik::say("the program has no label %1", {*test.until});
            return result;
        }
        end = lastInput + cyclesOf(test.maxMs);
    }
    auto happen = [&](const Event& e) {
        if (e.kind == Event::Kind::KeyDown) {
            b.pressKey(e.key);
        } else if (e.kind == Event::Kind::KeyUp) {
            b.releaseKey(e.key);
        } else {
            const TestStep& step = *e.step;
            for (auto [knob, value] : step.knobs) {
                b.setKnob(knob, value);
            }
            for (const auto& [pin, high] : step.pins) {
                int port = 0;
                int bit = 0;
                board::parsePinName(pin.c_str(), port, bit);
                b.setPinSwitch(port, bit, high);
            }
            for (const std::string& key : step.press) {
                b.pressKey(*board::Key::named(key));
            }
            for (const std::string& key : step.release) {
                b.releaseKey(*board::Key::named(key));
            }
            look(b, step.expect, result, tarnik::say("at %1 ms: ", {std::to_string(step.atMs)}));
        }
    };
    std::size_t next = 0;
    bool arrived = false;
    while (!arrived && b.cycles() < end) {
        for (; next < events.size() && events[next].at <= b.cycles(); ++next) {
            happen(events[next]);
        }
        std::uint64_t until = next < events.size() ? std::min(events[next].at, end) : end;
        while (b.cycles() < until) {
            // A program that only waits in a loop waits in one go (at its target, step by step).
            if (target && b.cpu().pc == *target) {
                b.step();
            } else {
                b.stepWithin(until);
            }
            if (target && b.cpu().pc == *target) {
                arrived = true;
                break;
            }
        }
    }
    // Steps due by the end are looked at; those after it never came.
    for (; next < events.size(); ++next) {
        if (events[next].at <= b.cycles()) {
            happen(events[next]);
        } else if (events[next].kind == Event::Kind::Step) {
            const TestStep& step = *events[next].step;
            if (!step.expect.empty()) {
                result.checks.push_back({tarnik::say("at %1 ms", {std::to_string(step.atMs)}),
                                         tarnik::say("a look"), tarnik::say("the test had ended"),
                                         false});
            }
        }
    }
    result.boardMs = static_cast<double>(b.cycles() - start) / static_cast<double>(CYCLES_PER_MS);
    if (target && !arrived) {
        result.failure = tarnik::say(
            "never reached %1 (%2) within %3 ms: the program was at %4",
            {*test.until, hex(*target, 4), std::to_string(test.maxMs), whereIs(b, program)});
    }
    look(b, test.expect, result);
    board::BoardView view = board::viewOf(b);
    result.lcdCells = board::shownCells(view, false);
    result.lcdText = {view.text[0], view.text[1]};
    for (std::size_t d = 0; d < result.segments.size(); ++d) {
        for (std::size_t segment = 0; segment < 8; ++segment) {
            if (view.segmentLight[d][segment] >= 128) {
                result.segments[d] |= static_cast<std::uint8_t>(1U << segment);
            }
        }
    }
    bool all = result.failure.empty();
    for (const Check& c : result.checks) {
        all = all && c.ok;
    }
    result.earned = all ? test.points : 0;
    return result;
}

} // namespace grade
