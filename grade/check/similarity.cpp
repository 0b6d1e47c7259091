#include "similarity.h"

#include "asm/driver/vocabulary.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <unordered_map>

namespace grade {

namespace {

constexpr std::size_t GRAM = 6;   // tokens in a fingerprinted run
constexpr std::size_t WINDOW = 4; // grams a winnowing window spans
// A program of fewer fingerprints than this is too short to call alike.
constexpr std::size_t FEWEST = 8;

struct Token {
    std::uint64_t hash;
    int line;
};

std::uint64_t hashOf(const std::string& text) {
    std::uint64_t h = 1469598103934665603ULL; // FNV-1a
    for (unsigned char c : text) {
        h = (h ^ c) * 1099511628211ULL;
    }
    return h;
}

// The program's tokens: comments and label definitions gone, case folded, the program's own
// names all one token, so that renaming and re-laying out change nothing.
std::vector<Token> tokensOf(const std::string& text) {
    std::vector<Token> tokens;
    int line = 1;
    std::size_t i = 0;
    auto word = [&tokens, &line](std::string w) {
        std::transform(w.begin(), w.end(), w.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        bool own =
            std::isalpha(static_cast<unsigned char>(w[0])) != 0 || w[0] == '_' || w[0] == '?';
        tokens.push_back({hashOf(own && !tasm::builtInWord(w) ? std::string("name") : w), line});
    };
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == ';') {
            while (i < text.size() && text[i] != '\n') {
                ++i;
            }
        } else if (c == '\'' || c == '"') {
            std::size_t end = text.find_first_of(std::string(1, c) + "\n", i + 1);
            end = end == std::string::npos ? text.size() : end;
            tokens.push_back({hashOf(text.substr(i, end - i)), line});
            i = end + (end < text.size() && text[end] == c ? 1 : 0);
        } else if (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '?') {
            std::size_t start = i;
            while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) != 0 ||
                                       text[i] == '_' || text[i] == '?')) {
                ++i;
            }
            if (i < text.size() && text[i] == ':') {
                ++i; // a label's definition: where it stands is layout
                continue;
            }
            word(text.substr(start, i - start));
        } else if (std::isspace(static_cast<unsigned char>(c)) != 0 || c == ',') {
            ++i;
        } else {
            tokens.push_back({hashOf(std::string(1, c)), line});
            ++i;
        }
    }
    return tokens;
}

struct Fingerprint {
    std::uint64_t hash;
    int firstLine;
    int lastLine;
};

// Winnowing: of every window of grams, the least hash (the rightmost on a tie), once each.
std::vector<Fingerprint> fingerprintsOf(const std::vector<Token>& tokens) {
    std::vector<Fingerprint> grams;
    for (std::size_t i = 0; i + GRAM <= tokens.size(); ++i) {
        std::uint64_t h = 0;
        for (std::size_t k = 0; k < GRAM; ++k) {
            h = h * 31 + tokens[i + k].hash;
        }
        grams.push_back({h, tokens[i].line, tokens[i + GRAM - 1].line});
    }
    std::vector<Fingerprint> chosen;
    std::size_t last = SIZE_MAX;
    for (std::size_t w = 0; w + WINDOW <= grams.size(); ++w) {
        std::size_t least = w;
        for (std::size_t k = w; k < w + WINDOW; ++k) {
            if (grams[k].hash <= grams[least].hash) {
                least = k;
            }
        }
        if (least != last) {
            chosen.push_back(grams[least]);
            last = least;
        }
    }
    return chosen;
}

// Lines as ranges: "3-9, 14-20".
std::string rangesOf(std::set<int> lines) {
    std::string out;
    for (auto it = lines.begin(); it != lines.end();) {
        int from = *it;
        int to = from;
        for (++it; it != lines.end() && *it <= to + 1; ++it) {
            to = *it;
        }
        out += (out.empty() ? "" : ", ") + std::to_string(from) +
               (to == from ? "" : "-" + std::to_string(to));
    }
    return out;
}

} // namespace

std::vector<AlikePair> alikePairs(const std::vector<SimilarSource>& sources, int threshold) {
    std::vector<std::vector<Fingerprint>> prints;
    std::vector<std::set<std::uint64_t>> sets;
    for (const SimilarSource& s : sources) {
        prints.push_back(fingerprintsOf(tokensOf(s.text)));
        std::set<std::uint64_t> set;
        for (const Fingerprint& f : prints.back()) {
            set.insert(f.hash);
        }
        sets.push_back(std::move(set));
    }
    // Which programs hold each fingerprint; one most of the class holds is the exercise's.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> holders;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        for (std::uint64_t h : sets[i]) {
            holders[h].push_back(i);
        }
    }
    std::size_t common = std::max<std::size_t>(3, sources.size() / 2);
    std::size_t n = sources.size();
    std::vector<std::uint32_t> shared(n * n, 0); // [a * n + b] for a < b
    std::vector<std::size_t> counted(sets.size(), 0);
    for (const auto& [h, who] : holders) {
        if (who.size() > common) {
            continue;
        }
        for (std::size_t i : who) {
            ++counted[i];
        }
        for (std::size_t a = 0; a < who.size(); ++a) {
            for (std::size_t b = a + 1; b < who.size(); ++b) {
                ++shared[who[a] * n + who[b]];
            }
        }
    }
    std::vector<AlikePair> pairs;
    for (std::size_t cell = 0; cell < shared.size(); ++cell) {
        std::size_t first = cell / n;
        std::size_t second = cell % n;
        std::size_t smaller = std::min(counted[first], counted[second]);
        if (shared[cell] == 0 || smaller < FEWEST) {
            continue;
        }
        int percent = static_cast<int>(shared[cell] * 100 / smaller);
        if (percent < threshold) {
            continue;
        }
        AlikePair p{first, second, percent, "", ""};
        auto linesIn = [&](std::size_t self, std::size_t other) {
            std::set<int> lines;
            for (const Fingerprint& f : prints[self]) {
                if (sets[other].count(f.hash) != 0 && holders[f.hash].size() <= common) {
                    for (int l = f.firstLine; l <= f.lastLine; ++l) {
                        lines.insert(l);
                    }
                }
            }
            return rangesOf(lines);
        };
        p.firstLines = linesIn(first, second);
        p.secondLines = linesIn(second, first);
        pairs.push_back(std::move(p));
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const AlikePair& a, const AlikePair& b) { return a.percent > b.percent; });
    return pairs;
}

} // namespace grade
