#include "app/core/KelvoEnglishTexts.h"

#include "app/core/TKelvoLanguageFile.h"
#include "app/core/TKelvoLocalStringList.h"
#include "classlib/core/CodePages.h"

namespace {

// Written by the build from main/Languages/English.ini (cmake/EnglishTexts.cmake).
constexpr std::string_view kEnglishIni =
#include "KelvoEnglishIni.inc"
    ;

struct TEnglishTable {
    TEnglishTable() { TKelvoLanguageFile(kEnglishIni).FillTable(Texts); }
    TKelvoLocalStringList Texts;
};

}  // namespace

std::string_view KelvoEnglishFile() { return kEnglishIni; }

WideString KelvoEnglishText(std::int32_t id) {
    static const TEnglishTable english;
    AnsiString text;
    return english.Texts.GetText(id, text) ? Utf8Decode(text) : WideString();
}
