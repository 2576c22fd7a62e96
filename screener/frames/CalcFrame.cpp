/*
 * Holds the left pane and the work window in one splitter and carries messages between them.
 * WM_CREATE makes both child windows, InitBars puts them on either side of the bar, and WindowProc
 * then relays sample notices to the work window and the drop target to the left pane.
 */
#include "screener/frames/CalcFrame.h"

#include "app/MainMessages.h"
#include "parampanel/picker/SampleTreeCtrlPanel.h"
#include "platform/mfc/CWinThread.h"
#include "screener/frames/CalcFrameMessages.h"

namespace Qn::Screener {

IMPLEMENT_DYNAMIC(CalcFrame, SplitterWnd)

namespace calcframe {

void TellMainWindowOfActivity() {
  CWnd* main = AfxGetMainWnd();
  if (main && ::IsWindow(main->m_hWnd)) main->SendMessage(App::WM_MAIN_ACTIVITY_HINT, 1, 0);
}

}  // namespace calcframe

// m_left is declared before m_work, so the pane already exists when the factory receives it.
CalcFrame::CalcFrame(WorkFactory makeWork) : m_left(std::make_unique<Calc_LeftWnd>()), m_work(makeWork(*m_left)) {}

CalcFrame::~CalcFrame() {
  // The panes go with the frame's window, before their objects.
  if (m_hWnd) DestroyWindow();
}

void CalcFrame::PostNcDestroy() {
  SplitterWnd::PostNcDestroy();
  // Must stay last, as no member may be touched afterwards. Once the flag is set, end the frame by
  // destroying its window, not by deleting the object.
  if (m_deleteWithWindow) delete this;
}

void CalcFrame::OnCreateChildren() {
  const CRect none(0, 0, 0, 0);
  m_left->Create(nullptr, nullptr, kCalcChildStyle, none, this, kLeftPaneId);
  m_work->Create(nullptr, nullptr, kCalcChildStyle, none, this, kWorkWndId);
}

void CalcFrame::InitBars() {
  m_root = AddBar(kBarId, SplitterBar::DIRECTION_VERT);
  if (!m_root) return;
  m_root->SetPosition(kLeftPaneWidth);
  m_root->SetShowHideButton(1);
  m_root->SetWnd1(m_left.get());
  m_root->SetWnd2(m_work.get());
  // Posted, so the layout runs after the current message, with both panes attached.
  PostMessage(WM_SIZE, SIZE_RESTORED, 0);
}

LRESULT CalcFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = SplitterWnd::WindowProc(message, wParam, lParam);
      // The frame's window was refused, so no children are made.
      if (result == -1) return result;
      OnCreateChildren();
      calcframe::TellMainWindowOfActivity();
      return result;
    }
    case WM_SET_DROP_TARGET:
      if (!::IsWindow(m_left->m_hWnd)) break;
      return m_left->SendMessage(message, wParam, lParam);
    case WM_SAMPLE_CHECKED:
      // Posted, so the sender does not wait for the work window to collect its samples.
      if (::IsWindow(m_work->m_hWnd)) m_work->PostMessage(WM_SAMPLES_CHANGED, 0, 0);
      return 1;
    case WM_SAMPLES_IMPORTED:
      if (::IsWindow(m_work->m_hWnd)) m_work->PostMessage(WM_SAMPLES_IMPORTED, 0, 0);
      return 1;
    case WM_FORWARD_ACTIVITY_HINT:
      calcframe::TellMainWindowOfActivity();
      break;
  }
  return SplitterWnd::WindowProc(message, wParam, lParam);
}

}  // namespace Qn::Screener
