#pragma once
// A container for the grouped-pane tests and benchmarks: each sub-pane
// record makes a group pane over the description file its WindowName names.
#include "PaneTestSupport.h"
#include "widgets/panes/GroupPanes.h"

namespace panetest {

class TestContainer : public Qn::UI::GroupPolyPane {
 public:
  using GroupPolyPane::colRemaining;
  using GroupPolyPane::ctrlRects;
  using GroupPolyPane::ctrlWnds;
  using GroupPolyPane::scroller;

  void SetUpControl(int index, PolyPaneControl* control) override {
    GroupPolyPane::SetUpControl(index, control);
    auto group = std::make_unique<Qn::UI::GroupControlPane>();
    group->ReadSettingFile(settingFolder, control->windowName);
    if (!group->Create(nullptr, control->windowName, WS_CHILD | WS_VISIBLE, ctrlRects[static_cast<size_t>(index)],
                       this, control->id))
      return;
    ctrlWnds[static_cast<size_t>(index)] = std::move(group);
  }
  Qn::UI::GroupControlPane* Group(size_t index) {
    return static_cast<Qn::UI::GroupControlPane*>(ctrlWnds[index].get());
  }
  // Where a sub-pane's window is, in the container's client coordinates.
  CRect Placed(size_t index) {
    CRect r;
    ctrlWnds[index]->GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
  }
};

}  // namespace panetest
