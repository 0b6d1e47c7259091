#include "exercise.h"

#include "board/hardware/keypad.h"
#include "board/hardware/ppi8255.h"
#include "board/monitor/monitor_images.h"
#include "common/text_encoding.h"
#include "common/texts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <sstream>
#include <toml++/toml.h>
#include <utility>

namespace grade {

namespace {

// The keys a test types at most: a student's exercise types a few numbers, and each key takes
// board time (key_ms and gap_ms).
constexpr std::size_t MOST_KEYS = 200;

// A fault of the file at a line; thrown to the one place that tells it.
struct Fault {
    // The line of the file the fault is reported at; parseExercise uses 1 when no node gives a
    // better one.
    int line;
    std::string what;
};

// The line where the reader found the node, used for faults that point at a value rather than at
// its key.
int lineOf(const toml::node& node) {
    return static_cast<int>(node.source().begin.line);
}

// The TOML reader (toml++ 3.3) goes astray over some characters when it asks whether they are
// blanks: U+00A1-U+0499 (Polish letters among them), U+2C5E-U+3057 and U+FB26-U+FEFE. It is
// handed each as a character of the private use area, from U+E000 on, that it reads well, and
// every text read from it gets them back.
constexpr char32_t STAND_IN = 0xE000;
// An inclusive range of code points that the reader misreads.
struct Misread {
    char32_t first;
    char32_t last;
};
constexpr Misread MISREAD[] = {{0xA1, 0x499}, {0x2C5E, 0x3057}, {0xFB26, 0xFEFE}};
constexpr char32_t STAND_INS = (0x499 - 0xA1 + 1) + (0x3057 - 0x2C5E + 1) + (0xFEFE - 0xFB26 + 1);

// Encodes one code point as one to three UTF-8 bytes. It only gets code points below U+10000, so
// no four-byte form is needed. For U+0105 it gives 0xC0|0x04 and 0x80|0x05, the bytes C4 85.
void putUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Each character of two or three bytes through change; any other byte as it is.
template <class Change> std::string eachCharacter(const std::string& text, Change change) {
    // Four-byte characters are never decoded: their lead byte counts as a one-byte character, and
    // their continuation bytes follow one by one, so they pass through unchanged.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 110xxxxx means two bytes, 1110xxxx means three, and
        // anything else is one byte copied as it is.
        std::size_t n = (byte & 0xE0U) == 0xC0 ? 2 : (byte & 0xF0U) == 0xE0 ? 3 : 1;
        // A sequence cut off by the end of the text is not decoded.
        bool whole = n > 1 && i + n <= text.size();
        // For ą, bytes C4 85: 0xC4 & 0x1F = 0x04, then 0x04 << 6 | (0x85 & 0x3F) = U+0105.
        char32_t c = n == 2 ? byte & 0x1FU : byte & 0x0FU;
        for (std::size_t k = 1; whole && k < n; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            // Each following byte must be 10xxxxxx. On the first that is not, only the lead byte
            // is copied, and the rest are handled on later turns.
            whole = (next & 0xC0U) == 0x80;
            c = c << 6 | (next & 0x3FU);
        }
        // C1 81 decodes to 0x41, which is below 0x80, so each of its bytes is copied and change
        // never sees it.
        if (!whole || c < (n == 2 ? 0x80U : 0x800U)) {
            out += text[i]; // a byte of no character, or a character said too long: as it is
            continue;
        }
        putUtf8(out, change(c));
        // Skips the continuation bytes just used; the loop's ++i then moves past the lead byte.
        i += n - 1;
    }
    return out;
}

std::string withStandIns(const std::string& text) {
    return eachCharacter(text, [](char32_t c) -> char32_t {
        char32_t index = 0;
        for (const Misread& m : MISREAD) {
            if (c >= m.first && c <= m.last) {
                return STAND_IN + index + (c - m.first);
            }
            index += m.last - m.first + 1;
        }
        return c;
    });
}

// Undoes withStandIns. U+E3F9 gives index 1017, which passes the first range's last index, 1016,
// and becomes the first of the second range, U+2C5E. Characters outside U+E000-U+EBCB are kept.
std::string original(const std::string& text) {
    return eachCharacter(text, [](char32_t c) -> char32_t {
        if (c < STAND_IN || c >= STAND_IN + STAND_INS) {
            return c;
        }
        char32_t index = c - STAND_IN;
        for (const Misread& m : MISREAD) {
            // An index of 1016 here is the first range's last character, U+0499.
            if (index <= m.last - m.first) {
                return m.first + index;
            }
            index -= m.last - m.first + 1;
        }
        // Not reached for any index below STAND_INS, since the three ranges add up to it.
        return c;
    });
}

// The keys a table may have, said when it has another.
void onlyKeys(const toml::table& table, const std::set<std::string>& allowed,
              const std::string& where) {
    // The first key not in allowed throws. Allowed keys pass here unchecked; their values are
    // checked by the callers.
    for (auto&& [key, value] : table) {
        if (allowed.count(std::string(key.str())) == 0) {
            // The allowed keys are listed in std::set's alphabetical order, joined with commas.
            std::string list;
            for (const std::string& k : allowed) {
                list += (list.empty() ? "" : ", ") + k;
            }
            // The fault points at the key's own line, not at its value.
            throw Fault{static_cast<int>(key.source().begin.line),
                        tarnik::say("unknown key '%1' %2 (it takes %3)",
                                    {std::string(key.str()), where, list})};
        }
    }
}

// Accepts only a TOML integer from least to most, both inclusive. A float such as 3.0, a text or a
// table is refused, as is a number out of range, and the key is named in the message.
long integer(const toml::node& node, const std::string& key, long least, long most) {
    // Asked of an integer only: the reader's conversion of a float is undefined past long.
    const toml::value<std::int64_t>* whole = node.as_integer();
    if (whole == nullptr) {
        throw Fault{lineOf(node), tarnik::say("%1 must be a whole number", {key})};
    }
    std::optional<std::int64_t> v = whole->get();
    // The range is checked in 64 bits before the cast to long, so a large value is refused rather
    // than cut short.
    if (*v < least || *v > most) {
        throw Fault{lineOf(node), tarnik::say("%1 must be %2 to %3, not %4",
                                              {key, std::to_string(least), std::to_string(most),
                                               std::to_string(*v)})};
    }
    return static_cast<long>(*v);
}

// Accepts only a TOML string, and returns it through original so that misread characters are
// restored.
std::string string(const toml::node& node, const std::string& key) {
    const toml::value<std::string>* s = node.as_string();
    if (s == nullptr) {
        throw Fault{lineOf(node), tarnik::say("%1 must be a text in quotes", {key})};
    }
    return original(s->get());
}

// Refuses a list longer than most before reading any item. Each item must then be a string, and
// the first that is not throws at its own line.
std::vector<std::string> strings(const toml::node& node, const std::string& key, std::size_t most) {
    const toml::array* a = node.as_array();
    if (a == nullptr) {
        throw Fault{lineOf(node),
                    tarnik::say("%1 must be a list of texts, as [\"...\", \"...\"]", {key})};
    }
    if (a->size() > most) {
        throw Fault{lineOf(node),
                    tarnik::say("%1 takes at most %2 texts", {key, std::to_string(most)})};
    }
    std::vector<std::string> out;
    for (const toml::node& item : *a) {
        out.push_back(string(item, key));
    }
    return out;
}

// Returns a reference to the reader's own table, not a copy, so it lives as long as the parsed
// root.
const toml::table& tableOf(const toml::node& node, const std::string& key) {
    const toml::table* t = node.as_table();
    if (t == nullptr) {
        throw Fault{lineOf(node), tarnik::say("%1 must be a table, as { ... = ... }", {key})};
    }
    return *t;
}

// Each byte goes through unsigned char, so the bytes of UTF-8 characters above 0x7F are valid
// arguments to toupper.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The keys of what the board must show, in a test and in a step.
const std::set<std::string> EXPECTATION_KEYS = {"lcd",     "lcd_match", "p1",  "ram",    "regs",
                                                "display", "xram",      "dac", "stepper"};
// A test takes these keys plus every key of EXPECTATION_KEYS; a step takes STEP_KEYS plus those.
const std::set<std::string> TEST_KEYS = {"name", "points", "keys",  "key_ms", "gap_ms", "adc",
                                         "pins", "run_ms", "until", "max_ms", "hidden", "step"};
const std::set<std::string> STEP_KEYS = {"at_ms", "keys", "press", "release", "adc", "pins"};

// Returns the union of both sets. The first set is taken by value, so the constant sets are left
// as they are.
std::set<std::string> with(std::set<std::string> keys, const std::set<std::string>& more) {
    keys.insert(more.begin(), more.end());
    return keys;
}

// Reads at most MOST_KEYS key names. Each name is upper-cased first, so "ent" and "ENT" are the
// same key. Each press keeps its own line, so a later report can point at it.
std::vector<KeyPress> readKeys(const toml::node& node, const std::string& key) {
    const toml::array* a = node.as_array();
    if (a == nullptr) {
        throw Fault{lineOf(node),
                    tarnik::say("%1 must be a list, as [\"1\", \"2\", \"ENT\"]", {key})};
    }
    if (a->size() > MOST_KEYS) {
        throw Fault{lineOf(node),
                    tarnik::say("%1: at most %2 keys a test, not %3",
                                {key, std::to_string(MOST_KEYS), std::to_string(a->size())})};
    }
    std::vector<KeyPress> keys;
    for (const toml::node& item : *a) {
        std::string name = upper(string(item, key));
        if (!board::Key::named(name)) {
            throw Fault{lineOf(item),
                        tarnik::say("no key '%1' on the board (0-9, A-D, ENT, ESC)", {name})};
        }
        keys.push_back({name, lineOf(item)});
    }
    return keys;
}

// Knob names go through parseAddress, so "3" and "3H" both name knob 3. Each value must be 0 to
// 255, and the map is keyed by knob number.
std::map<int, std::uint8_t> readKnobs(const toml::node& node, const std::string& key) {
    std::map<int, std::uint8_t> knobs;
    for (auto&& [knob, value] : tableOf(node, key)) {
        std::optional<unsigned> n = parseAddress(std::string(knob.str()));
        if (!n || *n > 6) {
            throw Fault{static_cast<int>(knob.source().begin.line),
                        tarnik::say("adc names knobs 0 to 6, not '%1'", {std::string(knob.str())})};
        }
        knobs[static_cast<int>(*n)] =
            static_cast<std::uint8_t>(integer(value, tarnik::say("a knob"), 0, 255));
    }
    return knobs;
}

// Pins keep the reader's iteration order in a vector. Names are upper-cased, and a value must be 0
// or 1, where 1 gives true.
std::vector<std::pair<std::string, bool>> readPins(const toml::node& node, const std::string& key) {
    std::vector<std::pair<std::string, bool>> pins;
    for (auto&& [pin, value] : tableOf(node, key)) {
        int port = 0;
        int bit = 0;
        std::string name = upper(std::string(pin.str()));
        if (!board::parsePinName(name.c_str(), port, bit)) {
            throw Fault{static_cast<int>(pin.source().begin.line),
                        tarnik::say("pins names PA0 to PC7, not '%1'", {std::string(pin.str())})};
        }
        pins.emplace_back(name, integer(value, tarnik::say("a pin"), 0, 1) == 1);
    }
    return pins;
}

// One of what the board must show; false for a key that is none of them.
bool readExpectation(const std::string& key, const toml::node& node, Expectations& expect) {
    // Fills expect for a known key and returns true; any other key is left to the caller. lcd
    // takes at most two lines, each at most 16 by characterCount.
    if (key == "lcd") {
        expect.lcd = strings(node, key, 2);
        for (const std::string& l : expect.lcd) {
            if (tarnik_common::characterCount(l) > 16) {
                throw Fault{lineOf(node),
                            tarnik::say("an LCD line has 16 characters: \"%1\"", {l})};
            }
        }
    } else if (key == "lcd_match") {
        // Each pattern is compiled now, so a bad pattern fails the file at its line. lcdPatterns
        // holds the compiled patterns in the same order as lcdMatch.
        expect.lcdMatch = strings(node, key, 2);
        for (const std::string& pattern : expect.lcdMatch) {
            std::string why;
            std::optional<LinePattern> compiled = LinePattern::compile(pattern, why);
            if (!compiled) {
                throw Fault{lineOf(node), "lcd_match \"" + pattern + "\": " + why};
            }
            expect.lcdPatterns.push_back(std::move(*compiled));
        }
    } else if (key == "p1") {
        expect.p1 = static_cast<std::uint8_t>(integer(node, key, 0, 255));
    } else if (key == "dac") {
        expect.dac = static_cast<std::uint8_t>(integer(node, key, 0, 255));
    } else if (key == "stepper") {
        // Degrees may be written as a float or an integer. An integer is limited to ±1000000 and
        // turned into a double.
        const toml::value<double>* real = node.as_floating_point();
        std::optional<double> degrees =
            real != nullptr
                ? std::optional<double>(real->get())
                : std::optional<double>(static_cast<double>(integer(node, key, -1000000, 1000000)));
        expect.stepper = degrees;
    } else if (key == "ram") {
        // Addresses go through parseAddress, so "30H" is 48 and a bare "30" is decimal 30, which
        // is 1EH. Only 00H to 7FH are accepted.
        for (auto&& [address, value] : tableOf(node, key)) {
            std::optional<unsigned> a = parseAddress(std::string(address.str()));
            if (!a || *a > 0x7F) {
                throw Fault{static_cast<int>(address.source().begin.line),
                            tarnik::say("ram takes the internal RAM's addresses, 00H to 7FH, not "
                                        "'%1'",
                                        {std::string(address.str())})};
            }
            expect.ram[static_cast<std::uint8_t>(*a)] =
                static_cast<std::uint8_t>(integer(value, tarnik::say("a RAM byte"), 0, 255));
        }
    } else if (key == "regs") {
        for (auto&& [name, value] : tableOf(node, key)) {
            // Names are upper-cased before they are looked up and stored, so r7 and R7 set the
            // same entry.
            std::string reg = upper(std::string(name.str()));
            if (!knownRegister(reg)) {
                throw Fault{
                    static_cast<int>(name.source().begin.line),
                    tarnik::say("no register '%1' (A, B, PSW, SP, DPL, DPH, DPTR, PC, R0-R7)",
                                {std::string(name.str())})};
            }
            // DPTR and PC take 0 to FFFFH and the others take 0 to FFH, so regs = { R7 = 300 }
            // fails.
            bool wide = reg == "DPTR" || reg == "PC";
            expect.regs[reg] = static_cast<unsigned>(integer(value, reg, 0, wide ? 0xFFFF : 0xFF));
        }
    } else if (key == "display") {
        // The length is not checked here; pitfalls warns when it is not 8 characters.
        expect.display = string(node, key);
    } else if (key == "xram") {
        for (auto&& [address, value] : tableOf(node, key)) {
            std::optional<unsigned> a = parseAddress(std::string(address.str()));
            // The highest address accepted is 7EFFH, which is 32511.
            if (!a || *a > 0x7EFF) {
                throw Fault{static_cast<int>(address.source().begin.line),
                            tarnik::say("xram takes the program's RAM, 0000H to 7EFFH, not '%1'",
                                        {std::string(address.str())})};
            }
            expect.xram[static_cast<std::uint16_t>(*a)] = static_cast<std::uint8_t>(
                integer(value, tarnik::say("an external RAM byte"), 0, 255));
        }
    } else {
        return false;
    }
    return true;
}

// at_ms is checked before the loop, so a step without it fails at the step's own line.
TestStep readStep(const toml::table& t) {
    TestStep step;
    step.line = lineOf(t);
    onlyKeys(t, with(STEP_KEYS, EXPECTATION_KEYS), tarnik::say("in a [[test.step]]"));
    if (t.get("at_ms") == nullptr) {
        throw Fault{step.line,
                    tarnik::say("a step needs at_ms, its board time from the program's start")};
    }
    for (auto&& [k, node] : t) {
        std::string key(k.str());
        // Expectation keys are tried first; the other keys are the step's inputs.
        if (readExpectation(key, node, step.expect)) {
            continue;
        }
        if (key == "at_ms") {
            step.atMs = static_cast<int>(integer(node, key, 0, 600000));
        } else if (key == "keys") {
            step.keys = readKeys(node, key);
        } else if (key == "press" || key == "release") {
            // press and release keep only the key names, not their lines. Each list is read as
            // keys is: upper-cased, with at most MOST_KEYS names.
            for (const KeyPress& k2 : readKeys(node, key)) {
                (key == "press" ? step.press : step.release).push_back(k2.key);
            }
        } else if (key == "adc") {
            step.knobs = readKnobs(node, key);
        } else if (key == "pins") {
            step.pins = readPins(node, key);
        }
    }
    return step;
}

// number is the test's 1-based position in the file, and the default name is built from it; a name
// key replaces that default.
ExerciseTest readTest(const toml::table& t, std::size_t number) {
    ExerciseTest test;
    test.line = lineOf(t);
    test.name = tarnik::say("test %1", {std::to_string(number)});
    onlyKeys(t, with(TEST_KEYS, EXPECTATION_KEYS), tarnik::say("in a [[test]]"));
    for (auto&& [k, node] : t) {
        std::string key(k.str());
        if (readExpectation(key, node, test.expect)) {
            continue;
        }
        if (key == "name") {
            test.name = string(node, key);
        } else if (key == "points") {
            test.points = static_cast<int>(integer(node, key, 0, 1000));
        } else if (key == "keys") {
            test.keys = readKeys(node, key);
        } else if (key == "key_ms") {
            // key_ms and gap_ms each take 20 to 10000.
            test.keyMs = static_cast<int>(integer(node, key, 20, 10000));
        } else if (key == "gap_ms") {
            test.gapMs = static_cast<int>(integer(node, key, 20, 10000));
        } else if (key == "adc") {
            test.knobs = readKnobs(node, key);
        } else if (key == "pins") {
            test.pins = readPins(node, key);
        } else if (key == "run_ms") {
            test.runMs = static_cast<int>(integer(node, key, 0, 600000));
        } else if (key == "until") {
            test.until = string(node, key);
            // An empty until would name no place to stop at.
            if (test.until->empty()) {
                throw Fault{lineOf(node),
                            tarnik::say("until names a label of the program or an address")};
            }
        } else if (key == "max_ms") {
            test.maxMs = static_cast<int>(integer(node, key, 1, 600000));
            // Kept apart from maxMs so that pitfalls can tell a written max_ms from the default.
            test.maxMsGiven = true;
        } else if (key == "hidden") {
            const toml::value<bool>* b = node.as_boolean();
            if (b == nullptr) {
                throw Fault{lineOf(node), tarnik::say("hidden must be true or false")};
            }
            test.hidden = b->get();
        } else if (key == "step") {
            const toml::array* steps = node.as_array();
            // The [[test.step]] tables arrive as an array under the key step, with at most
            // MOST_KEYS of them.
            if (steps == nullptr || steps->size() > MOST_KEYS) {
                throw Fault{lineOf(node), tarnik::say("steps are tables, each beginning with "
                                                      "[[test.step]], at most %1 a test",
                                                      {std::to_string(MOST_KEYS)})};
            }
            for (const toml::node& item : *steps) {
                const toml::table* table = item.as_table();
                if (table == nullptr) {
                    throw Fault{lineOf(item),
                                tarnik::say("a step is a table that begins with [[test.step]]")};
                }
                test.steps.push_back(readStep(*table));
            }
            // Steps are put in board-time order. The sort is stable, so steps with the same at_ms
            // keep the order the file gives them.
            std::stable_sort(test.steps.begin(), test.steps.end(),
                             [](const TestStep& a, const TestStep& b) { return a.atMs < b.atMs; });
        }
    }
    return test;
}

// What a test allows that is most likely a slip.
std::vector<std::string> pitfalls(const ExerciseTest& t) {
    // Each finding is only a warning; the test is still read and kept.
    std::vector<std::string> found;
    if (t.runMs == 0) {
        found.push_back(tarnik::say("run_ms = 0: the program gets no time after the last input"));
    }
    // When both are set, until decides and run_ms is ignored, as the warning says.
    if (t.until && t.runMs) {
        found.push_back(tarnik::say("until and run_ms together: the test runs until %1 (at most "
                                    "max_ms); run_ms counts for nothing",
                                    {*t.until}));
    }
    if (t.maxMsGiven && !t.until) {
        found.push_back(tarnik::say("max_ms without until: it counts only for a test that runs "
                                    "until a label; this one runs for run_ms"));
    }
    if (t.expect.display && tarnik_common::characterCount(*t.expect.display) != 8) {
        found.push_back(tarnik::say(
            "display \"%1\" has %2 characters: the display's text has 8, one for each digit",
            {*t.expect.display, std::to_string(tarnik_common::characterCount(*t.expect.display))}));
    }
    // A test whose end state expects nothing still checks something if any of its steps does.
    bool stepsLook = std::any_of(t.steps.begin(), t.steps.end(),
                                 [](const TestStep& step) { return !step.expect.empty(); });
    if (t.expect.empty() && !stepsLook) {
        found.push_back(tarnik::say("the test expects nothing: every program that runs passes it"));
    }
    return found;
}
} // namespace

// Sums every test's points, hidden tests included; each test's points are at most 1000.
int Exercise::totalPoints() const {
    int total = 0;
    for (const ExerciseTest& t : tests) {
        total += t.points;
    }
    return total;
}

// Optional fields count by being present, so an expected p1 of 0 still makes the expectations
// non-empty.
bool Expectations::empty() const {
    return lcd.empty() && lcdMatch.empty() && !p1 && ram.empty() && regs.empty() && !display &&
           xram.empty() && !dac && !stepper;
}

// Matches upper-case names only, so callers upper-case the name first.
bool knownRegister(const std::string& name) {
    static const std::set<std::string> names = {"A",    "B",  "PSW", "SP", "DPL", "DPH",
                                                "DPTR", "PC", "R0",  "R1", "R2",  "R3",
                                                "R4",   "R5", "R6",  "R7"};
    return names.count(name) != 0;
}

// A trailing H in either case means hexadecimal, otherwise the number is decimal: "7eFFh" is 32511
// and "30" is 30. A lone "H" keeps its letter and fails as a digit.
std::optional<unsigned> parseAddress(const std::string& raw) {
    std::string text = upper(raw);
    int base = 10;
    if (text.size() > 1 && text.back() == 'H') {
        text.pop_back();
        base = 16;
    }
    // With at most five digits the value stays below FFFFFH, so it cannot overflow unsigned before
    // the final check.
    if (text.empty() || text.size() > 5) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (char c : text) {
        // Letters past F and any other character get 99, which is above either base. A to F are 10
        // and up, so they fail in decimal: "1A" is refused, while "1AH" is 26.
        int digit = std::isdigit(static_cast<unsigned char>(c)) != 0 ? c - '0'
                    : (c >= 'A' && c <= 'F')                         ? c - 'A' + 10
                                                                     : 99;
        if (digit >= base) {
            return std::nullopt;
        }
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    }
    // Only 0 to FFFFH are accepted, so "10000H" and "65536" are both refused.
    return value <= 0xFFFF ? std::optional<unsigned>(value) : std::nullopt;
}

ParsedExercise parseExercise(const std::string& text, const std::string& name) {
    ParsedExercise parsed;
    try {
        // A character from U+E000 to U+EBCB already in the text would come back from original as
        // another letter, so such a file is refused before parsing.
        bool standIns = false;
        eachCharacter(text, [&standIns](char32_t c) {
            standIns = standIns || (c >= STAND_IN && c < STAND_IN + STAND_INS);
            return c;
        });
        if (standIns) {
            throw Fault{
                1, tarnik::say("the file holds characters of the private use area (U+E000 on)")};
        }
        // name is handed to the reader as the source path, so its parse errors carry it.
        toml::table root = toml::parse(withStandIns(text), name);
        onlyKeys(root, {"title", "task", "model", "monitor", "solutions", "hidden_tests", "test"},
                 tarnik::say("at the top"));
        Exercise e;
        if (const toml::node* title = root.get("title")) {
            e.title = string(*title, "title");
        }
        if (const toml::node* task = root.get("task")) {
            e.task = string(*task, "task");
        }
        if (const toml::node* model = root.get("model")) {
            e.model = static_cast<int>(integer(*model, "model", 1, 4));
        }
        if (const toml::node* monitor = root.get("monitor")) {
            e.monitor = static_cast<int>(integer(*monitor, "monitor", 0, 99));
        }
        if (const toml::node* hidden = root.get("hidden_tests")) {
            e.hiddenElsewhere = static_cast<int>(integer(*hidden, "hidden_tests", 0, 1000));
        }
        if (const toml::node* solutions = root.get("solutions")) {
            e.solutions = strings(*solutions, "solutions", 100);
        }
        // The monitor image is loaded only to check that this model and monitor exist; it is not
        // kept.
        board::Eprom eprom{};
        if (!board::monitorEprom(e.model, e.monitor, eprom)) {
            const toml::node* at =
                root.get("monitor") != nullptr ? root.get("monitor") : root.get("model");
            throw Fault{at != nullptr ? lineOf(*at) : 1,
                        tarnik::say("there is no simulated board %1 with monitor %2.%3",
                                    {std::to_string(e.model), std::to_string(e.monitor / 10),
                                     std::to_string(e.monitor % 10)})};
        }
        const toml::node* tests = root.get("test");
        const toml::array* list = tests != nullptr ? tests->as_array() : nullptr;
        // A missing test key, a test key that is not an array, and an empty array all fail here.
        if (list == nullptr || list->empty()) {
            throw Fault{tests != nullptr ? lineOf(*tests) : 1,
                        tarnik::say("the exercise has no tests: each begins with a line [[test]]")};
        }
        for (const toml::node& item : *list) {
            const toml::table* t = item.as_table();
            if (t == nullptr) {
                throw Fault{lineOf(item),
                            tarnik::say("a test is a table that begins with [[test]]")};
            }
            // Tests are numbered from 1 in file order, which gives their default names.
            e.tests.push_back(readTest(*t, e.tests.size() + 1));
        }
        // Warnings are gathered only after every test has been read without a fault. Each reads as
        // name:line: warning: test name: text.
        for (const ExerciseTest& t : e.tests) {
            for (const std::string& w : pitfalls(t)) {
                parsed.warnings.push_back(name + ":" + std::to_string(t.line) +
                                          ": warning: " + t.name + ": " + w);
            }
        }
        // exercise is set only when nothing threw; on a fault, error is set instead.
        parsed.exercise = std::move(e);
    } catch (const toml::parse_error& error) {
        parsed.error = name + ":" + std::to_string(error.source().begin.line) + ": " +
                       original(std::string(error.description()));
    } catch (const Fault& fault) {
        parsed.error = name + ":" + std::to_string(fault.line) + ": " + original(fault.what);
    }
    return parsed;
}

} // namespace grade
