/*
 * Shows the first unfinished item as a text and a bar over a tiled picture, and records a press of
 * the cancel button. The computation adds items, shows the window and reports fractions or texts;
 * those reports pump messages, and the repaint timer's ticks among them redraw the window. A
 * cancel press arrives by the same pump and sets a flag that the computation has to poll through
 * IsCanceled. Because pumped messages can hide the window and remove complete items, callers
 * address items by id.
 */
#include "core/ui/ProgressWnd.h"

#include "core/ui/CoreResource.h"
#include "core/ui/ProgressFrame.h"
#include "core/ui/ProgressPump.h"
#include "platform/gui/Resource.h"
#include "platform/gui/SystemMetrics.h"

namespace Qn::Core {

namespace {

constexpr UINT kCancelId = 1028;

}  // namespace

IMPLEMENT_DYNAMIC(ProgressWnd, CWnd)

BEGIN_MESSAGE_MAP(ProgressWnd, CWnd)
  ON_BN_CLICKED(kCancelId, &ProgressWnd::OnCancelProgress)
END_MESSAGE_MAP()

ProgressWnd::ProgressWnd() {
  CreateProgressFont(m_normalFont, false);
  CreateProgressFont(m_boldFont, true);
  // The fonts come first: WM_CREATE arrives inside this call and gives m_normalFont to the cancel
  // button.
  CreateProgressWindow(*this, CoreBitmapSize(IDB_PROGRESS_PANEL));
}

ProgressWnd::~ProgressWnd() {
  Terminate();
  // Destroyed here, while the fonts, the button and this class's WindowProc are still there for
  // the closing messages.
  DestroyWindow();
}

unsigned ProgressWnd::AddItem(unsigned id, const CString& text, double fraction) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  const unsigned used = m_items.Add(id, text, fraction);
  _Refresh();
  return used;
}

void ProgressWnd::SetPercent(unsigned id, double fraction) {
  // The pointer is not used after the pump, which may run ClearComplete or Hide and erase the
  // item. An unknown id changes nothing but still pumps.
  if (ProgressItem* item = m_items.Find(id)) item->fraction = fraction;
  _PeekMessage();
}

void ProgressWnd::SetText(unsigned id, const CString& text) {
  if (ProgressItem* item = m_items.Find(id)) item->text = text;
  _PeekMessage();
}

void ProgressWnd::Show(unsigned period) {
  if (!m_hWnd) return;
  if (period > 0) SetTimer(kAutoHideTimer, period);
  else KillTimer(kAutoHideTimer);
  // For a visible window just the auto-hide timer is restarted or stopped.
  if (IsWindowVisible()) return;
  if (m_state == 1) {
    CentreInMainWorkArea(*this);
    SetTimer(kRepaintTimer, 100);
  } else {
    SetTimer(kRepaintTimer, 50);
  }
  ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
  UpdateWindow();
}

void ProgressWnd::Hide() {
  StopAndHide(*this);
  // Unfinished items stay and are there again at the next Show.
  m_items.RemoveComplete();
}

void ProgressWnd::Terminate() {
  Hide();
  m_items.Clear();
}

void ProgressWnd::ClearComplete() {
  m_items.RemoveComplete();
  if (m_items.IsEmpty()) StopAndHide(*this);
}

void ProgressWnd::SetWndState(int32_t state) {
  if (state == m_state) return;
  // A state of 0 or above is stored as given, with a layout below for 1 and 2; a negative one
  // turns 1 into 3 - 1 = 2 and 2 into 3 - 2 = 1.
  if (state >= 0) m_state = state;
  else if (m_state == 1 || m_state == 2) m_state = 3 - m_state;
  if (!m_hWnd) return;
  CRect work;
  ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  if (m_state == 1) {
    ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    SetLayeredWindowAttributes(0, 255, LWA_ALPHA);
    MoveWindow((work.Width() - 400) / 2, (work.Height() - 300) / 2, 400, 300);
    SetTimer(kRepaintTimer, 100);
  } else if (m_state == 2) {
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    SetLayeredWindowAttributes(0, 128, LWA_ALPHA);
    MoveWindow(work.right - 80, work.top + 20, 40, 40);
    SetTimer(kRepaintTimer, 50);
  }
  _Refresh();
}

void ProgressWnd::EnableCancelButton(bool enable) {
  m_cancelEnabled = enable;
  // Forgets an earlier press, so a new computation does not start cancelled. The button itself
  // follows m_cancelEnabled at the next painting of a bar.
  m_cancelled = false;
}

void ProgressWnd::OnCancelProgress() { m_cancelled = true; }

void ProgressWnd::_Refresh() { RepaintNow(*this); }

void ProgressWnd::_PeekMessage() { PumpProgressMessages(m_hWnd); }

void ProgressWnd::PlaceCancelButton(const CRect& bar) {
  if (!m_cancelButton.m_hWnd) return;
  const int quarter = bar.Width() / 4;
  CRect client;
  GetClientRect(&client);
  // For a bar from 25 to 380, quarter is 355 / 4 = 88 and the button starts at 202 - 44 = 158.
  m_cancelButton.MoveWindow((bar.left + bar.right) / 2 - quarter / 2, client.bottom - 30, quarter, 20);
  m_cancelButton.EnableWindow(m_cancelEnabled);
  m_cancelButton.ShowWindow(SW_SHOW);
}

void ProgressWnd::_DrawItem(CDC* dc, const CRect& client, const ProgressItem& item) {
  const int savedMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF text = item.fraction <= 0.00001 ? RGB(96, 96, 96) : ::GetSysColor(COLOR_WINDOWTEXT);
  const COLORREF savedColor = dc->SetTextColor(text);
  CFont* savedFont = dc->SelectObject(item.IsComplete() ? &m_boldFont : &m_normalFont);
  CRect textRect(client.left + 15, client.top + 8, client.right - 10, client.top + 24);
  dc->DrawText(item.text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_PATH_ELLIPSIS);
  if (!item.IsComplete()) {
    CRect bar(client.left + 25, client.bottom - 50, client.right - 10, client.bottom - 30);
    PlaceCancelButton(bar);
    CBrush black(RGB(0, 0, 0));
    dc->FrameRect(&bar, &black);
    bar.DeflateRect(1, 1);
    dc->FillSolidRect(bar.left, bar.top, FilledWidth(bar, item.fraction), bar.Height(), RGB(183, 183, 183));
    DrawPercent(*dc, bar, item.fraction, m_boldFont, text);
  }
  dc->SelectObject(savedFont);
  dc->SetTextColor(savedColor);
  dc->SetBkMode(savedMode);
}

void ProgressWnd::Paint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CBitmap panel;
  panel.Attach(::LoadBitmap(CoreResourceHandle(), MAKEINTRESOURCE(IDB_PROGRESS_PANEL)));
  FillWithPicture(dc, client, panel);
  if (const ProgressItem* item = m_items.FirstShown()) _DrawItem(&dc, client, *item);
}

LRESULT ProgressWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      CRect client;
      GetClientRect(&client);
      const int quarter = client.Width() / 4;
      m_cancelButton.Create(u"取消", WS_CHILD | WS_VISIBLE,
                            CRect(CPoint(client.CenterPoint().x - quarter / 2, client.bottom - 30), CSize(quarter, 20)),
                            this, kCancelId);
      m_cancelButton.SetFont(&m_normalFont);
      m_cancelButton.EnableWindow(m_cancelEnabled);
      m_cancelButton.ShowWindow(SW_SHOW);
      return result;
    }
    case WM_PAINT: Paint(); return 0;
    // The picture covers the whole client area, so erasing first would just flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_TIMER:
      if (wParam == kAutoHideTimer && m_items.AllComplete()) Hide();
      if (wParam == kRepaintTimer) {
        if (m_state == 2 && (m_angle += 10) >= 360) m_angle = 0;
        Invalidate(TRUE);
      }
      break;
    case kClearCompleteMessage:
      ClearComplete();
      _Refresh();
      return 1;
    // Keeps the mouse from dragging or sizing the window by its thick frame; the cancel button is
    // a child window with its own hit test.
    case WM_NCHITTEST: return HTNOWHERE;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

}  // namespace Qn::Core
