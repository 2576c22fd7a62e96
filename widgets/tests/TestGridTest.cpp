// The simple grid window on the headless backend: painting, scrolling,
// mouse, the column toolbar and the XML export.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "driver/tables/Table_Display.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/FileDialog.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/tests/MfcTestSupport.h"
#include "widgets/grid/CTestGrid.h"
#include "widgets/tests/DrawTestSupport.h"

namespace {

// A table of int32 columns titled as given; cell (c, r) holds 10 * r + c.
void FillTable(Qn::Core::Table_Display& table, int rows, std::vector<CString> titles) {
  // The table counts its columns from 0, while the grid puts the serial column in front, so table
  // column c shows up as grid column c + 1. A column has to be added before its title and width
  // can be set by index.
  for (size_t c = 0; c < titles.size(); ++c) {
    table.AddCol(Qn::Core::dtype_int4, false);
    table.SetTitle(static_cast<uint32_t>(c), titles[c]);
    table.SetDefaultWidth(static_cast<uint32_t>(c), 80);
  }
  // The rows must exist before SetCell can fill them.
  table.AddRow(static_cast<uint32_t>(rows));
  for (int r = 0; r < rows; ++r)
    for (size_t c = 0; c < titles.size(); ++c) table.SetCell(static_cast<uint32_t>(c), r, int32_t(10 * r + int(c)));
}

// A grid filling a 600 x 400 pop-up at the screen's top-left, so that
// client and screen points are the same.
class TestGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                                nullptr));
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &parent, 7));
    InjectActivation(parent.m_hWnd);  // keys go to the foreground window
    Pump();
  }
  // The child goes before its parent, and the last pump clears what both left in the queue.
  void TearDown() override {
    grid.DestroyWindow();
    parent.DestroyWindow();
    Pump();
  }
  void Show(Qn::Core::Table_Display* table) {
    grid.SetDataBuffer(table);
    Pump();
  }
  // Pumping before returning means that a check right after the call sees the finished effect of
  // the input.
  void Mouse(UINT message, int x, int y) {
    InjectMouse(message, POINT{x, y});
    Pump();
  }
  COLORREF PixelAt(int x, int y) { return drawtest::PaintedPixel(grid, x, y); }
  void Command(UINT id) {
    grid.SendMessage(WM_COMMAND, id, 0);
    Pump();
  }
  // The visible column order as table column numbers (0 for the serial column).
  std::vector<int> Order() {
    // For example, {0, 2, 1, 3} means that after the serial column the titles of table columns 2,
    // 1 and 3 follow from left to right.
    std::vector<int> order;
    for (int c = 0; c < grid.GetVisibleColCount(); ++c) order.push_back(grid.GetColIndex(c));
    return order;
  }

  CWnd parent;
  CTestGrid grid;
};

// With no columns, GetDisplayStr falls back to the row and column numbers as text, and -1 stands
// for no sorted column.
TEST_F(TestGridTest, ATableWithoutColumnsPaintsOnlyTheBackgroundAndIgnoresCommands) {
  Qn::Core::Table_Display empty;
  Show(&empty);
  EXPECT_EQ(PixelAt(5, 5), GetSysColor(COLOR_APPWORKSPACE));
  for (UINT id : {CTestGrid::kSortAscending, CTestGrid::kMoveLeft, CTestGrid::kMoveLast}) Command(id);
  EXPECT_EQ(grid.GetSortedCol(), -1);
  EXPECT_EQ(grid.GetDisplayStr(2, 3), CString(u"2, 3"));
}

TEST_F(TestGridTest, CellsShowTitlesSerialNumbersAndTableTexts) {
  Qn::Core::Table_Display table;
  FillTable(table, 3, {u"a", u"b"});
  Show(&table);
  EXPECT_EQ(grid.GetDisplayStr(0, 0), CString(u"序号"));
  EXPECT_EQ(grid.GetDisplayStr(0, 2), CString(u"b"));
  EXPECT_EQ(grid.GetDisplayStr(2, 0), CString(u"2"));
  // Grid row 2 and column 2 are table row 1 and column 1, because row 0 holds the titles and
  // column 0 the serial numbers: 10 * 1 + 1 = 11.
  EXPECT_EQ(grid.GetDisplayStr(2, 2), CString(u"11"));
  EXPECT_EQ(grid.GetTextAlign(1), 2);
  // The serial column covers x 0..59 and the title row y 0..19, so (100, 30) lies in row 1 of the
  // first table column and (100, 10) in its title.
  EXPECT_EQ(PixelAt(100, 30), GetSysColor(COLOR_WINDOW));  // a data cell
  EXPECT_EQ(PixelAt(100, 10), GetSysColor(COLOR_BTNFACE));  // a title cell
  EXPECT_EQ(PixelAt(590, 390), GetSysColor(COLOR_BTNFACE));  // between the bars
}

TEST_F(TestGridTest, ThumbPositionsMapBackToRowsOnScaledBars) {
  Qn::Core::Table_Display table;
  FillTable(table, 70000, {u"a"});
  Show(&table);
  // A thumb position travels in the 16-bit high word of wParam, which cannot hold 70001, so the
  // bar runs over 1000 units and the scale converts between units and rows.
  ASSERT_DOUBLE_EQ(grid.GetVScale(), 1000.0 / 70001);
  grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 500), reinterpret_cast<LPARAM>(grid.GetVScrollBar().m_hWnd));
  // 500 * 70001 / 1000 is 35000.5, which is rounded up to 35001. The 1 is added because the first
  // data row is row 1.
  EXPECT_EQ(grid.GetTopRow(), 1 + 35001);  // 500 units of 1000 over 70001 rows
  grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 1000), reinterpret_cast<LPARAM>(grid.GetVScrollBar().m_hWnd));
  // Unclamped, 1000 units would give 1 + 70001 = 70002, beyond the 70000 data rows. The top row
  // stops where the last rows just fill the window.
  EXPECT_EQ(grid.GetTopRow(), grid.GetRowCount() + 1 - grid.GetFittingRows());  // clamped at the end
  grid.SendMessage(WM_VSCROLL, SB_TOP, reinterpret_cast<LPARAM>(grid.GetVScrollBar().m_hWnd));
  EXPECT_EQ(grid.GetTopRow(), 1);
}

TEST_F(TestGridTest, ToolbarCommandsSortAndMoveTheToolbarColumn) {
  Qn::Core::Table_Display table;
  FillTable(table, 3, {u"a", u"b", u"c"});
  Show(&table);
  // Columns are 80 wide after the 60 of the serial column, so b covers x 140..219 and 180 is its
  // middle. Hovering over a title chooses the column that the toolbar commands work on.
  Mouse(WM_MOUSEMOVE, 60 + 80 + 40, 10);  // over the title of b
  ASSERT_EQ(grid.GetToolbarCol(), 2);
  EXPECT_TRUE(grid.GetToolbar().IsWindowVisible());
  EXPECT_EQ(grid.GetToolbar().GetCaption(), CString(u"b"));
  Command(CTestGrid::kSortDescending);
  ASSERT_EQ(grid.GetToolbarCol(), 2);
  // The sorted column is counted as in the table, from 0, whereas the toolbar column is counted as
  // in the grid: b is 1 here and 2 there.
  EXPECT_EQ(grid.GetSortedCol(), 1);
  EXPECT_FALSE(grid.IsAscending());
  // Cell b of table row 2 holds 10 * 2 + 1 = 21, and the descending order brings that row to grid
  // row 1.
  EXPECT_EQ(grid.GetDisplayStr(1, 2), CString(u"21"));  // the largest first
  // The first place is the one after the serial column, which stays at 0. The toolbar still
  // belongs to b after the sort, so no new hover is needed here.
  Command(CTestGrid::kMoveFirst);
  EXPECT_EQ(Order(), (std::vector<int>{0, 2, 1, 3}));
  EXPECT_FALSE(grid.GetToolbar().IsWindowVisible());
  // The cases build on one another, starting from {0, 2, 1, 3}. The first three push against an
  // end and change nothing; then column 2 goes from first to last, and one step left from there
  // restores the table's order.
  const struct {
    const char* name;
    int x;  // over the title of this place
    UINT command;
    std::vector<int> order;
  } moves[] = {
      {"first to the first place", 60 + 40, CTestGrid::kMoveFirst, {0, 2, 1, 3}},
      {"first one left", 60 + 40, CTestGrid::kMoveLeft, {0, 2, 1, 3}},
      {"last one right", 60 + 160 + 40, CTestGrid::kMoveRight, {0, 2, 1, 3}},
      {"first to the last place", 60 + 40, CTestGrid::kMoveLast, {0, 1, 3, 2}},
      {"last one left", 60 + 160 + 40, CTestGrid::kMoveLeft, {0, 1, 2, 3}},
  };
  for (const auto& m : moves) {
    // A column move hides the toolbar, so the hover picks the column afresh for the command that
    // follows.
    Mouse(WM_MOUSEMOVE, m.x, 10);
    Command(m.command);
    EXPECT_EQ(Order(), m.order) << m.name;
  }
  grid.SetSortable(false);
  Command(CTestGrid::kSortAscending);
  // The descending sort from above is still in force, which shows that the ascending command was
  // ignored.
  EXPECT_FALSE(grid.IsAscending());
  EXPECT_EQ(::GetFocus(), grid.m_hWnd);
}

TEST_F(TestGridTest, TheToolbarHidesTwoSecondsAfterTheMouseLeavesIt) {
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0}};
  Qn::Core::Table_Display table;
  FillTable(table, 3, {u"a", u"b"});
  Show(&table);
  Mouse(WM_MOUSEMOVE, 100, 10);
  ASSERT_TRUE(grid.GetToolbar().IsWindowVisible());
  CRect bar;
  grid.GetToolbar().GetWindowRect(&bar);
  // The toolbar's rectangle is in screen points, which Mouse takes as they are.
  Mouse(WM_MOUSEMOVE, bar.left + 50, bar.bottom - 5);  // onto the second item
  clock.Advance(10);
  Pump();
  EXPECT_EQ(grid.GetToolbar().GetHoverItem(), 1);
  // (900, 900) lies outside the 600 x 400 window. From here 1900 ms leave the toolbar up, and 200
  // more pass the two seconds.
  InjectPointerLeft(POINT{900, 900});
  Pump();
  clock.Advance(1900);
  Pump();
  EXPECT_TRUE(grid.GetToolbar().IsWindowVisible());
  clock.Advance(200);
  Pump();
  EXPECT_FALSE(grid.GetToolbar().IsWindowVisible());
}

TEST_F(TestGridTest, DraggingASizerResizesTheColumnWithinBounds) {
  Qn::Core::Table_Display table;
  FillTable(table, 3, {u"a", u"b"});
  Show(&table);
  // The width carries over from case to case. 80 + 30 gives 110; 110 - 120 = -10 is refused; 110 +
  // 430 = 540 equals the limit 560 - 20 and is refused too, so a width has to stay below that
  // limit.
  const struct {
    const char* name;
    int by;
    int width;
  } cases[] = {{"wider", 30, 110}, {"narrower than 0", -120, 110}, {"as wide as the data area less 20", 560 - 20 - 110, 110}};
  for (const auto& c : cases) {
    // The sizer is at the column's last pixel: 60 + 80 - 1 = 139 at first and 169 once the column
    // is 110 wide.
    const int start = 60 + grid.GetColWidth(1) - 1;  // on the sizer
    Mouse(WM_LBUTTONDOWN, start, 10);
    Mouse(WM_MOUSEMOVE, start + c.by, 10);
    Mouse(WM_LBUTTONUP, start + c.by, 10);
    EXPECT_EQ(grid.GetColWidth(1), c.width) << c.name;
  }
}

TEST_F(TestGridTest, ARightClickOnATitleLocksTheColumnsBeforeIt) {
  Qn::Core::Table_Display table;
  FillTable(table, 3, {u"a", u"b", u"c", u"d", u"e"});
  Show(&table);
  // x = 340 falls into d, which covers 300..379. The columns a, b and c before it get locked, and
  // the serial column is not counted.
  Mouse(WM_RBUTTONDOWN, 60 + 3 * 80 + 40, 10);  // the fourth scrolling column
  EXPECT_EQ(grid.GetLockedColCount(), 3);
  // Rows are 20 high below the title row, so y = 65 lies in row 3 (60..79), and the two rows above
  // it get locked.
  Mouse(WM_RBUTTONDOWN, 30, 20 + 2 * 20 + 5);  // serial number of row 3
  EXPECT_EQ(grid.GetLockedRowCount(), 2);
}

TEST_F(TestGridTest, ACtrlDragOverASelectedCellUnselectsIt) {
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0}};
  Qn::Core::Table_Display table;
  FillTable(table, 5, {u"a", u"b"});
  Show(&table);
  Mouse(WM_LBUTTONDOWN, 100, 50);  // row 2, column 1
  Mouse(WM_LBUTTONUP, 100, 50);
  ASSERT_TRUE(grid.IsSelectedCell(2, 1));
  InjectKey(WM_KEYDOWN, VK_CONTROL);
  Pump();
  clock.Advance(1000);  // no double click
  // With Ctrl held, a press on a selected cell unselects it at once. The drag still selects the
  // next cell it reaches, row 3 at y = 70, and neither the move nor the release brings row 2 back.
  Mouse(WM_LBUTTONDOWN, 100, 50);
  EXPECT_FALSE(grid.IsSelectedCell(2, 1));
  Mouse(WM_MOUSEMOVE, 100, 70);
  EXPECT_TRUE(grid.IsSelectedCell(3, 1));
  Mouse(WM_LBUTTONUP, 100, 70);
  InjectKey(WM_KEYUP, VK_CONTROL);
  Pump();
  EXPECT_FALSE(grid.IsSelectedCell(2, 1));
}

TEST_F(TestGridTest, KeysMoveTheFocusAndShiftExtendsTheSelection) {
  Qn::Core::Table_Display table;
  FillTable(table, 5, {u"a", u"b", u"c"});
  Show(&table);
  grid.SetFocusCell(1, 1, true, true);
  grid.SetFocus();
  // Press and release are pumped together, so one call makes one step. Shift and Ctrl are injected
  // around the calls to stay held during them.
  const auto key = [&](UINT vk) {
    InjectKey(WM_KEYDOWN, vk);
    InjectKey(WM_KEYUP, vk);
    Pump();
  };
  key(VK_DOWN);
  key(VK_RIGHT);
  EXPECT_EQ(grid.GetFocusRow(), 2);
  EXPECT_EQ(grid.GetFocusCol(), 2);
  key(VK_END);
  EXPECT_EQ(grid.GetFocusCol(), 3);
  // Home stops at column 1, since the serial column does not take the focus.
  key(VK_HOME);
  EXPECT_EQ(grid.GetFocusCol(), 1);
  InjectKey(WM_KEYDOWN, VK_SHIFT);
  key(VK_DOWN);
  key(VK_DOWN);
  key(VK_RIGHT);
  InjectKey(WM_KEYUP, VK_SHIFT);
  Pump();
  EXPECT_EQ(grid.GetFocusRow(), 2);  // the focus stays
  // The range runs from the focus cell (2, 1), two rows down and one column right, to (4, 2).
  for (int row = 2; row <= 4; ++row)
    for (int col = 1; col <= 2; ++col) EXPECT_TRUE(grid.IsSelectedCell(row, col)) << row << "," << col;
  EXPECT_FALSE(grid.IsSelectedCell(2, 3));
  InjectKey(WM_KEYDOWN, VK_CONTROL);
  key(VK_DOWN);  // Ctrl+Down: the last row
  InjectKey(WM_KEYUP, VK_CONTROL);
  Pump();
  EXPECT_EQ(grid.GetFocusRow(), 5);
}

TEST_F(TestGridTest, ADoubleClickTellsTheParent) {
  Qn::Core::Table_Display table;
  FillTable(table, 3, {u"a"});
  Show(&table);
  grid.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(100, 30));
  MSG msg;
  // The grid posts this message, so it waits in the parent's queue. Pumping first would take it
  // out before the test could look at it.
  ASSERT_TRUE(PeekMessage(&msg, parent.m_hWnd, CTestGrid::kCellDoubleClicked, CTestGrid::kCellDoubleClicked,
                          PM_REMOVE));
  EXPECT_EQ(msg.wParam, 1u);
  EXPECT_EQ(msg.lParam, 1);
}

TEST_F(TestGridTest, TheXmlExportIsWellFormedWhateverTheTitlesAndTexts) {
  // Titles went out raw as element names and texts unescaped; the file was
  // cut to as many bytes as the text had characters.
  Qn::Core::Table_Display table;
  table.AddCol(Qn::Core::dtype_val_string, false);
  table.AddCol(Qn::Core::dtype_val_string, false);
  // An element name may not start with a digit or contain a space, "<", "%" or ">". So an
  // underscore goes in front and one replaces each such character, while the Chinese characters
  // stay.
  table.SetTitle(0, u"1年 收益<%>");
  table.SetTitle(1, u"名称");
  table.AddRow(1);
  table.SetCell(0, 0, CString(u"a<b & \"c\""));
  table.SetCell(1, 0, CString(u"华夏"));
  Show(&table);
  // The titles make up the first Row, escaped like the data, and the serial column is left out.
  const CString expected =
      u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><GridData>"
      u"<Row><_1年_收益___>1年 收益&lt;%&gt;</_1年_收益___><名称>名称</名称></Row>"
      u"<Row><_1年_收益___>a&lt;b &amp; &quot;c&quot;</_1年_收益___><名称>华夏</名称></Row>"
      u"</GridData>";
  EXPECT_EQ(grid.GetXMLString(), expected);

  const drawtest::TempFolder folder("gridxml");
  FileDialogRequest asked;
  SetFileDialogHook([&](const FileDialogRequest& request, CString& path) {
    asked = request;
    // The name has no extension, yet the file is read back as saved.xml, so the export must have
    // added the default one.
    path = folder.File("saved");
    return true;
  });
  Command(CTestGrid::kSaveXml);
  SetFileDialogHook(nullptr);
  EXPECT_TRUE(asked.save);
  EXPECT_EQ(asked.defaultExt, CString(u"xml"));
  EXPECT_EQ(asked.fileName, CString(u"mygrid"));
  EXPECT_TRUE(asked.flags & OFN_OVERWRITEPROMPT);
  std::ifstream in(folder.Path() / "saved.xml", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // Lengths differ between the two forms: 华夏 is two characters but six bytes in UTF-8. Comparing
  // the bytes finds a file that is cut short.
  EXPECT_EQ(bytes, ToUtf8(expected.Str()));
}

TEST_F(TestGridTest, SavingOverAFileAsksFirst) {
  Qn::Core::Table_Display table;
  FillTable(table, 1, {u"a"});
  Show(&table);
  const drawtest::TempFolder folder("gridxml");
  // The temporary stream closes at the end of the statement, so the old text is on disk before the
  // export starts.
  std::ofstream(folder.Path() / "old.xml") << "old";
  int dialogs = 0;
  SetFileDialogHook([&](const FileDialogRequest&, CString& path) {
    path = folder.File("old.xml");
    // Answering No to the overwrite question brings the file dialog back. Cancelling it the second
    // time ends the export, which makes one question, two dialogs and an untouched file.
    return ++dialogs == 1;  // the second time the user cancels
  });
  int questions = 0;
  SetMessageBoxHook([&](HWND, const CString&, const CString&, UINT) {
    ++questions;
    return IDNO;
  });
  Command(CTestGrid::kSaveXml);
  SetFileDialogHook(nullptr);
  SetMessageBoxHook(nullptr);
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(dialogs, 2);
  std::ifstream in(folder.Path() / "old.xml");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "old");
}

}  // namespace
