#pragma once
// The updater dialog's drawing. Its window, its content panel and its buttons
// share one look, the framed gradient: an outline on the rectangle's edge, an
// inner line one pixel inside it, and inside both lines an upper and a lower
// part, each a gradient from its top colour to its bottom colour.
#include "platform/gui/gdi/Gdi.h"

namespace Qn::Updater {

// The colours of a framed gradient and where its upper part ends, as a share
// of the height inside the lines.
struct FramedGradientColors {
  COLORREF outline;
  COLORREF inner;
  COLORREF upperTop;
  COLORREF upperBottom;
  COLORREF lowerTop;
  COLORREF lowerBottom;
  float split;
};

// The dialog's whole client area.
inline constexpr FramedGradientColors kClientAreaColors = {
    RGB(100, 110, 120), RGB(237, 237, 240), RGB(217, 218, 224), RGB(200, 201, 208),
    RGB(200, 201, 208), RGB(226, 227, 231), 0.12f};
// The panel that holds the dialog's text lines.
inline constexpr FramedGradientColors kContentPanelColors = {
    RGB(100, 110, 120), RGB(248, 248, 250), RGB(250, 250, 250), RGB(243, 244, 248),
    RGB(243, 244, 248), RGB(230, 231, 235), 0.42f};

// Draws the outline around `rect` (its last column and row included) and the
// inner line one pixel inside it, then fills the rectangle two pixels inside:
// the upper part down to its top + its height × split (truncated), the lower
// part below. With `vertical` each part runs from its top colour at the top
// to its bottom colour at the bottom, otherwise from left to right. The DC's
// pen is kept. True when both fills succeeded.
bool DrawFramedGradient(HDC dc, const RECT& rect, COLORREF outline, COLORREF inner, COLORREF upperTop,
                        COLORREF upperBottom, COLORREF lowerTop, COLORREF lowerBottom, bool vertical, float split);
// The same, vertically, in the given colours.
bool DrawFramedGradient(HDC dc, const RECT& rect, const FramedGradientColors& colors);

// Draws the text as DrawText does with the format (length -1: up to the
// terminating 0), in textColor, and answers DrawText's result; the DC's text
// colour is kept. The shadow colour and offsets go unused: the platform has
// no shadow-text drawing.
int DrawTextWithShadow(HDC dc, const char16_t* text, int length, RECT* rect, UINT format, COLORREF textColor,
                       COLORREF shadowColor, int dx, int dy);

}  // namespace Qn::Updater
