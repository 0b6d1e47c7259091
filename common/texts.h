// The texts people read, in English or in Polish. English is the key: code says the English
// text and gets it in the language in use, %1 to %9 replaced by the arguments in order.
// The Polish texts come from translations/tarnik_pl.ts, the one catalog the window's
// translator and the page read too.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnik {

enum class Language { English, Polish };

// The language every later text is said in; English until a program chooses.
void setLanguage(Language language);
Language language();
// "en", "pl", or a locale's name ("pl_PL.UTF-8", "pl-PL", "en_GB"): its language if it is one
// of ours.
std::optional<Language> languageNamed(std::string_view name);
// The language of the user's locale (LC_ALL, then LC_MESSAGES, then LANG): Polish for a Polish
// locale, English for any other.
Language languageOfEnvironment();
// The language a program starts in: that of --lang (en or pl) on its command line, else the
// locale's.
Language languageOfCommandLine(int argc, char** argv);
// Takes --lang and its value out of a program's arguments (those before a "--"); false when
// its value is none of ours.
bool takeLanguageOption(std::vector<std::string>& args);
// "en" or "pl".
const char* languageCode(Language language);

// The text in the language in use.
std::string say(std::string_view english);
std::string say(std::string_view english, std::initializer_list<std::string_view> args);
// Marks a text kept in a constant and said later: the catalog's check finds it here.
constexpr const char* keyText(const char* english) {
    return english;
}

// 4 and 2 hex digits: an address or a byte as the texts write it ("%1H").
std::string hex4(unsigned value);
std::string hex2(unsigned value);

// The lookup's table: every text with its Polish, sorted by the English.
const std::vector<std::pair<std::string_view, std::string_view>>& polishTexts();

} // namespace tarnik
