// The function list on the headless backend, over entries of an edited
// column list whose indicators have parameter structures 13, 20, 13, 13, 20
// and 30: the same-kind set a selection makes (flags, check boxes, header),
// clicks in the check-box strip, copying parameters to checked members,
// deleting the current entry or the whole set, and a drag that reorders.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/IndEditArray.h"
#include "formula/indparam/Ind_Param.h"
#include "parampanel/common/HeaderBand.h"
#include "parampanel/drag/FunctionListBox.h"
#include "parampanel/param/ParamControlBase.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/Input.h"
#include "platform/gui/backend/Headless.h"
#include "platform/mfc/CDC.h"
#include "widgets/tests/PumpSupport.h"

namespace {

using pumptest::Pump;

constexpr UINT kFuncListId = 4097;
constexpr int kFuncListRow = 18;
// StripBox takes this colour at an entry's left edge to mean that no check box is drawn there.
constexpr COLORREF kFuncListPanel = RGB(212, 208, 200);

// The parameter dialog: records the selection changes and change notices.
class FuncListHost : public CWnd {
 public:
  int selChanges = 0;
  std::vector<std::tuple<WPARAM, LPARAM>> changes;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND && HIWORD(wParam) == LBN_SELCHANGE) ++selChanges;
    if (message == WM_PARAM_DATA_CHANGED) changes.emplace_back(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class FuncListProbe : public FunctionListBox {
 public:
  DragWnd& Picture() { return m_drag.Image(); }
};

enum class FuncListBox { kNone, kUnchecked, kChecked };

class FunctionListWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    const struct {
      const char16_t* name;
      int structType;
    } kinds[] = {{u"甲", 13}, {u"乙", 20}, {u"丙", 13}, {u"丁", 13}, {u"戊", 20}, {u"己", 30}};
    for (const auto& k : kinds) {
      const auto id = static_cast<uint32_t>(700 + indicators.size());
      indicators.push_back(std::make_unique<IndicatorInfo>(id, k.name, u"", k.structType, 0, u"", u"", 2, 1, 2, 0, 0));
    }
    host.CreateEx(0, nullptr, u"参数设置", WS_POPUP | WS_VISIBLE, 50, 50, 500, 400, nullptr, nullptr);
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                                LBS_NOINTEGRALHEIGHT,
                            CRect(10, 10, 230, 300), &host, kFuncListId));
    Pump();
  }
  void TearDown() override {
    list.DestroyWindow();
    host.DestroyWindow();
    Pump();
  }
  // The first `count` indicators as entries, each with parameters "1", "2".
  void Fill(int count = 6) {
    for (int i = 0; i < count; ++i) {
      auto* set = new Ind_Param(indicators[static_cast<size_t>(i)].get());
      set->paramValues = {u"1", u"2"};
      edits.items.push_back(std::make_unique<IndEditItem>(i, 0, set));
    }
    // After this the item data of each entry is its IndEditItem pointer, which Entry casts back;
    // the objects stay owned by `edits`.
    edits.ToListBox(&list);
  }
  IndEditItem* Entry(int index) const { return reinterpret_cast<IndEditItem*>(list.GetItemData(index)); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i) {
      CString text;
      list.GetText(i, text);
      names.push_back(ToUtf8(text.View()));
    }
    return names;
  }
  // Members of the same-kind set with their flags.
  std::map<int, bool> Same() {
    // Membership is pieced together from two sources: an applied entry counts as true, one that is
    // not applied but has a box painted counts as false, and one without a box is outside the set.
    // GetSameCount must then agree with the result.
    std::map<int, bool> same;
    for (int i = 0; i < list.GetCount(); ++i) {
      const FuncListBox box = StripBox(i);
      if (list.IsSameApplied(i)) same[i] = true;
      else if (box != FuncListBox::kNone) same[i] = false;
    }
    EXPECT_EQ(static_cast<int>(same.size()), list.GetSameCount());
    return same;
  }
  CPoint Screen(int x, int y) const { return pumptest::ScreenPoint(list, x, y); }
  // Press and release at the middle height of the entry; x chooses the part hit: 60 is on the
  // label, 8 in the check-box strip.
  void Click(int x, int index) {
    CRect item;
    list.GetItemRect(index, &item);
    const CPoint at = Screen(x, item.CenterPoint().y);
    InjectMouse(WM_LBUTTONDOWN, at);
    InjectMouse(WM_LBUTTONUP, at);
    Pump();
  }
  void Select(int index) { Click(60, index); }
  void ClickStrip(int index) { Click(8, index); }
  // What the strip of an entry shows, as painted.
  FuncListBox StripBox(int index) {
    // Repaints at once, so that the capture shows the current flags and not an earlier state.
    list.Invalidate();
    list.UpdateWindow();
    const Image image = CaptureClient(list.m_hWnd);
    CRect item;
    list.GetItemRect(index, &item);
    if (image.At(1, item.top + 2) == kFuncListPanel) return FuncListBox::kNone;
    // Looks inside the box, ten pixels wide and eight high in an 18-pixel row, for the dark pixels
    // of a check mark. An empty box must have none there, so its border has to stay outside this
    // area.
    int dark = 0;
    for (int y = item.top + 5; y < item.bottom - 5; ++y)
      for (int x = 4; x < 14; ++x) {
        const COLORREF c = image.At(x, y);
        dark += GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80;
      }
    return dark > 0 ? FuncListBox::kChecked : FuncListBox::kUnchecked;
  }

  // The list holds raw pointers to the entries in `edits`, whose parameter sets are made from
  // pointers to `indicators`. Members are destroyed in reverse order of declaration, so the list
  // goes first and the indicators last; keep that order when adding members.
  std::vector<std::unique_ptr<IndicatorInfo>> indicators;
  IndEditArray edits;
  FuncListHost host;
  FuncListProbe list;
};

TEST_F(FunctionListWindows, ASelectionGathersTheEntriesOfItsParameterStructure) {
  const struct {
    const char* name;
    bool autoSame;
    int selected;
    std::map<int, bool> same;
  } cases[] = {
      {"three of structure 13, applied", true, 0, {{0, true}, {2, true}, {3, true}}},
      {"two of structure 20", true, 4, {{1, true}, {4, true}}},
      {"without auto apply the others start unchecked", false, 2, {{0, false}, {2, true}, {3, false}}},
      {"an indicator of its own", true, 5, {{5, true}}},
  };
  // One fill serves the cases, which differ in the selected entry and in SetAutoSame. With auto
  // apply on, selecting entry 0 flags 2 and 3 as well, since the three share structure 13; with it
  // off, just the selected entry is flagged.
  Fill();
  EXPECT_EQ(list.GetSameCount(), 0);
  EXPECT_EQ(list.GetCurrent(), -1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    list.SetAutoSame(c.autoSame);
    const int heard = host.selChanges;
    Select(c.selected);
    EXPECT_EQ(host.selChanges, heard + 1) << "the parent hears of the selection too";
    EXPECT_EQ(list.GetCurrent(), c.selected);
    EXPECT_EQ(Same(), c.same);
    EXPECT_EQ(StripBox(c.selected), FuncListBox::kChecked) << "the current entry's box is always checked";
    Select(c.selected == 1 ? 3 : 1);  // leave it, so the next case selects afresh
  }
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetSameCount(), 0);
}

TEST_F(FunctionListWindows, TheHeaderCountsTheEntriesAndTheSameKind) {
  Fill();
  Select(2);
  const Image window = CaptureWindow(list.m_hWnd);
  CRect client;
  list.GetClientRect(&client);
  // With the client area mapped to the screen, the difference between the two tops is the height
  // above the client area, where the title is drawn.
  list.ClientToScreen(&client);
  CRect frame;
  list.GetWindowRect(&frame);
  const CRect band(0, 0, frame.Width(), client.top - frame.top - 2);
  // The band as it must read, drawn the way every header band is.
  CClientDC screen(&list);
  CDC memory;
  memory.CreateCompatibleDC(&screen);
  CBitmap bitmap;
  // Made from the screen DC: a new memory DC holds a monochrome bitmap, and a bitmap compatible
  // with that would lose the colours.
  bitmap.CreateCompatibleBitmap(&screen, band.Width(), band.Height());
  CBitmap* old = memory.SelectObject(&bitmap);
  // Entry 2 has structure 13, shared with 0 and 3, hence three of the six. The comparison is pixel
  // by pixel, so a different count, font or colour would show.
  DrawHeaderTitle(&memory, band, kFuncListPanel, u"已选6个指标，其中有3个同类指标");
  int differing = 0;
  for (int y = 0; y < band.Height(); ++y)
    for (int x = 0; x < band.Width(); ++x) differing += memory.GetPixel(x, y) != window.At(x, y);
  memory.SelectObject(old);
  EXPECT_EQ(differing, 0);
}

TEST_F(FunctionListWindows, StripClicksFlipTheFlagsOfOtherMembersOnly) {
  Fill();
  Select(0);
  const int heard = host.selChanges;
  const struct {
    const char* name;
    int clicked;
    int current;
    std::map<int, bool> same;
  } steps[] = {
      {"a member's box unchecks", 2, 0, {{0, true}, {2, false}, {3, true}}},
      {"and checks again", 2, 0, {{0, true}, {2, true}, {3, true}}},
      {"the current entry's box stays", 0, 0, {{0, true}, {2, true}, {3, true}}},
      {"the last member's box unchecks", 3, 0, {{0, true}, {2, true}, {3, false}}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    ClickStrip(s.clicked);
    EXPECT_EQ(list.GetCurSel(), s.current);
    EXPECT_EQ(list.GetCurrent(), s.current);
    EXPECT_EQ(Same(), s.same);
  }
  EXPECT_EQ(host.selChanges, heard) << "no selection changed";
  // Entry 1 is not in the set around entry 0, so the click selects it and gathers structure 20,
  // entries 1 and 4.
  ClickStrip(1);
  EXPECT_EQ(list.GetCurSel(), 1) << "outside the set a strip click is an ordinary press";
  EXPECT_EQ(Same(), (std::map<int, bool>{{1, true}, {4, true}}));
}

TEST_F(FunctionListWindows, SameParamCopiesToCheckedMembersOnly) {
  Fill();
  Select(0);
  ClickStrip(3);  // unchecked: skipped
  // Changed after the selection, so that the values can reach entry 2 through SameParam alone.
  // Entry 3 has the same structure but is unchecked, and keeps "1" and "2".
  Entry(0)->param->paramValues = {u"5", u"7"};
  EXPECT_TRUE(list.SameParam(0));
  const struct {
    int index;
    std::vector<CString> values;
    // Goes from 0 to 2 on the entry that received values; the source stays at 0 though its values
    // differ now, as the test wrote them directly.
    int state;
  } expected[] = {
      {0, {u"5", u"7"}, 0}, {1, {u"1", u"2"}, 0}, {2, {u"5", u"7"}, 2},
      {3, {u"1", u"2"}, 0}, {4, {u"1", u"2"}, 0}, {5, {u"1", u"2"}, 0},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.index);
    EXPECT_EQ(Entry(e.index)->param->paramValues, e.values);
    EXPECT_EQ(Entry(e.index)->state, e.state);
  }
  EXPECT_FALSE(list.SameParam(1)) << "not in the set";
  EXPECT_FALSE(list.SameParam(9));
  list.Clear();
  EXPECT_FALSE(list.SameParam(0)) << "an empty set";
  FunctionListBox unborn;
  EXPECT_FALSE(unborn.SameParam(0));
}

// The successor depends on the deleted entry's place in its set, here {0, 2, 3}. Deleting 0 keeps
// the index, now held by 乙, whose structure 20 gives a set of 2; deleting 3, the highest member,
// goes to the lowest, 0. With no member left, the first entry of the list takes over. The set is
// then the one of the new current entry.
TEST_F(FunctionListWindows, DelCurrentHandsOnToTheNextEntry) {
  const struct {
    const char* name;
    int count;
    int selected;  // -1: none
    bool deleted;
    std::vector<std::string> names;
    int current;
    int sameCount;
  } cases[] = {
      {"not the last member: the entry moving up takes over", 6, 0, true, {"乙", "丙", "丁", "戊", "己"}, 0, 2},
      {"the highest member: the lowest takes over", 6, 3, true, {"甲", "乙", "丙", "戊", "己"}, 0, 2},
      {"in the middle of the list", 6, 1, true, {"甲", "丙", "丁", "戊", "己"}, 1, 3},
      {"the only member: the first entry", 6, 5, true, {"甲", "乙", "丙", "丁", "戊"}, 0, 3},
      {"the last entry of all", 1, 0, true, {}, -1, 0},
      {"without a current entry", 6, -1, false, {"甲", "乙", "丙", "丁", "戊", "己"}, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is emptied before the entries are freed, since its item data points at them.
    list.Clear();
    edits.Clear();
    Fill(c.count);
    if (c.selected >= 0) Select(c.selected);
    EXPECT_EQ(list.DelCurrent(), c.deleted);
    EXPECT_EQ(Names(), c.names);
    EXPECT_EQ(list.GetCurrent(), c.current);
    EXPECT_EQ(list.GetCurSel(), c.current);
    EXPECT_EQ(list.GetSameCount(), c.sameCount);
  }
  EXPECT_EQ(edits.items.size(), 6u) << "the entries stay with their owner";
}

// Afterwards the first remaining entry is current, wherever the set was: removing 1 and 4 from
// five leaves 甲, 丙 and 丁 with index 0 selected; nothing left gives -1.
TEST_F(FunctionListWindows, DelSameTakesTheWholeSet) {
  const struct {
    const char* name;
    int count;
    int selected;   // -1: none
    int unchecked;  // -1: none
    bool deleted;
    std::vector<std::string> names;
    int current;
  } cases[] = {
      {"two of five", 5, 4, -1, true, {"甲", "丙", "丁"}, 0},
      {"unchecked members go too", 6, 2, 3, true, {"乙", "戊", "己"}, 0},
      {"all there is", 1, 0, -1, true, {}, -1},
      {"an empty set", 5, -1, -1, false, {"甲", "乙", "丙", "丁", "戊"}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    list.Clear();
    edits.Clear();
    Fill(c.count);
    if (c.selected >= 0) Select(c.selected);
    // Needs the selection made first: without a set this would be an ordinary click that selects
    // the entry.
    if (c.unchecked >= 0) ClickStrip(c.unchecked);
    EXPECT_EQ(list.DelSame(), c.deleted);
    EXPECT_EQ(Names(), c.names);
    EXPECT_EQ(list.GetCurrent(), c.current);
    EXPECT_EQ(list.GetCurSel(), c.current);
  }
  FunctionListBox unborn;
  EXPECT_FALSE(unborn.DelSame());
  EXPECT_FALSE(unborn.DelCurrent());
}

TEST_F(FunctionListWindows, ADraggedEntryStaysCurrentWithItsSet) {
  Fill();
  Select(0);
  CRect item;
  list.GetItemRect(0, &item);
  const CPoint press(item.right - 10, item.CenterPoint().y);
  InjectMouse(WM_LBUTTONDOWN, Screen(press.x, press.y));
  Pump();
  EXPECT_TRUE(list.Picture().IsWindowVisible());
  // The 50 pixels to the right are there to show that the picture ignores them; three rows down
  // puts the pointer over entry 3, so the entry lands at index 3.
  InjectMouse(WM_MOUSEMOVE, Screen(press.x + 50, press.y + 3 * kFuncListRow));
  Pump();
  CRect picture;
  list.Picture().GetWindowRect(&picture);
  EXPECT_EQ(picture.left, Screen(item.left, 0).x) << "only up and down";
  InjectMouse(WM_LBUTTONUP, Screen(press.x + 50, press.y + 3 * kFuncListRow));
  Pump();
  EXPECT_EQ(Names(), (std::vector<std::string>{"乙", "丙", "丁", "甲", "戊", "己"}));
  EXPECT_EQ(list.GetCurrent(), 3);
  // The set follows the entries, not their old indices: 甲, 丙 and 丁 were at 0, 2 and 3 and now sit
  // at 3, 1 and 2.
  EXPECT_EQ(Same(), (std::map<int, bool>{{1, true}, {2, true}, {3, true}}));
  EXPECT_EQ(host.changes, (std::vector<std::tuple<WPARAM, LPARAM>>{{1, reinterpret_cast<LPARAM>(list.m_hWnd)}}));
}

}  // namespace
