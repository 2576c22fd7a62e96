// The tab control. The tabs' places follow from their texts and the font,
// so they are measured again whenever they are needed rather than kept.
#include "platform/gui/controls/TabControl.h"

#include <algorithm>
#include <vector>

#include "platform/base/CString.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/Window.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/controls/Controls.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/GdiText.h"

namespace {

// How far the selected tab stands out of the row on its left, top and
// right; the row starts this far in so that the first tab has the room.
constexpr int kTabRaise = 2;
// Room around a tab's text.
constexpr int kTabPadX = 6;
constexpr int kTabPadY = 3;
// The width of the raised edges of the tabs and the body.
constexpr int kTabFrame = 2;

struct TabState {
  std::vector<CString> texts;
  int selected = -1;
  HFONT font = nullptr;
};

TabState* TabStateOf(HWND hwnd) { return reinterpret_cast<TabState*>(GetWindowLongPtr(hwnd, 0)); }

struct TabLayout {
  int rowBottom;           // where the body begins
  std::vector<RECT> tabs;  // as unselected
};

TabLayout LayOutTabs(HWND hwnd, const TabState& st) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, ControlFont(st.font));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  TabLayout layout{kTabRaise + tm.tmHeight + 2 * kTabPadY, {}};
  int left = kTabRaise;
  for (const CString& text : st.texts) {
    SIZE size{};
    GetTextExtentPoint32(dc, text, text.GetLength(), &size);
    layout.tabs.push_back(RECT{left, kTabRaise, left + size.cx + 2 * kTabPadX, layout.rowBottom});
    left = layout.tabs.back().right;
  }
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return layout;
}

// The selected tab is drawn larger, down over the body's top edge.
RECT SelectedTabRect(RECT tab) {
  InflateRect(&tab, kTabRaise, 0);
  tab.top -= kTabRaise;
  tab.bottom += kTabFrame;
  return tab;
}

// The tab under the point, or -1; the selected tab lies above its neighbours.
int TabAt(HWND hwnd, const TabState& st, POINT pt) {
  const TabLayout layout = LayOutTabs(hwnd, st);
  if (st.selected >= 0) {
    const RECT drawn = SelectedTabRect(layout.tabs[static_cast<size_t>(st.selected)]);
    if (PtInRect(&drawn, pt)) return st.selected;
  }
  for (size_t i = 0; i < layout.tabs.size(); ++i)
    if (PtInRect(&layout.tabs[i], pt)) return static_cast<int>(i);
  return -1;
}

void DrawTab(HDC dc, RECT tab, const CString& text) {
  FillRect(dc, &tab, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &tab, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
  DrawText(dc, text, text.GetLength(), &tab, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
}

void PaintTabs(HWND hwnd, HDC dc) {
  const TabState& st = *TabStateOf(hwnd);
  const TabLayout layout = LayOutTabs(hwnd, st);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  RECT body{client.left, layout.rowBottom, client.right, client.bottom};
  DrawEdge(dc, &body, EDGE_RAISED, BF_RECT);
  SelectObject(dc, ControlFont(st.font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  for (size_t i = 0; i < layout.tabs.size(); ++i)
    if (static_cast<int>(i) != st.selected) DrawTab(dc, layout.tabs[i], st.texts[i]);
  if (st.selected >= 0) {
    const auto selected = static_cast<size_t>(st.selected);
    DrawTab(dc, SelectedTabRect(layout.tabs[selected]), st.texts[selected]);
  }
}

LRESULT NotifyTabParent(HWND hwnd, UINT code) {
  NMHDR nm{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), code};
  return SendMessage(GetParent(hwnd), WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
}

void OnTabClick(HWND hwnd, POINT pt) {
  const int hit = TabAt(hwnd, *TabStateOf(hwnd), pt);
  if (hit < 0 || hit == TabStateOf(hwnd)->selected) return;
  if (NotifyTabParent(hwnd, TCN_SELCHANGING) || !IsWindow(hwnd)) return;
  // The parent may have taken tabs away while it was asked.
  TabState& st = *TabStateOf(hwnd);
  if (hit >= static_cast<int>(st.texts.size())) return;
  st.selected = hit;
  InvalidateRect(hwnd, nullptr, FALSE);
  NotifyTabParent(hwnd, TCN_SELCHANGE);
}

LRESULT InsertTab(TabState& st, int index, const TCITEM* item) {
  if (!item || index < 0) return -1;
  const int at = std::min(index, static_cast<int>(st.texts.size()));
  const bool hasText = (item->mask & TCIF_TEXT) && item->pszText;
  st.texts.insert(st.texts.begin() + at, hasText ? CString(item->pszText) : CString());
  if (st.selected >= at) ++st.selected;
  else if (st.texts.size() == 1) st.selected = 0;
  return at;
}

BOOL DeleteTab(TabState& st, int index) {
  if (index < 0 || index >= static_cast<int>(st.texts.size())) return FALSE;
  st.texts.erase(st.texts.begin() + index);
  if (st.selected == index) st.selected = -1;
  else if (st.selected > index) --st.selected;
  return TRUE;
}

// larger: from the display area to the control's rectangle.
void AdjustTabRect(HWND hwnd, const TabState& st, bool larger, RECT& rect) {
  const int sign = larger ? -1 : 1;
  rect.left += sign * kTabFrame;
  rect.top += sign * (LayOutTabs(hwnd, st).rowBottom + kTabFrame);
  rect.right -= sign * kTabFrame;
  rect.bottom -= sign * kTabFrame;
}

LRESULT CALLBACK TabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result;
  TabState* st = ControlState<TabState>(hwnd, message, wParam, lParam, result);
  if (!st) return result;
  const int index = static_cast<int>(wParam);
  const bool known = index >= 0 && index < static_cast<int>(st->texts.size());
  switch (message) {
    case TCM_INSERTITEM:
      result = InsertTab(*st, index, reinterpret_cast<const TCITEM*>(lParam));
      if (result >= 0) InvalidateRect(hwnd, nullptr, FALSE);
      return result;
    case TCM_DELETEITEM:
      if (!DeleteTab(*st, index)) return FALSE;
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
    case TCM_DELETEALLITEMS:
      st->texts.clear();
      st->selected = -1;
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
    case TCM_GETITEMCOUNT: return static_cast<LRESULT>(st->texts.size());
    case TCM_GETCURSEL: return st->selected;
    case TCM_SETCURSEL: {
      if (!known) return -1;
      const int old = st->selected;
      st->selected = index;
      InvalidateRect(hwnd, nullptr, FALSE);
      return old;
    }
    case TCM_GETITEMRECT:
      if (!known || !lParam) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = LayOutTabs(hwnd, *st).tabs[static_cast<size_t>(index)];
      return TRUE;
    case TCM_ADJUSTRECT:
      if (lParam) AdjustTabRect(hwnd, *st, wParam != 0, *reinterpret_cast<RECT*>(lParam));
      return 0;
    case WM_SETFONT:
      st->font = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(st->font);
    case WM_PAINT: return PaintControl(hwnd, PaintTabs);
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN: OnTabClick(hwnd, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_NCHITTEST: {
      // Off the tabs the mouse goes through to the pages laid over the body.
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(hwnd, &pt);
      return TabAt(hwnd, *st, pt) >= 0 ? HTCLIENT : HTTRANSPARENT;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

WNDCLASSEX TabControlClass() {
  return ControlClass(WC_TABCONTROL, TabControlProc, 0, static_cast<int>(sizeof(LONG_PTR)), IDC_ARROW);
}
