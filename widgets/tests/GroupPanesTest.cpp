// The group pane's caption and the container's re-layout, scrolling and
// collection of its sub-panes' tables.
#include "widgets/panes/GroupPanes.h"

#include <limits>

#include "GroupPaneTestSupport.h"
#include "platform/base/SimulatedClock.h"
#include "platform/gui/Input.h"
#include "platform/gui/ScrollBars.h"
#include "platform/gui/backend/Headless.h"

namespace panetest {
namespace {

using Qn::Core::Table;
using namespace Qn::UI;

struct Heard {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Heard& o) const { return message == o.message && wParam == o.wParam && lParam == o.lParam; }
};

std::ostream& operator<<(std::ostream& os, const Heard& h) {
  return os << "{" << h.message << ", " << h.wParam << ", " << h.lParam << "}";
}

// A window that keeps the group messages and the static's clicks it hears.
class Recorder : public CWnd {
 public:
  std::vector<Heard> heard;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_GROUPPANE_TOGGLED || message == WM_GROUPPANE_COLLECT || message == WM_GROUPPANE_COLLECTED ||
        message == WM_COMMAND)
      heard.push_back({message, wParam, message == WM_COMMAND ? 0 : lParam});  // a command's lParam is a handle
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

Table IntTable(UINT columns, UINT rows) {
  Table table;
  for (UINT c = 0; c < columns; ++c) table.AddCol(Qn::Core::dtype_int4, false);
  if (rows) table.AddRow(rows);
  return table;
}

void Fill(Table& table, int32_t base) {
  for (UINT c = 0; c < table.GetColCount(); ++c)
    for (UINT r = 0; r < table.GetRowCount(); ++r) table.SetCell(c, r, base + static_cast<int32_t>(10 * c + r));
}

int32_t At(Table& table, UINT col, UINT row) {
  int32_t value = -1;
  table.GetCell(col, row, value);
  return value;
}

class GroupPanesTest : public PaneFixture {
 protected:
  void SetUp() override {
    PaneFixture::SetUp();
    ASSERT_TRUE(recorder.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, 0, 0, 600, 500, top.m_hWnd,
                                  nullptr));
    WriteFile(u"group", {Control(1, 1001, {10, 10, 100, 30}), Control(1, 1002, {10, 40, 100, 60})});
  }
  // Presses and releases the left button at two client points of a window,
  // long enough after the last press that it is no double click.
  void PressRelease(CWnd& wnd, CPoint down, CPoint up) {
    clock.Advance(2000);
    wnd.ClientToScreen(&down);
    wnd.ClientToScreen(&up);
    InjectMouse(WM_MOUSEMOVE, down);
    InjectMouse(WM_LBUTTONDOWN, down);
    InjectMouse(WM_MOUSEMOVE, up);
    InjectMouse(WM_LBUTTONUP, up);
    Pump();
  }
  // Three sub-panes of kind 8 stacked with gaps; the first is 200 high.
  void WriteContainer(const char16_t* name, std::vector<uint32_t> lastColumns = {2, 4, 4}) {
    std::vector<PolyPaneControl> panes;
    const int tops[] = {0, 210, 320};
    const int heights[] = {200, 100, 100};
    for (size_t i = 0; i < 3; ++i) {
      PolyPaneControl c = Control(8, 701 + static_cast<uint32_t>(i), {0, tops[i], 200, tops[i] + heights[i]},
                                  lastColumns[i]);
      c.windowName = u"group";
      panes.push_back(c);
    }
    WriteFile(name, panes);
  }
  Recorder recorder;
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0}};
};

TEST_F(GroupPanesTest, TheCaptionCollapsesAndExpandsTheGroup) {
  GroupControlPane group;
  Open(group, u"group", {0, 0, 300, 150}, &recorder, 42);
  CWnd* edit = group.GetDlgItem(1001);
  CRect r;
  edit->GetWindowRect(&r);
  group.ScreenToClient(&r);
  EXPECT_EQ(r, CRect(10, 27, 290, 47)) << "below the caption band";
  UpdateWindow(group.m_hWnd);
  const Image shot = CaptureClient(group.m_hWnd);
  EXPECT_EQ(shot.At(298, 5), RGB(206, 206, 206));
  EXPECT_EQ(shot.At(5, 100), RGB(230, 228, 224));

  PressRelease(group, {150, 8}, {150, 8});
  EXPECT_FALSE(group.GetExpandState());
  EXPECT_EQ(recorder.heard.back(), (Heard{WM_GROUPPANE_TOGGLED, 42, 0}));
  edit->GetWindowRect(&r);
  EXPECT_EQ(r.Height(), 0) << "a collapsed group shows only its caption";

  // Pressed on the caption of a collapsed group and released outside: no toggle, no click for the default.
  recorder.heard.clear();
  PressRelease(group, {150, 8}, {150, 100});
  EXPECT_FALSE(group.GetExpandState());
  EXPECT_TRUE(recorder.heard.empty());

  PressRelease(group, {150, 8}, {150, 8});
  EXPECT_TRUE(group.GetExpandState());
  edit->GetWindowRect(&r);
  EXPECT_EQ(r.Height(), 20);
  EXPECT_EQ(recorder.heard, (std::vector<Heard>{{WM_GROUPPANE_TOGGLED, 42, 0}}));
  // An expanded group lets a press through: the static tells its parent of the click.
  recorder.heard.clear();
  PressRelease(group, {150, 100}, {150, 100});
  EXPECT_EQ(recorder.heard, (std::vector<Heard>{{WM_COMMAND, MAKEWPARAM(42, STN_CLICKED), 0}}));
  EXPECT_TRUE(group.GetExpandState());
}

TEST_F(GroupPanesTest, CollapsingAChildMovesTheSubPanesBelowItAndBack) {
  WriteContainer(u"box");
  TestContainer box;
  Open(box, u"box", {0, 0, 400, 450}, &recorder);
  ASSERT_NE(box.Group(0), nullptr);
  EXPECT_EQ(box.Placed(1), CRect(0, 210, 400, 310));
  const struct {
    const char* what;
    int secondTop;
    int thirdTop;
    int firstHeight;
  } steps[] = {{"collapsed: up by 200 - (17 + 2)", 29, 139, 19}, {"expanded again", 210, 320, 200}};
  for (const auto& s : steps) {
    PressRelease(*box.Group(0), {100, 8}, {100, 8});
    EXPECT_EQ(box.Placed(1).top, s.secondTop) << s.what;
    EXPECT_EQ(box.Placed(2).top, s.thirdTop) << s.what;
    EXPECT_EQ(box.Placed(0).Height(), s.firstHeight) << s.what;
  }
}

TEST_F(GroupPanesTest, SubPanesPastTheWindowRangeAreHeldToIt) {
  // Regression: a sub-pane's edges, the pane height and a toggled child's height were summed in int from
  // the file's numbers, which overflowed. The tall one lies right of the client, so its window is 0 wide.
  constexpr int kMax = std::numeric_limits<int>::max();
  PolyPaneControl tall = Control(8, 701, {});
  tall.x = kMax - 5;
  tall.y = 10;
  tall.width = 10;
  tall.height = kMax;
  PolyPaneControl far = Control(8, 702, {});
  far.y = kMax - 10;
  far.width = 200;
  far.height = 100;
  for (PolyPaneControl* c : {&tall, &far}) c->windowName = u"group";
  WriteFile(u"huge", {tall, far});
  TestContainer box;
  Open(box, u"huge", {0, 0, 400, 450}, &recorder);
  EXPECT_EQ(box.ctrlRects[0], CRect(32767, 10, 400, 32767));
  EXPECT_EQ(box.ctrlRects[1], CRect(0, 32767, 400, 32767));
  EXPECT_EQ(box.GetPaneHeight(), 32777);
  box.SendMessage(WM_GROUPPANE_TOGGLED, 701, 0);
  EXPECT_EQ(box.ctrlRects[0], CRect(32767, 10, 400, 32767)) << "the expanded child keeps the held height";
  EXPECT_EQ(box.Placed(0), CRect(32767, 10, 32767, 32767));
}

TEST_F(GroupPanesTest, ACollapseMovesTheSubPanesBelowAtOnceInAnyFileOrder) {
  // Regression: sub-panes were placed in file order, so one listed before the collapsed group but lying
  // below it kept its old place until the next resize.
  PolyPaneControl top = Control(8, 701, {0, 0, 200, 200});
  PolyPaneControl below = Control(8, 702, {0, 210, 200, 310});
  for (PolyPaneControl* c : {&top, &below}) c->windowName = u"group";
  const struct {
    const char* what;
    std::vector<PolyPaneControl> records;
    size_t collapsed;
    size_t moved;
  } cases[] = {{"listed after it", {top, below}, 0, 1}, {"listed before it", {below, top}, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(u"order", c.records);
    TestContainer box;
    Open(box, u"order", {0, 0, 400, 450}, &recorder);
    PressRelease(*box.Group(c.collapsed), {100, 8}, {100, 8});
    EXPECT_EQ(box.Placed(c.moved).top, 29);
    box.DestroyWindow();
  }
}

TEST_F(GroupPanesTest, ANegativeHeightMovesNothingBelowIt) {
  // Regression: a negative height made the re-layout of the toggled sub-pane shift the ones below it again
  // on every later toggle or resize, since its window could only be 0 high.
  PolyPaneControl flat = Control(8, 701, {});
  flat.width = 200;
  flat.height = -50;
  PolyPaneControl below = Control(8, 702, {0, 100, 200, 200});
  for (PolyPaneControl* c : {&flat, &below}) c->windowName = u"group";
  WriteFile(u"flat", {flat, below});
  TestContainer box;
  Open(box, u"flat", {0, 0, 400, 450}, &recorder);
  EXPECT_EQ(box.ctrlRects[0], CRect(0, 0, 400, 0));
  for (int step = 0; step < 2; ++step) {
    box.SendMessage(WM_GROUPPANE_TOGGLED, 701, 0);
    box.MoveWindow(0, 0, 400, 440 + step);
    Pump();
    EXPECT_EQ(box.Placed(1).top, 100) << step;
  }
}

TEST_F(GroupPanesTest, ShortContentHasNoBarsAndTallContentScrollsByTheWheel) {
  WriteContainer(u"box");
  TestContainer box;
  Open(box, u"box", {0, 0, 400, 450}, &recorder);
  EXPECT_EQ(box.GetPaneHeight(), 430);
  EXPECT_FALSE(box.GetStyle() & (WS_VSCROLL | WS_HSCROLL));
  EXPECT_FALSE(box.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0));

  TestContainer tall;
  Open(tall, u"box", {0, 0, 400, 200}, &recorder);
  tall.SetScrollDisplaySize(0, tall.GetPaneHeight());
  EXPECT_TRUE(tall.GetStyle() & WS_VSCROLL);
  const int before = tall.Placed(1).top;
  EXPECT_TRUE(tall.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0));
  EXPECT_EQ(tall.Placed(1).top, before - 60);
  tall.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(tall.Placed(1).top, before);
}

TEST_F(GroupPanesTest, CollectionFillsClaimedColumnsInOrder) {
  // Each record names its last column; the empty first one leaves column 0 to the second.
  WriteContainer(u"box", {2, 2, 4});
  TestContainer box;
  Open(box, u"box", {0, 0, 400, 450}, &recorder, 77);
  Table target = IntTable(5, 0);
  box.SetDataSource(&target);
  // The first sub-pane's table has no rows and claims nothing: the second starts at column 0.
  Table empty = IntTable(3, 0);
  Table second = IntTable(3, 2);
  Fill(second, 100);
  Table third = IntTable(2, 3);
  Fill(third, 500);
  box.Group(0)->SetDataSource(&empty);
  box.Group(0)->GetData()->DeleteRow(0, box.Group(0)->GetData()->GetRowCount());
  box.Group(1)->SetDataSource(&second);
  box.Group(2)->SetDataSource(&third);
  box.SendMessage(WM_GROUPPANE_COLLECT, 0, 9);
  Table& got = *box.GetData();
  ASSERT_EQ(got.GetRowCount(), 3u) << "the longest table sets the rows";
  const struct {
    UINT col;
    UINT row;
    int32_t value;
  } cells[] = {{0, 0, 100}, {2, 1, 121}, {3, 0, 500}, {4, 2, 512}, {0, 2, 0}};
  for (const auto& c : cells) EXPECT_EQ(At(got, c.col, c.row), c.value) << c.col << "," << c.row;
  EXPECT_EQ(box.colRemaining, 0u);
  Pump();
  EXPECT_EQ(recorder.heard.back(), (Heard{WM_GROUPPANE_COLLECT, 77, 9}));
}

TEST_F(GroupPanesTest, ClaimsPastTheTableEndStopAtItsLastColumn) {
  WriteContainer(u"box", {3, 40, 2});
  TestContainer box;
  Open(box, u"box", {0, 0, 400, 450}, &recorder);
  Table target = IntTable(5, 1);
  box.SetDataSource(&target);
  Table parts[] = {IntTable(4, 1), IntTable(4, 1), IntTable(3, 1)};
  for (size_t i = 0; i < 3; ++i) {
    Fill(parts[i], 100 * static_cast<int32_t>(i + 1));
    box.Group(i)->SetDataSource(&parts[i]);
  }
  box.FooFuncStat(1234);
  Table& got = *box.GetData();
  EXPECT_EQ(got.GetColCount(), 5u);
  EXPECT_EQ(At(got, 3, 0), 130);
  EXPECT_EQ(At(got, 4, 0), 200) << "the second claims only the one column left";
  Pump();
  EXPECT_EQ(recorder.heard.back(), (Heard{WM_GROUPPANE_COLLECTED, 500, 1234}));
}

TEST_F(GroupPanesTest, KindSevenClearsItsIntegerColumnsBeforeCopying) {
  PolyPaneControl sub = Control(7, 701, {0, 0, 200, 100}, 1);
  sub.windowName = u"group";
  WriteFile(u"seven", {sub});
  TestContainer box;
  Open(box, u"seven", {0, 0, 400, 450}, &recorder);
  Table target = IntTable(2, 1);
  Fill(target, 9);
  box.SetDataSource(&target);
  // The child's second column is real, so nothing is copied into the integer column 1: it is only cleared.
  Table child = IntTable(1, 1);
  child.AddCol(Qn::Core::dtype_double, false);
  Fill(child, 50);
  box.Group(0)->SetDataSource(&child);
  box.FooFuncStat(0);
  EXPECT_EQ(At(*box.GetData(), 0, 0), 50);
  EXPECT_EQ(At(*box.GetData(), 1, 0), 0);
}

TEST_F(GroupPanesTest, NestedContainersCollectFromTheInsideOut) {
  WriteContainer(u"box", {2, 4, 4});
  PolyPaneControl innerRecord = Control(8, 900, {0, 0, 400, 430}, 4);
  innerRecord.windowName = u"box";
  WriteFile(u"outer", {innerRecord});
  // The outer container's sub-pane is itself a container.
  class Outer : public TestContainer {
   public:
    void SetUpControl(int index, PolyPaneControl* control) override {
      GroupPolyPane::SetUpControl(index, control);
      auto inner = std::make_unique<TestContainer>();
      inner->ReadSettingFile(settingFolder, control->windowName);
      if (inner->Create(AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, ctrlRects[0], this, control->id))
        ctrlWnds[static_cast<size_t>(index)] = std::move(inner);
    }
  } outer;
  Open(outer, u"outer", {0, 0, 450, 450}, &recorder, 60);
  auto* inner = static_cast<TestContainer*>(outer.ctrlWnds[0].get());
  Table outerTable = IntTable(5, 0);
  outer.SetDataSource(&outerTable);
  Table innerTable = IntTable(5, 0);
  inner->SetDataSource(&innerTable);
  Table parts[] = {IntTable(3, 1), IntTable(2, 1)};
  Fill(parts[0], 1);
  Fill(parts[1], 2);
  inner->Group(0)->SetDataSource(&parts[0]);
  inner->Group(1)->SetDataSource(&parts[1]);
  inner->Group(2)->SetDataSource(nullptr);
  inner->SendMessage(WM_GROUPPANE_COLLECT, 0, 5);
  EXPECT_EQ(At(*inner->GetData(), 4, 0), 12);
  Pump();
  EXPECT_EQ(At(*outer.GetData(), 4, 0), 12) << "the outer one collected after the inner one";
  EXPECT_EQ(recorder.heard.back(), (Heard{WM_GROUPPANE_COLLECT, 60, 5}));
}

}  // namespace
}  // namespace panetest
