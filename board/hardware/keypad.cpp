#include "keypad.h"

namespace board {

namespace {
const char* const KEY_NAMES[KEY_COUNT] = {"0", "1", "2", "3", "4", "5", "6",   "7",
                                          "8", "9", "A", "B", "C", "D", "ENT", "ESC"};
} // namespace

const char* const KEYPAD_LAYOUT[4][4] = {
    {"1", "2", "3", "A"}, {"4", "5", "6", "B"}, {"7", "8", "9", "C"}, {"ESC", "0", "ENT", "D"}};

const PcKey PC_KEYS[20] = {
    {"0", "0"}, {"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"},       {"5", "5"},        {"6", "6"},
    {"7", "7"}, {"8", "8"}, {"9", "9"}, {"a", "A"}, {"b", "B"},       {"c", "C"},        {"d", "D"},
    {"A", "A"}, {"B", "B"}, {"C", "C"}, {"D", "D"}, {"Enter", "ENT"}, {"Escape", "ESC"},
};

std::optional<Key> keyForPcKey(const std::string& pc) {
    for (const PcKey& k : PC_KEYS) {
        if (pc == k.pc) {
            return Key::named(k.key);
        }
    }
    return std::nullopt;
}

std::optional<Key> Key::named(const std::string& name) {
    std::string upper;
    for (char c : name) {
        upper += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    }
    for (int i = 0; i < KEY_COUNT; ++i) {
        if (upper == KEY_NAMES[i]) {
            return Key{i};
        }
    }
    return std::nullopt;
}

std::string Key::name() const {
    return KEY_NAMES[index];
}

void Keypad::set(Key key, bool down) {
    std::uint8_t& byte = rows_[rowOf(key)];
    byte = static_cast<std::uint8_t>(down ? byte & ~bitOf(key) : byte | bitOf(key));
}

} // namespace board
