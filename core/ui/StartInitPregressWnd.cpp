/*
 * Shows progress on one shared window: the first unfinished item's text and bar near the bottom of
 * a picture. GetInstance makes the object on the first call and its window whenever there is none,
 * so it has to be called before the window is used. Changes to an item repaint at once through
 * _Refresh, without waiting for the message queue, which keeps the bar moving even while no
 * message loop runs. The auto-hide timer needs such a loop to hide the window once the items are
 * complete.
 */
#include "core/ui/StartInitPregressWnd.h"

#include <memory>

#include "core/ui/CoreResource.h"
#include "core/ui/ProgressFrame.h"
#include "platform/gui/Resource.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWinThread.h"

namespace Qn::Core {

IMPLEMENT_DYNAMIC(StartInitPregressWnd, CWnd)

BEGIN_MESSAGE_MAP(StartInitPregressWnd, CWnd)
END_MESSAGE_MAP()

StartInitPregressWnd* StartInitPregressWnd::GetInstance() {
  // Made on the first call and destroyed at process exit.
  static std::unique_ptr<StartInitPregressWnd> instance(new StartInitPregressWnd);
  // True on the first call too, as the constructor makes no window. A handle left from a destroyed
  // window is let go before a new window is attached.
  if (!::IsWindow(instance->m_hWnd)) {
    instance->Detach();
    BITMAP info{};
    instance->m_picture.GetBitmap(&info);
    CreateProgressWindow(*instance, {info.bmWidth, info.bmHeight});
  }
  return instance.get();
}

void StartInitPregressWnd::Terminate() {
  // Makes the object and its window if there are none yet. Hide drops just the complete items, so
  // Clear removes the rest.
  StartInitPregressWnd* instance = GetInstance();
  instance->Hide();
  instance->m_items.Clear();
}

StartInitPregressWnd::StartInitPregressWnd() {
  CreateProgressFont(m_normalFont, false);
  CreateProgressFont(m_boldFont, true);
  m_picture.Attach(::LoadBitmap(CoreResourceHandle(), MAKEINTRESOURCE(IDB_START_PICTURE)));
}

StartInitPregressWnd::~StartInitPregressWnd() { DestroyWindow(); }

unsigned StartInitPregressWnd::AddItem(unsigned id, const CString& text, double fraction) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  const unsigned used = m_items.Add(id, text, fraction);
  _Refresh();
  return used;
}

void StartInitPregressWnd::SetPercent(unsigned id, double fraction) {
  ProgressItem* item = m_items.Find(id);
  if (!item) return;
  item->fraction = fraction;
  _Refresh();
}

void StartInitPregressWnd::SetText(unsigned id, const CString& text) {
  ProgressItem* item = m_items.Find(id);
  if (!item) return;
  item->text = text;
  _Refresh();
}

void StartInitPregressWnd::Show(unsigned period) {
  if (!m_hWnd) return;
  if (period > 0) SetTimer(kAutoHideTimer, period);
  else KillTimer(kAutoHideTimer);
  if (IsWindowVisible()) return;
  CentreInMainWorkArea(*this);
  SetTimer(kRepaintTimer, 100);
  ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  UpdateWindow();
}

void StartInitPregressWnd::Hide() {
  StopAndHide(*this);
  m_items.RemoveComplete();
}

void StartInitPregressWnd::ClearComplete() {
  m_items.RemoveComplete();
  if (m_items.IsEmpty()) StopAndHide(*this);
}

void StartInitPregressWnd::_Refresh() { RepaintNow(*this); }

void StartInitPregressWnd::_PeekMessage() {
  MSG msg;
  // Looks without removing, because AfxPumpMessage fetches the message itself and would wait if
  // the queue were empty.
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    // FALSE means the quit message was taken, so it is posted again for the outer loop.
    if (!AfxPumpMessage()) {
      ::PostQuitMessage(0);
      return;
    }
  }
}

void StartInitPregressWnd::_DrawItem(CDC* dc, const CRect& area, const ProgressItem& item) {
  const int savedMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF savedColor = dc->SetTextColor(RGB(253, 205, 10));
  CFont* savedFont = dc->SelectObject(item.IsComplete() ? &m_boldFont : &m_normalFont);
  CRect textRect(area.left + 10, area.top, area.right - 10, area.bottom + 1);
  dc->DrawText(item.text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_PATH_ELLIPSIS);
  if (!item.IsComplete()) {
    CRect bar(area.left + 10, area.bottom + 1, area.right - 10, area.bottom + 21);
    // BF_ADJUST shrinks bar to the inside of the edge, which the fill and the percent then use.
    dc->DrawEdge(&bar, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    dc->FillSolidRect(&bar, RGB(240, 240, 240));
    const CRect filled(bar.left, bar.top, bar.left + FilledWidth(bar, item.fraction), bar.bottom);
    dc->FillSolidRect(&filled, RGB(192, 208, 208));
    // Drawn in black before the inversion: over the filled part the text turns white and RGB(192,
    // 208, 208) becomes RGB(63, 47, 47), so the percent stays readable on both parts.
    DrawPercent(*dc, bar, item.fraction, m_boldFont, RGB(0, 0, 0));
    dc->InvertRect(&filled);
  }
  dc->SelectObject(savedFont);
  dc->SetTextColor(savedColor);
  dc->SetBkMode(savedMode);
}

void StartInitPregressWnd::Paint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  FillWithPicture(dc, client, m_picture);
  // The area passed is the text line, 15 pixels high; the bar drawn under it runs from 44 to 24
  // pixels above the client's bottom.
  if (const ProgressItem* item = m_items.FirstShown())
    _DrawItem(&dc, CRect(client.left + 240, client.bottom - 60, client.right, client.bottom - 45), *item);
}

LRESULT StartInitPregressWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: Paint(); return 0;
    // Painting covers the whole client area with the picture, so erasing would just flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_TIMER:
      if (wParam == kAutoHideTimer && m_items.AllComplete()) Hide();
      // Every timer, the repaint timer included, repaints at once.
      _Refresh();
      break;
    case kClearCompleteMessage:
      ClearComplete();
      _Refresh();
      return 1;
    case WM_NCHITTEST: return HTNOWHERE;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

}  // namespace Qn::Core
