/*
 * Runs a plain work window that records the messages it takes and fetches samples from the left
 * pane. On creation it makes the status bar and posts its drop target to the parent; after that,
 * WindowProc stores each notice in m_heard and refreshes the matching sample list.
 */
#include "screener/frames/CalcWorkWnd.h"

#include "parampanel/picker/SampleTreeCtrlPanel.h"
#include "platform/mfc/CDC.h"
#include "screener/frames/CalcFrameMessages.h"
#include "screener/frames/CalcPanel.h"
#include "screener/frames/Calc_LeftWnd.h"

namespace Qn::Screener {

IMPLEMENT_DYNAMIC(CalcWorkWnd, CWnd)

CalcWorkWnd::CalcWorkWnd() : m_statusBar(std::make_unique<StatusBarWnd>()) {}

CalcWorkWnd::~CalcWorkWnd() {
  // The status bar goes with this window, before its object.
  if (m_hWnd) DestroyWindow();
}

void CalcWorkWnd::OnCreateChildren() {
  m_statusBar->Create(nullptr, nullptr, kCalcChildStyle, CRect(0, 0, 0, 0), this, kStatusBarId);
  // The parent receives the address of this member, so the window object must outlive any use of
  // it.
  m_dropTarget.m_notifyWnd = m_hWnd;
  m_dropTarget.m_dropWnds = {m_hWnd};
  // The frame hands it to the indicator tree once the tree exists.
  if (const HWND parent = ::GetParent(m_hWnd); ::IsWindow(parent))
    ::PostMessage(parent, WM_SET_DROP_TARGET, 0, reinterpret_cast<LPARAM>(&m_dropTarget));
}

void CalcWorkWnd::Layout() {
  if (!::IsWindow(m_statusBar->m_hWnd)) return;
  CRect client;
  GetClientRect(&client);
  // In a client area of 800 by 600 the bottom is 594, so the bar starts at 573 and is 794 wide.
  const int bottom = client.bottom - kMargin;
  m_statusBar->MoveWindow(client.left, bottom - kStatusBarHeight, client.Width() - kMargin, kStatusBarHeight);
}

LRESULT CalcWorkWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (result != -1) OnCreateChildren();
      return result;
    }
    case WM_SIZE:
      CWnd::WindowProc(message, wParam, lParam);
      Layout();
      return 0;
    case WM_PAINT:
      PaintCalcPanel(*this);
      return 0;
    case WM_ERASEBKGND:
      // Nothing is erased, because PaintCalcPanel fills the whole client area; erasing first would
      // only flicker.
      return 1;
    case WM_SAMPLES_CHANGED:
      m_heard.push_back({message, wParam, lParam});
      // Without a left pane the notice is still recorded and the earlier samples stay.
      if (m_left) {
        m_samples.clear();
        m_left->GetCurrentSamples(m_samples);
      }
      return 0;
    case WM_SAMPLES_IMPORTED:
      m_heard.push_back({message, wParam, lParam});
      if (m_left) m_left->GeUserImportSamples(m_imported);
      return 1;
    case WM_INDICATOR_CHOSEN:
    case WM_INDICATOR_DROPPED:
    case WM_INDICATOR_DROP_END:
    case WM_CALC_CANCEL:
      m_heard.push_back({message, wParam, lParam});
      return 0;
    case WM_COMMAND:
      // Only commands with notification code 0 and no control handle are recorded, which is how
      // the status bar sends its own; others go to the base class.
      if (HIWORD(wParam) != 0 || lParam != 0) break;
      m_heard.push_back({message, wParam, lParam});
      return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

}  // namespace Qn::Screener
