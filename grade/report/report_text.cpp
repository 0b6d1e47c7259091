/*
 * Turns text that may come from students into the form each output takes: a terminal line with its
 * control bytes spelled out, a fixed-width column, a CSV field, a portable file name, and a
 * submission's status. The functions are independent of one another; fitted counts and cuts by
 * UTF-8 characters through the common text helpers, while the others work byte by byte.
 */
#include "report_text.h"

#include "common/text_encoding.h"

#include <cctype>
#include <cstdio>

namespace grade {

std::string terminalText(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto c = static_cast<unsigned char>(utf8[i]);
        unsigned control = c < 0x20 || c == 0x7F ? c : 0;
        // U+0080-U+009F, in UTF-8 C2 80-C2 9F: CSI and the other C1 controls.
        bool c1 = c == 0xC2 && i + 1 < utf8.size() &&
                  static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                  static_cast<unsigned char>(utf8[i + 1]) <= 0x9F;
        // A C1 control takes two bytes, C2 and the control, so the second is consumed and shown
        // alone. C2 9B becomes \x9B and BEL becomes \x07; only tab is kept as it is.
        if (c1) {
            control = static_cast<unsigned char>(utf8[++i]);
        }
        if (c == '\t' || (control == 0 && !c1)) {
            out += static_cast<char>(c);
        } else if (control == 0x1B) {
            out += "\\e";
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", control);
            out += escaped;
        }
    }
    return out;
}

std::string fitted(const std::string& utf8, std::size_t width) {
    std::size_t n = tarnik_common::characterCount(utf8);
    if (n <= width) {
        return utf8 + std::string(width - n, ' ');
    }
    // Cut to width - 1 characters so that the "~" keeps the width: "abcdefg" at width 5 becomes
    // "abcd~".
    return tarnik_common::firstCharacters(utf8, width - 1) + "~";
}

std::string csvCell(const std::string& text) {
    std::string guarded = text;
    // The ' goes in before quoting, so =1,2 becomes "'=1,2".
    if (!guarded.empty() && std::string("=+-@\t\r").find(guarded[0]) != std::string::npos) {
        guarded.insert(0, 1, '\'');
    }
    if (guarded.find_first_of(",\"\n\r") == std::string::npos) {
        return guarded;
    }
    std::string out = "\"";
    for (char c : guarded) {
        out += c == '"' ? "\"\"" : std::string(1, c);
    }
    return out + "\"";
}

std::string fileNameFor(const std::string& student) {
    std::string name;
    for (char c : student) {
        bool plain =
            std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-' || c == '_';
        // Each non-ASCII byte becomes its own '_', so a two-byte UTF-8 letter leaves two of them.
        name += plain && static_cast<unsigned char>(c) < 0x80 ? c : '_';
    }
    // .bashrc becomes _.bashrc, and an empty name becomes _.
    if (name.empty() || name[0] == '.') {
        name.insert(0, 1, '_');
    }
    return name;
}

std::string statusOf(const SubmissionResult& result) {
    if (!result.problem.empty()) {
        return result.problem;
    }
    return result.assembled ? "graded" : "assembly errors";
}

} // namespace grade
