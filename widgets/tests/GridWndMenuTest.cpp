// The grid window's menus and commands on the headless screen: the menu-bar
// tree and pop-ups by operation flags, client commands, locking, bookmarks,
// comments and their call-out, and bad input.
#include <gtest/gtest.h>

#include <string>

#include "DialogTestSupport.h"
#include "MenuTestSupport.h"
#include "platform/base/TextConvert.h"
#include "widgets/controls/InputWnd.h"
#include "widgets/grid/CellCommentEdit.h"
#include "widgets/grid/GridFindWnd.h"
#include "widgets/grid/GridWnd.h"

namespace {

// The grid passes this id on to the client's window instead of handling it, so it has to stay
// apart from the grid's own ID_GRID_ commands.
constexpr UINT kClientCommand = 1160;

// Columns 50 wide, the given rows; the serial column 40 wide.
struct MenuAdapter : GridAdapter {
  // Both calls after the loop come last so that they see all the columns. The defaults give 6 x 50
  // = 300 pixels of columns, which fit beside the serial column in the fixture's 400-pixel grid.
  explicit MenuAdapter(int cols = 6, int rows = 10) : m_rows(rows) {
    for (int i = 0; i < cols; ++i) m_colInfos.emplace_back(FormatString(u"c%d", i), 50, true, true);
    _InitVisibleColInfo();
    _SetFitNoColWidth();
  }
  int GetRowCount() const override { return m_rows; }
  // Keeps the rectangles instead of exporting cells, so a test can compare what the grid handed
  // over. A second call replaces the first one's list.
  void CopySelected(const std::vector<CRect>& rects) override { copied = rects; }
  using GridAdapter::m_headerHeight;
  int m_rows;
  // Empty before the first call and also after a call with no rectangles; a test that expects
  // nothing copied accepts either.
  std::vector<CRect> copied;
};

// Adds one client item to each pop-up (and the bar) when asked, and exposes
// the protected state the cases check.
class MenuGrid : public GridWnd {
 public:
  // Read by the four hooks below while a menu is being built. Changing it rebuilds nothing by
  // itself: the bar follows at the next ModifyOpFlags or _InitMenu, a pop-up at the next right
  // click.
  bool clientItems = false;
  using GridWnd::_InitMenu;
  using GridWnd::_ShowComment;
  using GridWnd::m_calloutFrom;
  using GridWnd::m_calloutTo;
  void SetTop(int row, int col) {
    SetTopRow(row);
    SetTopCol(col);
  }
  // Takes the place of a right click, which stores the clicked cell here before a menu command
  // acts on it. Row -1 stands for the header, as after a click on a column title.
  void SetMenuCell(int row, int col) { m_menuCell = RowCol(row, col); }
  // Sent, not posted, so the grid has handled the command when this returns. A client command is
  // posted on from there and still needs a Pump before it arrives.
  void Command(UINT id) { SendMessage(WM_COMMAND, id, 0); }

 protected:
  // Each of the four hooks adds a different text under the same id, so an outline tells which
  // area's hook was called.
  void _AddMenuBarMenu(MenuNode* root) override {
    if (clientItems) root->AddChild(MenuNodeData(u"bar", kClientCommand));
  }
  void _AddUserPopupMenu_FixedRowArea(MenuNode* root, int) override {
    if (clientItems) root->AddChild(MenuNodeData(u"header", kClientCommand));
  }
  void _AddUserPopupMenu_FixedColArea(MenuNode* root, int) override {
    if (clientItems) root->AddChild(MenuNodeData(u"title", kClientCommand));
  }
  void _AddUserPopupMenu_DataArea(MenuNode* root, int, int) override {
    if (clientItems) root->AddChild(MenuNodeData(u"data", kClientCommand));
  }
};

// The children's texts, a submenu's in brackets after it.
std::string MenuOutline(const MenuNode* node) {
  std::string out;
  // A null node ends the loop at once and gives an empty string. Items a and b, where b holds c
  // and d, come out as "a,b[c,d]"; a separator shows up as its own text "-".
  for (int i = 0; node && i < node->GetChildCount(); ++i) {
    const MenuNode* child = node->GetChild(i);
    if (!out.empty()) out += ",";
    out += ToUtf8(std::u16string_view(child->GetItem().GetMenuText().GetString()));
    if (child->GetChildCount() > 0) out += "[" + MenuOutline(child) + "]";
  }
  return out;
}

// Records WM_COMMAND with both parameters.
class CommandTarget : public CWnd {
 public:
  // Posted commands need a real window handle to arrive at, so the object creates its window
  // itself. It is a pop-up without WS_VISIBLE and so never covers the grid.
  CommandTarget() { CreateEx(0, MenuWndBase::WindowClass(), nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr); }
  std::vector<std::pair<WPARAM, LPARAM>> commands;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) commands.emplace_back(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Members are destroyed in reverse order: the grid goes first, while the adapter and the parent
// frame it refers to still exist. Keep the grid declared last.
class GridWndMenuTest : public ::testing::Test {
 protected:
  menutest::RecorderWnd frame{CRect(0, 0, 800, 600)};
  MenuAdapter adapter;
  MenuGrid grid;

  void SetUp() override {
    // A fatal failure in SetUp makes the framework skip the test body, so no case runs on a grid
    // without a window.
    ASSERT_TRUE(grid.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &frame, 100));
    grid.AssignAdapter(&adapter);
    menutest::Pump();
  }
  // A right click at a client point; answers whether a pop-up is shown.
  bool RightClick(CPoint point) {
    // The button-up message alone opens the menu, so no press is sent before it. The Pump then
    // lets queued messages run before visibility is read.
    grid.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    menutest::Pump();
    return grid.GetPopMenuWnd() && grid.GetPopMenuWnd()->IsWindowVisible();
  }
  // The cell must be in view, since a cell outside the visible area has an empty rectangle and no
  // useful centre.
  CPoint CellCentre(int row, int col) {
    CRect cell;
    grid.GetCellRect(row, col, cell);
    return cell.CenterPoint();
  }
  CPoint HeaderCentre(int col) {
    CRect cell;
    // The header has no cell rectangle of its own, as row -1 gives an empty one. The x therefore
    // comes from the same column in the top row and only the y from the header band.
    grid.GetCellRect(grid.GetTopRow(), col, cell);
    return CPoint(cell.CenterPoint().x, grid.GetHeaderRect().CenterPoint().y);
  }
  CPoint RowTitleCentre(int row) {
    CRect cell;
    // The counterpart of HeaderCentre: the y comes from the row's cell in the first scrolling
    // column, the x from the row-title band.
    grid.GetCellRect(row, grid.GetTopCol(), cell);
    return CPoint(grid.GetRowTitleRect().CenterPoint().x, cell.CenterPoint().y);
  }
};

TEST_F(GridWndMenuTest, EveryFlagGivesItsGroups) {
  EXPECT_EQ(MenuOutline(grid.GetMenuBarRoot()),
            "隐藏序号列,设置所有列到适合宽度,输出[全部内容到剪贴板,"
            "选择区域到剪贴板,输出到Excel],"
            "查找[查找...,查找下一个]");
  EXPECT_TRUE(RightClick(HeaderCentre(1)));
  EXPECT_EQ(MenuOutline(grid.GetPopMenuRoot()),
            "列宽[最适合的宽度,默认宽度,指定列宽度,-,设置所有列到适合宽度,-,"
            "修改标题],隐藏序号列,"
            "排序[升序,降序],移动[最前,前移,后移,最后],锁定列,书签[前一书签,"
            "后一书签,清除所有书签],"
            "-,复制全部内容,复制选择区域,输出到Excel,-,查找...,查找下一个");
  // A header click stores the column with row -1, which is how the column commands later know what
  // they apply to.
  EXPECT_EQ(grid.GetMenuCell(), RowCol(-1, 1));
  EXPECT_TRUE(RightClick(RowTitleCentre(2)));
  EXPECT_EQ(MenuOutline(grid.GetPopMenuRoot()),
            "隐藏序号列,设置行高,-,复制全部内容,复制选择区域,输出到Excel,-,"
            "查找...,查找下一个");
  EXPECT_TRUE(RightClick(CellCentre(2, 3)));
  EXPECT_EQ(MenuOutline(grid.GetPopMenuRoot()),
            "书签[添加书签,前一书签,后一书签,清除所有书签],-,注释[添加注释],"
            "-,复制全部内容,复制选择区域,输出到Excel,-,查找...,查找下一个");
  EXPECT_EQ(grid.GetMenuCell(), RowCol(2, 3));
  // Submenus say they have children.
  EXPECT_TRUE(grid.GetPopMenuRoot()->GetChild(0)->GetItem().HasChild());

  // A bookmarked cell with a shown comment offers the opposite items.
  adapter.ToggleBookmark(2, 3);
  adapter.AddComment(2, 3, u"note", true, true);
  // Adding the comment is not enough: the menu offers to hide it only while its call-out is the
  // one shown.
  grid._ShowComment(RowCol(2, 3));
  EXPECT_TRUE(RightClick(CellCentre(2, 3)));
  const std::string data = MenuOutline(grid.GetPopMenuRoot());
  // Only the two submenus whose wording depends on the cell's state are compared; the rest of the
  // menu was checked in full above.
  EXPECT_NE(data.find("书签[删除书签,"), std::string::npos) << data;
  EXPECT_NE(data.find("注释[删除注释,编辑注释,隐藏注释]"), std::string::npos) << data;
}

TEST_F(GridWndMenuTest, WithAllFlagsRemovedOnlyTheClientItemsRemain) {
  grid.clientItems = true;
  // The first argument lists the flags to remove and the second those to add. The call also
  // rebuilds the bar, so clientItems has to be set before it.
  grid.ModifyOpFlags(0xFFFFFFFF, 0);
  EXPECT_EQ(MenuOutline(grid.GetMenuBarRoot()), "bar");
  EXPECT_TRUE(grid.GetMenuBar()->IsWindowVisible());
  // One client item is enough to keep the strip, and the layout still starts below it.
  EXPECT_EQ(grid.GetLayoutRect().top, GridWnd::kMenuBarHeight);
  // The points are computed after the flags have changed, so they match the layout that the clicks
  // will meet.
  const struct {
    const char* area;
    CPoint point;
    const char* texts;
  } cases[] = {
      {"header", HeaderCentre(1), "header"},
      {"row title", RowTitleCentre(1), "title"},
      {"data", CellCentre(1, 1), "data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.area);
    EXPECT_TRUE(RightClick(c.point));
    EXPECT_EQ(MenuOutline(grid.GetPopMenuRoot()), c.texts);
  }
  // Without the client's bar item the strip goes.
  grid.clientItems = false;
  grid._InitMenu();
  EXPECT_EQ(grid.GetMenuBarRoot()->GetChildCount(), 0);
  EXPECT_FALSE(grid.GetMenuBar()->IsWindowVisible());
  EXPECT_EQ(grid.GetLayoutRect().top, 0);
}

// The bar had moved the items that did not fit under its "更多" node; the old
// rebuild emptied the tree without taking them back when the bar had no
// window, so it freed the bar's overflow node and left the bar pointing at
// freed items.
TEST_F(GridWndMenuTest, RebuildingTakesTheOverflowItemsBackFromTheBar) {
  // At 120 pixels the bar cannot hold its four groups, so some move under the overflow node, which
  // becomes the last child. The assertions below make sure of that before the bar loses its
  // window.
  grid.MoveWindow(0, 0, 120, 200);
  menutest::Pump();
  // The root is the same object across rebuilds; only its children are replaced, so the pointer
  // can be kept to the end of the test.
  MenuNode* root = grid.GetMenuBarRoot();
  ASSERT_GT(root->GetChildCount(), 0);
  ASSERT_EQ(root->GetChild(root->GetChildCount() - 1)->GetItem().GetMenuText(), CString(u"更多"));
  grid.GetMenuBar()->DestroyWindow();
  // Removing a flag triggers the rebuild and drops the find group with it. The other three groups
  // must all be back at the top level, with no overflow node among them.
  grid.ModifyOpFlags(GRID_OP_FIND, 0);
  EXPECT_EQ(MenuOutline(root),
            "隐藏序号列,设置所有列到适合宽度,输出["
            "全部内容到剪贴板,选择区域到剪贴板,输出到Excel]");
  grid.AssignAdapter(nullptr);
  EXPECT_EQ(root->GetChildCount(), 0);
}

TEST_F(GridWndMenuTest, RightClicksThatShowNothing) {
  // The grip of the row-title area.
  EXPECT_FALSE(RightClick(CPoint(grid.GetRowTitleRect().right - 1, grid.GetHeaderRect().CenterPoint().y)));
  // The header of a grid without rows builds its menu but has no anchor.
  MenuAdapter empty(6, 0);
  grid.AssignAdapter(&empty);
  EXPECT_FALSE(RightClick(HeaderCentre(1)));
  // The false above therefore comes from showing the menu, not from an empty tree.
  EXPECT_GT(grid.GetPopMenuRoot()->GetChildCount(), 0);
  // Without an adapter nothing is built.
  grid.AssignAdapter(nullptr);
  EXPECT_FALSE(RightClick(CPoint(100, 40)));
}

TEST_F(GridWndMenuTest, CommandsWithoutAnAdapterDoNothing) {
  grid.AssignAdapter(nullptr);
  grid.SetMenuCell(1, 1);
  // Walks the whole id range by counting, which relies on the grid's command ids being
  // consecutive. The menu cell is set first, so that a missing cell is not the reason why nothing
  // happens.
  for (UINT id = ID_GRID_FIRST_COMMAND; id <= ID_GRID_EDIT_CELL; ++id) {
    SCOPED_TRACE(id);
    grid.Command(id);
  }
  menutest::Pump();
  EXPECT_EQ(grid.GetShownCommentCell(), RowCol(-1, -1));
  // The find window is not even created, which is stronger than it being hidden.
  EXPECT_FALSE(::IsWindow(grid.GetFindWnd()->m_hWnd));
}

TEST_F(GridWndMenuTest, ALeftPressHidesThePopup) {
  EXPECT_TRUE(RightClick(CellCentre(1, 1)));
  // Hidden in between so that the second right click can answer true only if the pop-up is shown
  // afresh.
  grid.GetPopMenuWnd()->Hide();
  EXPECT_TRUE(RightClick(CellCentre(1, 1)));
  // The press goes straight to the grid, whichever child window lies at that point.
  grid.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
  EXPECT_FALSE(grid.GetPopMenuWnd()->IsWindowVisible());
}

TEST_F(GridWndMenuTest, ClientCommandsArePostedOnWithLParamZero) {
  CommandTarget target;
  // The setter returns the previous target, which is null at first and the CommandTarget when it
  // is replaced below.
  EXPECT_EQ(grid.SetUserCommandTargetWnd(&target), nullptr);
  // The 77 is there to be lost: the grid posts the id on with an lParam of its own, so the target
  // must see 0.
  grid.SendMessage(WM_COMMAND, kClientCommand, 77);
  menutest::Pump();
  EXPECT_EQ(target.commands, (std::vector<std::pair<WPARAM, LPARAM>>{{kClientCommand, 0}}));
  // Without a live target the parent gets it.
  EXPECT_EQ(grid.SetUserCommandTargetWnd(nullptr), &target);
  // Cleared so that the comparison covers this one command and would also catch it arriving twice.
  frame.notes.clear();
  grid.SendMessage(WM_COMMAND, kClientCommand, 0);
  menutest::Pump();
  EXPECT_EQ(frame.notes, (std::vector<menutest::Note>{{WM_COMMAND, kClientCommand}}));
}

// For a column that is not locked the result is the locked count plus the distance from the top
// column: with 1 locked, top column 3 and menu column 4 that is 1 + (4 - 3) = 2. For a locked
// column it is simply the column's index.
TEST_F(GridWndMenuTest, LockColumnsLocksWhatIsLeftOfTheMenuColumn) {
  const struct {
    const char* name;
    int locked, topCol, menuCol, expected;
  } cases[] = {
      {"a locked column keeps those left of it", 3, 3, 1, 1},
      {"the first scrolling column changes nothing", 2, 2, 2, 2},
      {"the third scrolling column with one locked", 1, 1, 3, 3},
      {"scrolled on: the columns shown left of it", 1, 3, 4, 2},
  };
  // Twenty columns make 1000 pixels, far more than the grid shows, so the top columns in the table
  // can really be reached.
  MenuAdapter wide(20, 10);
  grid.AssignAdapter(&wide);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Unlocking first gives every case the same start, whatever the case before it left locked.
    // The top column is set after locking, because locking can move it.
    grid.SetLockedColCount(0);
    grid.SetLockedColCount(c.locked);
    grid.SetTop(grid.GetTopRow(), c.topCol);
    // If the requested top column were not taken, the expected count would be worked out from the
    // wrong place, so the case stops here.
    ASSERT_EQ(grid.GetTopCol(), c.topCol);
    grid.SetMenuCell(1, c.menuCol);
    grid.Command(ID_GRID_LOCK_COLS);
    EXPECT_EQ(grid.GetLockedColCount(), c.expected);
  }
}

TEST_F(GridWndMenuTest, LockRowsCountsTheRowsAboveTheMenuRow) {
  grid.SetMenuCell(3, 1);
  grid.Command(ID_GRID_LOCK_ROWS);
  EXPECT_EQ(grid.GetLockedRowCount(), 3);
  // Row 1 is now itself one of the three locked rows, so only the single row above it stays
  // locked.
  grid.SetMenuCell(1, 1);
  grid.Command(ID_GRID_LOCK_ROWS);
  EXPECT_EQ(grid.GetLockedRowCount(), 1);
}

TEST_F(GridWndMenuTest, TheSerialColumnItemRenamesTheFirstBarItem) {
  const int before = grid.GetRowTitleRect().Width();
  grid.Command(ID_GRID_TOGGLE_NO_COL);
  EXPECT_FALSE(grid.HasNoCol());
  // Only narrower, not gone: a strip may remain for the row titles, so no exact width is demanded.
  EXPECT_LT(grid.GetRowTitleRect().Width(), before);
  EXPECT_EQ(grid.GetMenuBarRoot()->GetChild(0)->GetItem().GetMenuText(), CString(u"显示序号列"));
  grid.Command(ID_GRID_TOGGLE_NO_COL);
  EXPECT_EQ(grid.GetMenuBarRoot()->GetChild(0)->GetItem().GetMenuText(), CString(u"隐藏序号列"));
}

TEST_F(GridWndMenuTest, BookmarksToggleAndClear) {
  grid.SetMenuCell(2, 1);
  grid.Command(ID_GRID_TOGGLE_BOOKMARK);
  EXPECT_TRUE(adapter.IsBookmark(2, 1));
  grid.Command(ID_GRID_TOGGLE_BOOKMARK);
  EXPECT_FALSE(adapter.IsBookmark(2, 1));
  // Set once more so that the clear command has a bookmark to remove.
  grid.Command(ID_GRID_TOGGLE_BOOKMARK);
  grid.Command(ID_GRID_CLEAR_BOOKMARKS);
  EXPECT_EQ(adapter.GetBookmarkCount(), 0);
  // A cell out of range is refused by the adapter.
  grid.SetMenuCell(50, 1);
  grid.Command(ID_GRID_TOGGLE_BOOKMARK);
  EXPECT_EQ(adapter.GetBookmarkCount(), 0);
}

TEST_F(GridWndMenuTest, AddCommentOpensTheCalloutWithTheTextSelected) {
  grid.SetMenuCell(3, 2);
  grid.Command(ID_GRID_TOGGLE_COMMENT);
  CString text;
  ASSERT_TRUE(adapter.GetComment(3, 2, text));
  // The prefix is 8 characters plus the line break's 2, hence the 10. What follows it is only
  // required to exist.
  EXPECT_EQ(text.Left(10), CString(u"comment:\r\n"));
  EXPECT_GT(text.GetLength(), 10);
  CellCommentEdit* editor = grid.GetCommentEdit();
  EXPECT_TRUE(editor->IsWindowVisible());
  EXPECT_EQ(editor->GetWindowTextString(), text);
  EXPECT_EQ(::GetFocus(), editor->m_hWnd);
  DWORD start = 0;
  DWORD end = 0;
  // The limits are read through the two pointers, because the message's return value packs them
  // into 16 bits each. Start 0 and end at the length mean that typing replaces the whole text.
  editor->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, static_cast<DWORD>(text.GetLength()));
  EXPECT_EQ(grid.GetShownCommentCell(), RowCol(3, 2));

  // Hiding and showing again, then deleting closes the call-out.
  grid.Command(ID_GRID_SHOW_COMMENT);
  EXPECT_FALSE(editor->IsWindowVisible());
  EXPECT_EQ(grid.GetShownCommentCell(), RowCol(-1, -1));
  grid.Command(ID_GRID_SHOW_COMMENT);
  EXPECT_TRUE(editor->IsWindowVisible());
  grid.Command(ID_GRID_TOGGLE_COMMENT);
  EXPECT_FALSE(adapter.IsComment(3, 2));
  EXPECT_FALSE(editor->IsWindowVisible());
  EXPECT_EQ(grid.GetShownCommentCell(), RowCol(-1, -1));
}

TEST_F(GridWndMenuTest, TheCalloutSitsBesideTheCellInsideTheGrid) {
  // Rows 23 high below a 12-pixel header, so the top row's call-out cannot
  // go above it; columns 50 wide in a 400 x 300 grid.
  MenuAdapter big(20, 40);
  big.m_headerHeight = 12;
  grid.SetShowMenuBar(false);
  grid.AssignAdapter(&big);
  // Column 1 ends at 40 + 100 = 140, so a 120-wide box from 158 to 278 fits. Column 5 ends at 340
  // and would need 478 of 400 pixels, so its box goes left. Row 0 starts at 12, and a box 19 above
  // it would begin at -7. Row 10 starts at 242, and a box from 223 would end at 303 of 300.
  const struct {
    const char* name;
    int row, col;
    bool below, left;
  } cases[] = {
      {"a middle cell: above right", 5, 1, false, false},
      {"the top row: below", 0, 1, true, false},
      {"near the right edge: on the left", 5, 5, false, true},
      {"near the bottom: moved up", 10, 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaves the case's own comment as the only one in the adapter.
    big.ClearComments();
    big.AddComment(c.row, c.col, u"x", true, true);
    grid._ShowComment(RowCol(c.row, c.col));
    CRect cell;
    grid.GetCellRect(c.row, c.col, cell);
    // A cell out of view would hide the call-out, and the offsets below would then be measured
    // from an empty rectangle.
    ASSERT_FALSE(cell.IsRectEmpty());
    CRect box;
    grid.GetCommentEdit()->GetWindowRect(&box);
    grid.ScreenToClient(&box);
    EXPECT_EQ(box.Size(), CSize(120, 80));
    // Start and end of the connecting line, left unnormalised on purpose: left and top are where
    // it leaves the cell, right and bottom where it reaches the box. For a line going up, top is
    // larger than bottom.
    const CRect line(grid.m_calloutFrom.x, grid.m_calloutFrom.y, grid.m_calloutTo.x, grid.m_calloutTo.y);
    if (c.below) {
      EXPECT_EQ(box.top, cell.bottom + 18);
      EXPECT_EQ(line.top, cell.bottom - 1);
      EXPECT_EQ(line.bottom, cell.bottom + 18);
    } else {
      EXPECT_LE(box.bottom, grid.GetLayoutRect().bottom);
      // Two places are valid. Normally the box starts 19 pixels above the cell and hangs down
      // beside it; when that would pass the bottom, it moves up by its own height, 19 + 80 = 99.
      EXPECT_TRUE(box.top == cell.top - 19 || box.top == cell.top - 99) << box.top;
      EXPECT_EQ(line.top, cell.top - 1);
      EXPECT_EQ(line.bottom, cell.top - 20);
    }
    if (c.left) {
      EXPECT_EQ(box.right, cell.left - 18);
      EXPECT_EQ(line.left, cell.left - 1);
      EXPECT_EQ(line.right, cell.left - 20);
    } else {
      EXPECT_EQ(box.left, cell.right + 18);
      EXPECT_EQ(line.left, cell.right - 1);
      EXPECT_EQ(line.right, cell.right + 18);
    }
    EXPECT_EQ(grid.GetShownCommentCell(), RowCol(c.row, c.col));
  }
  // A cell out of view hides the call-out.
  big.AddComment(39, 1, u"far", true, true);
  grid._ShowComment(RowCol(39, 1));
  EXPECT_FALSE(grid.GetCommentEdit()->IsWindowVisible());
  EXPECT_EQ(grid.GetShownCommentCell(), RowCol(-1, -1));
}

TEST_F(GridWndMenuTest, TheEditorSavesAndClosesThroughTheGrid) {
  // Comments of any length are kept whole.
  CString longText;
  for (int i = 0; i < 40000; ++i) longText += static_cast<char16_t>(u'a' + i % 26);
  adapter.AddComment(2, 2, u"old", true, true);
  grid.SetMenuCell(2, 2);
  grid.Command(ID_GRID_EDIT_COMMENT);
  CellCommentEdit* editor = grid.GetCommentEdit();
  ASSERT_TRUE(editor->IsWindowVisible());
  // A limit of 0 asks an edit control for its largest capacity, so 40000 characters stay within
  // it.
  editor->SendMessage(EM_LIMITTEXT, 0);
  editor->SetWindowText(longText);
  CRect r;
  editor->GetWindowRect(&r);
  // Non-client mouse messages carry screen coordinates, so the window rectangle is used
  // unconverted. A press 30 pixels from the right edge saves and leaves the editor open; one 5
  // pixels from it closes the editor.
  editor->SendMessage(WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(r.right - 30, r.top + 5));
  CString saved;
  ASSERT_TRUE(adapter.GetComment(2, 2, saved));
  EXPECT_EQ(saved, longText);
  EXPECT_TRUE(editor->IsWindowVisible());
  editor->SendMessage(WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(r.right - 5, r.top + 5));
  EXPECT_FALSE(editor->IsWindowVisible());
  menutest::Pump();
  EXPECT_EQ(grid.GetShownCommentCell(), RowCol(-1, -1));
}

TEST_F(GridWndMenuTest, HoverShowsTheMarkerAtTheCellCorner) {
  CRect cell;
  grid.GetCellRect(2, 1, cell);
  CPoint screen = cell.CenterPoint();
  grid.ClientToScreen(&screen);
  // The hover message below carries no point, so the real cursor has to stand over the cell for
  // the grid to find it.
  menutest::MoveTo(screen);
  EXPECT_EQ(grid.SendMessage(WM_MOUSEHOVER), 1);
  SmartMenuWnd* marker = grid.GetSmartMenu();
  ASSERT_TRUE(marker->IsWindowVisible());
  CRect box;
  marker->GetWindowRect(&box);
  grid.ScreenToClient(&box);
  // A square of 12 - 5 = 7 pixels a side, set in by 5 pixels from the cell's right and bottom
  // edges.
  EXPECT_EQ(box, CRect(cell.right - 12, cell.bottom - 12, cell.right - 5, cell.bottom - 5));
  EXPECT_EQ(grid.SendMessage(WM_MOUSELEAVE), 1);
}

TEST_F(GridWndMenuTest, BookmarkNavigationMovesTheFocus) {
  // Without bookmarks "后一书签" clears the focus cell.
  grid.SetFocusCell(2, 2, true, false);
  grid.SetMenuCell(2, 2);
  grid.Command(ID_GRID_NEXT_BOOKMARK);
  EXPECT_EQ(grid.GetFocusCell(), RowCol(-1, -1));

  // Bookmarks are ordered by row first and column second, so (1,4) comes before (5,0) although its
  // column is larger.
  adapter.ToggleBookmark(1, 4);
  adapter.ToggleBookmark(5, 0);
  const struct {
    const char* name;
    UINT id;
    RowCol from, expected;
  } cases[] = {
      {"next after (2,2)", ID_GRID_NEXT_BOOKMARK, {2, 2}, {5, 0}},
      {"next wraps to the first", ID_GRID_NEXT_BOOKMARK, {5, 0}, {1, 4}},
      {"previous before (2,2)", ID_GRID_PREV_BOOKMARK, {2, 2}, {1, 4}},
      {"previous wraps to the last", ID_GRID_PREV_BOOKMARK, {1, 4}, {5, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The search starts at the menu cell and not at the focus cell, which still holds the previous
    // case's result.
    grid.SetMenuCell(c.from.row, c.from.col);
    grid.Command(c.id);
    EXPECT_EQ(grid.GetFocusCell(), c.expected);
  }
}

TEST_F(GridWndMenuTest, FunctionKeysToggleAndFollowBookmarks) {
  grid.SetFocus();
  grid.SetFocusCell(3, 1, true, false);
  // The F2 message says nothing about modifiers, so Ctrl is injected as a real key and pumped to
  // make the key state show it as held.
  InjectKey(WM_KEYDOWN, VK_CONTROL);
  menutest::Pump();
  grid.SendMessage(WM_KEYDOWN, VK_F2, 0);
  // Released before the second F2: with Ctrl the key toggles a bookmark, without it the key jumps
  // to the next one.
  InjectKey(WM_KEYUP, VK_CONTROL);
  menutest::Pump();
  EXPECT_TRUE(adapter.IsBookmark(3, 1));
  grid.SetFocusCell(0, 0, true, false);
  grid.SendMessage(WM_KEYDOWN, VK_F2, 0);
  EXPECT_EQ(grid.GetFocusCell(), RowCol(3, 1));
}

TEST_F(GridWndMenuTest, CopySelectionHandsTheSelectedBlocksToTheAdapter) {
  grid.Command(ID_GRID_COPY_SELECTION);
  EXPECT_TRUE(adapter.copied.empty()) << "nothing selected, nothing copied";
  grid.SelectCell(1, 1, 2, 3, GridWnd::kSelectReplace, true);
  grid.Command(ID_GRID_COPY_SELECTION);
  // The expected list comes from the grid's own selection, so the test does not depend on how rows
  // and columns map onto a CRect. The emptiness check keeps the comparison from passing on two
  // empty lists.
  std::vector<CRect> expected;
  grid.GetSelectedRectArray(expected);
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(adapter.copied, expected);
}

TEST_F(GridWndMenuTest, SortingClosesTheCalloutAndScrollingMovesIt) {
  MenuAdapter big(20, 40);
  grid.AssignAdapter(&big);
  big.AddComment(6, 2, u"x", true, true);
  grid._ShowComment(RowCol(6, 2));
  CRect before;
  grid.GetCommentEdit()->GetWindowRect(&before);
  grid.SetTop(2, grid.GetTopCol());
  CRect after;
  grid.GetCommentEdit()->GetWindowRect(&after);
  // Both rectangles are in screen coordinates, but only their difference counts: scrolling from
  // row 0 to row 2 lifts the box by two row heights.
  EXPECT_EQ(after.top, before.top - 2 * grid.GetRowHeight());
  EXPECT_EQ(grid.GetShownCommentCell(), RowCol(6, 2));
  // Row -1 is what a header click would have stored, so column 1 is the one sorted.
  grid.SetMenuCell(-1, 1);
  grid.Command(ID_GRID_SORT_ASC);
  EXPECT_EQ(grid.GetShownCommentCell(), RowCol(-1, -1));
  EXPECT_FALSE(grid.GetCommentEdit()->IsWindowVisible());
}

TEST_F(GridWndMenuTest, ReloadResetsTheViewAndFitsTheColumns) {
  MenuAdapter big(20, 40);
  grid.AssignAdapter(&big);
  // Moves the view and widens a column first, so that each value checked after the reload has
  // something to be reset from.
  grid.SetTop(5, 3);
  grid.SetColWidth(1, 200);
  grid.SendMessage(WM_GRID_RELOAD);
  EXPECT_EQ(grid.GetTopRow(), 0);
  EXPECT_EQ(grid.GetTopCol(), 0);
  const int fitted = grid.GetColWidth(1);
  // Fitting the column again must change nothing, which shows that the reload had already fitted
  // it without the test knowing the width.
  grid.SetColToFitWidth(1, 8);
  EXPECT_EQ(grid.GetColWidth(1), fitted);
  EXPECT_LT(fitted, 200);
}

// Puts the text into the input box's edit and presses Enter.
dialogtest::Step Answer(const CString& text) {
  // The text is captured by value, because the step runs later, when the caller's temporary string
  // is gone.
  return [text](HWND box) {
    ::SetWindowText(::GetDlgItem(box, InputWnd::kEditId), text);
    dialogtest::Press(VK_RETURN);
  };
}

dialogtest::Step Cancel() {
  // Sends the cancel button's command straight to the box, so neither the focus nor the mouse
  // matters.
  return [](HWND box) { ::SendMessage(box, WM_COMMAND, InputWnd::kCancelId, 0); };
}

TEST_F(GridWndMenuTest, TheInputBoxesAskForWidthTitleAndRowHeight) {
  CString longTitle;
  for (int i = 0; i < 40000; ++i) longTitle += static_cast<char16_t>(u'一' + i % 100);
  grid.SetMenuCell(-1, 2);
  const struct {
    const char* name;
    UINT id;
    dialogtest::Step step;
  } cases[] = {
      {"width 90", ID_GRID_SET_COL_WIDTH, Answer(u"90")},
      {"width cancelled", ID_GRID_SET_COL_WIDTH, Cancel()},
      {"a title of any length", ID_GRID_RENAME_COL, Answer(longTitle)},
      {"row height 30", ID_GRID_SET_ROW_HEIGHT, Answer(u"30")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The script has to be in place before the command, since the command comes back only when the
    // box has closed. Finished then proves that a box really opened and was answered.
    dialogtest::DialogScript script({c.step});
    grid.Command(c.id);
    EXPECT_TRUE(script.Finished());
  }
  // Still 90 after the cancelled second box, so cancelling leaves the earlier width alone.
  EXPECT_EQ(grid.GetColWidth(2), 90);
  EXPECT_EQ(adapter.GetColTitle(2), longTitle);
  EXPECT_EQ(grid.GetRowHeight(), 30);
  // Enter keeps the title shown, whole.
  dialogtest::DialogScript script({[](HWND) { dialogtest::Press(VK_RETURN); }});
  grid.Command(ID_GRID_RENAME_COL);
  EXPECT_EQ(adapter.GetColTitle(2), longTitle);
}

}  // namespace
