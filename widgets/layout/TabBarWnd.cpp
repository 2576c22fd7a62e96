/*
 * Draws a row of tabs, lets the user select one or scroll the row, and turns a click into a
 * WM_COMMAND for the parent. Adding, deleting or renaming a tab, or a new bar size, runs _Reset,
 * which measures the tabs, decides whether arrows are needed, renders the tabs into m_strip and
 * invalidates. Painting copies the stretch of m_strip that starts at m_firstVisible and draws the
 * current tab over it, so selecting or scrolling needs no new bitmap. Tab rectangles are kept in
 * strip coordinates, starting at 0; painting and hit testing shift them by the first visible tab's
 * left edge.
 */
#include "widgets/layout/TabBarWnd.h"

#include "platform/gui/Monitor.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/Timer.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"

IMPLEMENT_DYNAMIC(TabBarWnd, CWnd)

namespace {

constexpr int kArrowWidth = 16;
constexpr UINT_PTR kFirstRepeatTimer = 11;
constexpr UINT_PTR kRepeatTimer = 12;
constexpr UINT kFirstRepeatDelay = 500;
constexpr UINT kRepeatDelay = 100;
constexpr COLORREF kCurrentFace = RGB(184, 200, 244);
constexpr COLORREF kCurrentText = RGB(90, 45, 26);
constexpr UINT kCaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

}  // namespace

TabBarWnd::TabBarWnd()
    : m_font(GDIResource::Font()),
      m_bkColor(::GetSysColor(COLOR_APPWORKSPACE)),
      m_faceColor(::GetSysColor(COLOR_BTNFACE)) {}

TabBarWnd::~TabBarWnd() {
  // Destroyed here, while the members and this class's WindowProc still exist for the messages
  // that destruction sends.
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

int TabBarWnd::Find(unsigned key, bool byIndex) const {
  // The key is unsigned, so a caller's -1 arrives as a huge value and fails the size test like an
  // index past the end.
  if (byIndex) return key < m_items.size() ? static_cast<int>(key) : -1;
  const auto found = m_idToIndex.find(key);
  return found == m_idToIndex.end() ? -1 : static_cast<int>(found->second);
}

int TabBarWnd::AddItem(unsigned id, const CString& text) {
  if (m_idToIndex.count(id)) return -1;
  m_items.emplace_back(id, text);
  const int index = GetItemCount() - 1;
  m_idToIndex[id] = index;
  _Reset();
  return index;
}

bool TabBarWnd::DelItem(unsigned key, bool byIndex) {
  const int index = Find(key, byIndex);
  if (index < 0) return false;
  m_items.erase(m_items.begin() + index);
  // Tabs after the deleted one move down, so the id map is rebuilt: deleting index 1 of three
  // turns index 2 into 1.
  _Resetmap();
  _Reset();
  return true;
}

bool TabBarWnd::SetItemText(unsigned key, const CString& text, bool byIndex) {
  const int index = Find(key, byIndex);
  if (index < 0) return false;
  m_items[index].text = text;
  _Reset();
  return true;
}

bool TabBarWnd::SetCurrentItem(unsigned key, bool byIndex, bool notify) {
  const int index = Find(key, byIndex);
  if (index < 0) return false;
  m_current = index;
  _SafePaint();
  // Posts what a mouse click posts, so the parent gets the same WM_COMMAND; without notify the
  // change is silent.
  if (notify && ::IsWindow(m_hWnd)) PostMessage(WM_TABBAR_ITEM_CLICKED, index, 0);
  return true;
}

void TabBarWnd::ClearAllItems() {
  m_items.clear();
  m_idToIndex.clear();
  m_itemRects.clear();
  m_strip.DeleteObject();
  // An arrow may be held at this moment. Its repeat ends here, while m_capturing stays set so that
  // the button-up still releases the capture.
  StopTimers();
  m_scrollState = 0;
  // The first tab added after this gets index 0 and so shows as current at once, while a newly
  // constructed bar starts at -1 with none.
  m_current = 0;
  m_firstVisible = 0;
  _SafePaint();
}

void TabBarWnd::_Resetmap() {
  m_idToIndex.clear();
  for (size_t i = 0; i < m_items.size(); ++i) m_idToIndex[m_items[i].id] = static_cast<unsigned>(i);
}

void TabBarWnd::_SafePaint() {
  // Items may be added before the window exists; there is then nothing to invalidate.
  if (::IsWindow(m_hWnd)) Invalidate(FALSE);
}

void TabBarWnd::_SetRect(const CRect& rect) {
  if (rect == m_barRect) return;
  m_barRect = rect;
  _Reset();
}

void TabBarWnd::_CalcAllRect() {
  m_itemRects.clear();
  CDC measure;
  // With m_fixedWidth set, or when no measuring DC can be made, each tab gets m_itemWidth instead.
  const bool measured = !m_fixedWidth && measure.CreateCompatibleDC(nullptr);
  // The font must be the one _DrawItem uses, or the captions would not match their measured
  // widths.
  if (measured) measure.SelectObject(m_font);
  int left = 0;
  for (const TabBarItem& item : m_items) {
    // A caption 40 pixels wide gives a tab 48 wide; with a gap of 8 the next tab starts at 56.
    const int width = measured ? measure.GetTextExtent(item.text).cx + 8 : m_itemWidth;
    m_itemRects.emplace_back(left, 0, left + width, m_barRect.Height());
    left += width + m_itemGap;
  }
}

void TabBarWnd::_Reset() {
  _CalcAllRect();
  m_lastFirst = 0;
  const int width = m_barRect.Width();
  m_scrollMode = !m_itemRects.empty() && m_itemRects.back().right + m_itemGap > width;
  if (m_scrollMode) {
    // m_lastFirst is the first tab from which all the rest fit between the arrows. Four tabs 60
    // wide with gaps of 8 end at 264; in a bar 200 wide the room is 200 - 8 - 32 = 160. From tab 2
    // the rest takes 264 - 136 = 128, from tab 1 it takes 196, so m_lastFirst is 2.
    const int room = width - m_itemGap - 2 * kArrowWidth;
    const int last = GetItemCount() - 1;
    for (int i = last; i >= 0; --i) {
      if (m_itemRects.back().right - m_itemRects[i].left > room) {
        // When the last tab alone is wider than the room, i + 1 would be past the end.
        m_lastFirst = std::min(i + 1, last);
        break;
      }
    }
  }
  _DrawAll();
  // A reset scrolls to the end of the row, which is where a newly added tab stands; when all tabs
  // fit this is 0.
  m_firstVisible = m_lastFirst;
  _SafePaint();
}

void TabBarWnd::Frame(CDC* dc, CRect& rect, COLORREF color) {
  CBrush brush(color);
  dc->FrameRect(&rect, &brush);
  // The caller goes on with the shrunken rectangle, so what it draws next stays inside the border.
  rect.DeflateRect(1, 1);
}

void TabBarWnd::_DrawAll() {
  m_strip.DeleteObject();
  if (m_itemRects.empty()) return;
  CDC screen;
  // Attached by hand, so it is detached and released at the end; a DC from GetDC must not be
  // deleted by a destructor.
  screen.Attach(::GetDC(nullptr));
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  const CRect whole(0, 0, m_itemRects.back().right, m_itemRects.back().Height());
  // Made from the screen DC, because a fresh memory DC holds a monochrome bitmap and one
  // compatible with it would lose the colours.
  m_strip.CreateCompatibleBitmap(&screen, whole.Width(), whole.Height());
  CBitmap* old = dc.SelectObject(&m_strip);
  dc.FillSolidRect(&whole, m_bkColor);
  for (size_t i = 0; i < m_items.size(); ++i) _DrawItem(&dc, m_itemRects[i], m_items[i], false);
  // A bitmap can be selected into one DC at a time, and _DrawItems selects m_strip into its own.
  dc.SelectObject(old);
  ::ReleaseDC(nullptr, screen.Detach());
}

void TabBarWnd::_DrawItem(CDC* dc, const CRect& rect, const TabBarItem& item, bool selected) {
  CRect r = rect;
  dc->FillSolidRect(&r, m_faceColor);
  Frame(dc, r, selected ? m_selFrameColor : m_frameColor);
  CFont* oldFont = dc->SelectObject(m_font);
  dc->SetTextColor(m_textColor);
  dc->SetBkMode(TRANSPARENT);
  dc->DrawText(item.text, &r, kCaptionFormat);
  dc->SelectObject(oldFont);
}

void TabBarWnd::_DrawScrollItem(CDC* dc, const CRect& rect, int direction, bool pressed) {
  CRect r = rect;
  dc->FillSolidRect(&r, m_faceColor);
  Frame(dc, r, pressed ? m_selFrameColor : m_frameColor);
  Qn::UI::MemDC::DrawTriangle(dc, r, direction, m_textColor);
}

CRect TabBarWnd::VisibleStrip() const {
  CRect strip = m_barRect;
  // With a gap of 8 each side gives up 16 + 4 = 20 pixels, so a bar 200 wide shows 160 of the
  // strip.
  if (m_scrollMode) strip.DeflateRect(kArrowWidth + m_itemGap / 2, 0);
  return strip;
}

void TabBarWnd::_DrawItems(CDC* dc) {
  const int half = m_itemGap / 2;
  if (m_scrollMode ? m_barRect.Width() < half + 2 * kArrowWidth : m_barRect.Width() < m_itemGap) return;
  const CRect leftArrow(m_barRect.left, m_barRect.top, m_barRect.left + kArrowWidth, m_barRect.bottom);
  const CRect rightArrow(m_barRect.right - kArrowWidth, m_barRect.top, m_barRect.right, m_barRect.bottom);
  if (m_scrollMode) {
    _DrawScrollItem(dc, leftArrow, 2, false);
    _DrawScrollItem(dc, rightArrow, 3, false);
  }
  if (m_itemRects.empty()) return;
  if (!m_strip.GetSafeHandle()) _DrawAll();
  const CRect strip = VisibleStrip();
  const int offset = m_itemRects[m_firstVisible].left;
  CDC source;
  source.CreateCompatibleDC(dc);
  CBitmap* old = source.SelectObject(&m_strip);
  dc->BitBlt(strip.left, strip.top, strip.Width(), strip.Height(), &source, offset, 0, SRCCOPY);
  source.SelectObject(old);
  // -1 and -2 are kHitLeftArrow and kHitRightArrow. A held arrow is shown by inverting it, not
  // through the pressed argument above.
  if (m_scrollState == -1) dc->InvertRect(&leftArrow);
  if (m_scrollState == -2) dc->InvertRect(&rightArrow);
  // A click beside the tabs stores kHitNothing in m_current, so a negative value means that no tab
  // is selected.
  if (m_current < 0 || m_current >= GetItemCount()) return;
  CRect r = m_itemRects[m_current];
  r.OffsetRect(strip.left - offset, strip.top);
  dc->FillSolidRect(&r, kCurrentFace);
  Frame(dc, r, m_selFrameColor);
  CFont* oldFont = dc->SelectObject(m_font);
  dc->SetTextColor(kCurrentText);
  dc->SetBkMode(TRANSPARENT);
  dc->DrawText(m_items[m_current].text, &r, kCaptionFormat);
  dc->SelectObject(oldFont);
}

int TabBarWnd::_PointInItem(CPoint point) const {
  if (!m_barRect.PtInRect(point)) return kHitNothing;
  const int half = m_itemGap / 2;
  CRect strip = m_barRect;
  if (m_scrollMode) {
    if (point.x < m_barRect.left + kArrowWidth) return kHitLeftArrow;
    if (point.x >= m_barRect.right - kArrowWidth) return kHitRightArrow;
    strip.DeflateRect(half + kArrowWidth, 0);
  } else {
    strip.DeflateRect(half, 0);
  }
  if (!strip.PtInRect(point) || m_itemRects.empty()) return kHitNothing;
  // Converts to strip coordinates: with strip.left at 24 and the first visible tab starting at
  // 136, x = 30 becomes 142, inside a tab that spans 136 to 196.
  const CPoint at(point.x - strip.left + m_itemRects[m_firstVisible].left, point.y - strip.top);
  for (int i = m_firstVisible; i < GetItemCount(); ++i)
    if (m_itemRects[i].PtInRect(at)) return i;
  return kHitNothing;
}

// The left arrow moves the tabs left, which raises the first visible index up to m_lastFirst;
// _ScrollRight goes back towards 0.
bool TabBarWnd::_ScrollLeft() {
  if (m_firstVisible >= m_lastFirst) return false;
  ++m_firstVisible;
  _SafePaint();
  return true;
}

bool TabBarWnd::_ScrollRight() {
  if (m_firstVisible <= 0) return false;
  --m_firstVisible;
  _SafePaint();
  return true;
}

bool TabBarWnd::Step() {
  if (m_scrollState == kHitLeftArrow) return _ScrollLeft();
  if (m_scrollState == kHitRightArrow) return _ScrollRight();
  return false;
}

void TabBarWnd::StopTimers() {
  if (!::IsWindow(m_hWnd)) return;
  KillTimer(kFirstRepeatTimer);
  KillTimer(kRepeatTimer);
}

void TabBarWnd::_OnItemClicked(int index) {
  // The index came with a posted message, so tabs may have been deleted since; one that is out of
  // range is dropped.
  if (index < 0 || index >= GetItemCount()) return;
  if (CWnd* parent = GetParent()) parent->PostMessage(WM_COMMAND, m_items[index].id, 0);
}

void TabBarWnd::OnLButtonDown(CPoint point) {
  const int hit = _PointInItem(point);
  if (hit == kHitLeftArrow || hit == kHitRightArrow) {
    m_scrollState = hit;
    m_capturing = true;
    // The capture brings the button-up here even when the cursor has left the window; without it
    // the repeat would go on.
    SetCapture();
    // The press itself moves one tab. If nothing moved, the row is at its end and no repeat is
    // started.
    if (Step()) SetTimer(kFirstRepeatTimer, kFirstRepeatDelay);
  } else {
    m_scrollState = 0;
    m_current = hit;
    if (hit >= 0) PostMessage(WM_TABBAR_ITEM_CLICKED, hit, 0);
  }
  _SafePaint();
}

LRESULT TabBarWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      CRect client;
      GetClientRect(&client);
      client.DeflateRect(4, 2);
      _SetRect(client);
      return result;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      // CPaintDC validates the update region, so the message ends here and is not passed to the
      // base class.
      CPaintDC paint(this);
      CRect client;
      GetClientRect(&client);
      Qn::UI::MemDC dc(&paint, client, m_bkColor);
      _DrawItems(&dc);
      return 0;
    }
    case WM_LBUTTONDOWN:
      OnLButtonDown(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      break;
    case WM_TIMER:
      if (wParam == kFirstRepeatTimer) {
        KillTimer(kFirstRepeatTimer);
        // The first timer does not scroll but starts the faster one: holding an arrow moves a tab
        // at once, then after about 600 ms, 700 ms and so on.
        SetTimer(kRepeatTimer, kRepeatDelay);
      } else if (wParam == kRepeatTimer && !Step()) {
        KillTimer(kRepeatTimer);
      }
      break;
    case WM_LBUTTONUP:
      if (!m_capturing) break;
      m_capturing = false;
      m_scrollState = 0;
      ::ReleaseCapture();
      StopTimers();
      _SafePaint();
      break;
    case WM_TABBAR_ITEM_CLICKED:
      _OnItemClicked(static_cast<int>(wParam));
      break;
    case WM_COMMAND:
      if (HIWORD(wParam) != 0) break;
      // Both commands hide the window without destroying it; closing also posts WM_TABBAR_CLOSED
      // to this window itself.
      if (LOWORD(wParam) == ID_TABBAR_CLOSE) {
        PostMessage(WM_TABBAR_CLOSED);
        ShowWindow(SW_HIDE);
      } else if (LOWORD(wParam) == ID_TABBAR_HIDE) {
        ShowWindow(SW_HIDE);
      }
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
