#include "unicode/core/CodePages.h"

#include "classlib/core/CodePages.h"
#include "unicode/core/Utf7.h"

namespace uni {

int DefaultUserCodePage() { return int(SystemAnsiCodePage()); }

WideString DecodeCodePage(const AnsiString& text, int codePage) {
    if (codePage == int(CodePageUtf7)) return DecodeUtf7(text);
    return AnsiToWide(text, std::uint32_t(codePage));
}

AnsiString EncodeCodePage(const WideString& text, int codePage) {
    if (codePage == int(CodePageUtf7)) return EncodeUtf7(text);
    return WideToAnsi(text, std::uint32_t(codePage));
}

void SwapUnitBytes(WideString& text) {
    for (char16_t& u : text) {
        if (u == 0) break;
        u = char16_t((u >> 8) | (u << 8));
    }
}

}  // namespace uni
