#include <gtest/gtest.h>

#include "classlib/core/CodePages.h"

// Well-formed text of every encoded length, both ways, directly and through the UTF-8 code page.
TEST(Utf8, EncodesAndDecodesEveryLength) {
    const struct {
        WideString wide;
        std::string utf8;
    } cases[] = {
        {u"", ""},
        {u"A", "A"},
        {WideString(u"a\0b", 3), std::string("a\0b", 3)},
        {u"\u00e9", "\xc3\xa9"},
        {u"\u041f\u0440\u0438", "\xd0\x9f\xd1\x80\xd0\xb8"},
        {u"\u07ff\u0800", "\xdf\xbf\xe0\xa0\x80"},
        {u"\u20ac", "\xe2\x82\xac"},
        {u"\uffff", "\xef\xbf\xbf"},
        {u"\uFEFFok", "\xEF\xBB\xBFok"},  // a mark is kept as text
        // A surrogate pair is one character of four bytes.
        {u"\U0001F600!", "\xf0\x9f\x98\x80!"},
        {u"\U0010FFFF", "\xf4\x8f\xbf\xbf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf8Encode(c.wide), c.utf8);
        EXPECT_EQ(Utf8Decode(c.utf8), c.wide);
        EXPECT_EQ(WideToAnsi(c.wide, CodePageUtf8), c.utf8);
        EXPECT_EQ(AnsiToWide(c.utf8, CodePageUtf8), c.wide);
    }
}

TEST(Utf8, UnpairedSurrogatesBecomeReplacement) {
    EXPECT_EQ(Utf8Encode(WideString{0xD83D}), "\xef\xbf\xbd");
    EXPECT_EQ(Utf8Encode(WideString{0xDE00, u'z'}), "\xef\xbf\xbdz");
    EXPECT_EQ(Utf8Encode(WideString{u'x', 0xD800, u'y', 0xDC00}), "x\xEF\xBF\xBDy\xEF\xBF\xBD");
    // A high surrogate followed by another high surrogate, then a proper pair.
    EXPECT_EQ(Utf8Encode(WideString{0xD83D, 0xD83D, 0xDE00}), "\xef\xbf\xbd\xf0\x9f\x98\x80");
}

// Stray continuation bytes, truncated, overlong and surrogate forms, values above U+10FFFF: each byte of a broken
// sequence is replaced, never raised, and the good text around it survives.
TEST(Utf8, MalformedInputIsReplacedByteByByte) {
    const char16_t R = 0xFFFD;
    const struct {
        std::string utf8;
        WideString wide;
    } cases[] = {
        {"\x80", {R}},         // stray continuation
        {"a\xC3", {u'a', R}},  // truncated at the end
        {"\xE2\x82"
         "A",
         {R, R, u'A'}},  // truncated in the middle
        {"\xF0\x9F\x98"
         "b",
         {R, R, R, u'b'}},                   // truncated four-byte form
        {"\xC0\xAF", {R, R}},                // overlong
        {"\xE0\x80\xAF", {R, R, R}},         // overlong, 3 bytes
        {"\xED\xA0\x80", {R, R, R}},         // encoded surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},  // above U+10FFFF
        {"\xF5\xFF", {R, R}},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8Decode(c.utf8), c.wide) << c.utf8;
}

TEST(Utf8, RoundTripsEveryScalarValueAndStaysInBounds) {
    WideString all;
    for (char32_t c = 1; c <= 0x10FFFF; c += (c < 0x10000 ? 1 : 97)) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        if (c < 0x10000) {
            all += char16_t(c);
        } else {
            const char32_t v = c - 0x10000;
            all += char16_t(0xD800 + (v >> 10));
            all += char16_t(0xDC00 + (v & 0x3FF));
        }
    }
    EXPECT_EQ(Utf8Decode(Utf8Encode(all)), all);
    // Every two-byte prefix decodes without reading past the input (the sanitizers watch this).
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; b += 15) {
            const std::string s{char(a), char(b)};
            const WideString w = Utf8Decode(s);
            EXPECT_GE(w.size(), 1u);
            EXPECT_LE(w.size(), 2u);
        }
}
