/*
 * Compiles a line pattern, a regular expression without the parts that need going back, into a
 * state machine, and searches a line with it in one pass. Parser reads the text into a tree of
 * Node by recursive descent (either, sequence, repeated, atom) and keeps the first error.
 * PatternCompiler turns the tree into LinePattern's states, writing counted repeats out as copies.
 * search then follows every state at once, byte by byte. LONGEST, DEEPEST and LARGEST bound the
 * text, the nesting of groups and the number of states.
 */
#include "line_pattern.h"

#include "common/texts.h"

#include <cctype>

namespace grade {

namespace {

// A tree node. Bytes matches one byte of its set, Sequence and Either hold their parts, and Repeat
// holds one part taken least to most times.
struct Node {
    enum class Kind { Bytes, LineStart, LineEnd, Sequence, Either, Repeat };
    explicit Node(Kind k) : kind(k) {}
    Kind kind;
    std::bitset<256> bytes;
    std::vector<Node> parts;
    int least = 0;
    int most = -1; // -1: no end
};

// Inclusive at both ends, so range('0', '9') has 10 members.
std::bitset<256> range(unsigned char first, unsigned char last) {
    std::bitset<256> set;
    for (unsigned c = first; c <= last; ++c) {
        set.set(c);
    }
    return set;
}

std::bitset<256> digits() {
    return range('0', '9');
}

// ASCII letters, digits and _, as \w means here; \W is every other byte.
std::bitset<256> wordCharacters() {
    std::bitset<256> set = range('a', 'z') | range('A', 'Z') | digits();
    set.set('_');
    return set;
}

std::bitset<256> spaces() {
    std::bitset<256> set;
    for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) {
        set.set(static_cast<unsigned char>(c));
    }
    return set;
}

// Recursive descent over the pattern's bytes, with at_ as the cursor; a failure returns nullopt up
// through every caller.
class Parser {
public:
    explicit Parser(std::string_view pattern) : p_(pattern) {}

    // either stops at a ) that no group opened, so input left over means such a ): "a)b" stops at
    // 1 of 3.
    std::optional<Node> parse() {
        std::optional<Node> whole = either();
        if (whole && at_ < p_.size()) {
            fail(tarnik::say("a ) without its ("));
            return std::nullopt;
        }
        return error_.empty() ? whole : std::nullopt;
    }
    const std::string& error() const { return error_; }

private:
    // Keeps the first message only, and returns false so that escape can return it directly.
    bool fail(const std::string& why) {
        if (error_.empty()) {
            error_ = why;
        }
        return false;
    }
    bool more() const { return at_ < p_.size(); }
    char peek() const { return p_[at_]; }

    // Alternatives are split at |. A lone one is returned as it is, and an empty one, such as the
    // right side of "a|", is an empty Sequence that matches anywhere.
    std::optional<Node> either() {
        Node node(Node::Kind::Either);
        for (;;) {
            std::optional<Node> part = sequence();
            if (!part) {
                return std::nullopt;
            }
            node.parts.push_back(std::move(*part));
            if (!more() || peek() != '|') {
                break;
            }
            ++at_;
        }
        if (node.parts.size() == 1) {
            return std::move(node.parts[0]);
        }
        return node;
    }

    // Leaves | and ) at the cursor for either and group to take.
    std::optional<Node> sequence() {
        Node node(Node::Kind::Sequence);
        while (more() && peek() != '|' && peek() != ')') {
            std::optional<Node> part = repeated();
            if (!part) {
                return std::nullopt;
            }
            node.parts.push_back(std::move(*part));
        }
        return node;
    }

    // {n}, {n,}, {n,m} at the cursor; false (the cursor unmoved) when it is none.
    bool counted(int& least, int& most) {
        // Reads with its own cursor and moves at_ only on success. A brace that is no count, as in
        // "{x" or "{,3}", is left for atom to take as a literal {.
        std::size_t at = at_ + 1;
        auto number = [&](int& n) {
            std::size_t from = at;
            n = 0;
            while (at < p_.size() && std::isdigit(static_cast<unsigned char>(p_[at])) != 0) {
                n = n * 10 + (p_[at++] - '0');
                // A count over 1000 is no count either, so "a{2000}" matches the text a{2000}.
                if (n > 1000) {
                    return false;
                }
            }
            return at > from;
        };
        if (!number(least)) {
            return false;
        }
        most = least;
        if (at < p_.size() && p_[at] == ',') {
            ++at;
            // {n,} has no end, while {n,m} goes on to read m.
            most = -1;
            if (at < p_.size() && p_[at] != '}' && !number(most)) {
                return false;
            }
        }
        if (at >= p_.size() || p_[at] != '}') {
            return false;
        }
        at_ = at + 1;
        return true;
    }

    // Quantifiers stack, each wrapping the node so far, so "a{2}*" is a Repeat of a Repeat.
    std::optional<Node> repeated() {
        std::optional<Node> node = atom();
        while (node && more()) {
            int least = 0;
            int most = -1;
            char c = peek();
            if (c == '*') {
                ++at_;
            } else if (c == '+') {
                least = 1;
                ++at_;
            } else if (c == '?') {
                most = 1;
                ++at_;
            } else if (c != '{' || !counted(least, most)) {
                break;
            }
            // {3,1} is refused, while {2,2} is one fixed count.
            if (most != -1 && most < least) {
                fail(tarnik::say("a count {n,m} with m below n"));
                return std::nullopt;
            }
            if (node->kind == Node::Kind::LineStart || node->kind == Node::Kind::LineEnd) {
                fail(tarnik::say("^ and $ cannot be repeated"));
                return std::nullopt;
            }
            if (more() && peek() == '?') {
                ++at_; // lazy or greedy, a search finds the same lines
            }
            Node repeat(Node::Kind::Repeat);
            repeat.least = least;
            repeat.most = most;
            repeat.parts.push_back(std::move(*node));
            node = std::move(repeat);
        }
        return node;
    }

    std::optional<Node> atom() {
        // sequence calls this only with a byte left that is not | or ), so p_[at_] is in range; {,
        // } and ] on their own fall to default as literals.
        char c = p_[at_++];
        Node node(Node::Kind::Bytes);
        switch (c) {
        case '(': return group();
        case '[':
            if (!characterClass(node.bytes)) {
                return std::nullopt;
            }
            return node;
        case '.': node.bytes.set(); return node;
        case '^': return Node(Node::Kind::LineStart);
        case '$': return Node(Node::Kind::LineEnd);
        case '\\':
            if (!escape(node.bytes, false)) {
                return std::nullopt;
            }
            return node;
        case '*':
        case '+':
        case '?':
            fail(tarnik::say("nothing before %1 to repeat", {std::string(1, c)}));
            return std::nullopt;
        default: node.bytes.set(static_cast<unsigned char>(c)); return node;
        }
    }

    std::optional<Node> group() {
        // depth_ rises on each ( and falls on its ). A failure inside ends the whole parse, so it
        // is not set back then.
        if (++depth_ > LinePattern::DEEPEST) {
            fail(tarnik::say("groups deeper than %1", {std::to_string(LinePattern::DEEPEST)}));
            return std::nullopt;
        }
        // (?: is taken as a plain group, since no group is captured here.
        if (p_.substr(at_, 2) == "?:") {
            at_ += 2;
        } else if (more() && peek() == '?') {
            fail(tarnik::say(
                "(? other than (?: looks ahead or behind, which needs going back: not taken"));
            return std::nullopt;
        }
        std::optional<Node> inside = either();
        if (!inside) {
            return std::nullopt;
        }
        if (!more() || peek() != ')') {
            fail(tarnik::say("a ( without its )"));
            return std::nullopt;
        }
        ++at_;
        --depth_;
        return inside;
    }

    // After \: a class of characters or one character; inClass: within [ ].
    bool escape(std::bitset<256>& set, bool inClass) {
        if (!more()) {
            return fail(tarnik::say("a \\ at the end"));
        }
        char c = p_[at_++];
        switch (c) {
        case 'd': set |= digits(); return true;
        case 'D': set |= ~digits(); return true;
        case 'w': set |= wordCharacters(); return true;
        case 'W': set |= ~wordCharacters(); return true;
        case 's': set |= spaces(); return true;
        case 'S': set |= ~spaces(); return true;
        case 't': set.set('\t'); return true;
        case 'n': set.set('\n'); return true;
        case 'r': set.set('\r'); return true;
        case 'f': set.set('\f'); return true;
        case 'v': set.set('\v'); return true;
        // \0 is the byte 0.
        case '0': set.set(0); return true;
        case 'x': {
            auto hex = [](char h) {
                return std::isxdigit(static_cast<unsigned char>(h)) == 0 ? -1
                       : std::isdigit(static_cast<unsigned char>(h)) != 0
                           ? h - '0'
                           : std::tolower(static_cast<unsigned char>(h)) - 'a' + 10;
            };
            // Exactly two digits are needed: \x41 is byte 0x41, and \x4 fails.
            if (at_ + 2 > p_.size() || hex(p_[at_]) < 0 || hex(p_[at_ + 1]) < 0) {
                return fail(tarnik::say("\\x wants two hexadecimal digits"));
            }
            set.set(static_cast<std::size_t>(hex(p_[at_]) * 16 + hex(p_[at_ + 1])));
            at_ += 2;
            return true;
        }
        default: break;
        }
        if (c >= '1' && c <= '9') {
            return fail(
                tarnik::say("\\%1 refers back to a group, which needs going back: not taken",
                            {std::string(1, c)}));
        }
        // Inside [ ], \b skips this test and then fails at the isalnum check with "no escape".
        if (!inClass && (c == 'b' || c == 'B')) {
            return fail(tarnik::say("\\%1 (a word's edge) is not taken", {std::string(1, c)}));
        }
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            return fail(tarnik::say("no escape \\%1", {std::string(1, c)}));
        }
        set.set(static_cast<unsigned char>(c));
        return true;
    }

    // After [: the class up to its ].
    bool characterClass(std::bitset<256>& set) {
        // A leading ^ negates. "[]" is an empty class that matches no byte, and "[^]" matches any
        // byte.
        bool negated = more() && peek() == '^';
        at_ += negated ? 1 : 0;
        std::bitset<256> members;
        while (more() && peek() != ']') {
            char c = p_[at_++];
            std::bitset<256> one;
            if (c == '\\') {
                if (!escape(one, true)) {
                    return false;
                }
            } else {
                one.set(static_cast<unsigned char>(c));
            }
            // A range a-z: single characters at both ends.
            if (one.count() == 1 && at_ + 1 < p_.size() && peek() == '-' && p_[at_ + 1] != ']') {
                ++at_;
                char d = p_[at_++];
                std::bitset<256> end;
                if (d == '\\') {
                    if (!escape(end, true)) {
                        return false;
                    }
                } else {
                    end.set(static_cast<unsigned char>(d));
                }
                unsigned from = 0;
                unsigned to = 0;
                // from and to are the one bit set at each end.
                while (!one.test(from)) {
                    ++from;
                }
                if (end.count() != 1) {
                    return fail(tarnik::say("a range in [ ] ends at a class"));
                }
                while (!end.test(to)) {
                    ++to;
                }
                if (to < from) {
                    return fail(tarnik::say("a range in [ ] that runs backwards"));
                }
                one = range(static_cast<unsigned char>(from), static_cast<unsigned char>(to));
            }
            members |= one;
        }
        if (!more()) {
            return fail(tarnik::say("a [ without its ]"));
        }
        ++at_;
        // The complement covers all 256 bytes, newline included.
        set = negated ? ~members : members;
        return true;
    }

    std::string_view p_;
    std::size_t at_ = 0;
    int depth_ = 0;
    std::string error_;
};

} // namespace

// Thompson's construction: each node becomes states with ends still open, joined as it goes.
class PatternCompiler {
public:
    using State = LinePattern::State;

    // Appends states straight to the pattern's states_.
    explicit PatternCompiler(LinePattern& pattern) : p_(pattern) {}

    // The states of the node; ends: where the next thing goes (a state's next or other).
    struct Fragment {
        int start;
        std::vector<std::pair<int, bool>> ends; // (state, its other way)
    };

    bool tooLarge() const { return tooLarge_; }

    // Each fragment's open ends are patched by the caller; a Bytes state's next is its one end.
    Fragment compile(const Node& node) {
        switch (node.kind) {
        case Node::Kind::Bytes: {
            int s = add(State::Kind::Byte);
            p_.states_[static_cast<std::size_t>(s)].bytes = node.bytes;
            return {s, {{s, false}}};
        }
        case Node::Kind::LineStart: return single(State::Kind::LineStart);
        case Node::Kind::LineEnd: return single(State::Kind::LineEnd);
        case Node::Kind::Sequence: {
            // A leading Jump gives even an empty sequence a start and an end.
            Fragment whole = single(State::Kind::Jump);
            for (const Node& part : node.parts) {
                Fragment next = compile(part);
                join(whole, next.start);
                whole.ends = std::move(next.ends);
            }
            return whole;
        }
        // Each further alternative adds a Split in front, so a|b|c is Split(Split(a, b), c), and
        // the ends of all three are kept.
        case Node::Kind::Either: {
            Fragment whole = compile(node.parts[0]);
            for (std::size_t i = 1; i < node.parts.size(); ++i) {
                Fragment other = compile(node.parts[i]);
                int split = add(State::Kind::Split);
                at(split).next = whole.start;
                at(split).other = other.start;
                whole.start = split;
                whole.ends.insert(whole.ends.end(), other.ends.begin(), other.ends.end());
            }
            return whole;
        }
        case Node::Kind::Repeat: return repeat(node);
        }
        return single(State::Kind::Jump);
    }

private:
    State& at(int s) { return p_.states_[static_cast<std::size_t>(s)]; }

    // Past LARGEST no state is added. tooLarge_ is set and 0 is returned, so compiling goes on
    // writing into state 0, and LinePattern::compile then gives up.
    int add(State::Kind kind) {
        if (p_.states_.size() >= LinePattern::LARGEST) {
            tooLarge_ = true;
            return 0;
        }
        p_.states_.emplace_back();
        p_.states_.back().kind = kind;
        return static_cast<int>(p_.states_.size() - 1);
    }

    Fragment single(State::Kind kind) {
        int s = add(kind);
        return {s, {{s, false}}};
    }

    // Points each open end, its next or its other as recorded, at target.
    void join(const Fragment& f, int target) {
        for (auto [s, other] : f.ends) {
            (other ? at(s).other : at(s).next) = target;
        }
    }

    // First come least copies in a row. With no most, one copy follows in a loop; otherwise most -
    // least copies follow, each behind a Split whose other way skips on. So a{2,3} is a, a,
    // Split(a | on), and a{1,} is a, then Split(a back to the Split | on).
    Fragment repeat(const Node& node) {
        const Node& part = node.parts[0];
        Fragment whole = single(State::Kind::Jump);
        // Stops making copies once the state limit is hit, so a nested count such as a{1000}{1000}
        // ends early.
        for (int i = 0; i < node.least && !tooLarge_; ++i) {
            Fragment copy = compile(part);
            join(whole, copy.start);
            whole.ends = std::move(copy.ends);
        }
        if (node.most == -1) {
            // A loop: split into the part or on; the part comes back to the split.
            int split = add(State::Kind::Split);
            Fragment copy = compile(part);
            at(split).next = copy.start;
            // The copy's ends lead back to the split, so the split's other way is the only end.
            join(copy, split);
            join(whole, split);
            whole.ends = {{split, true}};
            return whole;
        }
        for (int i = node.least; i < node.most && !tooLarge_; ++i) {
            int split = add(State::Kind::Split);
            Fragment copy = compile(part);
            at(split).next = copy.start;
            join(whole, split);
            whole.ends = std::move(copy.ends);
            // Each Split's skip stays open, later joined to the next Split or to whatever follows.
            whole.ends.emplace_back(split, true);
        }
        return whole;
    }

    LinePattern& p_;
    bool tooLarge_ = false;
};

// Checks the length, parses, compiles, then appends the Match state last and points every open end
// at it.
std::optional<LinePattern> LinePattern::compile(std::string_view pattern, std::string& error) {
    if (pattern.size() > LONGEST) {
        error = tarnik::say("longer than %1 characters", {std::to_string(LONGEST)});
        return std::nullopt;
    }
    Parser parser(pattern);
    std::optional<Node> tree = parser.parse();
    if (!tree) {
        error = parser.error();
        return std::nullopt;
    }
    LinePattern compiled;
    PatternCompiler compiler(compiled);
    PatternCompiler::Fragment whole = compiler.compile(*tree);
    int match = static_cast<int>(compiled.states_.size());
    compiled.states_.emplace_back(); // Match, as a state is made
    // Checked after the Match state is added; the whole pattern is dropped.
    if (compiler.tooLarge()) {
        error = tarnik::say("too large: its repetitions come to more than %1 states",
                            {std::to_string(LARGEST)});
        return std::nullopt;
    }
    for (auto [s, other] : whole.ends) {
        State& state = compiled.states_[static_cast<std::size_t>(s)];
        (other ? state.other : state.next) = match;
    }
    compiled.start_ = whole.start;
    return compiled;
}

// Thompson's simulation: now holds the Byte and Match states reachable at this position, and each
// byte moves them into next. Time is at most states times (length + 1).
bool LinePattern::search(std::string_view line) const {
    // Every state at once: those reached at this place, found without taking a byte.
    std::vector<int> now;
    std::vector<int> next;
    // seen stamps each state with the position it was reached at, so nothing is cleared between
    // positions; SIZE_MAX is no position.
    std::vector<std::size_t> seen(states_.size(), SIZE_MAX);
    std::vector<int> stack;
    auto reach = [&](int from, std::size_t at, std::vector<int>& into) {
        stack.push_back(from);
        while (!stack.empty()) {
            int s = stack.back();
            stack.pop_back();
            // Skips negative targets and states already reached at this position, which also stops
            // loops of Jumps and Splits.
            if (s < 0 || seen[static_cast<std::size_t>(s)] == at) {
                continue;
            }
            seen[static_cast<std::size_t>(s)] = at;
            const State& state = states_[static_cast<std::size_t>(s)];
            switch (state.kind) {
            case State::Kind::Jump: stack.push_back(state.next); break;
            case State::Kind::Split:
                stack.push_back(state.other);
                stack.push_back(state.next);
                break;
            case State::Kind::LineStart:
                // ^ passes only at 0 and $ only at the line's end, and neither takes a byte.
                if (at == 0) {
                    stack.push_back(state.next);
                }
                break;
            case State::Kind::LineEnd:
                if (at == line.size()) {
                    stack.push_back(state.next);
                }
                break;
            case State::Kind::Byte:
            case State::Kind::Match: into.push_back(s); break;
            }
        }
    };
    for (std::size_t at = 0;; ++at) {
        // The start is added at every position, so a match may begin anywhere. States already in
        // now were stamped with this position too, so they are not added twice.
        reach(start_, at, now); // a match may begin at any place
        for (int s : now) {
            if (states_[static_cast<std::size_t>(s)].kind == State::Kind::Match) {
                return true;
            }
        }
        // The end position has just been checked for Match, and no byte is left to take.
        if (at == line.size()) {
            return false;
        }
        next.clear();
        // Taken as unsigned char so that bytes above 7FH index the set.
        auto byte = static_cast<unsigned char>(line[at]);
        for (int s : now) {
            const State& state = states_[static_cast<std::size_t>(s)];
            if (state.kind == State::Kind::Byte && state.bytes.test(byte)) {
                reach(state.next, at + 1, next);
            }
        }
        now.swap(next);
    }
}

} // namespace grade
