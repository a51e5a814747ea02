// The language files that ship with the program hold a text for every text id the program's code asks for
// (every id of KelvoTextIds, the one table of them) and no text without such an id; the English texts are
// written once, in English.ini, which the program carries as it is, and no code writes one of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/core/KelvoEnglishTexts.h"
#include "app/core/KelvoTextIds.h"
#include "app/core/TKelvoLanguageFile.h"
#include "app/core/TKelvoLocalStringList.h"
#include "classlib/core/TStringList.h"

namespace fs = std::filesystem;

namespace {

fs::path SourceRoot() { return fs::path(VANTOREL_SOURCE_DIR); }

std::string ReadAll(const fs::path& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::set<int> TextIdsOfTheCode() {
    std::set<int> ids;
    for (const TKelvoTextIdRun& run : KelvoTextIds)
        for (int id = run.First; id < run.First + run.Count; ++id) EXPECT_TRUE(ids.insert(id).second) << id;
    return ids;
}

}  // namespace

TEST(LanguageFiles, EveryTextIdOfTheCodeIsInEnglishAndInGerman) {
    const std::set<int> ids = TextIdsOfTheCode();
    // The JPEG dialog's first and last ids are among them, and the runs are counted out.
    ASSERT_TRUE(ids.count(1) && ids.count(216));
    ASSERT_TRUE(ids.count(212) && ids.count(2877) && ids.count(2897));
    const struct {
        const char* file;
        std::uint16_t id;
        const char16_t* name;
    } languages[] = {{"English.ini", 1033, u"English"}, {"Deutsch.ini", 1031, u"Deutsch"}};
    for (const auto& language : languages) {
        const TKelvoLanguageFile file(ReadAll(SourceRoot() / "main" / "Languages" / language.file));
        EXPECT_EQ(file.LanguageId(), language.id) << language.file;
        EXPECT_EQ(file.LanguageName(), language.name) << language.file;
        TKelvoLocalStringList table;
        file.FillTable(table);
        for (int id : ids) {
            AnsiString text;
            EXPECT_TRUE(table.GetText(id, text) && !text.empty()) << language.file << " has no text " << id;
        }
        TStringList names;
        file.ReadSection("Strings", &names);
        for (int i = 0; i < names.Count(); ++i)
            EXPECT_TRUE(ids.count(std::atoi(names.Strings(i).c_str())))
                << language.file << " has text " << names.Strings(i) << " without an id in KelvoTextIds.inc";
    }
}

TEST(LanguageFiles, TheEnglishTextsAreEnglishIniAndNoCodeWritesOne) {
    EXPECT_EQ(KelvoEnglishFile(), ReadAll(SourceRoot() / "main" / "Languages" / "English.ini"));
    EXPECT_EQ(KelvoEnglishText(KelvoTextWidth), u"Width");
    EXPECT_EQ(KelvoEnglishText(KelvoTextSave), u"Save");
    EXPECT_EQ(KelvoEnglishText(3000000), u"");
    // A text by number with an English text beside it: GetText(id), also split over lines.
    const std::regex fallback(R"(GetText\s*\([^;{}()]*,\s*u8?")");
    for (const char* layer : {"app", "tools", "demo", "main", "plugin"}) {
        for (const auto& entry : fs::recursive_directory_iterator(SourceRoot() / layer)) {
            const fs::path& path = entry.path();
            if (path.extension() != ".cpp" && path.extension() != ".h") continue;
            const std::string code = ReadAll(path);
            std::smatch found;
            EXPECT_FALSE(std::regex_search(code, found, fallback))
                << path.string() << " writes an English text beside its id: " << found.str();
        }
    }
}
