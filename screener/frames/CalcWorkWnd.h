#pragma once
// CalcWorkWnd: the plain work window that both calculation frames hold until
// their own work windows come. It carries the status bar at its foot, posts
// its drop description up to the frame on creation (so that the indicator
// tree delivers to it), and keeps what reaches it: the samples the left pane
// gives on each WM_SAMPLES_CHANGED, the user-imported samples on each
// WM_SAMPLES_IMPORTED, the indicator messages, the status bar's commands and
// cancels. Nothing is calculated.
#include <memory>
#include <vector>

#include "parampanel/picker/DropTargetInfo.h"
#include "platform/mfc/CWnd.h"
#include "screener/frames/StatusBarWnd.h"

namespace Qn::Screener {

class Calc_LeftWnd;

class CalcWorkWnd : public CWnd {
  DECLARE_DYNAMIC(CalcWorkWnd)

 public:
  static constexpr UINT kStatusBarId = 4100;
  // The status bar's place: kMargin from the right and bottom edges, one row high.
  static constexpr int kMargin = 6;
  static constexpr int kStatusBarHeight = 21;

  // One message the window took, with its parameters.
  struct Heard {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Heard&) const = default;
  };

  CalcWorkWnd();
  ~CalcWorkWnd() override;

  // The frame's left pane, borrowed; null: no samples are asked for.
  void SetLeftWnd(Calc_LeftWnd* left) { m_left = left; }
  StatusBarWnd& GetStatusBar() { return *m_statusBar; }
  const DropTargetInfo& GetDropTarget() const { return m_dropTarget; }

  // The messages taken so far, in order: WM_SAMPLES_CHANGED,
  // WM_SAMPLES_IMPORTED, the indicator messages, WM_CALC_CANCEL and
  // WM_COMMAND from the status bar.
  const std::vector<Heard>& GetHeard() const { return m_heard; }
  // The samples the left pane gave at the last WM_SAMPLES_CHANGED, and its
  // user-imported samples at the last WM_SAMPLES_IMPORTED.
  const std::vector<int>& GetSamples() const { return m_samples; }
  const std::vector<int>& GetImportedSamples() const { return m_imported; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnCreateChildren();
  void Layout();

  Calc_LeftWnd* m_left = nullptr;
  std::unique_ptr<StatusBarWnd> m_statusBar;
  DropTargetInfo m_dropTarget;
  std::vector<Heard> m_heard;
  std::vector<int> m_samples;
  std::vector<int> m_imported;
};

}  // namespace Qn::Screener
