#include <gtest/gtest.h>

#include <vector>

#include "tests/unicode/core/SystemCodePage.h"
#include "classlib/core/TStringList.h"
#include "unicode/core/TAnsiStringsForWideStringsAdapter.h"
#include "unicode/core/TUniStringList.h"
#include "tests/support/StringLines.h"

using testsupport::LinesOf;

TEST(UniStringList, SortedDuplicateRules) {
    TUniStringList list;
    list.SetSorted(true);
    EXPECT_EQ(list.Add(u"\u0431eta"), 0);
    EXPECT_EQ(list.Add(u"alpha"), 0);
    EXPECT_EQ(list.Add(u"gamma"), 1);
    // dupIgnore: the existing index, one entry.
    EXPECT_EQ(list.Add(u"ALPHA"), 0);
    EXPECT_EQ(list.Add(u"alpha"), 0);
    EXPECT_EQ(list.Count(), 3);
    list.SetDuplicates(dupAccept);
    list.Add(u"gamma");
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(LinesOf(list), (std::vector<WideString>{u"alpha", u"gamma", u"gamma", u"\u0431eta"}));
    EXPECT_EQ(list.IndexOf(u"GAMMA"), 1);
    EXPECT_EQ(list.IndexOf(u"delta"), -1);
}

TEST(UniStringList, SortCaseAndNames) {
    TUniStringList list;
    for (const char16_t* s : {u"delta=4", u"Alpha=1", u"charlie=3", u"bravo=2", u"alpha=0"}) list.Add(s);
    list.SetCaseSensitive(true);
    list.Sort();
    EXPECT_EQ(LinesOf(list), (std::vector<WideString>{u"Alpha=1", u"alpha=0", u"bravo=2", u"charlie=3", u"delta=4"}));
    list.SetSorted(true);
    EXPECT_EQ(list.IndexOfName(u"charlie"), 3);
    EXPECT_EQ(list.IndexOfName(u"char"), -1);
    EXPECT_EQ(list.Values(u"bravo"), u"2");
    // Switching to case-insensitive order sorts again.
    list.SetCaseSensitive(false);
    EXPECT_EQ(LinesOf(list), (std::vector<WideString>{u"alpha=0", u"Alpha=1", u"bravo=2", u"charlie=3", u"delta=4"}));
    EXPECT_EQ(list.IndexOfName(u"ALPHA"), 0);
    EXPECT_EQ(list.IndexOfName(u"DELTA"), 4);
}

TEST(UniStringList, AnsiAdapterConvertsThroughItsCodePage) {
    unitest::ScopedSystemCodePage cp(1251);
    TUniStringList list;
    list.Add(u"\u041f\u0440\u0438");
    TStrings* ansi = list.AnsiStrings();
    EXPECT_EQ(ansi->Count(), 1);
    EXPECT_EQ(ansi->Get(0), "\xcf\xf0\xe8");
    ansi->Add("\xc0\xe1");
    EXPECT_EQ(list[1], u"\u0410\u0431");
    ansi->Put(0, "x");
    EXPECT_EQ(list[0], u"x");
    ansi->Delete(0);
    EXPECT_EQ(LinesOf(list), (std::vector<WideString>{u"\u0410\u0431"}));

    TAnsiStringsForWideStringsAdapter latin(&list, 1252);
    EXPECT_EQ(latin.Get(0), "??");
    TMemoryStream s;
    const std::string text = "\xe9t\xe9\r\nline";
    s.WriteBuffer(text.data(), std::int32_t(text.size()));
    s.SetPosition(0);
    latin.LoadFromStreamInCodePage(s, 1252);
    EXPECT_EQ(LinesOf(list), (std::vector<WideString>{u"\u00e9t\u00e9", u"line"}));
    TMemoryStream out;
    latin.SaveToStreamInCodePage(out, 65001);
    EXPECT_EQ(std::string(static_cast<const char*>(out.Memory()), std::size_t(out.Size())),
              "\xc3\xa9t\xc3\xa9\r\nline\r\n");

    // Setting the 8-bit list copies it into the wide list.
    TStringList source;
    source.Add("\xcf");
    list.SetAnsiStrings(&source);
    EXPECT_EQ(LinesOf(list), (std::vector<WideString>{u"\u041f"}));
}
