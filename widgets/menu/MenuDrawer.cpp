/*
 * Paints and measures menu items in two looks, one for the row of a menu bar and one for pop-up
 * menus. A draw lays down the fill and frame of the item's state first and the text over them, and
 * both looks share one text routine. No state is kept between calls, so a single instance can
 * serve many items.
 */
#include "widgets/menu/MenuDrawer.h"

#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"

namespace {

constexpr COLORREF kHotFill = RGB(182, 189, 210);
constexpr COLORREF kHotFrame = RGB(10, 36, 106);
constexpr COLORREF kOpenFill = RGB(244, 243, 239);
constexpr COLORREF kOpenFrame = RGB(102, 102, 102);
constexpr COLORREF kCheckFill = RGB(212, 213, 216);

void FillAndFrame(CDC* dc, const CRect& rect, COLORREF fill, COLORREF frame) {
  dc->FillSolidRect(&rect, fill);
  CBrush brush(frame);
  dc->FrameRect(&rect, &brush);
}

// The tick of a checked pop-up item: seven 1 x 2 stamps, down two then up four.
void DrawTick(CDC* dc, const CRect& item) {
  static constexpr int kRise[] = {0, 1, 2, 1, 0, -1, -2};
  for (int i = 0; i < 7; ++i) dc->FillSolidRect(item.left + 10 + i, item.top + 11 + kRise[i], 1, 2, RGB(0, 0, 0));
}

}  // namespace

// State 0 paints no background, so the text lands on whatever the window has already drawn there.
void MenuDrawer::Draw(CDC* dc, const CRect& rect, const MenuNodeData& item, int state) {
  if (state == 1) FillAndFrame(dc, rect, kHotFill, kHotFrame);
  if (state == 2) FillAndFrame(dc, rect, kOpenFill, kOpenFrame);
  CRect text(rect);
  text.DeflateRect(6, 2);
  DrawItemText(dc, text, item);
}

// The 12 and 4 are twice the margins of 6 and 2 that Draw takes off: a text of 40 x 13 asks for 52
// x 17 and is drawn in 40 x 13 again.
CSize MenuDrawer::GetFitSize(const MenuNodeData& item) const {
  CSize size = Qn::UI::MemDC::GetTextSize(item.GetMenuText(), GDIResource::Font());
  return CSize(size.cx + 12, size.cy + 4);
}

void MenuDrawer::DrawItemText(CDC* dc, const CRect& rect, const MenuNodeData& item) {
  DcStateSaver saver(dc);
  dc->SelectObject(GDIResource::Font());
  dc->SetTextColor(::GetSysColor(item.IsEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  dc->SetBkMode(TRANSPARENT);
  CRect text(rect);
  dc->DrawText(item.GetMenuText(), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
}

DefaultMenuDrawer* DefaultMenuDrawer::GetInstance() {
  static DefaultMenuDrawer instance;
  return &instance;
}

PopupMenuDrawer* PopupMenuDrawer::GetInstance() {
  static PopupMenuDrawer instance;
  return &instance;
}

void PopupMenuDrawer::Draw(CDC* dc, const CRect& rect, const MenuNodeData& item, int state) {
  if (state == 1) {
    CRect hot(rect);
    hot.DeflateRect(1, 1);
    FillAndFrame(dc, hot, kHotFill, kHotFrame);
  }
  // The text starts 30 in, clear of the check box and tick drawn at the left edge.
  const CRect text(rect.left + 30, rect.top + 2, rect.right - 2, rect.bottom - 2);
  DrawItemText(dc, text, item);
  if (item.HasChild())
    Qn::UI::MemDC::DrawTriangle(dc, CRect(text.right - 16, text.top, text.right, text.bottom), 3, RGB(0, 0, 0));
  if (item.IsChecked()) {
    const int side = rect.Height() - 4;
    FillAndFrame(dc, CRect(rect.left + 2, rect.top + 2, rect.left + 2 + side, rect.top + 2 + side), kCheckFill,
                 kHotFrame);
    // The tick comes last, because the fill of the box would cover it.
    DrawTick(dc, rect);
  }
}
