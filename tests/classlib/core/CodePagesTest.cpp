#include <gtest/gtest.h>

#include "classlib/core/CodePages.h"
#include "classlib/core/Exceptions.h"

namespace {

// Every byte of a single-byte code page survives the trip to UTF-16 and back.
void ExpectAllBytesRoundTrip(std::uint32_t cp) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += char(b);
    const WideString w = AnsiToWide(all, cp);
    ASSERT_EQ(w.size(), all.size());
    EXPECT_EQ(WideToAnsi(w, cp), all);
}

}  // namespace

TEST(CodePages, Windows1252AndItsUndefinedBytes) {
    EXPECT_EQ(AnsiToWide("A\x80\xE9\x9F", 1252), u"A\u20AC\u00E9\u0178");
    EXPECT_EQ(AnsiToWide("\x81\x8D", 1252), u"\u0081\u008D");
    EXPECT_EQ(WideToAnsi(u"\u20AC\u00FF\u2122", 1252), "\x80\xFF\x99");
    ExpectAllBytesRoundTrip(1252);
    // Characters the code page lacks; a surrogate pair is one character.
    EXPECT_EQ(WideToAnsi(u"a\u0410b\U0001F600c", 1252), "a?b?c");
}

TEST(CodePages, Windows1251AndTheSystemCodePage) {
    EXPECT_EQ(AnsiToWide("\xC0\xFF\xA8\xB8\x88", 1251), u"\u0410\u044F\u0401\u0451\u20AC");
    ExpectAllBytesRoundTrip(1251);
    SetSystemAnsiCodePage(1251);
    EXPECT_EQ(SystemAnsiCodePage(), 1251u);
    EXPECT_EQ(AnsiToWide("\xC0"), u"\u0410");  // code page 0 follows the system
    EXPECT_EQ(WideToAnsi(u"\u00E9"), "?");
    SetSystemAnsiCodePage(1252);
    EXPECT_EQ(AnsiToWide("\xC0"), u"\u00C0");
    EXPECT_THROW(SetSystemAnsiCodePage(0), EConvertError);
}

TEST(CodePages, RegisteredTablesConvert) {
    EXPECT_FALSE(CodePageAvailable(737));
    EXPECT_EQ(AnsiToWide("x", 737), u"");  // not yet
    std::array<char16_t, 128> greek{};
    for (int i = 0; i < 128; ++i) greek[i] = char16_t(0x391 + (i % 24));
    RegisterSingleByteCodePage(737, greek);
    EXPECT_TRUE(CodePageAvailable(737));
    EXPECT_EQ(AnsiToWide("a\x80", 737), u"a\u0391");
    EXPECT_EQ(WideToAnsi(u"\u0392", 737), "\x81");  // the first byte of a repeated character wins
}

TEST(CodePages, WideComparisonAndCase) {
    EXPECT_EQ(CompareTextSystem(u"Hello", u"hELLO"), 0);
    EXPECT_LT(CompareTextSystem(u"apple", u"Banana"), 0);
    EXPECT_GT(WideCompareStr(u"b", u"a"), 0);
    EXPECT_NE(WideCompareStr(u"a", u"A"), 0);
    EXPECT_LT(WideCompareStr(u"ab", u"abc"), 0);
    EXPECT_EQ(WideUpperCase(u"\u00E9\u00FF\u0430\u0451\u0101\u013A\u03B1z"),
              u"\u00C9\u0178\u0410\u0401\u0100\u0139\u0391Z");
    EXPECT_EQ(WideLowerCase(u"\u00C9\u0178\u0410\u0401\u0100\u0139\u0391Z"),
              u"\u00E9\u00FF\u0430\u0451\u0101\u013A\u03B1z");
    EXPECT_EQ(WideUpperCase(u"\u00F7\u00DF"), u"\u00F7\u00DF");  // division sign and sharp s stay
}
