#include "engine/java/Utf16.h"

#include <gtest/gtest.h>

namespace {
using engine::java::Utf16ToUtf8;
using engine::java::Utf8ToUtf16;

TEST(Utf16, TextCrossesBothWays) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"plain", u"plain"},
        {"gr\xC3\xBC\xC3\x9F" "e", u"gr\u00FC\u00DFe"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xF0\x9F\x8E\xAF", u"\U0001F3AF"},  // outside the BMP: a surrogate pair
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(Utf16, BrokenSequencesBecomeReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"\x80", u"\uFFFD"},                      // a continuation byte alone
        {"a\xC3", u"a\uFFFD"},                    // cut short at the end
        {"\xC3(", u"\uFFFD("},                    // a lead without its continuation
        {"\xC0\x80", u"\uFFFD"},                  // overlong NUL
        {"\xED\xA0\x80", u"\uFFFD"},              // a surrogate written in UTF-8
        {"\xF4\x90\x80\x80", u"\uFFFD"},          // past U+10FFFF
        {"\xFF" "ok", u"\uFFFDok"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << testing::PrintToString(c.utf8);

    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD83C')), "\xEF\xBF\xBD");    // a high surrogate alone
    EXPECT_EQ(Utf16ToUtf8(std::u16string(u"\xDC00x")), "\xEF\xBF\xBDx");     // a low surrogate first
}
}  // namespace
