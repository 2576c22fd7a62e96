// The list view in report view, driven by messages, injected mouse and keys.
#include "GuiTestSupport.h"

#include "platform/base/SimulatedClock.h"
#include "platform/gui/Input.h"
#include "platform/gui/Paint.h"
#include "platform/gui/ScrollBars.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/controls/ListView.h"

namespace guitest {
namespace {

// The part of a notification the tests compare. Click notifications carry no states here and are
// recorded with zeros.
struct ListViewNote {
  UINT code;
  int item;
  UINT newState;
  UINT oldState;
  bool operator==(const ListViewNote& o) const {
    return code == o.code && item == o.item && newState == o.newState && oldState == o.oldState;
  }
};

// Lets a failed comparison print readable values. The codes are small negative numbers kept in a
// UINT, hence the cast to int.
std::ostream& operator<<(std::ostream& os, const ListViewNote& n) {
  return os << "{" << static_cast<int>(n.code) << ", " << n.item << ", " << n.newState << ", " << n.oldState << "}";
}

constexpr UINT kSel = LVIS_SELECTED;
constexpr UINT kBoth = LVIS_SELECTED | LVIS_FOCUSED;

// A report list with three columns and three items, and a parent that records each WM_NOTIFY in
// order. Tests drive the list through the helpers and then compare the notes, the states or the
// pixels.
class ListViewTest : public GuiTest {
 protected:
  Window parent{WS_POPUP | WS_VISIBLE, {100, 100, 600, 500}};
  HWND list = nullptr;
  std::vector<ListViewNote> notes;
  // Starts at a value that is neither a column nor the usual -1, so a click that was not reported
  // shows up.
  int clickedSubItem = -2;
  // While true, the parent answers LVN_ITEMCHANGING with a refusal.
  bool refuseChanging = false;

  void SetUp() override {
    GuiTest::SetUp();
    list = Make(LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, {0, 0, 400, 300});
    SetHandler([this](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
      if (message != WM_NOTIFY) return false;
      // The common header comes first in every notification; its code decides which larger
      // structure lParam really points to.
      const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
      if (hdr->code == NM_CLICK || hdr->code == NM_DBLCLK || hdr->code == NM_RCLICK) {
        const auto* nm = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        notes.push_back({hdr->code, nm->iItem, 0, 0});
        clickedSubItem = nm->iSubItem;
      } else {
        const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
        notes.push_back({hdr->code, nm->iItem, nm->uNewState, nm->uOldState});
        if (hdr->code == LVN_COLUMNCLICK) clickedSubItem = nm->iSubItem;
      }
      *result = hdr->code == LVN_ITEMCHANGING && refuseChanging;
      return true;
    });
    // Widths 80, 80 and 200 end at x 360 of the 400, which leaves a strip without columns that the
    // drawing test reads.
    for (int c = 0; c < 3; ++c) Column(c, c == 2 ? 200 : 80);
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(InsertItem(i, FormatString(u"基金%d", i)), i);
      SetText(i, 1, FormatString(u"%d.5", i));
    }
    // Forgets the notifications of the set-up itself, so that a test sees just its own.
    notes.clear();
  }
  void TearDown() override {
    DestroyWindow(list);
    GuiTest::TearDown();
  }
  HWND Make(DWORD style, RECT r) {
    return CreateWindowEx(0, u"SysListView32", nullptr, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                          r.right - r.left, r.bottom - r.top, parent, reinterpret_cast<HMENU>(9), nullptr, nullptr);
  }
  // Inserts a column headed with its index, into the fixture's list unless another window is
  // given.
  int Column(int at, int width, HWND to = nullptr) {
    LVCOLUMN lc;
    lc.mask = LVCF_TEXT | LVCF_WIDTH;
    CString heading = FormatString(u"列%d", at);
    lc.pszText = heading.GetBuffer();
    lc.cx = width;
    return static_cast<int>(SendMessage(to ? to : list, LVM_INSERTCOLUMN, at, reinterpret_cast<LPARAM>(&lc)));
  }
  // Returns the index the item got, which differs from the one asked for when that is past the
  // end.
  int InsertItem(int at, const CString& text, LPARAM data = 0) {
    LVITEM lv;
    lv.mask = LVIF_TEXT | LVIF_PARAM;
    lv.iItem = at;
    lv.pszText = const_cast<LPTSTR>(static_cast<LPCTSTR>(text));
    lv.lParam = data;
    return static_cast<int>(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&lv)));
  }
  void SetText(int item, int subItem, const CString& text) {
    LVITEM lv;
    lv.iSubItem = subItem;
    lv.pszText = const_cast<LPTSTR>(static_cast<LPCTSTR>(text));
    SendMessage(list, LVM_SETITEMTEXT, item, reinterpret_cast<LPARAM>(&lv));
  }
  CString Text(int item, int subItem) {
    char16_t buffer[64] = {};
    LVITEM lv;
    lv.iSubItem = subItem;
    lv.pszText = buffer;
    lv.cchTextMax = 64;
    SendMessage(list, LVM_GETITEMTEXT, item, reinterpret_cast<LPARAM>(&lv));
    return buffer;
  }
  // Asks for the selected and focused bits and no others, so the result can be compared with kSel,
  // kBoth or 0.
  UINT State(int item) { return static_cast<UINT>(SendMessage(list, LVM_GETITEMSTATE, item, kBoth)); }
  // Changes the bits in mask to their values in state; item -1 addresses all items. FALSE means
  // the change was refused.
  BOOL SetState(int item, UINT state, UINT mask) {
    LVITEM lv;
    lv.state = state;
    lv.stateMask = mask;
    return static_cast<BOOL>(SendMessage(list, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&lv)));
  }
  RECT SubItemRect(int item, int subItem) {
    // The rectangle is input as well as output: left carries the part wanted and top the sub-item
    // before the message overwrites them.
    RECT r{LVIR_LABEL, subItem, 0, 0};
    SendMessage(list, LVM_GETSUBITEMRECT, item, reinterpret_cast<LPARAM>(&r));
    return r;
  }
  // Takes client coordinates and converts its own copy, since the mouse is injected in screen
  // coordinates. Other button messages make it a right click.
  void Click(POINT client, UINT down = WM_LBUTTONDOWN, UINT up = WM_LBUTTONUP) {
    ClientToScreen(list, &client);
    InjectMouse(down, client);
    InjectMouse(up, client);
    Pump();
  }
  static POINT Middle(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  // The state notifications alone, in their order, without clicks and the like.
  std::vector<ListViewNote> Changes() {
    std::vector<ListViewNote> out;
    for (const ListViewNote& n : notes)
      if (n.code == LVN_ITEMCHANGING || n.code == LVN_ITEMCHANGED) out.push_back(n);
    return out;
  }
};

// Starting from items 0, 1 and 2, one is put in at 1, one appended and the first deleted, which
// leaves the new one, 1, 2 and the appended one. The sub-item texts have to move along with their
// items.
TEST_F(ListViewTest, ItemsAndSubItemsMoveWithInsertionAndDeletion) {
  ASSERT_EQ(InsertItem(1, u"新", 77), 1);
  ASSERT_EQ(InsertItem(99, u"末"), 4);  // past the end appends
  LVITEM badSub;
  badSub.iSubItem = 1;
  // An item is inserted by its main text; a nonzero sub-item is refused.
  EXPECT_EQ(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&badSub)), -1);
  EXPECT_TRUE(SendMessage(list, LVM_DELETEITEM, 0, 0));
  EXPECT_FALSE(SendMessage(list, LVM_DELETEITEM, 9, 0));
  const struct {
    int item;
    int subItem;
    const char16_t* text;
  } cases[] = {{0, 0, u"新"},  {0, 1, u""},    {1, 0, u"基金1"}, {1, 1, u"1.5"},
               {2, 1, u"2.5"}, {2, 2, u""},    {3, 0, u"末"},   {3, 5, u""}};
  for (const auto& c : cases)
    EXPECT_EQ(Text(c.item, c.subItem), CString(c.text)) << "item " << c.item << " sub-item " << c.subItem;
  EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 4);
  LVITEM lv;
  lv.mask = LVIF_PARAM;
  lv.iItem = 0;
  ASSERT_TRUE(SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&lv)));
  EXPECT_EQ(lv.lParam, 77);
  // Three entries for five calls: the refused insertion and the deletion of index 9 were not
  // announced.
  EXPECT_EQ(notes, (std::vector<ListViewNote>{{LVN_INSERTITEM, 1, 0, 0}, {LVN_INSERTITEM, 4, 0, 0},
                                              {LVN_DELETEITEM, 0, 0, 0}}));
}

TEST_F(ListViewTest, ColumnsShowTheirSubItemAndSetWidths) {
  // A column inserted in front shifts the others right but keeps their sub-items.
  LVCOLUMN lc;
  lc.mask = LVCF_WIDTH | LVCF_SUBITEM;
  lc.cx = 50;
  lc.iSubItem = 1;
  ASSERT_EQ(SendMessage(list, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&lc)), 0);
  LVCOLUMN got;
  got.mask = LVCF_WIDTH | LVCF_SUBITEM;
  // Column 2 is the former column 1. It still shows sub-item 1 and keeps its width of 80.
  ASSERT_TRUE(SendMessage(list, LVM_GETCOLUMN, 2, reinterpret_cast<LPARAM>(&got)));
  EXPECT_EQ(got.iSubItem, 1);
  EXPECT_EQ(got.cx, 80);
  EXPECT_TRUE(SendMessage(list, LVM_SETCOLUMNWIDTH, 0, 60));
  EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0), 60);
  EXPECT_FALSE(SendMessage(list, LVM_GETCOLUMN, 7, reinterpret_cast<LPARAM>(&got)));
  // The columns are now 60, 80, 80 and 200 wide, so column 2 runs from 60 + 80 = 140 to 220.
  const RECT second = SubItemRect(0, 2);
  EXPECT_EQ(second.left, 140);
  EXPECT_EQ(second.right, 220);
  EXPECT_TRUE(SendMessage(list, LVM_DELETECOLUMN, 0, 0));
  EXPECT_EQ(SubItemRect(0, 1).left, 80);
}

TEST_F(ListViewTest, ComputedColumnWidthsFitTheWidestCellOrTheHeading) {
  // Asks for a computed width and returns what the list made of it.
  const auto fit = [this](int column, int how) {
    EXPECT_TRUE(SendMessage(list, LVM_SETCOLUMNWIDTH, column, how));
    return static_cast<int>(SendMessage(list, LVM_GETCOLUMNWIDTH, column, 0));
  };
  const int heading = fit(1, LVSCW_AUTOSIZE_USEHEADER);
  EXPECT_GT(heading, 12) << "the heading's text and both margins";
  SetText(1, 1, u"一二三四五六七八九十");
  EXPECT_GT(fit(1, LVSCW_AUTOSIZE), heading);
  // Cells holding just the heading's text fit it exactly as the heading does.
  for (int item = 0; item < 3; ++item) SetText(item, 1, item == 1 ? u"列1" : u"");
  EXPECT_EQ(fit(1, LVSCW_AUTOSIZE), heading);
  // The columns are 0 to 2, so 3 is refused.
  EXPECT_FALSE(SendMessage(list, LVM_SETCOLUMNWIDTH, 3, LVSCW_AUTOSIZE));
}

TEST_F(ListViewTest, StateChangesAreNotifiedAndASingleSelectionMoves) {
  ASSERT_TRUE(SetState(0, kSel, kSel));
  ASSERT_TRUE(SetState(2, kSel, kSel));
  EXPECT_EQ(State(0), 0u);
  EXPECT_EQ(State(2), kSel);
  // Selecting item 2 asks about it first, then takes the selection off item 0 with a pair of its
  // own, and reports item 2 as changed last.
  EXPECT_EQ(Changes(), (std::vector<ListViewNote>{{LVN_ITEMCHANGING, 0, kSel, 0},
                                                  {LVN_ITEMCHANGED, 0, kSel, 0},
                                                  {LVN_ITEMCHANGING, 2, kSel, 0},
                                                  {LVN_ITEMCHANGING, 0, 0, kSel},
                                                  {LVN_ITEMCHANGED, 0, 0, kSel},
                                                  {LVN_ITEMCHANGED, 2, kSel, 0}}));
  notes.clear();
  // The refusal has to come before anything is touched: item 1 stays unselected and item 2 keeps
  // its selection.
  refuseChanging = true;
  EXPECT_FALSE(SetState(1, kSel, kSel));
  EXPECT_EQ(State(1), 0u);
  EXPECT_EQ(State(2), kSel);
  refuseChanging = false;
  // Setting what is already there tells nobody.
  notes.clear();
  EXPECT_TRUE(SetState(2, kSel, kSel));
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
  // The search starts after the given index, so -1 covers the whole list, while from 2 there is
  // nothing left to find.
  EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
  EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, 2, LVNI_SELECTED), -1);
}

TEST_F(ListViewTest, MultipleSelectionKeepsOthersButOneFocus) {
  // The style is taken off the existing list, which must honour it from then on.
  SetWindowLongPtr(list, GWL_STYLE, GetWindowLongPtr(list, GWL_STYLE) & ~static_cast<LONG_PTR>(LVS_SINGLESEL));
  ASSERT_TRUE(SetState(-1, kSel, kSel));
  EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 3);
  // The focus moves from item 0 to item 1, since one item at a time has it; the selection of both
  // stays.
  SetState(0, LVIS_FOCUSED, LVIS_FOCUSED);
  SetState(1, LVIS_FOCUSED, LVIS_FOCUSED);
  EXPECT_EQ(State(0), kSel);
  EXPECT_EQ(State(1), kBoth);
}

TEST_F(ListViewTest, ClicksSelectRowsByTheFullRowStyleAndNotify) {
  const RECT third = SubItemRect(1, 2);
  // Without full row select, a click in another column counts as hitting no item: it clears the
  // selection and reports item -1. With the style, the same point selects item 1 and reports
  // sub-item 2.
  const struct {
    const char* name;
    DWORD exStyle;
    POINT at;
    int selected;
    int clickedItem;
    int clickedSub;
  } cases[] = {{"first column selects", 0, Middle(SubItemRect(1, 0)), 1, 1, 0},
               {"other column without full row selects nothing", 0, Middle(third), -1, -1, 0},
               {"other column with full row", LVS_EX_FULLROWSELECT, Middle(third), 1, 1, 2},
               {"below the items clears", LVS_EX_FULLROWSELECT, {10, 290}, -1, -1, 0}};
  for (const auto& c : cases) {
    // Every case starts with item 0 selected, so that a click which clears the selection can be
    // told from one that does nothing.
    SetState(1, 0, kSel);
    SetState(0, kSel, kSel);
    // A mask of 0 replaces all extended styles, so nothing is left over from the case before.
    SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, c.exStyle);
    notes.clear();
    Click(c.at);
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), c.selected) << c.name;
    ASSERT_FALSE(notes.empty()) << c.name;
    // The click is reported after the state changes it caused, so it is the last note.
    EXPECT_EQ(notes.back(), (ListViewNote{NM_CLICK, c.clickedItem, 0, 0})) << c.name;
    EXPECT_EQ(clickedSubItem, c.clickedSub) << c.name;
  }
  EXPECT_EQ(GetFocus(), list);
  // A heading click is a column click and selects nothing.
  notes.clear();
  // Five pixels down is the heading band and x is inside column 2. The single note shows that no
  // item changed.
  Click({third.left + 5, 5});
  EXPECT_EQ(notes, (std::vector<ListViewNote>{{LVN_COLUMNCLICK, -1, 0, 0}}));
  EXPECT_EQ(clickedSubItem, 2);
  notes.clear();
  Click(Middle(SubItemRect(2, 0)), WM_RBUTTONDOWN, WM_RBUTTONUP);
  EXPECT_EQ(notes.back(), (ListViewNote{NM_RCLICK, 2, 0, 0}));
  // The right button selects and focuses the item as well.
  EXPECT_EQ(State(2), kBoth);
}

// Nothing is selected at first, so the first Down takes item 0. Down on the last item and Up on
// the first stay where they are, and focus and selection go together.
TEST_F(ListViewTest, KeysMoveTheSelectionWithinTheItems) {
  SetFocus(list);
  const struct {
    UINT vk;
    int selected;
  } keys[] = {{VK_DOWN, 0}, {VK_DOWN, 1}, {VK_END, 2}, {VK_DOWN, 2}, {VK_UP, 1}, {VK_HOME, 0}, {VK_UP, 0}};
  for (const auto& k : keys) {
    InjectKey(WM_KEYDOWN, k.vk);
    InjectKey(WM_KEYUP, k.vk);
    Pump();
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), k.selected) << k.vk;
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), k.selected) << k.vk;
  }
}

TEST_F(ListViewTest, TrackSelectMakesTheItemUnderTheMouseHotAndSelectsItOnHover) {
  // Time stands still until the test advances it, so the hover cannot come early and need not be
  // waited for.
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0}};
  SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_TRACKSELECT | LVS_EX_FULLROWSELECT);
  // A point in the second column; it counts as item 2 because of the full row style.
  POINT at = Middle(SubItemRect(2, 1));
  ClientToScreen(list, &at);
  InjectMouse(WM_MOUSEMOVE, at);
  Pump();
  EXPECT_EQ(SendMessage(list, LVM_GETHOTITEM, 0, 0), 2);
  EXPECT_EQ(notes, (std::vector<ListViewNote>{{LVN_HOTTRACK, 2, 0, 0}}));
  // Being hot is not being selected: that takes the second of rest which the clock is given next.
  EXPECT_EQ(State(2), 0u);
  clock.Advance(1000);
  Pump();
  EXPECT_EQ(State(2), kBoth);
  // Far to the right of the list, so there is no hot item any more.
  InjectPointerLeft({at.x + 1000, at.y});
  Pump();
  EXPECT_EQ(SendMessage(list, LVM_GETHOTITEM, 0, 0), -1);
}

TEST_F(ListViewTest, DrawsHeadingsGridLinesAndTheSelectedRow) {
  SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  SetFocus(list);
  SetState(1, kSel, kSel);
  // Paints now, so that the captured pixels show the styles and the selection just set.
  UpdateWindow(list);
  const Image shot = CaptureClient(list);
  const RECT row = SubItemRect(1, 0);
  const COLORREF grid = GetSysColor(COLOR_BTNFACE);
  // The points follow from the widths 80, 80 and 200: x 79 is the last pixel of column 0, 350 is
  // inside column 2, and 380 and 390 are beyond the end at 360. The heading band and the column
  // lines go on where there are no cells.
  const struct {
    const char* what;
    POINT at;
    COLORREF color;
  } cases[] = {
      {"heading band", {380, 8}, grid},
      {"row 0 bottom grid line", {300, SubItemRect(0, 0).bottom - 1}, grid},
      {"column 0 edge grid line", {79, 280}, grid},
      {"empty area below the items", {40, 280}, GetSysColor(COLOR_WINDOW)},
      {"right of the columns", {390, row.top + 3}, GetSysColor(COLOR_WINDOW)},
      {"selected row, first column", {row.left + 2, row.top + 2}, GetSysColor(COLOR_HIGHLIGHT)},
      {"selected row, last column", {350, row.top + 2}, GetSysColor(COLOR_HIGHLIGHT)},
  };
  for (const auto& c : cases) EXPECT_EQ(shot.At(c.at.x, c.at.y), c.color) << c.what;
}

TEST_F(ListViewTest, ManyItemsScrollByRowsAndEnsureVisible) {
  // The set-up made items 0 to 2; these bring the list to sixty.
  for (int i = 3; i < 60; ++i) InsertItem(i, FormatString(u"基金%d", i));
  const int page = static_cast<int>(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
  // The rows per page depend on the row height, so the test takes the number from the list. The
  // bounds make sure that it has to scroll.
  ASSERT_GT(page, 5);
  ASSERT_LT(page, 60);
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &si));
  EXPECT_EQ(si.nMax, 59);
  EXPECT_EQ(si.nPage, static_cast<UINT>(page));
  SendMessage(list, LVM_ENSUREVISIBLE, 40, FALSE);
  // Item 40 comes in as the last full row. With a page of 14, for example, the top would be 40 -
  // 14 + 1 = 27.
  EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 40 - page + 1);
  RECT r{LVIR_LABEL, 0, 0, 0};
  ASSERT_TRUE(SendMessage(list, LVM_GETITEMRECT, 40, reinterpret_cast<LPARAM>(&r)));
  // The middle of the item's own rectangle must lead back to item 40, so both messages have to
  // take the scrolling into account.
  LVHITTESTINFO hit{Middle(r)};
  EXPECT_EQ(SendMessage(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 40);
  SendMessage(list, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 60 - page);
  notes.clear();
  EXPECT_TRUE(SendMessage(list, LVM_DELETEALLITEMS, 0, 0));
  EXPECT_EQ(notes.size(), 61u);  // the announcement, then each item
  EXPECT_EQ(notes.front(), (ListViewNote{LVN_DELETEALLITEMS, -1, 0, 0}));
  EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 0);
  // An empty list does not overflow, so the bar's style bit is gone again.
  EXPECT_FALSE(GetWindowLongPtr(list, GWL_STYLE) & WS_VSCROLL);
}

}  // namespace
}  // namespace guitest
