// The condition list on the headless backend: the entries it builds from a
// sample table (and the default comparisons it gives unset columns), how
// an entry and the header band are painted, and what clicks, the pop-up
// menu and the height settings do.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "formula/condition/CompOp.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/table/IndSampleTable.h"
#include "formula/table/TColInfo.h"
#include "parampanel/param/ConditionListBox.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/Input.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/backend/Headless.h"
#include "platform/mfc/tests/MfcTestSupport.h"

namespace {

// The list's control id, which comes back in the low word of the edit requests it sends to its
// parent.
constexpr UINT kCondListId = 4200;
// Private to these tests: the host posts it to itself to get control while the menu's own message
// loop runs.
constexpr UINT kCondListMenuAct = WM_APP + 21;
// The grey expected for both the header band and the number strip at the left of the entries.
constexpr COLORREF kCondListPanel = RGB(212, 208, 200);

std::string CondListUtf8(const CString& text) { return ToUtf8(text.View()); }

// Glyphs are smoothed at their edges: a text colour is told by its hue.
enum class CondListInk { kBlue, kRed, kDark };
// Accepts a letter's solid core and refuses its blended edges: pure blue (0, 0, 255) passes, while
// blue half mixed with white, about (127, 127, 255), fails on red and green. Counts and positions
// built on this therefore describe the cores of the strokes.
bool CondListInked(COLORREF pixel, CondListInk ink) {
  const int r = GetRValue(pixel), g = GetGValue(pixel), b = GetBValue(pixel);
  switch (ink) {
    case CondListInk::kBlue: return b > 150 && r < 100 && g < 100;
    case CondListInk::kRed: return r > 150 && g < 100 && b < 100;
    case CondListInk::kDark: return r < 80 && g < 80 && b < 80;
  }
  return false;
}

// Fixes the constructor arguments these tests do not vary; data type, permitted operators and unit
// are what the cases choose.
IndicatorInfo CondListIndicator(uint32_t id, const CString& name, int dataType, int logic, const CString& unit) {
  return IndicatorInfo(id, name, u"", 13, logic, unit, CString(), dataType, 1, 2, 0, 0);
}

// The screening window: records the deletions and edit requests it hears,
// and runs `act` when the list's menu may be open.
class CondListHost : public CWnd {
 public:
  std::vector<std::tuple<UINT, WPARAM, LPARAM>> notices;
  // Returning false asks for another try later, so the function must be harmless to call before
  // its moment has come.
  std::function<bool()> act;  // true once done

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Other commands, such as selection changes, pass unrecorded. The tests can therefore compare
    // the whole record with an exact list.
    if (message == WM_CONDITION_DELETE_COLUMN || (message == WM_COMMAND && HIWORD(wParam) == LBN_DBLCLK))
      notices.emplace_back(message, wParam, lParam);
    if (message == kCondListMenuAct) {
      // Until the menu's window is up, look again later.
      if (act && !act() && wParam < 100) PostMessage(kCondListMenuAct, wParam + 1);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class ConditionListWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    host.CreateEx(0, nullptr, u"选股", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr);
    // LBS_HASSTRINGS lets the tests read the entry texts back, and LBS_NOINTEGRALHEIGHT keeps the
    // window at exactly 220 pixels instead of rounding it to whole entries. The height and
    // separator checks depend on both the size and the entry height of 20.
    list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                    LBS_NOINTEGRALHEIGHT,
                CRect(0, 0, 300, 220), &host, kCondListId);
    // The list completes its initialisation through the queue, so entry height and header are in
    // place only after this pump.
    Pump();
  }
  // Destroying the host takes the child list's window with it; the list object itself goes later,
  // with the fixture.
  void TearDown() override {
    host.DestroyWindow();
    Pump();
  }

  // A column of the table with a set of the indicator (filed on a plain
  // column: the table types no column after an untyped indicator).
  Ind_Param* AddColumn(IndicatorInfo& indicator, int op, const CString& limits, bool variable) {
    // The tests do not delete the set after handing it to the table. The pointer returned lets
    // them look later at what the list did to the table's own set. An operator of -1 stands for
    // one that is not set yet.
    auto* set = new Ind_Param(&indicator);
    set->compOp = static_cast<int16_t>(op);
    set->limits = limits;
    set->isVariable = variable;
    table.AppendCol(kTypeReal, uintptr_t{0});
    // A null answer shows that the new column held no set before, so nothing was displaced.
    EXPECT_EQ(table.SetColInd(table.GetColCount() - 1, set), nullptr);
    return set;
  }
  // The entry's item data is a pointer to its record. Rebuilding or clearing the list replaces the
  // records, so fetch the pointer again afterwards.
  const IndEditItem* Entry(int index) const { return reinterpret_cast<const IndEditItem*>(list.GetItemData(index)); }
  std::string ItemText(int index) const {
    CString text;
    list.GetText(index, text);
    return CondListUtf8(text);
  }
  Image Pixels() {
    // Invalidating and updating forces the paint at once, so the capture does not depend on a
    // pump.
    list.Invalidate();
    list.UpdateWindow();
    return CaptureClient(list.m_hWnd);
  }
  CPoint ScreenPoint(int x, int y) const {
    CPoint pt(x, y);
    // The header band lies outside the client area and moves it down by 20 pixels: client point
    // (60, 10) is screen point (60, 30) here. Injected mouse input needs the screen point.
    list.ClientToScreen(&pt);
    return pt;
  }
  void Click(UINT down, CPoint client) {
    const CPoint pt = ScreenPoint(client.x, client.y);
    ::InjectMouse(WM_MOUSEMOVE, pt);
    ::InjectMouse(down, pt);
    ::InjectMouse(down == WM_LBUTTONDOWN ? WM_LBUTTONUP : WM_RBUTTONUP, pt);
    Pump();
  }
  std::vector<std::tuple<UINT, WPARAM, LPARAM>> Notices() {
    // Reports may still be in the queue, so they are delivered before the record is taken. Taking
    // it also empties it, so each call answers what happened since the last one.
    Pump();
    auto seen = std::move(host.notices);
    host.notices.clear();
    return seen;
  }

  // The indicators stand before the table and the list because parameter sets point to them;
  // members are destroyed in reverse order, so the indicators go last.
  IndicatorInfo real = CondListIndicator(1, u"净值", kTypeReal, kCompGreater | kCompGreaterEqual, u"元");
  IndicatorInfo integer = CondListIndicator(2, u"只数", kTypeInteger, kCompGreater, u"只");
  IndicatorInfo date = CondListIndicator(3, u"成立日", kTypeDate, kCompLess, u"");
  IndicatorInfo text = CondListIndicator(4, u"名称", kTypeText, kCompContains, u"");
  IndicatorInfo boolean = CondListIndicator(5, u"开放", kTypeBool, kCompEqual, u"");
  IndicatorInfo untyped = CondListIndicator(6, u"其他", kTypeNone, kCompEqual, u"");
  IndSampleTable table;
  CondListHost host;
  ConditionListBox list;
};

// Puts one column per case into a table, rebuilds the list and compares both the table's sets and
// the list's entries with the case.
TEST_F(ConditionListWindows, RebuildingGivesUnsetColumnsTheDefaultOfTheirDataType) {
  // The clock must stand before the list is rebuilt, because the default limit of a date column is
  // the current day, here 20310615.
  const SimulatedClock clock{SYSTEMTIME{2031, 6, 0, 15, 9, 0, 0, 0}};
  const struct {
    const char* name;
    IndicatorInfo* indicator;
    int op;
    const char16_t* limits;
    // With operator 0 this flag decides: a variable is listed as it is, while a set that neither
    // compares nor varies gets no entry.
    bool variable;
    bool listed;
    int expectedOp;
    const char* expectedLimits;
  } cases[] = {
      {"real: 大于 0", &real, -1, u"9", false, true, kCompGreater, "0"},
      {"integer: 大于 0", &integer, -1, u"", false, true, kCompGreater, "0"},
      {"date: 小于 today", &date, -1, u"", false, true, kCompLess, "20310615"},
      {"text: 不等于 nothing", &text, -1, u"债", false, true, kCompNotEqual, ""},
      {"boolean: 不等于 nothing", &boolean, -1, u"1", false, true, kCompNotEqual, ""},
      {"no data type: 不等于 nothing", &untyped, -1, u"", false, true, kCompNotEqual, ""},
      {"a variable without operator is listed as it is", &real, 0, u"3", true, true, 0, "3"},
      {"a column that does not compare is no condition", &real, 0, u"3", false, false, 0, "3"},
      {"a set comparison stays", &real, kCompGreaterEqual, u"3", false, true, kCompGreaterEqual, "3"},
  };
  // A first column without a set: entries keep their table positions.
  table.AppendCol(kTypeReal, uintptr_t{0});
  // Keeps the sets in the order of the cases, so that index i finds the table's own set after the
  // rebuild.
  std::vector<Ind_Param*> sets;
  for (const auto& c : cases) sets.push_back(AddColumn(*c.indicator, c.op, c.limits, c.variable));
  ConditionListBox unborn;
  unborn.ResetList(&table);
  EXPECT_EQ(sets[0]->compOp, -1) << "a list without window leaves the table alone";
  list.ResetList(&table);

  // Counts listed cases only, so it falls behind i after a case without an entry. The last case
  // has i = 8 but is entry 7: its text is #8 and its table position is 9, one more than i because
  // of the leading column without a set.
  int entry = 0;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    // The default is written into the table's own set, not just into the entry's copy. A leftover
    // limit is overwritten with it: the first case enters with 9 and ends with 0.
    EXPECT_EQ(sets[i]->compOp, c.expectedOp);
    EXPECT_EQ(CondListUtf8(sets[i]->limits), c.expectedLimits);
    EXPECT_EQ(sets[i]->isVariable, c.variable) << "an unset operator is no first operator";
    if (!c.listed) continue;
    ASSERT_LT(entry, list.GetCount());
    EXPECT_EQ(ItemText(entry), "#" + std::to_string(entry + 1));
    const IndEditItem* item = Entry(entry);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->position, static_cast<int>(i) + 1);
    EXPECT_EQ(item->state, 0);
    ASSERT_NE(item->param, nullptr);
    EXPECT_NE(item->param.get(), sets[i]) << "the entry holds a clone";
    EXPECT_EQ(item->param->compOp, c.expectedOp);
    EXPECT_EQ(CondListUtf8(item->param->limits), c.expectedLimits);
    ++entry;
  }
  // With each listed case matched above, an equal count shows that no surplus entry follows.
  EXPECT_EQ(list.GetCount(), entry);

  // Rebuilding replaces the entries; without a table nothing changes.
  list.ResetList(&table);
  EXPECT_EQ(list.GetCount(), entry);
  list.ResetList(nullptr);
  EXPECT_EQ(list.GetCount(), entry);
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(ConditionListWindows, AnEntryShowsItsNameOperatorAndValueInTheirColours) {
  // One entry for each way of painting: a default comparison with a value, a variable with no
  // operator, and a range whose operator word comes in two parts.
  AddColumn(real, -1, u"", false);
  AddColumn(real, 0, u"", true);
  AddColumn(real, kCompBetween, u"1,2", false);
  list.ResetList(&table);
  const Image image = Pixels();
  const int width = image.width;
  // Gives the sorted x positions of one ink in one entry, so front and back are its leftmost and
  // rightmost pixels. It starts at x 20 to skip the number strip and leaves out the entry's
  // twentieth row, whose black separator would count as dark text.
  const auto columnsOf = [&](int row, CondListInk ink) {
    std::vector<int> xs;
    for (int y = row * 20; y < row * 20 + 19; ++y)
      for (int x = 20; x < width; ++x)
        if (CondListInked(image.At(x, y), ink)) xs.push_back(x);
    std::sort(xs.begin(), xs.end());
    return xs;
  };
  // Entry 1: the blue name, then 大于 in red and the black value.
  const auto blue = columnsOf(0, CondListInk::kBlue);
  const auto red = columnsOf(0, CondListInk::kRed);
  ASSERT_FALSE(blue.empty());
  ASSERT_FALSE(red.empty());
  EXPECT_LT(blue.back(), red.front()) << "the operator word follows the name";
  EXPECT_FALSE(columnsOf(0, CondListInk::kDark).empty());
  // Entry 2 has no operator: no red at all.
  EXPECT_FALSE(columnsOf(1, CondListInk::kBlue).empty());
  EXPECT_TRUE(columnsOf(1, CondListInk::kRed).empty());
  // Entry 3 (介于): the operator word and 之间, both red, around the value.
  const auto between = columnsOf(2, CondListInk::kRed);
  ASSERT_FALSE(between.empty());
  EXPECT_GT(between.back() - between.front(), 40) << "介于 and 之间 stand apart";

  // The grey number strip runs down the whole list; the separators go on
  // below the last entry, one per entry height, to the bottom.
  for (int y = 0; y < image.height; y += 7)
    if (y % 20 != 19) EXPECT_EQ(image.At(1, y), kCondListPanel) << y;
  // Entries are 20 high and the separator is the last row of each, so the lines lie at y 19, 39,
  // 59 and go on at the same distance where there are no entries.
  for (int y = 19; y < image.height; y += 20) EXPECT_EQ(image.At(width / 2, y), RGB(0, 0, 0)) << y;
  // Three entries end at y 59. Row 70 is the middle of the first empty slot, and row 80 comes
  // directly after the separator at 79, so both must be plain white.
  EXPECT_EQ(image.At(width / 2, 3 * 20 + 10), RGB(255, 255, 255)) << "below the entries";
  EXPECT_EQ(image.At(width / 2, 3 * 20 + 20), RGB(255, 255, 255));

  // The current entry takes the tip colour and two buttons at its right.
  list.SetCurSel(1);
  const Image current = Pixels();
  // This point lies two pixels left of the pair of buttons. In the current entry it shows the tip
  // colour, while the same x in the first entry stays white, so the highlight covers one entry
  // only.
  EXPECT_EQ(current.At(width - 2 * ConditionListBox::kButtonWidth - 2, 20 + 2), GetSysColor(COLOR_INFOBK));
  EXPECT_EQ(current.At(width - 2 * ConditionListBox::kButtonWidth - 2, 2), RGB(255, 255, 255));
  // Inside each button's raised edge: its face and its caption.
  for (const int left : {width - 2 * ConditionListBox::kButtonWidth, width - ConditionListBox::kButtonWidth}) {
    int caption = 0;
    // Leaves two pixels on each side to the raised edge, whose dark lines might otherwise be taken
    // for the caption.
    for (int y = 20 + 2; y < 39 - 2; ++y)
      for (int x = left + 2; x < left + ConditionListBox::kButtonWidth - 2; ++x)
        caption += CondListInked(current.At(x, y), CondListInk::kDark);
    EXPECT_GT(caption, 0) << left;
    EXPECT_EQ(current.At(left + 3, 20 + 3), GetSysColor(COLOR_BTNFACE)) << left;
  }
}

TEST_F(ConditionListWindows, TheHeaderBandSitsAboveASunkenLine) {
  // Captures the whole window, not the client area, because the band is taken out of the client
  // area: 220 pixels of window leave 200 for the entries.
  const Image image = CaptureWindow(list.m_hWnd);
  CRect client;
  list.GetClientRect(&client);
  EXPECT_EQ(client.Height(), 220 - 20);
  const int x = 150;
  EXPECT_EQ(image.At(x, 2), kCondListPanel);
  // The line takes the band's last two rows, 18 in shadow and 19 in dark shadow. At x 0 row 19 has
  // the shadow colour too, which is the left edge of the sunken line.
  EXPECT_EQ(image.At(x, 18), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(image.At(x, 19), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(image.At(0, 19), GetSysColor(COLOR_BTNSHADOW));
  int black = 0;
  for (int y = 0; y < 18; ++y)
    for (int px = 4; px < 100; ++px) black += CondListInked(image.At(px, y), CondListInk::kDark);
  EXPECT_GT(black, 0) << "选股条件列表";
}

TEST_F(ConditionListWindows, HeightsApplyToTheLiveList) {
  EXPECT_EQ(list.GetItemHeight(0), 20) << "the deferred initialisation";
  // On a list that has its window the new height must reach the list box at once, without a pump.
  list.SetDefaultHeight(25);
  EXPECT_EQ(list.GetDefaultHeight(), 25);
  EXPECT_EQ(list.GetItemHeight(0), 25);
  CRect client;
  list.SetHeaderHeight(30);
  list.GetClientRect(&client);
  // The band's height comes off the client area: 30 leaves 190, and switching the header off gives
  // the full 220 back.
  EXPECT_EQ(client.Height(), 220 - 30);
  list.SetHasHeader(false);
  list.GetClientRect(&client);
  EXPECT_EQ(client.Height(), 220);
  EXPECT_FALSE(list.HasHeader());

  // Set before the window exists, the height waits for the window.
  ConditionListBox early;
  early.SetDefaultHeight(24);
  early.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(0, 230, 300, 330), &host, 4201);
  // The deferred initialisation runs here and has to apply the stored 24, not put the default 20
  // over it.
  Pump();
  EXPECT_EQ(early.GetItemHeight(0), 24);
  // The object is local while its parent lives until TearDown, so its window is taken down before
  // the object goes out of scope.
  early.DestroyWindow();
}

TEST_F(ConditionListWindows, ClicksOnTheButtonsOfAnEntryReportIt) {
  AddColumn(real, kCompGreater, u"1", false);
  // Gets no entry but keeps its place in the table. Entries 0, 1 and 2 thus belong to columns 0, 2
  // and 3, and the deletions below must report the column: entry 1 reports 2.
  AddColumn(real, 0, u"", false);  // no condition
  AddColumn(integer, kCompGreater, u"2", false);
  AddColumn(date, kCompLess, u"20200101", false);
  list.ResetList(&table);
  ASSERT_EQ(list.GetCount(), 3);
  CRect item;
  list.GetItemRect(0, &item);
  // The entry's right edge is used instead of the window's 300, since a scroll bar may take part
  // of that width.
  const int width = item.right;
  // The edit request has the form of a double click from the list, but the expected last value is
  // 0, not the list's window handle.
  const WPARAM edit = MAKEWPARAM(kCondListId, LBN_DBLCLK);
  // The points are client coordinates. Each button is 32 wide, so 删除 begins at width - 32 and 修改
  // at width - 64; width - 65 is the first pixel outside and merely selects. Three entries end at
  // y 59, so y 100 hits none of them.
  const struct {
    const char* name;
    CPoint at;
    int selected;
    std::vector<std::tuple<UINT, WPARAM, LPARAM>> notices;
  } cases[] = {
      {"删除 of an unselected entry selects and reports it", {width - 3, 20 + 10}, 1,
       {{WM_CONDITION_DELETE_COLUMN, 2, 0}}},
      {"the left edge of 删除", {width - 32, 40 + 10}, 2, {{WM_CONDITION_DELETE_COLUMN, 3, 0}}},
      {"修改", {width - 40, 10}, 0, {{WM_COMMAND, edit, 0}}},
      {"the left edge of 修改", {width - 64, 20 + 5}, 1, {{WM_COMMAND, edit, 0}}},
      {"left of the buttons", {width - 65, 40 + 5}, 2, {}},
      {"the name", {60, 10}, 0, {}},
      {"below the entries", {width - 3, 100}, -1, {}},
  };
  // Each case clicks far from the last one: no double clicks.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts without a selection, so that the selection found afterwards is the work of this
    // click.
    list.SetCurSel(-1);
    Click(WM_LBUTTONDOWN, c.at);
    EXPECT_EQ(list.GetCurSel(), c.selected);
    EXPECT_EQ(Notices(), c.notices);
  }
}

TEST_F(ConditionListWindows, MenuCommandsReportTheSelectedEntry) {
  // Shifts entries against columns by one: entry 1 belongs to column 2, which is the number its
  // deletion must report.
  AddColumn(real, 0, u"", false);  // no condition
  AddColumn(real, kCompGreater, u"1", false);
  AddColumn(integer, kCompGreater, u"2", false);
  list.ResetList(&table);
  const WPARAM edit = MAKEWPARAM(kCondListId, LBN_DBLCLK);
  const struct {
    const char* name;
    int selected;
    UINT command;
    std::vector<std::tuple<UINT, WPARAM, LPARAM>> notices;
  } cases[] = {
      {"修改条件", 0, ConditionListBox::kEditCommand, {{WM_COMMAND, edit, 0}}},
      {"删除条件", 1, ConditionListBox::kDeleteCommand, {{WM_CONDITION_DELETE_COLUMN, 2, 0}}},
      {"删除条件 without a selection", -1, ConditionListBox::kDeleteCommand, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    list.SetCurSel(c.selected);
    // Sends the command as the menu would, without opening it. The command acts on the current
    // selection, so with none selected nothing may be reported.
    list.SendMessage(WM_COMMAND, c.command, 0);
    EXPECT_EQ(Notices(), c.notices);
  }
}

TEST_F(ConditionListWindows, ARightClickOffersTheCommandsOfItsEntry) {
  AddColumn(real, kCompGreater, u"1", false);
  AddColumn(integer, kCompGreater, u"2", false);
  list.ResetList(&table);
  // The keys walk the open menu: one step down reaches the edit command and two steps the delete
  // command, and Return then chooses it.
  const struct {
    const char* name;
    std::vector<UINT> keys;
    std::vector<std::tuple<UINT, WPARAM, LPARAM>> notices;
  } cases[] = {
      {"修改条件<#2>", {VK_DOWN, VK_RETURN}, {{WM_COMMAND, MAKEWPARAM(kCondListId, LBN_DBLCLK), 0}}},
      {"删除条件<#2>", {VK_DOWN, VK_DOWN, VK_RETURN}, {{WM_CONDITION_DELETE_COLUMN, 1, 0}}},
  };
  const CPoint at(60, 20 + 10);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Selects the other entry first, so that finding entry 1 selected afterwards shows that the
    // right click moved the selection.
    list.SetCurSel(0);
    bool opened = false;
    host.act = [&] {
      // Looks a little right of and below the click, where the opened menu should lie. Until then
      // another window answers there, its class name differs from the system's menu class, and the
      // function asks for another try.
      const CPoint probe = ScreenPoint(at.x + 10, at.y + 10);
      const HWND menu = ::WindowFromPoint(probe);
      char16_t name[16] = {};
      if (!menu || !::GetClassName(menu, name, 16) || CString(name) != u"#32768") return false;
      opened = true;
      // The keys go in once the menu is up; sent earlier, they would reach the list instead.
      for (const UINT vk : c.keys) ::InjectKey(WM_KEYDOWN, vk), ::InjectKey(WM_KEYUP, vk);
      return true;
    };
    // The press runs the menu's loop, which takes the posted message.
    host.PostMessage(kCondListMenuAct, 0);
    list.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
    EXPECT_TRUE(opened);
    EXPECT_EQ(list.GetCurSel(), 1) << "the entry under the pointer";
    EXPECT_EQ(Notices(), c.notices);
    // The function refers to variables of this loop round and must be gone before they are.
    host.act = nullptr;
  }
}

}  // namespace
