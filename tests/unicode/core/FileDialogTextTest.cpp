#include <gtest/gtest.h>

#include "unicode/core/FileDialogText.h"

using namespace uni;
using namespace std::string_literals;

namespace {
std::u16string Buffer(std::u16string_view text, std::size_t size) {
    std::u16string buf(size, false);
    buf.replace(0, text.size(), text);
    return buf;
}
}  // namespace

TEST(FileDialogText, TheNamesAreTheClassLibrarysAndAListWithItsEndIsWhole) {
    // The list's end is an empty part: the zeros after it are the buffer's own.
    const std::u16string buf = Buffer(u"C:\\Pics\0a.jpg\0\u0416.jpg\0"s, 300);
    const TDialogFileNames names = ReadDialogFileNames(buf.data(), buf.size(), true, false);
    EXPECT_FALSE(names.truncated);
    EXPECT_EQ(names.files, (std::vector<WideString>{u"C:\\Pics\\a.jpg", u"C:\\Pics\\\u0416.jpg"}));
    const std::u16string none(8, u'\0');
    EXPECT_FALSE(ReadDialogFileNames(none.data(), none.size(), true, false).truncated);
    // The old style's blanks end at the first zero.
    const std::u16string old = Buffer(u"C:\\Pics a.jpg b.jpg", 40);
    const TDialogFileNames blanks = ReadDialogFileNames(old.data(), old.size(), true, true);
    EXPECT_FALSE(blanks.truncated);
    EXPECT_EQ(blanks.files, (std::vector<WideString>{u"C:\\Pics\\a.jpg", u"C:\\Pics\\b.jpg"}));
    EXPECT_TRUE(ReadDialogFileNames(old.data(), 19, true, true).truncated);
}

TEST(FileDialogText, ABufferFilledToItsEndIsReadOnlyToItsEndAndReportedAsCut) {
    // No terminator anywhere: the read stops at the buffer's end (ASan checks nothing beyond is touched).
    const std::u16string full(8, u'x');
    const TDialogFileNames single = ReadDialogFileNames(full.data(), full.size(), false, false);
    EXPECT_TRUE(single.truncated);
    EXPECT_EQ(single.files, std::vector<WideString>{u"xxxxxxxx"});
    const std::u16string multi(u"C:\\P\0a.jp", 9);
    const TDialogFileNames cut = ReadDialogFileNames(multi.data(), multi.size(), true, false);
    EXPECT_TRUE(cut.truncated);
    EXPECT_EQ(cut.files, std::vector<WideString>{u"C:\\P\\a.jp"});
    const std::u16string fits(u"a.jpg\0", 6);
    EXPECT_FALSE(ReadDialogFileNames(fits.data(), fits.size(), false, false).truncated);
}

TEST(FileDialogText, InitialDirLosesOneTrailingBackslashExceptAfterADrive) {
    EXPECT_EQ(TrimInitialDir(u"C:\\Pics\\"), u"C:\\Pics");
    EXPECT_EQ(TrimInitialDir(u"C:\\"), u"C:\\");
    EXPECT_EQ(TrimInitialDir(u"\\"), u"\\");
    EXPECT_EQ(TrimInitialDir(u"C:\\Pics\\\\"), u"C:\\Pics\\");
}

TEST(FileDialogText, DefaultExtensionComesFromTheNameOnlyForOldStyleDialogs) {
    EXPECT_EQ(DialogDefaultExt(u"", u"C:\\a.b\\photo.jpeg", false), u"jpeg");
    EXPECT_EQ(DialogDefaultExt(u"", u"C:\\a.b\\photo", false), u"");
    EXPECT_EQ(DialogDefaultExt(u"", u"photo.jpeg", true), u"");
    EXPECT_EQ(DialogDefaultExt(u"png", u"photo.jpeg", false), u"png");
}
