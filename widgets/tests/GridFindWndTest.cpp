// The grid's find window and searches, answered through the message-box hook,
// and the drop-down button.
#include <gtest/gtest.h>

#include <set>

#include "MenuTestSupport.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/backend/Headless.h"
#include "widgets/grid/GridFindWnd.h"
#include "widgets/grid/GridWnd.h"

namespace {

// Cell texts "r<row>c<col>"; 8 rows of 4 columns.
struct TextAdapter : GridAdapter {
  // The columns are added first and the visible-column data is built from the filled list
  // afterwards. Each of the four is 50 wide.
  TextAdapter() {
    for (int i = 0; i < 4; ++i) m_colInfos.emplace_back(FormatString(u"c%d", i), 50, true, true);
    _InitVisibleColInfo();
    _SetFitNoColWidth();
  }
  int GetRowCount() const override { return 8; }
  // The texts make hits countable: "r3c" is in the 4 cells of row 3, "c2" in one cell of each of
  // the 8 rows.
  CString GetCellText(int row, int col) override { return FormatString(u"r%dc%d", row, col); }
};

// Opens the dropdown column to the tests and counts the dropdown's click message as it reaches the
// grid.
class FindGrid : public GridWnd {
 public:
  using GridWnd::m_dropdownCol;
  int dropdownClicks = 0;

 protected:
  // The message is counted and still passed on, so the grid handles it as usual.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_GRID_DROPDOWN_CLICKED) ++dropdownClicks;
    return GridWnd::WindowProc(message, wParam, lParam);
  }
};

class GridFindWndTest : public ::testing::Test {
 protected:
  // Declared before the grid and so destroyed after it: members go in reverse order, and both the
  // parent window and the adapter must outlive the grid that points at them.
  menutest::RecorderWnd frame{CRect(0, 0, 800, 600)};
  TextAdapter adapter;
  FindGrid grid;
  std::vector<CString> boxes;
  MessageBoxHook previous;

  void SetUp() override {
    // Answers every box at once with IDOK, so no test waits for a user, and keeps its text for
    // checking. The lambda captures this, so TearDown has to put the previous hook back before the
    // fixture goes.
    previous = SetMessageBoxHook([this](HWND, const CString& text, const CString&, UINT type) {
      EXPECT_EQ(type, MB_OK);
      boxes.push_back(text);
      return IDOK;
    });
    ASSERT_TRUE(grid.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), &frame, 100));
    grid.AssignAdapter(&adapter);
    menutest::Pump();
  }
  void TearDown() override { SetMessageBoxHook(previous); }

  // Types the text into the find window and presses its button.
  void Search(const CString& text) {
    // The command goes straight to the find window instead of through a mouse click, so a search
    // can also be made while that window is hidden.
    GridFindWnd* find = grid.GetFindWnd();
    find->GetEdit()->SetWindowText(text);
    find->SendMessage(WM_COMMAND, GridFindWnd::kButtonId, 0);
    menutest::Pump();
  }
};

TEST_F(GridFindWndTest, TheFindWindowAndItsBoxes) {
  grid.SendMessage(WM_COMMAND, ID_GRID_FIND, 0);
  menutest::Pump();
  GridFindWnd* find = grid.GetFindWnd();
  ASSERT_TRUE(::IsWindow(find->m_hWnd));
  EXPECT_TRUE(find->IsWindowVisible());
  EXPECT_EQ(find->GetDlgCtrlID(), static_cast<int>(GridWnd::kFindWndId));
  CRect window;
  find->GetWindowRect(&window);
  grid.ScreenToClient(&window);
  // In the grid's client coordinates the window is 320 x 160 with its corner at (50, 80).
  // GetWindowRect answers in screen coordinates, hence the conversion.
  EXPECT_EQ(window, CRect(50, 80, 370, 240));
  EXPECT_EQ(::GetFocus(), find->GetEdit()->m_hWnd);

  CRect c;
  find->GetClientRect(&c);
  // The places are measured from the client's right and bottom edges. The close button comes out
  // 16 x 14, the edit 21 high and the button 90 x 21.
  const struct {
    const char* name;
    CWnd* child;
    CRect expected;
  } children[] = {
      {"close button", find->GetCloseButton(), CRect(c.right - 18, 2, c.right - 2, 16)},
      {"edit", find->GetEdit(), CRect(8, 26, c.right - 8, 47)},
      {"button", find->GetButton(), CRect(c.right - 98, c.bottom - 29, c.right - 8, c.bottom - 8)},
  };
  for (const auto& child : children) {
    SCOPED_TRACE(child.name);
    CRect r;
    child.child->GetWindowRect(&r);
    find->ScreenToClient(&r);
    EXPECT_EQ(r, child.expected);
  }
  EXPECT_EQ(find->GetButton()->GetWindowTextString(), CString(u"查找下一个"));
  // The caption band moves the window; below it is the client area.
  CPoint band(100, 5);
  // WM_NCHITTEST carries screen coordinates, so both probe points are converted before they are
  // packed.
  find->ClientToScreen(&band);
  EXPECT_EQ(find->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(band.x, band.y)), HTCAPTION);
  CPoint body(100, 60);
  find->ClientToScreen(&body);
  EXPECT_EQ(find->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(body.x, body.y)), HTCLIENT);

  // The band is painted in the caption colour, the rest in the face colour.
  find->UpdateWindow();
  const Image shot = CaptureClient(find->m_hWnd);
  EXPECT_EQ(shot.At(2, 2), ::GetSysColor(COLOR_ACTIVECAPTION));
  EXPECT_EQ(shot.At(2, 60), ::GetSysColor(COLOR_BTNFACE));

  // Close and WM_CLOSE hide the window; the text stays.
  find->GetEdit()->SetWindowText(u"kept");
  find->SendMessage(WM_COMMAND, GridFindWnd::kCloseId, 0);
  EXPECT_FALSE(find->IsWindowVisible());
  grid.Find();
  EXPECT_TRUE(find->IsWindowVisible());
  EXPECT_EQ(find->SendMessage(WM_CLOSE), 1);
  EXPECT_FALSE(find->IsWindowVisible());
  // The window is hidden, not destroyed: the pointer taken at the start and the text in the edit
  // stay usable.
  EXPECT_TRUE(::IsWindow(find->m_hWnd));
  EXPECT_EQ(find->GetEdit()->GetWindowTextString(), CString(u"kept"));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(GridFindWndTest, TheButtonSearchesAndTellsTheOutcome) {
  grid.Find();
  const struct {
    const char16_t* text;
    const char16_t* box;
  } cases[] = {
      {u"r3c", u"找到 4 个单元"},
      {u"c2", u"找到 8 个单元"},
      {u"abc", u"没找到与<abc>相匹配的单元"},
  };
  // A search hides the find window even when it finds nothing, so every pass has to open it again.
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    boxes.clear();
    grid.Find();
    Search(CString(c.text));
    EXPECT_FALSE(grid.GetFindWnd()->IsWindowVisible());
    // Comparing whole vectors also proves that exactly one box came up.
    EXPECT_EQ(boxes, std::vector<CString>{CString(c.box)});
  }
  // An empty text asks nothing.
  boxes.clear();
  grid.Find();
  Search(u"");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(GridFindWndTest, TheDropdownStaysHiddenAndReportsClicks) {
  GridWnd::DropdownWnd* dropdown = grid.GetDropdownWnd();
  ASSERT_TRUE(::IsWindow(dropdown->m_hWnd));
  EXPECT_EQ(dropdown->GetDlgCtrlID(), static_cast<int>(GridWnd::kDropdownId));
  dropdown->ShowWindow(SW_SHOW);
  // m_dropdownCol has not been given a column yet, so the size message hides the window that was
  // just shown.
  grid.SendMessage(WM_SIZE, SIZE_RESTORED, 0);
  EXPECT_FALSE(dropdown->IsWindowVisible());
  // A valid column leaves it as it is.
  grid.m_dropdownCol = 1;
  // A size of 16 x 16 leaves room for the pixels sampled below, the frame at (0, 0) and the face
  // at (1, 1), and for the press at (5, 5).
  dropdown->MoveWindow(10, 10, 16, 16);
  dropdown->ShowWindow(SW_SHOW);
  grid.SendMessage(WM_SIZE, SIZE_RESTORED, 0);
  EXPECT_TRUE(dropdown->IsWindowVisible());
  dropdown->UpdateWindow();
  const Image shot = CaptureClient(dropdown->m_hWnd);
  EXPECT_EQ(shot.At(0, 0), ::GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(shot.At(1, 1), ::GetSysColor(COLOR_BTNFACE));
  dropdown->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  menutest::Pump();
  // Read after pumping, so the count is right whether the message was sent or posted.
  EXPECT_EQ(grid.dropdownClicks, 1);
}

TEST_F(GridFindWndTest, TheFirstMatchTakesTheFocusAndF3WalksOn) {
  grid.SetFocusCell(0, 0, true, false);
  grid.SendMessage(WM_KEYDOWN, VK_F3, 0);
  EXPECT_EQ(grid.GetFocusCell(), RowCol(0, 0)) << "no search made yet";
  grid.Find();
  Search(u"r3c");
  // Only the row is fixed here. Which of the four matching columns comes first is left open, and
  // the walk is checked against this cell.
  const RowCol first = grid.GetFocusCell();
  EXPECT_EQ(first.row, 3);
  std::set<int> cols{first.col};
  // The first hit and three steps make four cells. The set can hold columns 0 to 3 only if no step
  // repeats a cell.
  for (int i = 0; i < 3; ++i) {
    grid.SendMessage(WM_KEYDOWN, VK_F3, 0);
    EXPECT_EQ(grid.GetFocusCell().row, 3);
    cols.insert(grid.GetFocusCell().col);
  }
  EXPECT_EQ(cols, (std::set<int>{0, 1, 2, 3}));
  grid.SendMessage(WM_COMMAND, ID_GRID_FIND_NEXT, 0);
  EXPECT_EQ(grid.GetFocusCell(), first) << "the walk wraps round";
  // A failed search leaves the focus alone.
  Search(u"zz");
  EXPECT_EQ(grid.GetFocusCell(), first);
}

TEST_F(GridFindWndTest, DraggingTheCaptionBandMovesTheWindow) {
  grid.Find();
  GridFindWnd* find = grid.GetFindWnd();
  CPoint press(150, 8);
  find->ClientToScreen(&press);
  // The offset of (40, 25) takes the window from (50, 80, 370, 240) to (90, 105, 410, 265).
  const CPoint release(press.x + 40, press.y + 25);
  InjectMouse(WM_MOUSEMOVE, press);
  InjectMouse(WM_LBUTTONDOWN, press);
  menutest::Pump();
  // A stop on the way: the window must end at the full offset from press to release, without this
  // step being added on top.
  InjectMouse(WM_MOUSEMOVE, CPoint(press.x + 10, press.y + 5));
  menutest::Pump();
  InjectMouse(WM_MOUSEMOVE, release);
  InjectMouse(WM_LBUTTONUP, release);
  menutest::Pump();
  CRect window;
  find->GetWindowRect(&window);
  grid.ScreenToClient(&window);
  EXPECT_EQ(window, CRect(90, 105, 410, 265));
  // A press below the band moves nothing.
  CPoint body(150, 100);
  // Converted again because the window has moved since the first press.
  find->ClientToScreen(&body);
  menutest::Click(body);
  InjectMouse(WM_LBUTTONDOWN, body);
  InjectMouse(WM_MOUSEMOVE, CPoint(body.x + 30, body.y));
  InjectMouse(WM_LBUTTONUP, CPoint(body.x + 30, body.y));
  menutest::Pump();
  CRect still;
  find->GetWindowRect(&still);
  grid.ScreenToClient(&still);
  EXPECT_EQ(still, window);
}

}  // namespace
