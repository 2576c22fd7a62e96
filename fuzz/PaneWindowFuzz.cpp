// Pane description files from outside, laid out in windows: a pane over the
// file, a group pane over it collapsed and expanded, and a container whose
// sub-panes the file places. Whatever the bytes, each control's rectangle is
// the described one with its edges held to the window range, every placed
// window stands at its rectangle as far as the window range lets it, the
// panes' own messages run out, and making, loading, clicking, resizing,
// scrolling and collecting stay clear of undefined behaviour.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "core/table/Table.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/tests/LeakSuppressions.h"
#include "platform/mfc/CWnd.h"
#include "widgets/panes/GroupPanes.h"

namespace {

using Qn::UI::PolyPaneControl;

int Held(int64_t at) { return static_cast<int>(std::clamp<int64_t>(at, INT16_MIN, INT16_MAX)); }

// Where a window asked to stand at `r` stands: its place held to the window
// range, each size to 0..32767.
CRect PlacedAt(const CRect& r) {
  const int left = Held(r.left);
  const int top = Held(r.top);
  return {left, top, left + std::clamp(r.Width(), 0, INT16_MAX), top + std::clamp(r.Height(), 0, INT16_MAX)};
}

// The combo boxes keep one line's height whatever height they are given.
bool KeepsItsOwnHeight(int type) { return type == 3 || type == 10 || type == 12 || type == 16; }

// Runs the queue dry; a pane that keeps posting to itself never lets it.
void PumpPanes() {
  MSG msg;
  for (int n = 0; PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
    FUZZ_CHECK(n < 200000, "the panes keep posting themselves messages");
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

// The panes are laid out in a hidden window, which is shown and painted
// once: painting at every step would take most of the time.
void PaintOnce(CWnd& top) {
  top.ShowWindow(SW_SHOWNOACTIVATE);
  PumpPanes();
  top.ShowWindow(SW_HIDE);
}

CRect Placed(const CWnd& parent, const CWnd& child) {
  CRect r;
  child.GetWindowRect(&r);
  parent.ScreenToClient(&r);
  return r;
}

// A pane's protected state, for the pane and the group pane over the input.
template <class Pane>
class Exposed : public Pane {
 public:
  using Pane::clientRect;
  using Pane::ctrlRects;
  using Pane::ctrlWnds;
  using Pane::minCtrlWidth;
  using Pane::parameter;

  // Every rectangle is the described one (moved down by `below`); a placed
  // window stands at it, `sized` ones with its size and `collapsed` ones 0
  // high (a combo box keeps its one line either way), each as far as the
  // window range lets it.
  void CheckControls(int below, bool sized, bool collapsed) const {
    const size_t count = parameter ? parameter->controls.size() : 0;
    FUZZ_CHECK(ctrlRects.size() == count && ctrlWnds.size() == count, "a control without its rectangle or window");
    for (size_t i = 0; i < count; ++i) {
      const PolyPaneControl& c = *parameter->controls[i];
      const CRect& r = ctrlRects[i];
      const int top = Held(c.y);
      FUZZ_CHECK(r.left == Held(c.x) && r.top == top + below &&
                     r.bottom == std::max(top, Held(int64_t{c.y} + c.height)) + below,
                 "a control's rectangle is not the described one held to the window range");
      FUZZ_CHECK(r.right == std::max(r.left, Held(int64_t{c.x} + c.width)) || r.right == clientRect.right - 10 ||
                     r.right == r.left + minCtrlWidth,
                 "a control's right edge is neither described nor stretched");
      if (!ctrlWnds[i] || (!collapsed && r.top >= clientRect.bottom)) continue;
      const CRect at = Placed(*this, *ctrlWnds[i]);
      const CRect want = PlacedAt(r);
      FUZZ_CHECK(at.TopLeft() == want.TopLeft(), "a control's window is not at its rectangle");
      if (collapsed && !KeepsItsOwnHeight(c.type)) FUZZ_CHECK(at.Height() == 0, "a collapsed group shows a control");
      if (!sized || collapsed) continue;
      FUZZ_CHECK(at.Width() == want.Width(), "a control's window is not as wide as its rectangle");
      if (!KeepsItsOwnHeight(c.type))
        FUZZ_CHECK(at.Height() == want.Height(), "a control's window is not as high as its rectangle");
    }
  }
};

// At most this many sub-panes get a window, each a group over the small file.
constexpr size_t kMostSubPanes = 32;

class Container : public Qn::UI::GroupPolyPane {
 public:
  using GroupPolyPane::ctrlRects;
  using GroupPolyPane::ctrlWnds;
  using GroupPolyPane::parameter;

  void SetUpControl(int index, PolyPaneControl* control) override {
    GroupPolyPane::SetUpControl(index, control);
    const auto at = static_cast<size_t>(index);
    if (at >= kMostSubPanes) return;
    auto group = std::make_unique<Qn::UI::GroupControlPane>();
    group->ReadSettingFile(settingFolder, u"group");
    if (group->Create(nullptr, control->windowName, WS_CHILD | WS_VISIBLE, ctrlRects[at], this, control->id))
      ctrlWnds[at] = std::move(group);
  }
  Qn::UI::GroupControlPane* Group(size_t index) const {
    return static_cast<Qn::UI::GroupControlPane*>(ctrlWnds[index].get());
  }

  // Each sub-pane stands at its rectangle less the scroll offsets.
  void CheckSubPanes() const {
    for (size_t i = 0; i < ctrlWnds.size(); ++i) {
      if (!ctrlWnds[i]) continue;
      CRect want = ctrlRects[i];
      FUZZ_CHECK(want.top <= want.bottom, "a sub-pane's rectangle is upside down");
      want.OffsetRect(-scroller.ScrollX(), -scroller.ScrollY());
      want.right = std::max(want.right, want.left);  // stretched to a client edge left of it
      FUZZ_CHECK(Placed(*this, *ctrlWnds[i]) == PlacedAt(want), "a sub-pane is not at its rectangle");
    }
  }
};

// A table of the column types the controls bind to.
Qn::Core::Table BindingTable() {
  Qn::Core::Table table;
  for (auto type : {Qn::Core::dtype_bool, Qn::Core::dtype_int4, Qn::Core::dtype_double, Qn::Core::dtype_val_string,
                    Qn::Core::dtype_int4, Qn::Core::dtype_bool})
    table.AddCol(type, false);
  table.AddRow(1);
  return table;
}

// Clicks every control, then tells the pane of a change in each.
template <class Pane>
void ClickAll(Pane& pane) {
  for (size_t i = 0; i < pane.ctrlWnds.size(); ++i) {
    if (!pane.ctrlWnds[i]) continue;
    const auto id = static_cast<WORD>(pane.parameter->controls[i]->id);
    const auto from = reinterpret_cast<LPARAM>(pane.ctrlWnds[i]->m_hWnd);
    pane.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), from);
    pane.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), from);
    PumpPanes();
  }
}

void LayOutPane(CWnd& top, const CString& folder, Qn::Core::Table& table) {
  Exposed<Qn::UI::PolyPane> pane;
  pane.ReadSettingFile(folder, u"in");
  pane.SetDataSource(&table);
  if (!pane.Create(AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &top, 500)) return;
  PumpPanes();
  PaintOnce(top);
  pane.CheckControls(0, true, false);
  ClickAll(pane);
  pane.MoveWindow(0, 0, 120, 300);  // narrower than the smallest stretch
  PumpPanes();
  pane.CheckControls(0, true, false);
  pane.SetFixedSize(true);
  pane.MoveWindow(0, 0, 500, 400);
  PumpPanes();
  pane.CheckControls(0, false, false);
  pane.DestroyWindow();
}

void LayOutGroup(CWnd& top, const CString& folder, Qn::Core::Table& table) {
  Exposed<Qn::UI::GroupControlPane> group;
  group.ReadSettingFile(folder, u"in");
  group.SetDataSource(&table);
  if (!group.Create(nullptr, u"group", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &top, 501)) return;
  PumpPanes();
  for (bool collapsed : {false, true, false}) {
    if (group.GetExpandState() == collapsed) {
      group.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));  // on the caption
      PumpPanes();
    }
    FUZZ_CHECK(group.GetExpandState() == !collapsed, "a click on the caption did not toggle the group");
    group.CheckControls(group.GetCaptionHeight(), true, collapsed);
  }
  group.DestroyWindow();
}

void LayOutContainer(CWnd& top, const CString& folder) {
  Container box;
  box.ReadSettingFile(folder, u"in");
  if (!box.Create(AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &top, 502)) return;
  PumpPanes();
  PaintOnce(top);
  box.CheckSubPanes();
  // Every group collapses, then expands again.
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < box.ctrlWnds.size(); ++i) {
      if (!box.ctrlWnds[i]) continue;
      box.Group(i)->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
      PumpPanes();
    }
    box.CheckSubPanes();
  }
  box.SetScrollDisplaySize(box.GetPaneWidth(), box.GetPaneHeight());
  box.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  box.SendMessage(WM_HSCROLL, SB_LINEDOWN, 0);
  box.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  PumpPanes();
  box.CheckSubPanes();

  Qn::Core::Table target = BindingTable();
  box.SetDataSource(&target);
  Qn::Core::Table part = BindingTable();
  for (size_t i = 0; i < box.ctrlWnds.size(); ++i)
    if (box.ctrlWnds[i]) box.Group(i)->SetDataSource(&part);
  box.SendMessage(Qn::UI::WM_GROUPPANE_COLLECT, 0, 0);
  PumpPanes();
  FUZZ_CHECK(box.GetData()->GetColCount() == target.GetColCount(), "collecting changed the container's columns");
  box.DestroyWindow();
}

// The sub-panes' description: an edit and a check box, storing into columns 1 and 0.
constexpr char kGroupFile[] =
    "<PANE><CONTROL Type=\"1\" ID=\"1001\" X=\"10\" Y=\"10\" Width=\"80\" Height=\"20\" FuncID=\"2147483649\">"
    "<DATA DataType=\"0\"><Value>5</Value></DATA></CONTROL>"
    "<CONTROL Type=\"0\" ID=\"1002\" X=\"10\" Y=\"40\" Width=\"80\" Height=\"20\" Style=\"3\" FuncID=\"2147483648\">"
    "<DATA DataType=\"0\"/></CONTROL></PANE>";

// The input is written as in.xml beside group.xml; the folder goes at exit.
struct PaneFiles {
  TempFolder folder;
  PaneFiles() { folder.WriteFile("group.xml", kGroupFile); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const PaneFiles files;
  std::ofstream(files.folder.Linux("in.xml"), std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const CString folder = files.folder.Windows(u"");

  CWnd top;
  if (!top.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 600, 500, nullptr, nullptr)) return 0;
  Qn::Core::Table table = BindingTable();
  LayOutPane(top, folder, table);
  LayOutGroup(top, folder, table);
  LayOutContainer(top, folder);
  top.DestroyWindow();
  PumpPanes();
  return 0;
}
