/*
 * Turns English keys into the language in use, set by setLanguage and kept in one atomic read with
 * relaxed order. When it is Polish, each key is looked up in a table of English–Polish pairs
 * sorted by English, and say fills %1 to %9 from its arguments. The other functions pick the
 * language from a locale name, the environment or a --lang option, and write hex.
 */
#include "texts.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace tarnik {
namespace {

std::atomic<Language> current{Language::English};

// Sorted by the English text (generated from the catalog at build time).
const std::vector<std::pair<std::string_view, std::string_view>> POLISH = {
#include "texts_pl.inc"
};

std::string_view translated(std::string_view english) {
    if (current.load(std::memory_order_relaxed) == Language::English) {
        return english;
    }
    // The binary search needs the table sorted by English. A key that is not in the table falls
    // back to the English text itself.
    auto found =
        std::lower_bound(POLISH.begin(), POLISH.end(), english,
                         [](const auto& entry, std::string_view key) { return entry.first < key; });
    return found != POLISH.end() && found->first == english ? found->second : english;
}

} // namespace

void setLanguage(Language language) {
    current.store(language, std::memory_order_relaxed);
}

Language language() {
    return current.load(std::memory_order_relaxed);
}

std::optional<Language> languageNamed(std::string_view name) {
    // find_first_of gives npos when none of _-.@ occurs, and substr then keeps the whole name. So
    // "pl_PL.UTF-8" gives "pl", and an empty name gives no language.
    std::string_view code = name.substr(0, name.find_first_of("_-.@"));
    if (code == "en" || code == "C" || code == "POSIX") {
        return Language::English;
    }
    if (code == "pl") {
        return Language::Polish;
    }
    return std::nullopt;
}

Language languageOfEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is set and non-empty decides: LC_ALL=de_DE with LANG=pl_PL gives
        // English.
        if (value != nullptr && *value != '\0') {
            return languageNamed(value).value_or(Language::English);
        }
    }
    return Language::English;
}

Language languageOfCommandLine(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--lang") {
            if (std::optional<Language> named = languageNamed(argv[i + 1])) {
                return *named;
            }
        }
    }
    return languageOfEnvironment();
}

bool takeLanguageOption(std::vector<std::string>& args) {
    // Only the first --lang before "--" is looked at. It and its value are erased together; a
    // missing or unknown value leaves args untouched and gives false.
    for (auto at = args.begin(); at != args.end() && *at != "--"; ++at) {
        if (*at == "--lang") {
            if (at + 1 == args.end() || !languageNamed(at[1])) {
                return false;
            }
            args.erase(at, at + 2);
            return true;
        }
    }
    return true;
}

const char* languageCode(Language language) {
    return language == Language::Polish ? "pl" : "en";
}

std::string say(std::string_view english) {
    return std::string(translated(english));
}

std::string say(std::string_view english, std::initializer_list<std::string_view> args) {
    std::string_view text = translated(english);
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // Numbers count from one into args: "%2 of %1" with {"a", "b"} gives "b of a". A number
        // past the arguments, %0 or a lone % stays as written.
        auto n = static_cast<std::size_t>(next - '1');
        if (text[i] == '%' && next >= '1' && next <= '9' && n < args.size()) {
            out += *(args.begin() + n);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string hex4(unsigned value) {
    char text[8];
    // Masked to 16 bits, uppercase, zero-padded: 0x1A gives "001A", 0x12345 gives "2345".
    std::snprintf(text, sizeof text, "%4.4X", value & 0xFFFFU);
    return text;
}

std::string hex2(unsigned value) {
    char text[4];
    std::snprintf(text, sizeof text, "%2.2X", value & 0xFFU);
    return text;
}

const std::vector<std::pair<std::string_view, std::string_view>>& polishTexts() {
    return POLISH;
}

} // namespace tarnik
