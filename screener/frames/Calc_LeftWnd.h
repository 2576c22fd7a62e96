#pragma once
// Calc_LeftWnd: the left pane of a calculation frame, a splitter with the
// indicator picker above the sample picker. It hands the indicator tree the
// drop description its frame relays (WM_SET_DROP_TARGET), passes the sample
// picker's notices up to the frame (WM_SAMPLE_CHECKED, WM_SAMPLES_IMPORTED),
// and answers the work window's questions for security ids. Right after
// creation it posts itself one WM_SAMPLE_CHECKED, so that the work window
// loads the samples the picker starts with.
#include <memory>
#include <vector>

#include "widgets/layout/SplitterWnd.h"

class IndicatorTreeCtrlPanel;
class SampleTreeCtrlPanel;

namespace Qn::Screener {

class Calc_LeftWnd : public SplitterWnd {
  DECLARE_DYNAMIC(Calc_LeftWnd)

 public:
  static constexpr UINT kIndicatorPanelId = 4097;
  static constexpr UINT kSamplePanelId = 4098;
  static constexpr unsigned kBarId = 1;

  // The panels' objects are made now, their windows on WM_CREATE.
  Calc_LeftWnd();
  ~Calc_LeftWnd() override;

  // The sample picker's lists of security ids, into the caller's vector.
  void GetCurrentSamples(std::vector<int>& ids);
  void GetCurrentBlock(std::vector<int>& ids);
  void GeUserImportSamples(std::vector<int>& ids);

  IndicatorTreeCtrlPanel& IndicatorPanel() { return *m_indicatorPanel; }
  SampleTreeCtrlPanel& SamplePanel() { return *m_samplePanel; }

  void InitBars() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Declared in creation order: the sample panel is deleted first.
  std::unique_ptr<IndicatorTreeCtrlPanel> m_indicatorPanel;
  std::unique_ptr<SampleTreeCtrlPanel> m_samplePanel;
};

}  // namespace Qn::Screener
