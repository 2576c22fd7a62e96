/*
 * Builds a pane of two pickers divided by one bar and relays messages between them and the parent
 * window. The panel objects last as long as the pane object, but their windows are made in
 * WM_CREATE, once the base class has handled it. Drop descriptions go down to the indicator panel,
 * sample notices go up to the parent.
 */
#include "screener/frames/Calc_LeftWnd.h"

#include "parampanel/picker/IndicatorTreeCtrlPanel.h"
#include "parampanel/picker/SampleTreeCtrlPanel.h"
#include "screener/frames/CalcFrameMessages.h"

namespace Qn::Screener {

IMPLEMENT_DYNAMIC(Calc_LeftWnd, SplitterWnd)

Calc_LeftWnd::Calc_LeftWnd()
    : m_indicatorPanel(std::make_unique<IndicatorTreeCtrlPanel>()),
      m_samplePanel(std::make_unique<SampleTreeCtrlPanel>()) {}

Calc_LeftWnd::~Calc_LeftWnd() {
  // The panels go with the pane's window, before their objects.
  if (m_hWnd) DestroyWindow();
}

void Calc_LeftWnd::GetCurrentSamples(std::vector<int>& ids) { m_samplePanel->GetCurrentSamples(ids); }

void Calc_LeftWnd::GetCurrentBlock(std::vector<int>& ids) { m_samplePanel->GetCurrentBlock(ids); }

void Calc_LeftWnd::GeUserImportSamples(std::vector<int>& ids) { m_samplePanel->GeUserImportSamples(ids); }

void Calc_LeftWnd::InitBars() {
  m_root = AddBar(kBarId, SplitterBar::DIRECTION_HORI);
  if (!m_root) return;
  m_root->SetWnd1(m_indicatorPanel.get());
  m_root->SetWnd2(m_samplePanel.get());
  // Posted, so the size message is handled after this call returns; its zero lParam carries no
  // real size.
  PostMessage(WM_SIZE, SIZE_RESTORED, 0);
}

LRESULT Calc_LeftWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = SplitterWnd::WindowProc(message, wParam, lParam);
      if (result == -1) return result;
      const CRect none(0, 0, 0, 0);
      m_indicatorPanel->Create(nullptr, nullptr, kCalcChildStyle, none, this, kIndicatorPanelId);
      m_samplePanel->Create(nullptr, nullptr, kCalcChildStyle, none, this, kSamplePanelId);
      // Posted, so it is handled after creation and goes up to the parent through the case below.
      PostMessage(WM_SAMPLE_CHECKED, 0, 0);
      return result;
    }
    case WM_SET_DROP_TARGET:
      m_indicatorPanel->SetDropTarget(reinterpret_cast<DropTargetInfo*>(lParam));
      return 1;
    case WM_SAMPLE_CHECKED:
    case WM_SAMPLES_IMPORTED:
      // The parent's answer is dropped: the sender gets 1 even when there is no parent.
      if (const HWND parent = ::GetParent(m_hWnd); ::IsWindow(parent)) ::SendMessage(parent, message, wParam, lParam);
      return 1;
  }
  return SplitterWnd::WindowProc(message, wParam, lParam);
}

}  // namespace Qn::Screener
