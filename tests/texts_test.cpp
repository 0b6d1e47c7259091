// The texts in English or Polish: the choice of language, the placeholders, and the catalog's
// table the lookup relies on.
#include "common/texts.h"
#include "tests/support/language.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace tarnik {
namespace {

TEST(Texts, SayInEitherLanguageWithItsArguments) {
    struct Case {
        Language language;
        const char* english;
        std::initializer_list<std::string_view> args;
        const char* said;
    };
    const Case cases[] = {
        {Language::English, "Program reset", {}, "Program reset"},
        {Language::Polish, "Program reset", {}, "Reset programu"},
        {Language::Polish, " Error! ", {}, " Błąd ! "},
        {Language::English, "Breakpoint at %1H", {"0100"}, "Breakpoint at 0100H"},
        {Language::Polish, "Breakpoint at %1H", {"0100"}, "Pułapka pod adresem 0100H"},
        // The arguments in the translation's own order, each once, and never read again.
        {Language::Polish, "%1 and %2", {"%2", "B"}, "%2 i B"},
        // A placeholder with no argument stays as it is; a text not in the catalog is English.
        {Language::Polish, "Breakpoint at %1H", {}, "Pułapka pod adresem %1H"},
        {Language::Polish,
         "no such text in the catalog %1",
         {"x"},
         "no such text in the catalog x"},
    };
    for (const Case& c : cases) {
        testing::InLanguage in(c.language);
        EXPECT_EQ(say(c.english, c.args), c.said) << c.english;
    }
}

TEST(Texts, TheLanguageOfANameOfTheLocaleAndOfTheCommandLine) {
    struct Named {
        const char* name;
        std::optional<Language> language;
    };
    const Named names[] = {{"en", Language::English},         {"pl", Language::Polish},
                           {"pl_PL.UTF-8", Language::Polish}, {"pl-PL", Language::Polish},
                           {"en_GB", Language::English},      {"C.UTF-8", Language::English},
                           {"de_DE.UTF-8", std::nullopt},     {"", std::nullopt},
                           {"polish", std::nullopt}};
    for (const Named& n : names) {
        EXPECT_EQ(languageNamed(n.name), n.language) << n.name;
    }

    struct Environment {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language language;
    };
    const Environment environments[] = {
        {nullptr, nullptr, "pl_PL.UTF-8", Language::Polish},
        {"C.UTF-8", nullptr, "pl_PL.UTF-8", Language::English}, // LC_ALL first
        {"", "pl_PL.UTF-8", "en_US.UTF-8", Language::Polish},   // an empty one does not count
        {nullptr, nullptr, "de_DE.UTF-8", Language::English},   // another language: English
        {nullptr, nullptr, nullptr, Language::English},
    };
    auto put = [](const char* name, const char* value) {
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    };
    for (const Environment& e : environments) {
        put("LC_ALL", e.lcAll);
        put("LC_MESSAGES", e.lcMessages);
        put("LANG", e.lang);
        EXPECT_EQ(languageOfEnvironment(), e.language) << (e.lang != nullptr ? e.lang : "-");
    }
    put("LC_ALL", "C.UTF-8");
    char program[] = "tarnik";
    char lang[] = "--lang";
    char pl[] = "pl";
    char de[] = "de";
    char* polish[] = {program, lang, pl, nullptr};
    char* german[] = {program, lang, de, nullptr};
    EXPECT_EQ(languageOfCommandLine(3, polish), Language::Polish);
    EXPECT_EQ(languageOfCommandLine(3, german), Language::English); // the locale's
    EXPECT_EQ(languageOfCommandLine(2, polish), Language::English); // --lang with no value

    // A program's own arguments lose --lang and its value; a bad value is refused; after
    // "--" it is a submission's name.
    struct Taken {
        std::vector<std::string> args;
        bool taken;
        std::vector<std::string> left;
    };
    const Taken options[] = {
        {{"--lang", "pl", "--help"}, true, {"--help"}},
        {{"x.toml", "--lang", "en", "a.asm"}, true, {"x.toml", "a.asm"}},
        {{"--lang", "de"}, false, {"--lang", "de"}},
        {{"--lang"}, false, {"--lang"}},
        {{"x.toml", "--", "--lang", "pl"}, true, {"x.toml", "--", "--lang", "pl"}},
    };
    for (const Taken& o : options) {
        std::vector<std::string> args = o.args;
        EXPECT_EQ(takeLanguageOption(args), o.taken) << o.args.size();
        EXPECT_EQ(args, o.left);
    }
}

// The lookup is a binary search: the table must be sorted, each text once; and a Polish text
// must keep every placeholder its English has.
TEST(Texts, TheCatalogsTableIsSortedAndKeepsThePlaceholders) {
    const auto& texts = polishTexts();
    ASSERT_GT(texts.size(), 100U);
    std::regex placeholder("%[1-9]");
    auto placeholders = [&placeholder](std::string_view text) {
        std::string s(text);
        std::set<std::string> found;
        for (auto it = std::sregex_iterator(s.begin(), s.end(), placeholder);
             it != std::sregex_iterator(); ++it) {
            found.insert(it->str());
        }
        return found;
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) {
            EXPECT_LT(texts[i - 1].first, texts[i].first);
        }
        EXPECT_FALSE(texts[i].second.empty()) << texts[i].first;
        EXPECT_EQ(placeholders(texts[i].first), placeholders(texts[i].second)) << texts[i].first;
        testing::InLanguage polish(Language::Polish);
        EXPECT_EQ(say(texts[i].first), texts[i].second);
    }
}

} // namespace
} // namespace tarnik
