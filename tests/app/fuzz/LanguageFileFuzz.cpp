// Decodes arbitrary bytes as a language file and builds a localizer over them: once as a file in the language
// folder beside an English one, once as the program's built-in language with only the English file beside it
// (so the built-in language is added to the list unless its id is 1033), then switched to every language. The
// bytes must name the same language either way.
//
// Each read of the bytes costs a full parse, so each read here takes a path the others do not: the scanned file
// (the base when its id is 1033) and the built-in language, whose table is filled from the bytes as a file's is.
// A switch to the scanned file, or a parse of the bytes outside a localizer, would run the same code over the
// same bytes again; the switches are made where the English file is the one read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/core/TKelvoLocalizer.h"

namespace {

class TSource : public TKelvoLanguageSource {
public:
    TSource(std::string bytes, bool asResource) : bytes_(std::move(bytes)), asResource_(asResource) {}
    std::vector<WideString> LanguageFiles() override {
        if (asResource_) return {u"b.ini"};
        return {u"a.ini", u"b.ini"};
    }
    bool ReadFile(const WideString& path, AnsiString& bytes) override {
        bytes = path == u"a.ini" ? bytes_ : "[Language]\nLangId=1033\n[Strings]\n1=x\n";
        return true;
    }
    bool ReadLanguageResource(AnsiString& bytes) override {
        if (!asResource_) return false;
        bytes = bytes_;
        return true;
    }
    void SetThreadLocale(std::uint16_t) override {}

private:
    std::string bytes_;
    bool asResource_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    TSource inFolder(bytes, false);
    const TKelvoLocalizer scanned(inFolder);
    for (std::int32_t id = -1; id < 4; ++id) scanned.GetText(id);

    TSource builtIn(bytes, true);
    TKelvoLocalizer localizer(builtIn);
    for (int i = 0; i < localizer.LanguageCount(); ++i) localizer.SetLanguage(localizer.Language(i).Id);
    for (std::int32_t id = -1; id < 4; ++id) localizer.GetText(id);

    // A language file (listed before the English one) is the built-in language with the same id, and with the
    // same name where it is added to the list (its id is not the English file's).
    const bool isLanguage = scanned.LanguageCount() == 2;
    const TKelvoLanguage* file = isLanguage ? &scanned.Language(0) : nullptr;
    if (localizer.GetBaseLanguageId() != (file ? file->Id : 0)) __builtin_trap();
    if (file && file->Id != 1033 && localizer.Language(1).Name != file->Name) __builtin_trap();
    return 0;
}
