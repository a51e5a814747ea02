// Feeds arbitrary bytes to the UTF-8 decoder and the same bytes taken as UTF-16 units to the encoder.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "classlib/core/CodePages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const AnsiString bytes(reinterpret_cast<const char*>(data), size);
    const WideString decoded = Utf8Decode(bytes);
    if (decoded.size() > bytes.size()) std::abort();
    // Decoded text holds no lone surrogates, so it survives encoding exactly.
    const AnsiString again = Utf8Encode(decoded);
    if (Utf8Decode(again) != decoded) std::abort();
    // Well-formed input (nothing replaced) comes back byte for byte.
    bool replaced = false;
    for (char16_t u : decoded) replaced = replaced || u == 0xFFFD;
    if (!replaced && again != bytes) std::abort();

    WideString units(size / 2, u'\0');
    if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);
    const WideString back = Utf8Decode(Utf8Encode(units));
    if (back.size() != units.size()) std::abort();
    return 0;
}
