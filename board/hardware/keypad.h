// The board's 16 keys, read by the processor as two bytes in which a pressed key is a 0 bit:
// CSKB0 holds the keys 0-7 (bit n is key n), CSKB1 the keys 8, 9, A, B, C, D, ENT and ESC.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace board {

constexpr int KEY_COUNT = 16;

// A key by its index 0-15, in the order of the two key bytes.
struct Key {
    int index;
    // "0"-"9", "A"-"D", "ENT", "ESC" (any case); none for another name.
    static std::optional<Key> named(const std::string& name);
    std::string name() const;
};

// The keypad as it is laid out on the board, row by row: what the panels draw.
extern const char* const KEYPAD_LAYOUT[4][4];

// The PC's keys that press the board's keys while its panel has the focus, by the names the
// browsers and this table give them: a digit, A-D in either case, "Enter" and "Escape".
struct PcKey {
    const char* pc;
    const char* key; // the board's key's name
};
extern const PcKey PC_KEYS[20];
std::optional<Key> keyForPcKey(const std::string& pc);

// Kept as the two key bytes themselves: the monitor reads them in a tight loop.
class Keypad {
public:
    void set(Key key, bool down);
    bool isDown(Key key) const { return (rows_[rowOf(key)] & bitOf(key)) == 0; }
    // The key byte of CSKB0 (row 0) or CSKB1 (row 1).
    std::uint8_t row(int n) const { return rows_[static_cast<std::size_t>(n)]; }
    void releaseAll() { rows_.fill(0xFF); }

private:
    static std::size_t rowOf(Key key) { return static_cast<std::size_t>(key.index / 8); }
    static std::uint8_t bitOf(Key key) { return static_cast<std::uint8_t>(1U << (key.index % 8)); }
    std::array<std::uint8_t, 2> rows_{0xFF, 0xFF};
};

} // namespace board
