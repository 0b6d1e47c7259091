#include "source.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tasm {
namespace {

std::vector<std::string> readAll(const std::string& content) {
    StringBytes in(content);
    FileSource file(in);
    Source* top = &file;
    std::vector<std::string> lines;
    char buffer[LINE_CAPACITY];
    LineInfo info;
    while (readNextLine(top, buffer, info)) {
        lines.emplace_back(buffer);
    }
    return lines;
}

TEST(FileSource, LineEnds) {
    using V = std::vector<std::string>;
    struct Case {
        std::string content;
        V lines;
    };
    const Case cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}}, // a last line without a line end
        {"a\rb\n", {"a\rb"}},           // a lone CR is an ordinary character
        {"tab\there\n", {"tab\there"}},
        {"x\r", {"x\r"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ((readAll(c.content)), c.lines) << c.content;
    }
}

TEST(FileSource, LongLinesAreCutAt160Characters) {
    std::string line200(200, 'x');
    auto lines = (readAll(line200 + "\nend\n"));
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0], std::string(160, 'x'));
    EXPECT_EQ(lines[1], std::string(40, 'x'));
    EXPECT_EQ(lines[2], "end");

    std::string huge(10000, 'y');
    auto many = (readAll(huge));
    ASSERT_EQ(many.size(), 63U); // 62 full pieces and 80 characters
    EXPECT_EQ(many.back(), std::string(80, 'y'));
}

TEST(FileSource, ALineEndRightAfterThe160thCharacterEndsThatLine) {
    using V = std::vector<std::string>;
    const std::string full(160, 'x');
    struct Case {
        std::string content;
        V lines;
    };
    const Case cases[] = {
        {full + "\nend\n", {full, "end"}},
        {full + "\r\nend\r\n", {full, "end"}},
        {full + full + "\nend\n", {full, full, "end"}},
        {full.substr(1) + "\r\nend\n", {full.substr(1), "end"}},
        {full + "\r\r\nend\n", {full, "\r", "end"}}, // only the last CR belongs to the end
        {full + "\r", {full, "\r"}},
        {full, {full}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ((readAll(c.content)), c.lines) << c.content.size();
    }
    // A line end that falls on the boundary of the blocks the file is read in.
    std::string lines;
    while (lines.size() < 65536 - 160) {
        lines += "; filler\n";
    }
    lines.resize(65536 - 160);
    lines.back() = '\n';
    auto many = (readAll(lines + full + "\r\nlast\n"));
    EXPECT_EQ(many[many.size() - 2], full);
    EXPECT_EQ(many.back(), "last");
}

// A file whose reads fail part-way, as a disk with a bad sector does.
class FailingBytes : public ByteSource {
public:
    std::size_t read(char* to, std::size_t n) override {
        if (given_) {
            error_ = "Input/output error";
            return 0;
        }
        given_ = true;
        const std::string first = "first\nsecond";
        std::size_t take = std::min(n, first.size());
        std::memcpy(to, first.data(), take);
        return take;
    }
    void seek(std::uint64_t) override {}

private:
    bool given_ = false;
};

TEST(FileSource, AFailedReadEndsTheFileAndSaysWhy) {
    FailingBytes in;
    FileSource file(in);
    Source* top = &file;
    char line[LINE_CAPACITY];
    LineInfo info;
    std::vector<std::string> lines;
    while (readNextLine(top, line, info)) {
        lines.emplace_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(file.readError(), "Input/output error");
}

TEST(FileSource, TheListingReadsBackWhatThePassRead) {
    // Long lines, both line ends and a line of exactly 160 characters split the same way.
    std::string content =
        std::string(200, 'x') + "\r\nsecond\n" + std::string(160, 'y') + "\r\nthird";
    StringBytes in(content);
    FileSource file(in);
    char buffer[LINE_CAPACITY];
    LineInfo info;
    std::vector<std::string> pass;
    while (file.nextLine(buffer, LINE_CAPACITY, info)) {
        pass.emplace_back(buffer);
    }
    file.rewind();
    std::vector<std::string> again;
    for (std::size_t i = 0; i < pass.size(); ++i) {
        again.emplace_back(file.nextListedLine());
    }
    EXPECT_EQ(again, pass);
    EXPECT_EQ(pass.size(), 5U);
    EXPECT_TRUE(file.nextListedLine().empty());
}

TEST(FileSource, NulAndHighBytesDoNotEndTheLine) {
    std::string content("a\0b\n\xC3\xA9\n", 7);
    auto lines = readAll(content);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0], "a"); // the text ends at the NUL; the line is still one line
    EXPECT_EQ(lines[1], "\xC3\xA9");
}

class Fixed : public Source {
public:
    explicit Fixed(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    bool nextLine(char* buffer, int, LineInfo& info) override {
        if (next_ >= lines_.size()) {
            return false;
        }
        std::snprintf(buffer, LINE_CAPACITY, "%s", lines_[next_++].c_str());
        info.level = static_cast<std::uint8_t>(level);
        return true;
    }
    void rewind() override {
        next_ = 0;
        ++rewinds;
    }
    int rewinds = 0;

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

TEST(SourceStack, PushedSourcesAreReadFirstAndRewoundWhenDone) {
    Fixed bottom({"b1", "b2"});
    Fixed macro({"m1"});
    Source* top = &bottom;
    char buffer[LINE_CAPACITY];
    LineInfo info;
    ASSERT_TRUE(readNextLine(top, buffer, info));
    EXPECT_STREQ(buffer, "b1");
    top = pushSource(&macro, top);
    ASSERT_EQ(top, &macro);
    EXPECT_EQ(macro.level, 1);
    ASSERT_TRUE(readNextLine(top, buffer, info));
    EXPECT_STREQ(buffer, "m1");
    EXPECT_EQ(info.level, 1);
    ASSERT_TRUE(readNextLine(top, buffer, info));
    EXPECT_STREQ(buffer, "b2");
    EXPECT_EQ(macro.rewinds, 1);
    EXPECT_FALSE(readNextLine(top, buffer, info));
    EXPECT_EQ(top, nullptr);
    EXPECT_EQ(bottom.rewinds, 1);
}

TEST(SourceStack, ASourceCannotBePushedTwice) {
    Fixed bottom({"b"});
    Fixed a({"a"});
    Fixed b({"b"});
    Source* top = pushSource(&a, &bottom);
    top = pushSource(&b, top);
    EXPECT_EQ(b.level, 2);
    EXPECT_EQ(pushSource(&a, top), nullptr);
    EXPECT_EQ(a.outer, &bottom); // unchanged
}

} // namespace
} // namespace tasm
