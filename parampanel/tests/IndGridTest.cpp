// The result grid on the headless backend: layout and scrolling, sorting by
// double-clicks, fit widths, drop hit tests, removals, the column drag, the
// security opened from a row, and its pixels.
#include "parampanel/grid/IndGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "app/MainMessages.h"
#include "formula/sample/IndSample.h"
#include "formula/table/IndSampleTable.h"
#include "parampanel/common/CalcGDI.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/Input.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWinApp.h"
#include "widgets/tests/PumpSupport.h"

namespace {

// The tests compute their y positions from these two heights. The 300 pixel grid has room for (300
// - 30) / 21 = 12 whole rows, and row r begins at 30 + 21 * r.
constexpr int kIndGridHeader = 30;
constexpr int kIndGridRow = 21;
constexpr COLORREF kIndGridHeaderColor = RGB(212, 208, 200);
constexpr COLORREF kIndGridCellColor = RGB(255, 255, 255);

// Records what the grid tells its parent, and the wheel messages it passes on.
class IndGridParent : public CWnd {
 public:
  // The messages in order of arrival, each with its wParam and lParam.
  std::vector<std::pair<UINT, std::pair<WPARAM, LPARAM>>> seen;

  // Pumps first, so that notifications still waiting in the queue are counted. The order of
  // arrival is kept. Entries stay in the list until a test clears it.
  std::vector<std::pair<WPARAM, LPARAM>> Of(UINT message) {
    pumptest::Pump();
    std::vector<std::pair<WPARAM, LPARAM>> of;
    for (const auto& [msg, params] : seen)
      if (msg == message) of.push_back(params);
    return of;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The recorded messages end here with 0 and do not reach CWnd, so a wheel message the grid
    // passes on goes no further up.
    if (message == WM_GRID_COLUMN_MOVED || message == WM_GRID_CURRENT_COLUMN || message == WM_MOUSEWHEEL) {
      seen.push_back({message, {wParam, lParam}});
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The application's main window: the two messages of an opened security.
class IndGridMainWindow : public CWnd {
 public:
  // Only the wParam is kept, which for WM_SHOW_SECURITY is the id of the sample.
  std::vector<std::pair<UINT, WPARAM>> seen;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == Qn::App::WM_MAIN_ACTIVITY_HINT || message == Qn::App::WM_SHOW_SECURITY) {
      seen.emplace_back(message, wParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The protected operations the tests look through.
class IndGridProbe : public IndGrid {
 public:
  using IndGrid::_DrawSizeLine;
  using IndGrid::_GetColHeaderRect;
  using IndGrid::_GetColSort;
  using IndGrid::_GetCurrentSort;
};

// Samples 000001 .. in reverse name order, three real columns whose values
// fall as the rows go down, and a grid of 450 x 300 in a parent window.
class IndGridTest : public ::testing::Test {
 protected:
  // The parent has to exist before the grid can be made its child. A failed ASSERT here keeps the
  // test body from running on a grid without a window.
  void SetUp() override {
    parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 50, 50, 700, 500, nullptr, nullptr);
    ASSERT_TRUE(grid.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 450, 300), &parent, 100));
  }
  // Takes the windows down child first. The last pump delivers what is still queued while the
  // fixture's objects are alive.
  void TearDown() override {
    grid.DestroyWindow();
    parent.DestroyWindow();
    pumptest::Pump();
  }

  // Builds samples and table first and hands the table to the grid last. The geometry the tests
  // use follows from it: 代码 up to x = 100, 简称 from there to 180, then value columns of 80 pixels,
  // so that column c starts at 180 + 80 * c.
  void Fill(int rows, int cols = 3) {
    for (int i = 0; i < rows; ++i) {
      CString code;
      CString name;
      code.Format(u"%06d", i + 1);
      // Row 0 is 基金Z, row 3 is 基金W. The letters repeat from row 26 on, so names tell rows apart
      // only in tables of up to 26 rows.
      name.Format(u"基金%c", static_cast<char16_t>(u'Z' - i % 26));
      samples.push_back(std::make_unique<IndSample>(1000 + i, code, name));
    }
    for (int col = 0; col < cols; ++col) {
      table.AppendCol(kTypeReal, uintptr_t{0});
      CString title;
      // The title has two lines, the name above the unit. The fit width test counts on the first
      // being the wider.
      title.Format(u"指标%d\n单位", col);
      table.SetColTitle(col, title);
    }
    table.AppendRow(rows);
    for (int row = 0; row < rows; ++row) {
      // The row holds the bare address of its sample, while the samples vector keeps ownership.
      table.SetRowData(row, reinterpret_cast<uintptr_t>(samples[row].get()));
      // Row 0 gets 100, 101, 102 and row 3 gets 97, 98, 99. Sorting any value column descending
      // therefore gives the original row order.
      for (int col = 0; col < cols; ++col) table.SetCell(row, col, 100.0 - row + col);
    }
    for (int col = 0; col < cols; ++col) table.SetColInvalid(col, u"");
    table.ClearCellInvalid();
    // Assigning the table also makes the grid report its current column, and the pump lets that
    // message arrive now. Tests that look at later messages clear the parent's list first.
    grid.AssignTable(&table);
    pumptest::Pump();
  }

  CPoint Screen(int x, int y) const { return pumptest::ScreenPoint(grid, x, y); }
  void Click(UINT down, UINT up, int x, int y) {
    InjectMouse(down, Screen(x, y));
    InjectMouse(up, Screen(x, y));
    pumptest::Pump();
  }
  // Sends two plain clicks at one point and leaves it to the input layer to make a double-click of
  // the second press.
  void DoubleClick(int x, int y) {
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, x, y);
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, x, y);
  }
  CRect Client() const {
    CRect client;
    grid.GetClientRect(&client);
    return client;
  }
  // Counts whole rows only. The client area is asked anew each time because a horizontal scroll
  // bar takes some of its height.
  int RowsPerPage() const { return (Client().bottom - kIndGridHeader) / kIndGridRow; }
  // The codes in display order.
  std::vector<CString> Codes() {
    std::vector<CString> codes;
    // m_displayOrder maps a position on screen to a table row. The column index just past the
    // value columns answers the code, the next one the short name.
    for (int position = 0; position < table.GetRowCount(); ++position)
      codes.push_back(table.GetCellAsString(table.m_displayOrder[position], table.GetColCount()));
    return codes;
  }
  // Forces a full repaint before the capture. That also wipes anything drawn straight onto the
  // window, so tests of the size line call CaptureClient themselves.
  Image Pixels() {
    grid.Invalidate();
    grid.UpdateWindow();
    return CaptureClient(grid.m_hWnd);
  }

  // Members are destroyed in reverse order, so the samples and the table outlive the grid that
  // uses them.
  std::vector<std::unique_ptr<IndSample>> samples;
  IndSampleTable table;
  IndGridParent parent;
  IndGridProbe grid;
};

TEST_F(IndGridTest, ScrollBarsAppearOnlyForWhatDoesNotFitAndPositionsAreClamped) {
  Fill(5);
  EXPECT_FALSE(grid.GetStyle() & WS_VSCROLL) << "5 rows, room for 12";
  EXPECT_EQ(grid.GetTopRow(), 0);
  grid.SetTopRow(3);
  EXPECT_EQ(grid.GetTopRow(), 0) << "nothing to scroll";
  parent.seen.clear();
  // The cast keeps only the low 16 bits of -120, since the delta travels as a signed value in the
  // high word of wParam.
  grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(parent.Of(WM_MOUSEWHEEL).size(), 1u) << "the wheel goes on to the parent";
  EXPECT_FALSE(grid.GetStyle() & WS_HSCROLL) << "240 pixels of columns in 270";

  // Five columns of 80 pixels need 400 where 270 are free, and 40 rows exceed the 12 that fit, so
  // both bars are needed.
  IndSampleTable big;
  for (int col = 0; col < 5; ++col) big.AppendCol(kTypeInteger, uintptr_t{0});
  big.AppendRow(40);
  grid.AssignTable(&big);
  EXPECT_TRUE(grid.GetStyle() & WS_VSCROLL);
  EXPECT_TRUE(grid.GetStyle() & WS_HSCROLL);
  // The rows stop scrolling when the last page is full, so the greatest top row is the row count
  // less one page.
  const int last = 40 - RowsPerPage();
  EXPECT_EQ(Client().Height(), 300 - GetSystemMetrics(SM_CYHSCROLL));
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(grid.GetScrollInfo(SB_VERT, &info));
  // The range ends at the last row's index, hence 39 for 40 rows.
  EXPECT_EQ(info.nMax, 39);
  EXPECT_EQ(static_cast<int>(info.nPage), RowsPerPage());

  // The steps build on each other. A line down goes from 0 to 1, a page down adds a whole page to
  // that, and the thumb sets row 7 whatever came before. Columns scroll until the last one, index
  // 4, is leftmost, whereas rows stop at a full page.
  const struct {
    const char* what;
    UINT message;
    int code;
    int thumb;
    int top;
  } steps[] = {
      {"line down", WM_VSCROLL, SB_LINEDOWN, 0, 1},
      {"page down", WM_VSCROLL, SB_PAGEDOWN, 0, 1 + RowsPerPage()},
      {"thumb", WM_VSCROLL, SB_THUMBTRACK, 7, 7},
      {"bottom", WM_VSCROLL, SB_BOTTOM, 0, last},
      {"line down past the end", WM_VSCROLL, SB_LINEDOWN, 0, last},
      {"top", WM_VSCROLL, SB_TOP, 0, 0},
      {"line up before the start", WM_VSCROLL, SB_LINEUP, 0, 0},
      {"column right", WM_HSCROLL, SB_LINEDOWN, 0, 1},
      {"column page right", WM_HSCROLL, SB_PAGEDOWN, 0, 2},
      {"last column", WM_HSCROLL, SB_BOTTOM, 0, 4},
      {"ended code", WM_HSCROLL, 8, 0, 4},
  };
  // The scroll code is in the low word and the thumb position in the high word. The vertical steps
  // are checked against the top row, the horizontal ones against the top column.
  for (const auto& step : steps) {
    grid.SendMessage(step.message, MAKEWPARAM(step.code, step.thumb), 0);
    EXPECT_EQ(step.message == WM_VSCROLL ? grid.GetTopRow() : grid.GetTopCol(), step.top) << step.what;
  }
  grid.SetTopRow(1000);
  EXPECT_EQ(grid.GetTopRow(), last);
  grid.SetTopCol(-3);
  EXPECT_EQ(grid.GetTopCol(), 0);
  grid.SetTopCol(99);
  EXPECT_EQ(grid.GetTopCol(), 4);

  grid.SetTopRow(5);
  // A delta of 360 is three notches of 120, yet the top row goes only from 5 to 4.
  grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 360), 0);
  EXPECT_EQ(grid.GetTopRow(), 4) << "one row a message, whatever the delta";
  grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(grid.GetTopRow(), 5);
  // The grid is a fixture member and outlives this local table, so it has to let go of it before
  // the test returns.
  grid.AssignTable(nullptr);
}

TEST_F(IndGridTest, DoubleClicksSortCodeAndNameAndKeepTheDirectionForAnotherColumn) {
  Fill(4);
  const int cols = table.GetColCount();
  // A sort key is the column index plus one, negative when descending, and 0 when unsorted. With
  // three value columns 代码 is index 3 with key 4, and 简称 index 4 with key 5. Each step starts from
  // the direction the one before left: a new column keeps it, the same column again reverses it.
  const struct {
    const char* what;
    int x;
    int key;
    std::vector<CString> codes;
  } steps[] = {
      {"代码", 70, cols + 1, {u"000001", u"000002", u"000003", u"000004"}},
      {"代码 again", 70, -(cols + 1), {u"000004", u"000003", u"000002", u"000001"}},
      {"an indicator keeps descending", 180 + 80 + 40, -2, {u"000001", u"000002", u"000003", u"000004"}},
      {"简称 keeps descending", 140, -(cols + 2), {u"000001", u"000002", u"000003", u"000004"}},
      {"简称 again", 140, cols + 2, {u"000004", u"000003", u"000002", u"000001"}},
  };
  for (const auto& step : steps) {
    DoubleClick(step.x, 10);
    EXPECT_EQ(grid._GetCurrentSort(), step.key) << step.what;
    EXPECT_EQ(Codes(), step.codes) << step.what;
  }
  grid.Sort(1, true);
  // A single column's sort answers 1 for ascending and -1 for descending, without the column index
  // that the current sort carries.
  EXPECT_EQ(grid._GetColSort(1), 1);
  // The indexes just before the first value column and just after the short name are ignored, so
  // key 2 of the sort above stays.
  for (int outside : {-1, cols + 2}) {
    grid.Sort(outside, false);
    EXPECT_EQ(grid._GetCurrentSort(), 2) << outside;
  }
  grid.UnSort();
  // Without a sort the rows return to table order.
  EXPECT_EQ(grid._GetCurrentSort(), 0);
  EXPECT_EQ(Codes(), (std::vector<CString>{u"000001", u"000002", u"000003", u"000004"}));

  // A grid that has neither window nor table must take Sort and UnSort calls and stay unsorted.
  IndGridProbe unbound;
  unbound.Sort(0, true);
  EXPECT_EQ(unbound._GetCurrentSort(), 0);
  unbound.UnSort();
}

TEST_F(IndGridTest, FitWidthMeasuresTitleLinesAndTheCurrentPageOnly) {
  Fill(30);
  table.SetCell(20, 0, 123456789012.0);  // off the first page
  CClientDC dc(&grid);
  // The widths agree with the grid's only if the text is measured in the same font.
  dc.SelectObject(CalcGDI::Font());
  // The widest cell of a column on the first page, rows 0 .. 11.
  ASSERT_EQ(RowsPerPage(), 12);
  // Works for the unsorted grid scrolled to the top, where positions 0 .. 11 are also rows 0 ..
  // 11.
  const auto page = [&](int col) {
    int widest = 0;
    for (int row = 0; row < 12; ++row) widest = std::max<int>(widest, dc.GetTextExtent(table.GetCellString(row, col)).cx);
    return widest;
  };
  const int title = dc.GetTextExtent(u"指标0").cx;
  const int cell = page(0);
  const int wide = dc.GetTextExtent(table.GetCellString(20, 0)).cx;
  ASSERT_GT(wide, title);
  // The margin goes on both sides, so 10 adds 20. A margin of 0 counts as 8, and anything above
  // 100 as 100.
  const struct {
    int margin;
    int add;
  } margins[] = {{0, 16}, {1, 2}, {10, 20}, {100, 200}, {150, 200}};
  for (const auto& m : margins) EXPECT_EQ(grid.GetColFitWidth(0, m.margin), std::max(title, cell) + m.add) << m.margin;
  // Ascending order puts the huge value of row 20 last, so it is still off the first page. The
  // title now needs 8 more pixels for the mark beside it.
  grid.Sort(0, true);
  EXPECT_EQ(grid.GetColFitWidth(0, 8), std::max(title + 8, cell) + 16) << "the sort mark's room";
  grid.UnSort();
  // Rows 15 .. 26 are on the page now, so the wide cell in row 20 decides the width.
  grid.SetTopRow(15);
  EXPECT_EQ(grid.GetColFitWidth(0, 8), wide + 16);
  grid.SetTopRow(0);
  // Column 3 is the code, not a value column. Indexes outside the value columns answer 0.
  EXPECT_EQ(grid.GetColFitWidth(3, 8), 0);
  EXPECT_EQ(grid.GetColFitWidth(-1, 8), 0);

  // A double-click on a right edge fits that column, on a left edge the one before.
  DoubleClick(180 + 78, 10);
  EXPECT_EQ(grid.GetColWidth(0), std::max(title, cell) + 16);
  // Column 1 begins where the refitted column 0 ends. The next double-click lands two pixels
  // inside column 2, which counts as the right edge of column 1.
  const int second = 180 + grid.GetColWidth(0);
  DoubleClick(second + 80 + 2, 10);
  EXPECT_EQ(grid.GetColWidth(1), std::max<int>(dc.GetTextExtent(u"指标1").cx, page(1)) + 16);
  // A width below the minimum of 8 is raised to it, not refused.
  grid.SetColWidth(2, 3);
  EXPECT_EQ(grid.GetColWidth(2), 8);
  grid.SetAllColToFitWidth(0);
  EXPECT_EQ(grid.GetColWidth(2), std::max<int>(dc.GetTextExtent(u"指标2").cx, page(2)) + 16);
  // The total covers the value columns only, without the 180 pixels of the fixed ones.
  EXPECT_EQ(grid.GetAllColWidth(), grid.GetColWidth(0) + grid.GetColWidth(1) + grid.GetColWidth(2));
}

TEST_F(IndGridTest, DropHitTestAnswersTheColumnAndPlacesTheMark) {
  Fill(3);
  // The drop mark is a child window of the grid, found by its id.
  CWnd* mark = grid.GetDlgItem(4097);
  ASSERT_NE(mark, nullptr);
  // A wParam of 1 says that the point is in screen coordinates, 0 that it is in the grid's own.
  // The answer is the column to drop on, or -1.
  const auto hit = [&](int x, int y, bool screen) {
    CPoint pt(x, y);
    if (screen) grid.ClientToScreen(&pt);
    return static_cast<int>(grid.SendMessage(WM_GRID_DROP_HITTEST, screen ? 1 : 0, MAKELPARAM(pt.x, pt.y)));
  };
  EXPECT_EQ(hit(100, 10, false), 0) << "over the fixed columns: the top column";
  EXPECT_FALSE(mark->IsWindowVisible());
  EXPECT_EQ(hit(180 + 2 * 80 + 60, 10, true), 2) << "the right half of the last column";
  EXPECT_TRUE(mark->IsWindowVisible());
  CRect placed;
  mark->GetWindowRect(&placed);
  grid.ScreenToClient(&placed);
  // The mark is 4 pixels wide and as high as the header. It is centred on the left edge of the hit
  // column, x = 340, although the point was in the column's right half.
  EXPECT_EQ(placed, CRect(180 + 2 * 80 - 2, 0, 180 + 2 * 80 + 2, kIndGridHeader));
  EXPECT_EQ(hit(180 + 3 * 80 + 10, 10, false), -1) << "right of the last column";
  EXPECT_EQ(hit(200, kIndGridHeader + 5, false), -1) << "below the header";
  grid.SendMessage(WM_GRID_DROP_END);
  EXPECT_FALSE(mark->IsWindowVisible());
}

TEST_F(IndGridTest, RemovingRowsTakesTheListedOnesAndKeepsTheSortedOrder) {
  Fill(12);
  const int nameCol = table.GetColCount() + 1;
  // Row numbers shift with each removal, so the test follows the rows by name. Twelve rows have
  // twelve different names.
  const auto names = [&] {
    std::set<CString> all;
    for (int row = 0; row < table.GetRowCount(); ++row) all.insert(table.GetCellAsString(row, nameCol));
    return all;
  };
  // The set comes in by value and the names are looked up before the removal, while the row
  // numbers still fit.
  const auto without = [&](std::set<CString> all, std::initializer_list<int> rows) {
    for (int row : rows) all.erase(table.GetCellAsString(row, nameCol));
    return all;
  };
  grid.Sort(nameCol, false);  // by name descending: 基金Z first
  std::set<CString> expected = without(names(), {2, 5, 9});
  // The rows are listed out of order on purpose. Taking out row 2 first would turn row 5 into row
  // 4, so the list cannot simply be worked through as it stands.
  grid.RemoveRow({5, 2, 9});
  EXPECT_EQ(names(), expected);
  ASSERT_EQ(table.m_displayOrder.size(), 9u) << "the order names the remaining rows";
  std::vector<CString> shown;
  for (int row : table.m_displayOrder) shown.push_back(table.GetCellAsString(row, nameCol));
  // Ascending when read backwards means descending on screen.
  EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
  EXPECT_EQ(shown.front(), u"基金Z");

  expected = without(names(), {1});
  // Removing index 1 a second time would take the row that has just moved up into its place.
  grid.RemoveRow({1, 1});
  EXPECT_EQ(names(), expected) << "a row listed twice goes once";

  // Eight rows are left, so row 7 is the last. Row 3 gets one marked cell out of three and has to
  // stay.
  table.SetCellInvalid(3, 0, u"");
  table.SetRowInvalid(7, u"无");
  expected = without(names(), {7});
  grid.RemoveInvalidRow();
  EXPECT_EQ(names(), expected) << "only the row whose every cell is invalid";
  CString reason;
  EXPECT_FALSE(table.IsCellInvalid(3, 0, reason)) << "the marks are cleared";
}

TEST_F(IndGridTest, RemovingTheCurrentColumnZeroLeavesNoneAndTellsTheParent) {
  Fill(3);
  // Filling the grid has already sent one message: wParam is the current column, -1 for none, and
  // lParam the number of value columns.
  EXPECT_EQ(parent.Of(WM_GRID_CURRENT_COLUMN), (std::vector<std::pair<WPARAM, LPARAM>>{{WPARAM(-1), 3}}));
  parent.seen.clear();
  grid.Sort(4, true);  // the short name
  grid.SetCurrentCol(0);
  grid.RemoveCol(0);
  EXPECT_EQ(grid.GetCurrentCol(), -1);
  EXPECT_EQ(parent.Of(WM_GRID_CURRENT_COLUMN),
            (std::vector<std::pair<WPARAM, LPARAM>>{{0, 3}, {WPARAM(-1), 2}}));
  EXPECT_EQ(table.GetColTitle(0), u"指标1\n单位");
  // The key was 5 with three value columns. With one gone, the short name has index 3 and so key
  // 4.
  EXPECT_EQ(grid._GetCurrentSort(), 4) << "still the short name, two columns on";
  // Of the value columns only 0 and 1 remain. Index 2 now means the code, which cannot be removed,
  // and -1 means nothing.
  grid.RemoveCol(2);
  grid.RemoveCol(-1);
  EXPECT_EQ(table.GetColCount(), 2);
}

TEST_F(IndGridTest, DraggingAHeaderMovesItsColumnOnlyPastEightPixels) {
  Fill(3);
  grid.Sort(1, false);
  parent.seen.clear();
  // 8 pixels: a press, not a drag.
  InjectMouse(WM_LBUTTONDOWN, Screen(220, 10));
  // Both directions move by exactly 8, which is still within the limit. The release then counts as
  // a click and makes column 0 current.
  InjectMouse(WM_MOUSEMOVE, Screen(228, 18));
  InjectMouse(WM_LBUTTONUP, Screen(228, 18));
  pumptest::Pump();
  EXPECT_EQ(grid.GetCurrentCol(), 0);
  EXPECT_TRUE(parent.Of(WM_GRID_COLUMN_MOVED).empty());

  InjectMouse(WM_LBUTTONDOWN, Screen(210, 10));  // far enough from the last press to make no double-click
  // Nine pixels start the drag, and the grid takes the mouse so that it also sees moves outside
  // its window.
  InjectMouse(WM_MOUSEMOVE, Screen(219, 10));
  pumptest::Pump();
  EXPECT_EQ(::GetCapture(), grid.m_hWnd);
  InjectMouse(WM_MOUSEMOVE, Screen(390, 10));
  InjectMouse(WM_LBUTTONUP, Screen(390, 10));
  pumptest::Pump();
  // The parent learns the column's old position, 0, and which grid it was. The new position is not
  // part of the message.
  EXPECT_EQ(parent.Of(WM_GRID_COLUMN_MOVED),
            (std::vector<std::pair<WPARAM, LPARAM>>{{0, reinterpret_cast<LPARAM>(grid.m_hWnd)}}));
  EXPECT_EQ(table.GetColTitle(2), u"指标0\n单位");
  EXPECT_EQ(table.GetColTitle(0), u"指标1\n单位");
  // The column dropped on 2 ends up there and the two others move one to the left. The current
  // column goes along with the dragged one.
  EXPECT_EQ(grid.GetCurrentCol(), 2);
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_FALSE(grid.GetDlgItem(4097)->IsWindowVisible());
  EXPECT_EQ(grid._GetCurrentSort(), -1) << "the sort follows its column to position 0";
  EXPECT_EQ(grid._GetColSort(0), -1);
}

TEST_F(IndGridTest, ResizingNeverGoesBelowEightPixels) {
  Fill(3);
  const int right = 180 + 80;
  InjectMouse(WM_LBUTTONDOWN, Screen(right - 2, 10));
  // The second move asks for a width far below zero, so the limit has to hold during the drag as
  // well as at its end.
  InjectMouse(WM_MOUSEMOVE, Screen(right - 40, 10));
  InjectMouse(WM_MOUSEMOVE, Screen(right - 200, 10));
  InjectMouse(WM_LBUTTONUP, Screen(right - 200, 10));
  pumptest::Pump();
  EXPECT_EQ(grid.GetColWidth(0), 8);
  InjectMouse(WM_LBUTTONDOWN, Screen(180 + 8 + 2, 10));  // the left edge of column 1 resizes column 0
  // No move comes before this release, so the release itself has to apply the distance: 8 + 30 =
  // 38.
  InjectMouse(WM_LBUTTONUP, Screen(180 + 8 + 32, 10));
  pumptest::Pump();
  EXPECT_EQ(grid.GetColWidth(0), 38);
}

TEST_F(IndGridTest, APressWhoseMouseAnotherWindowTakesEndsAndTheNextPressCounts) {
  Fill(3);
  const Image before = Pixels();
  InjectMouse(WM_LBUTTONDOWN, Screen(180 + 80 - 2, 10));  // the right edge of column 0: a resize
  InjectMouse(WM_MOUSEMOVE, Screen(180 + 100, 10));
  pumptest::Pump();
  ASSERT_NE(CaptureClient(grid.m_hWnd).pixels, before.pixels) << "the size line is drawn";
  // Taking the capture away tells the grid that its press is over. It has to erase the line at
  // once, as the capture below forces no repaint.
  parent.SetCapture();
  EXPECT_EQ(CaptureClient(grid.m_hWnd).pixels, before.pixels) << "the size line is gone";
  ::ReleaseCapture();
  // This release has no press of the grid's own any more and must not finish the resize.
  InjectMouse(WM_LBUTTONUP, Screen(180 + 100, 10));
  Click(WM_LBUTTONDOWN, WM_LBUTTONUP, 180 + 80 + 40, 10);
  EXPECT_EQ(grid.GetColWidth(0), 80) << "the lost resize changed nothing";
  EXPECT_EQ(grid.GetCurrentCol(), 1) << "the next press was not taken for the lost one";
}

TEST_F(IndGridTest, DoubleClickInTheFixedColumnsOpensTheRowsSecurity) {
  CWinApp app(u"IndGridTest");
  IndGridMainWindow main;
  main.CreateEx(0, nullptr, u"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
  // The grid finds the receiver of the two messages through the application object.
  app.m_pMainWnd = &main;
  Fill(3);
  table.SetRowData(1, 0);  // a row without a sample
  DoubleClick(100, kIndGridHeader + 5);
  DoubleClick(100, kIndGridHeader + kIndGridRow + 5);
  // The three rows end at y = 30 + 3 * 21 = 93, so 280 is well below them.
  DoubleClick(20, 280);  // below the last row: the last row
  pumptest::Pump();
  // Each opened security sends the hint first and the id second. The row without a sample sends
  // neither.
  EXPECT_EQ(main.seen, (std::vector<std::pair<UINT, WPARAM>>{{Qn::App::WM_MAIN_ACTIVITY_HINT, 1},
                                                              {Qn::App::WM_SHOW_SECURITY, 1000},
                                                              {Qn::App::WM_MAIN_ACTIVITY_HINT, 1},
                                                              {Qn::App::WM_SHOW_SECURITY, 1002}}));
  // The application must not go on pointing at a window that is about to be destroyed.
  app.m_pMainWnd = nullptr;
  main.DestroyWindow();
}

TEST_F(IndGridTest, PaintsHeaderCurrentColumnAndSortMarks) {
  Fill(3);
  grid.SetCurrentCol(1);
  grid.Sort(table.GetColCount(), true);  // the code ascending
  Image image = Pixels();
  EXPECT_EQ(image.At(2, 3), kIndGridHeaderColor);
  EXPECT_EQ(image.At(180 + 39, 29), RGB(51, 51, 51)) << "the header's bottom line";
  EXPECT_EQ(image.At(180 + 80 + 2, 3), RGB(153, 153, 153)) << "the current header";
  EXPECT_EQ(image.At(180 + 80 + 2, kIndGridHeader + 3), RGB(182, 202, 234)) << "a current cell";
  EXPECT_EQ(image.At(180 + 2, kIndGridHeader + 3), kIndGridCellColor);
  EXPECT_EQ(image.At(2, kIndGridHeader + 3), kIndGridHeaderColor) << "a fixed cell";
  EXPECT_EQ(image.At(440, 200), kIndGridCellColor) << "below the rows, right of the columns";
  // The ascending mark in 代码 (right edge 100): lines 1 .. 6 long.
  for (int i = 0; i < 6; ++i) {
    // The mark has six lines on every second pixel row, from y = 15 to 25. Its first line ends at
    // x = 92 and its last at 97, so it widens downwards.
    const int y = kIndGridHeader - 15 + 2 * i;
    EXPECT_EQ(image.At(100 - 8 + i, y), RGB(0, 0, 0)) << i;
    EXPECT_EQ(image.At(100 - 8 + i + 1, y), kIndGridHeaderColor) << i;
  }
  grid.Sort(2, false);
  image = Pixels();
  const int right = 180 + 3 * 80;
  for (int i = 0; i < 6; ++i) {
    const int y = kIndGridHeader - 15 + 2 * i;
    // The descending mark narrows downwards: its lines end at x = 418 at the top and at 413 at the
    // bottom.
    EXPECT_EQ(image.At(right - 8 + 6 - i, y), RGB(0, 0, 0)) << i;
    EXPECT_NE(image.At(right - 8 + 7 - i, y), RGB(0, 0, 0)) << i;
  }
  EXPECT_EQ(image.At(100 - 8, kIndGridHeader - 15), kIndGridHeaderColor) << "the code lost its mark";
}

TEST_F(IndGridTest, ATinyClientShowsThePanelColourOnly) {
  Fill(3);
  // Ten pixels is the least height at which the header is drawn, which shows in the dark line at
  // its bottom.
  for (int height : {9, 10}) {
    grid.MoveWindow(0, 0, 450, height);  // wide enough to need no scroll bar
    const Image image = Pixels();
    ASSERT_EQ(image.height, height);
    EXPECT_EQ(image.At(250, height - 1), height < 10 ? kIndGridHeaderColor : RGB(51, 51, 51)) << height;
  }
  grid.MoveWindow(0, 0, 120, 200);  // narrower than the fixed columns
  const Image image = Pixels();
  ASSERT_EQ(image.width, 120);
  EXPECT_EQ(image.At(119, kIndGridHeader + kIndGridRow + 3), kIndGridHeaderColor);
  // This is y = 71, the last pixel line of the second row, where its separator belongs.
  EXPECT_EQ(image.At(10, kIndGridHeader + 2 * kIndGridRow - 1), RGB(51, 51, 51)) << "rows stack a row apart";
}

TEST_F(IndGridTest, TheSizeLineDrawnTwiceLeavesNothing) {
  Fill(3);
  const Image before = Pixels();
  grid._DrawSizeLine(200);
  // Captures without a repaint, which would wipe the line.
  const Image once = CaptureClient(grid.m_hWnd);
  EXPECT_NE(once.At(199, 100), before.At(199, 100));
  EXPECT_NE(once.At(200, 5), before.At(200, 5));
  EXPECT_EQ(once.At(201, 100), before.At(201, 100));
  // Drawing at the same x again has to restore every pixel, since this is how the line is removed
  // while the mouse moves.
  grid._DrawSizeLine(200);
  EXPECT_EQ(CaptureClient(grid.m_hWnd).pixels, before.pixels);
}

TEST_F(IndGridTest, DisplayOrdersOfTheWrongLengthReadNothingPastTheRows) {
  Fill(4);
  // One order has two entries for four rows. The other has seven, of which 7, -1 and 9 name no
  // row.
  for (const std::vector<int>& order : {std::vector<int>{2, 0}, std::vector<int>{3, 2, 1, 0, 7, -1, 9}}) {
    table.m_displayOrder = order;
    Pixels();
    // The margins alone make 16, so a greater width shows that text was still measured.
    EXPECT_GT(grid.GetColFitWidth(0, 8), 16);
    // This is position 3, for which the short order has no entry.
    DoubleClick(100, kIndGridHeader + 3 * kIndGridRow + 5);
  }
  CRect cell;
  // Three value columns and the two fixed ones take the indexes 0 .. 4, so 5 is the first without
  // a header. The rectangle comes back empty.
  EXPECT_FALSE(grid._GetColHeaderRect(5, cell));
  EXPECT_TRUE(cell.IsRectEmpty());
  grid.SetTopCol(2);
  EXPECT_FALSE(grid._GetColHeaderRect(1, cell)) << "left of the top column";
  EXPECT_TRUE(grid._GetColHeaderRect(2, cell));
  // The top column is drawn right after the fixed ones, whatever its index.
  EXPECT_EQ(cell, CRect(180, 0, 260, kIndGridHeader));
}

}  // namespace
