#include "engine/data/BoundedRead.h"
#include "engine/data/JsonFile.h"
#include "engine/data/LoadError.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(JsonLimits, DepthUpToTheLimitParsesAndOneMoreIsRefusedByName) {
    EXPECT_NO_THROW(ParseJsonText(Nested(kMaxJsonDepth), "deep.json"));
    EXPECT_NO_THROW(ParseJsonText("{\"a\": " + Nested(kMaxJsonDepth - 1) + "}", "deep.json"));
    try {
        ParseJsonText("{\"a\": " + Nested(kMaxJsonDepth) + "}", "deep.json");
        FAIL() << "nested past the limit and parsed";
    } catch (const LoadError& e) {
        EXPECT_STREQ(e.what(), "deep.json: /: nested deeper than the limit of 64 levels");
    }
}

// Brackets and quotes inside strings must neither hide nesting from the depth limit nor count as it.
TEST(JsonLimits, StringsNeitherHideNorAddNesting) {
    const std::string deep = Nested(kMaxJsonDepth);
    for (const std::string& text : {"[\"]]]]\", " + deep + "]", "[\"\\\\\", " + deep + "]",
                                    "[\"\\\"]]\", " + deep + "]", "{\"}}\": " + deep + "}"}) {
        try {
            ParseJsonText(text, "deep.json");
            ADD_FAILURE() << "nested past the limit and parsed: " << text;
        } catch (const LoadError& e) {
            EXPECT_STREQ(e.what(), "deep.json: /: nested deeper than the limit of 64 levels") << text;
        }
    }
    const std::string brackets(3 * kMaxJsonDepth, '[');
    EXPECT_EQ(ParseJsonText("[\"" + brackets + "\", \"\\\"" + brackets + "\"]", "flat.json")[1], "\"" + brackets);
}

// A syntax error before the nesting passes the limit is reported as that error.
TEST(JsonLimits, AnErrorBeforeTheDeepPartIsReportedAsItself) {
    try {
        ParseJsonText("[1 2, " + Nested(2 * kMaxJsonDepth) + "]", "bad.json");
        FAIL() << "a broken text parsed";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("bad.json: /: invalid JSON: "), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find("nested deeper"), std::string::npos) << e.what();
    }
}

TEST(JsonLimits, ATextOverTheSizeLimitIsRefusedBeforeParsing) {
    const std::string big = "\"" + std::string(kMaxJsonBytes, 'x') + "\"";
    try {
        ParseJsonText(big, "big.json");
        FAIL() << "a text over the limit parsed";
    } catch (const LoadError& e) {
        EXPECT_STREQ(e.what(), ("big.json: /: " + std::to_string(big.size()) + " bytes, over the limit of 4 MiB").c_str());
    }
}

// What a LineReader of lines up to 4 bytes and 12 in all makes of an input.
std::vector<std::string> ReadAll(const std::string& input) {
    std::istringstream in(input);
    LineReader reader(in, 4, 12);
    std::vector<std::string> out;
    std::string line;
    for (;;) {
        switch (reader.Next(line)) {
            case LineReader::Result::Line: out.push_back(line + (reader.endedWithNewline() ? "|" : "")); continue;
            case LineReader::Result::End: return out;
            case LineReader::Result::TooLong: out.push_back("too long"); return out;
            case LineReader::Result::TooMuch: out.push_back("too much"); return out;
        }
    }
}

TEST(LineReaderLimits, StopsAtTheFirstLineOrByteOverItsLimits) {
    struct Case {
        const char* input;
        std::vector<std::string> read;
    };
    const Case cases[] = {
        {"ab\ncd\n", {"ab|", "cd|"}},
        {"ab\ncd", {"ab|", "cd"}},            // a last line without its newline
        {"abcd\n", {"abcd|"}},                // exactly the longest line
        {"abcde\n", {"too long"}},
        {"ab\n\n\ncd\n", {"ab|", "|", "|", "cd|"}},
        {"abc\nabc\nabc\nabc\n", {"abc|", "abc|", "abc|", "too much"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadAll(c.input), c.read) << c.input;
}

class InputFileTest : public ::testing::Test {
protected:
    std::string Refusal(const fs::path& file, std::size_t limit) {
        try {
            ReadInputFile(file, limit, "script");
        } catch (const ReadLimitError& e) {
            return e.what();
        }
        return "read";
    }
    test_support::TempFolder folder_{"bounded_read"};
    const fs::path dir_ = folder_.path();
};

TEST_F(InputFileTest, OnlyARegularFileWithinTheLimitIsRead) {
    std::ofstream(dir_ / "ten") << "0123456789";
    EXPECT_EQ(ReadInputFile(dir_ / "ten", 10, "script"), "0123456789");
    EXPECT_EQ(Refusal(dir_ / "ten", 9), "script " + (dir_ / "ten").string() + " is 10 bytes, over the limit of 9 bytes");
    ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(Refusal(dir_ / "fifo", 10), "script " + (dir_ / "fifo").string() + " is not a regular file; only files are read");
    EXPECT_EQ(Refusal("/dev/zero", 10), "script /dev/zero is not a regular file; only files are read");
    EXPECT_EQ(Refusal(dir_, 10), "script " + dir_.string() + " is not a regular file; only files are read");
    EXPECT_EQ(Refusal(dir_ / "none", 10),
              "cannot read script " + (dir_ / "none").string() + " (No such file or directory)");
}

}  // namespace
}  // namespace engine
