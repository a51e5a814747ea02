#include "toolbar/win/TextDrawing.h"

#include <algorithm>
#include <cwchar>

#include "classlib/core/CodePages.h"
#include "classlib/core/ScopeGuard.h"
#include "classlib/core/StringUtils.h"
#include "classlib/core/FileSystem.h"
#include "classlib/win/WideChars.h"
#include "toolbar/core/Captions.h"
#include "toolbar/core/RotatedCaption.h"
#include "unicode/win/WinCodePages.h"

namespace tb {

namespace {

bool IsSystemLeadByte(unsigned char byte) { return ::IsDBCSLeadByte(byte) != FALSE; }

// Floor division: the rotated text's offsets are rounded down also when the room is too small.
int HalfDown(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

int WidthOf(HDC dc, std::u16string_view text) {
    SIZE size{};
    if (text.empty() || !::GetTextExtentPoint32W(dc, WideChars(text), static_cast<int>(text.size()), &size)) return 0;
    return size.cx;
}

int CALLBACK FoundFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool FaceExists(HDC dc, const wchar_t* face) {
    LOGFONTW probe{};
    probe.lfCharSet = DEFAULT_CHARSET;
    std::wcsncpy(probe.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    ::EnumFontFamiliesExW(dc, &probe, &FoundFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

}  // namespace

int GetTextHeight(HDC dc) {
    TEXTMETRICA tm{};
    ::GetTextMetricsA(dc, &tm);
    return tm.tmHeight;
}

int GetTextWidth(HDC dc, std::string_view text, bool stripAccel) {
    const AnsiString shown = stripAccel ? StripAccelChars(text, &IsSystemLeadByte) : AnsiString(text);
    SIZE size{};
    if (shown.empty() || !::GetTextExtentPoint32A(dc, shown.data(), static_cast<int>(shown.size()), &size)) return 0;
    return size.cx;
}

int GetTextWidthW(HDC dc, std::u16string_view text, bool stripAccel) {
    if (!stripAccel) return WidthOf(dc, text);
    const WideString shown = StripAccelChars(text);
    SIZE size{};
    if (!::GetTextExtentPoint32W(dc, WideChars(shown), static_cast<int>(shown.size()), &size)) {
        const DWORD error = ::GetLastError();
        throw EOSError("A text could not be measured: " + SysErrorMessage(error), error);
    }
    return size.cx;
}

char16_t CharToWide(unsigned code) { return uni::WidenKeyChar(static_cast<std::uint16_t>(code)); }

TGdiHandle<HFONT> CreateRotatedFont(HDC dc, int escapement) {
    LOGFONTW lf{};
    if (!::GetObjectW(::GetCurrentObject(dc, OBJ_FONT), sizeof lf, &lf)) return {};
    lf.lfEscapement = escapement;
    lf.lfOrientation = escapement;
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    const WideString face = FromWideChars(lf.lfFaceName);
    if (SameTextAscii(face, u"MS Sans Serif") || SameTextAscii(face, u"Microsoft Sans Serif")) {
        std::wcscpy(lf.lfFaceName, L"Arial");
        TEXTMETRICW tm{};
        ::GetTextMetricsW(dc, &tm);
        lf.lfHeight = lf.lfHeight > 0 ? tm.tmHeight : tm.tmInternalLeading - tm.tmHeight;
    }
    if (std::wcslen(lf.lfFaceName) < LF_FACESIZE - 1) {
        wchar_t vertical[LF_FACESIZE] = L"@";
        std::wcsncat(vertical, lf.lfFaceName, LF_FACESIZE - 2);
        if (FaceExists(dc, vertical)) std::wcscpy(lf.lfFaceName, vertical);
    }
    return TGdiHandle<HFONT>(::CreateFontIndirectW(&lf));
}

void DrawRotatedCaption(HDC dc, std::u16string_view caption, const RECT& rect, UINT format, int code,
                        const TRotatedPlacement& place) {
    if (caption.empty()) return;
    TGdiHandle<HFONT> font = CreateRotatedFont(dc, code == 1 ? 900 : 2700);
    if (!font) return;
    const HGDIOBJ oldFont = ::SelectObject(dc, font.Get());
    const UINT oldAlign = ::SetTextAlign(dc, TA_BOTTOM);
    TScopeExit restore([&] {
        ::SetTextAlign(dc, oldAlign);
        ::SelectObject(dc, oldFont);
    });
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    const TRotatedCaption shown = LayoutRotatedCaption(caption, format, rect.bottom - rect.top,
                                                       [dc](const WideString& t) { return WidthOf(dc, t); });
    const POINT at = place(tm.tmHeight, WidthOf(dc, shown.text));
    const UINT options = (format & kDtNoClip) ? 0 : ETO_CLIPPED;
    ::ExtTextOutW(dc, at.x, at.y, options, &rect, WideChars(shown.text), static_cast<UINT>(shown.text.size()), nullptr);
    if ((format & kDtHidePrefix) || shown.accelIndex < 0) return;

    const std::u16string_view text = shown.text;
    const int before = WidthOf(dc, text.substr(0, static_cast<std::size_t>(shown.accelIndex)));
    const int width = WidthOf(dc, text.substr(static_cast<std::size_t>(shown.accelIndex), 1));
    const TUnderline u = RotatedUnderline(code, at.x, at.y, tm.tmDescent, before, width);
    // The line runs from y1 towards y2, y2 left out.
    RECT line = u.y1 <= u.y2 ? RECT{u.x, u.y1, u.x + 1, u.y2} : RECT{u.x, u.y2 + 1, u.x + 1, u.y1 + 1};
    if (options & ETO_CLIPPED && !::IntersectRect(&line, &line, &rect)) return;
    TGdiHandle<HBRUSH> brush(::CreateSolidBrush(::GetTextColor(dc)));
    ::FillRect(dc, &line, brush.Get());
}

void DrawRotatedText(HDC dc, std::u16string_view caption, const RECT& rect, UINT format) {
    DrawRotatedCaption(dc, caption, rect, format, 2, [&](int fontHeight, int textWidth) {
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        const int x = rect.left + HalfDown(width - fontHeight);
        const int y = (format & kDtCenter) ? rect.top + HalfDown(height - textWidth) : rect.top;
        return POINT{x, y};
    });
}

}  // namespace tb
