#include "app/core/TKelvoLanguageFile.h"

#include <algorithm>
#include <map>

#include "app/core/TKelvoLocalStringList.h"
#include "classlib/core/CodePages.h"
#include "classlib/core/StringUtils.h"
#include "classlib/core/TStringList.h"

namespace {

constexpr std::string_view kUtf8Signature = "\xEF\xBB\xBF";

// A decimal integer in int32 range, optionally with a leading '-', and nothing else.
bool ParseDecimal(std::string_view s, std::int32_t& value) {
    bool negative = false;
    if (!s.empty() && s.front() == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    if (s.empty() || s.size() > 10) return false;
    std::int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

// The lines without their line ends (CR LF, CR or LF), as views into the bytes. The line ends are found by
// memchr, remembering the next CR and the next LF, so a file is passed over once however its lines end.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t nextCr = bytes.find('\r');
    std::size_t nextLf = bytes.find('\n');
    std::size_t start = 0;
    while (start < bytes.size()) {
        if (nextCr < start) nextCr = bytes.find('\r', start);
        if (nextLf < start) nextLf = bytes.find('\n', start);
        const std::size_t end = std::min(std::min(nextCr, nextLf), bytes.size());
        lines.push_back(bytes.substr(start, end - start));
        start = end + (end == nextCr && nextLf == end + 1 ? 2 : 1);
    }
    return lines;
}

// The value of the first "CodePage" line, when it is a non-zero code page number; else 0.
std::uint32_t DeclaredCodePage(const std::vector<std::string_view>& lines) {
    for (const std::string_view line : lines) {
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || !SameTextAscii(TrimView(line.substr(0, eq)), "CodePage")) continue;
        std::int32_t n = 0;
        if (!ParseDecimal(TrimView(line.substr(eq + 1)), n) || n <= 0 || n > 65535) return 0;
        return static_cast<std::uint32_t>(n);
    }
    return 0;
}

}  // namespace

TKelvoLanguageFile::TKelvoLanguageFile(std::string_view bytes) {
    if (bytes.size() > MaxBytes) return;
    // UTF-16 (either byte order): not a format of language files.
    if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
        return;
    Load(SplitLines(bytes));
}

TKelvoLanguageFile::TKelvoLanguageFile(const TStrings& lines) {
    std::vector<AnsiString> raw;
    raw.reserve(std::size_t(lines.Count()));
    for (int i = 0; i < lines.Count(); ++i) raw.push_back(lines.Strings(i));
    Load(std::vector<std::string_view>(raw.begin(), raw.end()));
}

void TKelvoLanguageFile::Load(std::vector<std::string_view> lines) {
    if (lines.empty()) return;
    if (lines.front().starts_with(kUtf8Signature)) {
        lines.front().remove_prefix(kUtf8Signature.size());
        LoadLines(lines);
        return;
    }
    const std::uint32_t codePage = DeclaredCodePage(lines);
    // Without a code page, or with one this system lacks, the lines are taken as they stand.
    if (codePage == 0 || !CodePageAvailable(codePage)) {
        LoadLines(lines);
        return;
    }
    std::vector<AnsiString> converted;
    converted.reserve(lines.size());
    for (const std::string_view line : lines) converted.push_back(Utf8Encode(AnsiToWide(line, codePage)));
    LoadLines(std::vector<std::string_view>(converted.begin(), converted.end()));
}

std::uint16_t TKelvoLanguageFile::LanguageId() const {
    const std::int32_t id = ReadInteger("Language", "LangId", 0);
    return id > 0 && id <= 65535 ? static_cast<std::uint16_t>(id) : 0;
}

WideString TKelvoLanguageFile::LanguageName() const { return Utf8Decode(ReadString("Language", "Language", "")); }

void TKelvoLanguageFile::FillTable(TKelvoLocalStringList& table) const {
    table.Clear();
    TStringList values;
    ReadSectionValues("Strings", &values);
    // Collected by id first (a later line replacing an earlier one), so that a file of many lines fills the
    // table in ascending order without a search per line.
    std::map<std::int32_t, AnsiString> texts;
    for (int i = 0; i < values.Count(); ++i) {
        const AnsiString line = values.Strings(i);
        const std::size_t eq = line.find('=');
        std::int32_t id = 0;
        if (eq == AnsiString::npos || !ParseDecimal(std::string_view(line).substr(0, eq), id)) continue;
        texts[id] = line.substr(eq + 1);
    }
    for (auto& [id, text] : texts) table.SetText(id, text);
    table.Sort();
}
