#pragma once
// CalcFrame: what the export frame and the screening frame share, one body
// for both. A splitter with the left pane (Calc_LeftWnd, 230 pixels, behind a
// hide button) and the frame's work window, which it relays the left pane's
// sample notices to (WM_SAMPLES_CHANGED, WM_SAMPLES_IMPORTED) and whose drop
// description it passes to the left pane (WM_SET_DROP_TARGET).
//
// `Activate` creates a frame with `new`; once its window exists the frame
// object belongs to the window and is deleted after the window's last
// message (PostNcDestroy).
#include <memory>

#include "screener/frames/Calc_LeftWnd.h"
#include "widgets/layout/SplitterWnd.h"

namespace Qn::Screener {

class CalcFrame : public SplitterWnd {
  DECLARE_DYNAMIC(CalcFrame)

 public:
  static constexpr UINT kLeftPaneId = 16385;
  static constexpr UINT kWorkWndId = 16386;
  static constexpr unsigned kBarId = 1;
  static constexpr int kLeftPaneWidth = 230;
  // The style Activate gives the frame.
  static constexpr DWORD kFrameStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

  ~CalcFrame() override;

  Calc_LeftWnd& GetLeftWnd() { return *m_left; }
  CWnd& GetWorkWnd() { return *m_work; }
  // From now on the end of the window deletes the object.
  void DeleteWithWindow() { m_deleteWithWindow = true; }

  void InitBars() override;

 protected:
  // The work window of a frame, made with the left pane it may ask for samples.
  using WorkFactory = std::unique_ptr<CWnd> (*)(Calc_LeftWnd& left);

  // Makes the left pane, then the work window; their windows come on WM_CREATE.
  explicit CalcFrame(WorkFactory makeWork);

  template <class Work>
  static std::unique_ptr<CWnd> MakeWork(Calc_LeftWnd& left) {
    auto work = std::make_unique<Work>();
    work->SetLeftWnd(&left);
    return work;
  }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  void OnCreateChildren();

  // Declared in creation order: the work window is deleted first.
  std::unique_ptr<Calc_LeftWnd> m_left;
  std::unique_ptr<CWnd> m_work;
  bool m_deleteWithWindow = false;
};

}  // namespace Qn::Screener
