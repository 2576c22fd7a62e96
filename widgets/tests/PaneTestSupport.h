#pragma once
// Panes for the tests: description files written by the pane-file writer
// into a temporary folder, a top-level window to hold the panes, and a
// pane that shows its protected state and records its hooks.
#include <gtest/gtest.h>

#include <vector>

#include "MenuTestSupport.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/mfc/CRect.h"
#include "platform/mfc/CWnd.h"
#include "widgets/panes/PolyPane.h"

namespace panetest {

using menutest::Pump;
using Qn::UI::PolyPaneControl;

// One described control.
inline PolyPaneControl Control(int type, uint32_t id, CRect rect, uint32_t funcId = 0, uint32_t style = 0) {
  PolyPaneControl c;
  c.type = type;
  c.id = id;
  c.x = rect.left;
  c.y = rect.top;
  c.width = rect.Width();
  c.height = rect.Height();
  c.funcId = funcId;
  c.style = style;
  return c;
}

// The function id of a control bound to a column with the given bits.
constexpr uint32_t Func(UINT bits, UINT column) { return (bits << 16) | column; }

class TestPane : public Qn::UI::PolyPane {
 public:
  using PolyPane::clientRect;
  using PolyPane::colCount;
  using PolyPane::colRemaining;
  using PolyPane::ctrlRects;
  using PolyPane::ctrlWnds;
  using PolyPane::minCtrlWidth;
  using PolyPane::parameter;
  void FooFuncStat(UINT id) override { stats.push_back(id); }
  void FooFuncShow(PolyPaneControl* control) override { shown.push_back(control ? control->id : 0); }
  std::vector<UINT> stats;
  std::vector<UINT> shown;
};

// A folder for description files and a top-level window for panes.
class PaneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, 600, 500, nullptr, nullptr));
  }
  void TearDown() override { top.DestroyWindow(); }

  void WriteFile(const char16_t* name, std::vector<PolyPaneControl> controls) {
    std::vector<PolyPaneControl*> records;
    for (PolyPaneControl& c : controls) records.push_back(&c);
    Qn::UI::PolyPaneParameter::WriteControlAttribute(Folder() + name + u".xml", records);
  }
  // The folder text a pane puts in front of its file names.
  CString Folder() const { return folder.Windows(u""); }
  // Creates the pane over the file and lets its posted set-up run.
  void Open(Qn::UI::PolyPane& pane, const char16_t* name, CRect rect, CWnd* parent = nullptr, UINT id = 500) {
    pane.ReadSettingFile(Folder(), name);
    ASSERT_TRUE(pane.Create(AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, rect, parent ? parent : &top, id));
    Pump();
  }

  TempFolder folder;
  CWnd top;
};

}  // namespace panetest
