// The text drawing of the toolbar and themed layers: 8-bit and wide text widths (optionally without accelerator
// marks), and captions drawn rotated for vertical toolbars and docked panels. Wide horizontal text is
// DrawTextWide (classlib/win/ControlText.h).
#pragma once
#include <functional>
#include <string_view>

#include "classlib/core/Types.h"
#include "classlib/win/GdiHandle.h"
#include "classlib/win/Win32.h"

namespace tb {

// The height of the DC's font (its text metrics).
int GetTextHeight(HDC dc);
// The width of an 8-bit text in the DC's font; with stripAccel after removing the accelerator marks (a
// lead byte of the system code page and its trail byte count as one character).
int GetTextWidth(HDC dc, std::string_view text, bool stripAccel);
// The width of a wide text; with stripAccel after StripAccelChars. A failing measurement of the stripped
// text raises EOSError.
int GetTextWidthW(HDC dc, std::u16string_view text, bool stripAccel);
// A character code from the keyboard (WM_CHAR of an 8-bit window, a key's character) as UTF-16: a code
// below 256 is a byte of the keyboard layout's ANSI code page.
char16_t CharToWide(unsigned code);

// The DC's font turned by escapement (2700 runs top to bottom, 900 bottom to top), TrueType only; none when
// the DC has no font. The bitmap faces "MS Sans Serif" and "Microsoft Sans Serif" cannot turn and become "Arial"
// of the same character height (a positive height becomes the face's cell height, a negative one minus its
// character height); the face's vertical variant ("@" and its name) is taken when the system has it.
TGdiHandle<HFONT> CreateRotatedFont(HDC dc, int escapement = 2700);

// Where a rotated caption starts (the point ExtTextOut takes with TA_BOTTOM), from the rotated font's height and
// the width of the text it shows.
using TRotatedPlacement = std::function<POINT(int fontHeight, int textWidth)>;

// Draws a caption turned by code (1 upwards, 2 downwards) with CreateRotatedFont at the point place gives,
// honouring DT_NOPREFIX, DT_END_ELLIPSIS, DT_NOCLIP and DT_HIDEPREFIX of format (see
// toolbar/core/RotatedCaption.h for the text). The accelerator is underlined by a one-pixel line in the text
// colour. An empty caption, or a DC whose font cannot turn, draws nothing.
void DrawRotatedCaption(HDC dc, std::u16string_view caption, const RECT& rect, UINT format, int code,
                        const TRotatedPlacement& place);

// A toolbar caption top to bottom: centred across rect (halves rounded down), along it at the top or, with
// DT_CENTER, centred.
void DrawRotatedText(HDC dc, std::u16string_view caption, const RECT& rect, UINT format);

}  // namespace tb
