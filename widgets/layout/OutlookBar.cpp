/*
 * Stacks captioned panels in one host window, each a record holding the handle of a window placed
 * below its caption. m_items owns the records in display order; m_openItems and m_current only
 * point to them. Layout runs in steps that build on each other: ResetOpenItems rebuilds the open
 * list and splitter flags, RecalcHeight shares the height between one or two panels, RecalcRect
 * turns heights into rectangles, and ResetWnd moves the panel windows. Mouse handling starts from
 * HitTest and either changes a panel at once or starts a drag that OnLButtonUp ends. Repainting is
 * left to the message handlers, which invalidate the host.
 */
#include "widgets/layout/OutlookBar.h"

#include <algorithm>
#include <cstring>

#include "platform/gui/Cursor.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/MouseTracking.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"

namespace {

// A panel whose window says so carries no sign, and a click on the sign's
// place toggles it.
bool IsUserTaskPanel(HWND hwnd) {
  if (!hwnd) return false;
  // FromHandlePermanent gives null for a window with no CWnd attached, so such windows count as
  // ordinary panels. The class name must match exactly; a derived class with its own name does
  // not.
  const CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
  return wnd && std::strcmp(wnd->GetRuntimeClass()->m_lpszClassName, "UserTaskPanel") == 0;
}

void SetCursorTo(LPCTSTR id) { ::SetCursor(::LoadCursor(nullptr, id)); }

}  // namespace

OutlookBar::OutlookBar() = default;

OutlookBar::~OutlookBar() {
  // m_dragImage is set only during a move drag, so this ends one that is still running. The
  // records are deleted below, but the panel windows are not destroyed.
  if (m_dragImage) CImageList::EndDrag();
  for (OutlookBarItem* item : m_items) delete item;
}

unsigned OutlookBar::AddBar(const CString& caption) { return InsertBar(GetCount(), caption); }

unsigned OutlookBar::InsertBar(unsigned index, const CString& caption) {
  index = std::min(index, GetCount());
  auto* item = new OutlookBarItem;
  item->caption = caption;
  m_items.insert(m_items.begin() + index, item);
  // The new panel is current at once, but it is missing from m_openItems and has no place until
  // the layout steps run.
  m_current = item;
  return index;
}

void OutlookBar::Relayout() {
  ResetOpenItems();
  RecalcHeight();
  ResetWnd();
}

HWND OutlookBar::DeleteBar(unsigned index) {
  OutlookBarItem* item = Item(index);
  if (!item) return nullptr;
  // m_current must not outlive the record. m_openItems may still hold the deleted pointer until
  // ResetOpenItems rebuilds it, so nothing may read that list in between.
  if (m_current == item) m_current = nullptr;
  m_items.erase(m_items.begin() + index);
  const HWND hwnd = item->hwnd;
  delete item;
  ResetOpenItems();
  RecalcHeight();
  if (::IsWindow(hwnd)) ::ShowWindow(hwnd, SW_HIDE);
  ResetWnd();
  // The window is only hidden; the caller gets the handle back and decides what becomes of it.
  return hwnd;
}

bool OutlookBar::MoveBar(unsigned from, unsigned to) {
  if (from >= GetCount() || to >= GetCount() || from == to) return false;
  OutlookBarItem* item = m_items[from];
  m_items.erase(m_items.begin() + from);
  // The target counts in the finished order: moving 0 to 2 in A, B, C erases A and inserts it at
  // 2, giving B, C, A.
  m_items.insert(m_items.begin() + to, item);
  Relayout();
  return true;
}

bool OutlookBar::MoveBarUp(unsigned index) { return index != 0 && MoveBar(index, index - 1); }
bool OutlookBar::MoveBarTop(unsigned index) { return MoveBar(index, 0); }
bool OutlookBar::MoveBarDown(unsigned index) { return MoveBar(index, index + 1); }
bool OutlookBar::MoveBarBottom(unsigned index) { return GetCount() != 0 && MoveBar(index, GetCount() - 1); }

bool OutlookBar::SetHwnd(unsigned index, HWND hwnd) {
  OutlookBarItem* item = Item(index);
  if (!item) return false;
  // The old window is hidden, not destroyed. A handle that is no window is stored too and still
  // gives true, which detaches the panel.
  if (::IsWindow(item->hwnd)) ::ShowWindow(item->hwnd, SW_HIDE);
  item->hwnd = hwnd;
  if (!::IsWindow(hwnd)) return true;
  if (item->closed) {
    ::ShowWindow(hwnd, SW_HIDE);
  } else {
    const CRect& r = item->wndRect;
    ::SetWindowPos(hwnd, nullptr, r.left, r.top, r.Width(), r.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
  return true;
}

bool OutlookBar::SetMinHeight(unsigned index, int height) {
  OutlookBarItem* item = Item(index);
  if (!item) return false;
  item->minHeight = height;
  // Keeps minHeight at or below fitHeight, as SetFitHeight does from the other side: with 50 and
  // 80, a minimum of 100 lifts the fit height to 100, and a fit height of 40 lowers the minimum to
  // 40.
  item->fitHeight = std::max(item->fitHeight, height);
  return true;
}

bool OutlookBar::SetFitHeight(unsigned index, int height) {
  OutlookBarItem* item = Item(index);
  if (!item) return false;
  item->fitHeight = height;
  item->minHeight = std::min(item->minHeight, height);
  return true;
}

bool OutlookBar::SetHeight(unsigned index, int height) {
  OutlookBarItem* item = Item(index);
  if (GetCount() == 1 || !item) return false;
  height = std::max(height, item->minHeight);
  if (height == item->height) return false;
  item->height = height;
  if (!item->closed) {
    // RecalcHeight1 takes m_current as the panel that keeps its height, so this must be set first.
    m_current = item;
    RecalcHeight1(height);
    RecalcRect();
    ResetWnd();
  }
  return true;
}

bool OutlookBar::SetHeightToFit(unsigned index) {
  const OutlookBarItem* item = Item(index);
  return item && SetHeight(index, item->fitHeight);
}

bool OutlookBar::SetHeightToMin(unsigned index) {
  const OutlookBarItem* item = Item(index);
  return item && SetHeight(index, item->minHeight);
}

int OutlookBar::OpenIndex(const OutlookBarItem* item) const {
  const auto it = std::find(m_openItems.begin(), m_openItems.end(), item);
  return it == m_openItems.end() ? -1 : static_cast<int>(it - m_openItems.begin());
}

// Moves the splitter below an open panel by delta pixels, positive downwards, and keeps the sum of
// the open heights unchanged. The last open panel has no splitter and is refused.
bool OutlookBar::ChangeHeight(unsigned index, int delta) {
  OutlookBarItem* upper = Item(index);
  if (!upper || delta == 0 || m_openItems.empty()) return false;
  const int at = OpenIndex(upper);
  const int open = static_cast<int>(m_openItems.size());
  if (at < 0 || at >= open - 1 || !upper->hasSplitter) return false;
  int gained = 0;
  if (delta > 0) {
    // The panels below give up height, the nearest first, down to their minimums.
    for (int j = at + 1; j < open && delta > 0; ++j) {
      OutlookBarItem* lower = m_openItems[j];
      // With panels of 120 and 100 below, both with minimum 50 and a smaller m_minOpenHeight, a
      // delta of 100 takes 70 from the first, which stops at 50, and 30 from the second, which
      // ends at 70; the upper panel gains 100.
      if (lower->height - delta > lower->minHeight) {
        lower->height -= delta;
        gained += delta;
        delta = 0;
      } else if (lower->height > m_minOpenHeight && lower->height > lower->minHeight) {
        const int given = lower->height - lower->minHeight;
        lower->height = lower->minHeight;
        gained += given;
        delta -= given;
      }
    }
    upper->height += gained;
  } else {
    // The panels above give up height, the nearest first, down to the floor.
    int rest = -delta;
    for (int j = at; j >= 0 && rest > 0; --j) {
      OutlookBarItem* above = m_openItems[j];
      // This direction stops at m_minOpenHeight, not at a panel's own minHeight. With a floor of
      // 20 and 40 pixels wanted, a panel of 50 gives 30 and the next one above is asked for the
      // last 10.
      if (above->height - rest > m_minOpenHeight) {
        above->height -= rest;
        gained += rest;
        rest = 0;
      } else if (above->height > m_minOpenHeight) {
        const int given = above->height - m_minOpenHeight;
        above->height = m_minOpenHeight;
        gained += given;
        rest -= given;
      }
    }
    m_openItems[at + 1]->height += gained;
  }
  if (gained == 0) return false;
  RecalcRect();
  ResetWnd();
  return true;
}

bool OutlookBar::ExpandBar(unsigned index, bool closeOthers) {
  OutlookBarItem* item = Item(index);
  if (!item) return false;
  if (closeOthers) {
    for (OutlookBarItem* open : m_openItems) open->closed = true;
    m_openItems.clear();
  }
  m_current = item;
  item->closed = false;
  // RecalcHeight uses the height as a weight when two panels share the space, so one below the
  // minimum is replaced first.
  if (item->height < item->minHeight) item->height = item->fitHeight;
  Relayout();
  return true;
}

bool OutlookBar::CloseBar(unsigned index) {
  OutlookBarItem* item = Item(index);
  if (m_openItems.size() <= 1 || !item || item->closed) return false;
  const int at = OpenIndex(item);
  item->closed = true;
  // Read from the list before Relayout rebuilds it, so the closed panel is still there. With A, B,
  // C open, closing C gives (2 + 1) % 3 = 0, and A becomes current.
  if (m_current == item && at >= 0) m_current = m_openItems[(at + 1) % m_openItems.size()];
  Relayout();
  return true;
}

// Tells the panel's window by a posted WM_COMMAND, IDCANCEL on opening and IDOK on closing, which
// is handled after this call returns. No layout runs here.
void OutlookBar::ToggleBar(unsigned index) {
  OutlookBarItem* item = Item(index);
  if (!item) return;
  if (item->closed) {
    m_current = item;
    item->closed = false;
    ::PostMessage(item->hwnd, WM_COMMAND, IDCANCEL, 0);
  } else {
    item->closed = true;
    ::PostMessage(item->hwnd, WM_COMMAND, IDOK, 0);
  }
}

void OutlookBar::SetCurrent(int index) {
  OutlookBarItem* item = index < 0 ? nullptr : Item(static_cast<unsigned>(index));
  if (!item) {
    m_current = nullptr;
  } else if (!item->closed) {
    m_current = item;
  }
}

bool OutlookBar::IsOpened(unsigned index) const {
  const OutlookBarItem* item = Item(index);
  return item && !item->closed;
}

CString OutlookBar::GetBarCaption(unsigned index) const {
  const OutlookBarItem* item = Item(index);
  return item ? item->caption : CString();
}

void OutlookBar::SetBarCaption(unsigned index, const CString& caption) {
  if (OutlookBarItem* item = Item(index)) item->caption = caption;
}

void OutlookBar::SetRect(const CRect& rect) {
  const bool sameHeight = rect.Height() == m_rect.Height();
  m_rect = rect;
  // The split depends only on the height, so a change of width or position keeps the heights and
  // recalculates rectangles alone.
  if (sameHeight) {
    RecalcRect();
  } else {
    RecalcHeight();
  }
  ResetWnd();
}

// Called when the captions leave no free height. m_current is null afterwards, so a later
// ResetOpenItems opens the first panel, not the one last used.
void OutlookBar::CloseAll() {
  for (OutlookBarItem* item : m_items) {
    item->closed = true;
    item->hasSplitter = false;
  }
  m_openItems.clear();
  m_current = nullptr;
}

void OutlookBar::RecalcHeight() {
  if (m_items.empty() || m_items.size() > 2) return;
  if (m_openItems.empty()) ResetOpenItems();
  const int free = m_rect.Height() - static_cast<int>(m_items.size()) * m_captionHeight;
  if (free <= 0) {
    CloseAll();
  } else if (m_openItems.size() == 1) {
    m_openItems[0]->height = free;
  } else if (m_openItems.size() == 2) {
    OutlookBarItem* first = m_openItems[0];
    OutlookBarItem* second = m_openItems[1];
    // For a height of 0 fitHeight stands in as the weight, and long long keeps free * h1 from
    // overflowing an int.
    const long long h1 = first->height ? first->height : first->fitHeight;
    const long long h2 = second->height ? second->height : second->fitHeight;
    // Two panels of no height at all share equally.
    first->height = h1 + h2 > 0 ? static_cast<int>(free * h1 / (h1 + h2)) : free / 2;
    // The second panel takes the remainder, so rounding loses no pixel: weights 100 and 200 over
    // 400 free give 133 and 267.
    second->height = free - first->height;
  }
  RecalcRect();
}

void OutlookBar::RecalcHeight1(int height) {
  if (m_openItems.empty()) ResetOpenItems();
  const int free = m_rect.Height() - static_cast<int>(m_items.size()) * m_captionHeight;
  if (free <= 0) {
    CloseAll();
  } else if (m_openItems.size() == 2) {
    OutlookBarItem* other = m_openItems[0] == m_current ? m_openItems[1] : m_openItems[0];
    // With 360 free and 250 asked for the current panel, the other gets 110.
    other->height = free - height;
  }
}

void OutlookBar::RecalcRect() {
  const int width = m_rect.Width();
  int y = 0;
  for (OutlookBarItem* item : m_items) {
    item->top = y;
    item->captionRect.SetRect(0, y, width, y + m_captionHeight);
    // An 11 by 11 square. DrawBarCaption works out the sign's place on its own by centring it, and
    // the two agree for captions 23 or 24 pixels high.
    item->buttonRect.SetRect(width - 20, y + 6, width - 9, y + 17);
    const int bottom = y + m_captionHeight + item->height;
    // The splitter is cut from the panel's own height: height 100 with a splitter of 4 leaves the
    // window 96. Without a splitter, splitterRect has no height and cannot be hit.
    item->wndRect.SetRect(0, y + m_captionHeight, width, bottom - (item->hasSplitter ? m_splitterHeight : 0));
    item->splitterRect.SetRect(0, item->wndRect.bottom, width, bottom);
    y = bottom;
  }
}

void OutlookBar::ResetOpenItems() {
  m_openItems.clear();
  for (OutlookBarItem* item : m_items) {
    item->hasSplitter = !item->closed;
    if (!item->closed) m_openItems.push_back(item);
  }
  if (!m_openItems.empty()) {
    // A splitter needs an open panel below it to trade height with, so the last open one has none.
    m_openItems.back()->hasSplitter = false;
    if (OpenIndex(m_current) < 0) m_current = m_openItems.front();
  } else if (!m_items.empty()) {
    // Never all closed: the current panel (or the first) opens again.
    OutlookBarItem* item = m_current ? m_current : m_items.front();
    item->closed = false;
    m_current = item;
    m_openItems.push_back(item);
  }
}

void OutlookBar::ResetWnd() {
  for (const OutlookBarItem* item : m_items) {
    if (!::IsWindow(item->hwnd)) continue;
    const CRect& r = item->wndRect;
    ::SetWindowPos(item->hwnd, nullptr, r.left, r.top, r.Width(), r.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
}

int OutlookBar::HitTest(CPoint point, int& part) const {
  for (size_t i = 0; i < m_items.size(); ++i) {
    const OutlookBarItem* item = m_items[i];
    // Tested before the caption, which contains it. part is written only on a hit, so callers must
    // check the index first.
    if (item->buttonRect.PtInRect(point)) {
      part = IsUserTaskPanel(item->hwnd) ? kPartButton : kPartCaption;
    } else if (item->captionRect.PtInRect(point)) {
      part = kPartCaption;
    } else if (item->splitterRect.PtInRect(point)) {
      part = kPartSplitter;
    } else {
      continue;
    }
    return static_cast<int>(i);
  }
  return -1;
}

void OutlookBar::Draw(CDC* dc) {
  dc->FillSolidRect(&m_rect, ::GetSysColor(COLOR_BTNFACE));
  for (OutlookBarItem* item : m_items) {
    int sign = item->closed ? kSignPlus : kSignMinus;
    if (IsUserTaskPanel(item->hwnd) || m_openItems.empty()) sign = kSignNone;
    DrawBarCaption(dc, item->captionRect, item->caption, sign, item == m_current);
    if (item->hasSplitter && item->splitterRect.Height() >= 1) {
      CRect splitter = item->splitterRect;
      dc->DrawEdge(&splitter, EDGE_RAISED, BF_TOP | BF_BOTTOM);
    }
  }
}

void OutlookBar::DrawBarCaption(CDC* dc, const CRect& rect, const CString& text, int sign, bool bold) {
  Qn::UI::MemDC::FillRect(dc, rect, RGB(246, 246, 241), RGB(224, 222, 216), 1);
  dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, RGB(113, 111, 100));
  if (sign != kSignNone) {
    const int top = rect.top + (rect.Height() - 11) / 2;
    DrawButton(dc, CRect(rect.right - 20, top, rect.right - 9, top + 11), sign);
  }
  const int saved = dc->SaveDC();
  dc->SelectObject(GDIResource::Font(0, 0, bold));
  dc->SetTextColor(RGB(0, 0, 0));
  dc->SetBkMode(TRANSPARENT);
  CRect textRect = rect;
  textRect.left += 5;
  dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  dc->RestoreDC(saved);
}

void OutlookBar::DrawButton(CDC* dc, const CRect& rect, int kind) {
  CBrush frame(RGB(0, 0, 96));
  dc->FrameRect(&rect, &frame);
  CRect inside = rect;
  inside.DeflateRect(1, 1);
  dc->FillSolidRect(&inside, RGB(220, 220, 220));
  // A kind below kSignMinus leaves an empty box, so kSignPlus must stay above kSignMinus in value.
  // The plus is the minus bar with an upright added.
  if (kind < kSignMinus) return;
  inside.DeflateRect(1, 1);
  const CPoint middle((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  dc->FillSolidRect(inside.left, middle.y, inside.Width(), 1, RGB(0, 0, 0));
  if (kind == kSignPlus) dc->FillSolidRect(middle.x, inside.top, 1, inside.Height(), RGB(0, 0, 0));
}

void OutlookBar::SetParent1(HWND host) {
  if (::IsWindow(host)) m_host = host;
}

void OutlookBar::OnSize(HWND host) {
  CRect client;
  ::GetClientRect(host, &client);
  // An empty client area, as when the host is minimized, is ignored, so the panels keep their
  // heights.
  if (client == m_rect || client.Width() <= 0 || client.Height() <= 0) return;
  SetRect(client);
  // Only a single open panel with a live window reports its size to m_host, width in the low word
  // and height in the high word.
  if (m_items.size() != 1 || m_items[0]->closed || !::IsWindow(m_items[0]->hwnd) || !::IsWindow(m_host)) return;
  const CRect& r = m_items[0]->wndRect;
  ::PostMessage(m_host, WM_OUTLOOKBAR_SINGLE_SIZE, MAKELONG(r.Width(), r.Height()), 0);
}

void OutlookBar::OnPaint(HWND host) {
  PAINTSTRUCT ps;
  CDC* dc = CDC::FromHandle(::BeginPaint(host, &ps));
  {
    Qn::UI::MemDC mem(dc, m_rect, ::GetSysColor(COLOR_BTNFACE));
    Draw(&mem);
  }
  ::EndPaint(host, &ps);
}

void OutlookBar::OnMouseMove(HWND host, WPARAM keys, CPoint point) {
  if (m_dragging) {
    if (m_dragKind == kDragResize) {
      if (ChangeHeight(static_cast<unsigned>(m_dragIndex), point.y - m_dragStart.y)) {
        // ChangeHeight takes steps, not totals, so the anchor follows the pointer after a change
        // and stays put when nothing moved.
        m_dragStart = point;
        ::InvalidateRect(host, nullptr, FALSE);
      }
    } else if (m_dragKind == kDragMove) {
      CImageList::DragMove(CPoint(m_rect.left, point.y));
    }
    return;
  }
  int part = 0;
  const int index = HitTest(point, part);
  if (!(keys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL))) {
    // One TME_LEAVE request yields a single WM_MOUSELEAVE, so it is renewed on moves; the leave
    // message then restores the arrow.
    TRACKMOUSEEVENT track = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, host, 0};
    ::TrackMouseEvent(&track);
    SetCursorTo(index >= 0 && part == kPartSplitter ? IDC_SIZENS : IDC_ARROW);
  } else if (keys & MK_CONTROL) {
    SetCursorTo(index >= 0 && part == kPartCaption ? IDC_SIZEALL : IDC_ARROW);
  } else {
    SetCursorTo(IDC_ARROW);
  }
}

bool OutlookBar::OnLButtonDown(HWND host, WPARAM keys, CPoint point) {
  int part = 0;
  const int index = HitTest(point, part);
  if (index < 0) return false;
  OutlookBarItem* item = m_items[index];
  switch (part) {
    case kPartButton:
      ::SendMessage(host, WM_SETREDRAW, FALSE, 0);
      ToggleBar(static_cast<unsigned>(index));
      ::SendMessage(host, WM_SETREDRAW, TRUE, 0);
      ::InvalidateRect(host, nullptr, FALSE);
      return true;
    case kPartCaption:
      if (keys & MK_CONTROL) {
        StartMoveDrag(host, index, point);
      } else if (!item->closed) {
        m_current = item;
        ::InvalidateRect(host, nullptr, FALSE);
      }
      return true;
    case kPartSplitter:
      // With the mouse captured, moves and the release arrive even outside the host, until
      // OnLButtonUp lets go.
      m_dragging = true;
      ::SetCapture(host);
      m_dragStart = point;
      m_dragIndex = index;
      m_dragKind = kDragResize;
      return true;
    default: return false;
  }
}

void OutlookBar::StartMoveDrag(HWND host, int index, CPoint point) {
  m_dragging = true;
  ::SetCapture(host);
  m_dragStart = point;
  m_dragIndex = index;
  m_dragKind = kDragMove;
  m_dragImage.reset();
  // The drag image is the caption band as the host shows it; black is the mask colour.
  const CRect band = m_items[index]->captionRect;
  m_dragImage = std::make_unique<CImageList>();
  m_dragImage->Create(band.Width(), band.Height(), ILC_COLOR24 | ILC_MASK, 1, 0);
  HDC screen = ::GetDC(host);
  CDC* source = CDC::FromHandle(screen);
  CDC copy;
  copy.CreateCompatibleDC(source);
  CBitmap picture;
  picture.CreateCompatibleBitmap(source, band.Width(), band.Height());
  CBitmap* old = copy.SelectObject(&picture);
  copy.BitBlt(0, 0, band.Width(), band.Height(), source, band.left, band.top, SRCCOPY);
  // The picture must leave the DC before the image list takes it, as a bitmap still selected into
  // a DC cannot be added.
  copy.SelectObject(old);
  ::ReleaseDC(host, screen);
  m_dragImage->Add(&picture, RGB(0, 0, 0));
  // The hot spot keeps the grip: a press 8 pixels below the band's top holds the image 8 pixels
  // below its own top.
  m_dragImage->BeginDrag(0, CPoint(0, point.y - band.top));
  CImageList::DragEnter(CWnd::FromHandle(host), CPoint(band.left, point.y));
  SetCursorTo(IDC_SIZEALL);
}

void OutlookBar::OnLButtonUp(HWND host, CPoint point) {
  if (!m_dragging) return;
  m_dragging = false;
  ::ReleaseCapture();
  if (m_dragKind == kDragResize) {
    if (ChangeHeight(static_cast<unsigned>(m_dragIndex), point.y - m_dragStart.y))
      ::InvalidateRect(host, nullptr, FALSE);
  } else if (m_dragKind == kDragMove) {
    CImageList::DragLeave(CWnd::FromHandle(host));
    CImageList::EndDrag();
    m_dragImage.reset();
    for (size_t i = 0; i < m_items.size(); ++i) {
      const int top = m_items[i]->top;
      // A drop counts only on a caption. Dropping panel 0 on the caption of panel 2 makes it panel
      // 2; dropping it on its own caption changes nothing, as MoveBar refuses equal indexes.
      if (point.y <= top || point.y >= top + m_captionHeight) continue;
      if (MoveBar(static_cast<unsigned>(m_dragIndex), static_cast<unsigned>(i))) ::InvalidateRect(host, nullptr, FALSE);
      break;
    }
    SetCursorTo(IDC_ARROW);
  }
  m_dragIndex = -1;
}

// True means the message is dealt with and OutlookBarWnd skips CWnd; false lets it go on to the
// base class.
bool OutlookBar::WindowProc(HWND host, UINT message, WPARAM wParam, LPARAM lParam) {
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  switch (message) {
    case WM_CREATE: m_host = host; return true;
    case WM_SIZE: OnSize(host); return false;
    case WM_PAINT: OnPaint(host); return true;
    // Draw fills the background and OnMouseMove picks the cursor; default handling would add
    // flicker and put the window class's cursor back.
    case WM_ERASEBKGND:
    case WM_SETCURSOR: return true;
    case WM_MOUSEMOVE: OnMouseMove(host, wParam, point); return false;
    case WM_MOUSELEAVE: SetCursorTo(IDC_ARROW); return false;
    case WM_LBUTTONDOWN: return OnLButtonDown(host, wParam, point);
    case WM_LBUTTONUP: OnLButtonUp(host, point); return false;
    case WM_LBUTTONDBLCLK: {
      int part = 0;
      const int index = HitTest(point, part);
      if (index >= 0 && part == kPartCaption && ExpandBar(static_cast<unsigned>(index), true))
        ::InvalidateRect(host, nullptr, FALSE);
      return false;
    }
    case WM_RBUTTONDOWN: {
      int part = 0;
      const int index = HitTest(point, part);
      if (index >= 0 && part == kPartCaption && !m_items[index]->closed) {
        SetCurrent(index);
        ::InvalidateRect(host, nullptr, FALSE);
      }
      return false;
    }
    case WM_OUTLOOKBAR_SET_FIT: {
      OutlookBarItem* item = Item(static_cast<unsigned>(wParam));
      if (item) {
        item->fitHeight = static_cast<int>(lParam);
        item->minHeight = std::min(item->minHeight, item->fitHeight);
        m_current = item;
        RecalcRect();
        ResetWnd();
      }
      return true;
    }
    default: return false;
  }
}

IMPLEMENT_DYNAMIC(OutlookBarWnd, CWnd)

OutlookBarWnd::OutlookBarWnd() : m_bar(std::make_unique<OutlookBar>()) {}

OutlookBarWnd::~OutlookBarWnd() {
  // Destroyed here, while m_bar is still alive, because messages sent during destruction go
  // through WindowProc to it.
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

LRESULT OutlookBarWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_LBUTTONDBLCLK && message != WM_RBUTTONDOWN && m_bar->WindowProc(m_hWnd, message, wParam, lParam))
    return 1;
  return CWnd::WindowProc(message, wParam, lParam);
}
