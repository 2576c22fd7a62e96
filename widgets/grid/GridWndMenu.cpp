// The grid's menu-bar tree and its three pop-up menus, built from the
// operation flags, and the way a chosen item comes back as a command.
#include "platform/mfc/CMenu.h"
#include "widgets/grid/GridWnd.h"
#include "widgets/menu/MenuWndBase.h"

namespace {

// Command ids are cut to 16 bits, so an id must not exceed 0xFFFF.
void AddItem(MenuNode* root, const CString& text, UINT id) {
  root->AddChild(MenuNodeData(text, static_cast<unsigned short>(id)));
}

void AddSeparator(MenuNode* root) {
  MenuNodeData separator(u"-", 0);
  separator.SetSeparator(true);
  root->AddChild(separator);
}

// A submenu node; marked as having children once they are added.
MenuNode* AddSubmenu(MenuNode* root, const CString& text) { return root->AddChild(MenuNodeData(text, 0)); }

// Call it after the children are added: the mark is taken from their number, and a submenu left
// empty does not get it.
void EndSubmenu(MenuNode* submenu) { submenu->GetItem().SetHasChild(submenu->GetChildCount() > 0); }

// The bar and the pop-ups word these items differently but send the same commands.
void AddCopyItems(MenuNode* root, const CString& all, const CString& selection) {
  AddItem(root, all, ID_GRID_COPY_ALL);
  AddItem(root, selection, ID_GRID_COPY_SELECTION);
  AddItem(root, u"输出到Excel", ID_GRID_EXPORT_EXCEL);
}

void AddFindItems(MenuNode* root) {
  AddItem(root, u"查找...", ID_GRID_FIND);
  AddItem(root, u"查找下一个", ID_GRID_FIND_NEXT);
}

// The copy and find groups that close every pop-up, each after a separator.
void AddCopyAndFindGroups(MenuNode* root, bool copy, bool find) {
  if (copy) {
    AddSeparator(root);
    AddCopyItems(root, u"复制全部内容", u"复制选择区域");
  }
  if (find) {
    AddSeparator(root);
    AddFindItems(root);
  }
}

// The text names what the click will do, the opposite of the present state.
CString SerialColumnText(bool shown) { return shown ? u"隐藏序号列" : u"显示序号列"; }

}  // namespace

// Rebuilds the whole bar in a fixed order: detach, empty, fill, attach, then lay out again. Items
// and texts are settled here, so a change of adapter, operation flags or serial column shows only
// after another call.
void GridWnd::_InitMenu() {
  // The bar gives back the items it moved under its overflow node before the
  // tree changes, so nothing it still shows is freed.
  m_menuBar->AssignMenu(nullptr);
  m_menuBarRoot->DeleteChildren();
  MenuNode* root = m_menuBarRoot.get();
  if (m_adapter) {
    if (_TestOp(GRID_OP_NO_COLUMN)) AddItem(root, SerialColumnText(HasNoCol()), ID_GRID_TOGGLE_NO_COL);
    if (_TestOp(GRID_OP_COL_WIDTH)) AddItem(root, u"设置所有列到适合宽度", ID_GRID_FIT_ALL_COLS);
    if (_TestOp(GRID_OP_COPY)) {
      MenuNode* output = AddSubmenu(root, u"输出");
      AddCopyItems(output, u"全部内容到剪贴板", u"选择区域到剪贴板");
      EndSubmenu(output);
    }
    if (_TestOp(GRID_OP_FIND)) {
      MenuNode* find = AddSubmenu(root, u"查找");
      AddFindItems(find);
      EndSubmenu(find);
    }
  }
  // Runs even without an adapter; the items added here are then the only ones on the bar.
  _AddMenuBarMenu(root);
  m_menuBar->AssignMenu(root);
  // The WM_SIZE to itself runs the layout again for the new bar; lParam is 0 and holds no real
  // size.
  if (::IsWindow(m_hWnd)) SendMessage(WM_SIZE, SIZE_RESTORED, 0);
}

void GridWnd::_OnRButtonUp(CPoint point) {
  int row = -1;
  int col = -1;
  const int area = GetCellFromPoint1(point, row, col);
  // Stored before the menu is built because the builders read it. A row of -1 marks a header menu,
  // a column of -1 a row-title menu.
  m_menuCell = RowCol(row, col);
  switch (area) {
    case kGrip:
    case kHeader: _PopFixedRowMenu(point.x, point.y); break;
    case kRowTitle: _PopFixedColMenu(point.x, point.y); break;
    case kData: _PopDataAreaMenu(point.x, point.y); break;
    default: return;
  }
  _PopupMenu(m_menuCell.row, m_menuCell.col);
}

// The three pop-up builders start here with an emptied tree. Null means there is no adapter, and
// they then add nothing.
MenuNode* GridWnd::_StartPopMenu() {
  // The pop-up may still show the tree about to be emptied.
  if (m_popWnd) m_popWnd->AssignMenu(nullptr);
  m_popRoot->DeleteChildren();
  return m_adapter ? m_popRoot.get() : nullptr;
}

// Builds the menu for the column in m_menuCell; the point is not used. Each group depends on its
// operation flag, and the user's own items come last.
void GridWnd::_PopFixedRowMenu(int, int) {
  MenuNode* root = _StartPopMenu();
  if (!root) return;
  const int col = m_menuCell.col;
  if (_TestOp(GRID_OP_COL_WIDTH)) {
    MenuNode* width = AddSubmenu(root, u"列宽");
    // A column that may not be sized loses its own three width items but keeps the ones below.
    if (m_adapter->IsColSizeable(col)) {
      AddItem(width, u"最适合的宽度", ID_GRID_FIT_COL);
      AddItem(width, u"默认宽度", ID_GRID_DEFAULT_COL_WIDTH);
      AddItem(width, u"指定列宽度", ID_GRID_SET_COL_WIDTH);
    }
    AddSeparator(width);
    AddItem(width, u"设置所有列到适合宽度", ID_GRID_FIT_ALL_COLS);
    AddSeparator(width);
    AddItem(width, u"修改标题", ID_GRID_RENAME_COL);
    EndSubmenu(width);
  }
  if (_TestOp(GRID_OP_NO_COLUMN)) AddItem(root, SerialColumnText(HasNoCol()), ID_GRID_TOGGLE_NO_COL);
  if (_TestOp(GRID_OP_SORT)) {
    MenuNode* sort = AddSubmenu(root, u"排序");
    AddItem(sort, u"升序", ID_GRID_SORT_ASC);
    AddItem(sort, u"降序", ID_GRID_SORT_DESC);
    EndSubmenu(sort);
  }
  if (_TestOp(GRID_OP_MOVE_COL)) {
    MenuNode* move = AddSubmenu(root, u"移动");
    AddItem(move, u"最前", ID_GRID_MOVE_COL_FIRST);
    AddItem(move, u"前移", ID_GRID_MOVE_COL_LEFT);
    AddItem(move, u"后移", ID_GRID_MOVE_COL_RIGHT);
    AddItem(move, u"最后", ID_GRID_MOVE_COL_LAST);
    EndSubmenu(move);
  }
  if (_TestOp(GRID_OP_LOCK_COL)) AddItem(root, u"锁定列", ID_GRID_LOCK_COLS);
  if (_TestOp(GRID_OP_BOOKMARK)) {
    MenuNode* bookmarks = AddSubmenu(root, u"书签");
    AddItem(bookmarks, u"前一书签", ID_GRID_PREV_BOOKMARK);
    AddItem(bookmarks, u"后一书签", ID_GRID_NEXT_BOOKMARK);
    AddItem(bookmarks, u"清除所有书签", ID_GRID_CLEAR_BOOKMARKS);
    EndSubmenu(bookmarks);
  }
  AddCopyAndFindGroups(root, _TestOp(GRID_OP_COPY), _TestOp(GRID_OP_FIND));
  _AddUserPopupMenu_FixedRowArea(root, col);
}

void GridWnd::_PopFixedColMenu(int, int) {
  MenuNode* root = _StartPopMenu();
  if (!root) return;
  if (_TestOp(GRID_OP_NO_COLUMN)) AddItem(root, SerialColumnText(HasNoCol()), ID_GRID_TOGGLE_NO_COL);
  if (_TestOp(GRID_OP_ROW_HEIGHT)) AddItem(root, u"设置行高", ID_GRID_SET_ROW_HEIGHT);
  AddCopyAndFindGroups(root, _TestOp(GRID_OP_COPY), _TestOp(GRID_OP_FIND));
  _AddUserPopupMenu_FixedColArea(root, m_menuCell.row);
}

void GridWnd::_PopDataAreaMenu(int, int) {
  MenuNode* root = _StartPopMenu();
  if (!root) return;
  const int row = m_menuCell.row;
  const int col = m_menuCell.col;
  if (_TestOp(GRID_OP_BOOKMARK)) {
    MenuNode* bookmarks = AddSubmenu(root, u"书签");
    // One command adds or removes; only the text depends on the state.
    AddItem(bookmarks, m_adapter->IsBookmark(row, col) ? u"删除书签" : u"添加书签", ID_GRID_TOGGLE_BOOKMARK);
    AddItem(bookmarks, u"前一书签", ID_GRID_PREV_BOOKMARK);
    AddItem(bookmarks, u"后一书签", ID_GRID_NEXT_BOOKMARK);
    AddItem(bookmarks, u"清除所有书签", ID_GRID_CLEAR_BOOKMARKS);
    EndSubmenu(bookmarks);
  }
  if (_TestOp(GRID_OP_COMMENT)) {
    AddSeparator(root);
    MenuNode* comment = AddSubmenu(root, u"注释");
    if (m_adapter->IsComment(row, col)) {
      AddItem(comment, u"删除注释", ID_GRID_TOGGLE_COMMENT);
      AddItem(comment, u"编辑注释", ID_GRID_EDIT_COMMENT);
      // m_commentCell is the cell whose call-out is open, so the text matches what
      // _ToggleCommentVisible would do.
      AddItem(comment, m_commentCell == m_menuCell ? u"隐藏注释" : u"显示注释", ID_GRID_SHOW_COMMENT);
    } else {
      AddItem(comment, u"添加注释", ID_GRID_TOGGLE_COMMENT);
    }
    EndSubmenu(comment);
  }
  AddCopyAndFindGroups(root, _TestOp(GRID_OP_COPY), _TestOp(GRID_OP_FIND));
  _AddUserPopupMenu_DataArea(root, row, col);
}

// Shows the tree in m_popRoot against the header cell when row is negative, the row title when col
// is negative, otherwise the data cell. The window is created once and reused.
void GridWnd::_PopupMenu(int row, int col) {
  if (!m_popWnd) m_popWnd = std::make_unique<PopMenuWnd>(this);
  // A failed creation is tried again at the next pop-up.
  if (!::IsWindow(m_popWnd->m_hWnd) && !m_popWnd->CreatePopup()) return;
  m_popWnd->AssignMenu(m_popRoot.get());
  CRect anchor;
  if (row < 0) {
    // GetCellRect knows only data cells, so the first scrolled row lends the left and right edges
    // and the header its top and bottom.
    GetCellRect(m_topRow, col, anchor);
    anchor.top = m_header.top;
    anchor.bottom = m_header.bottom;
  } else if (col < 0) {
    GetCellRect(row, m_topCol, anchor);
    anchor.left = m_rowTitle.left;
    anchor.right = m_rowTitle.right;
  } else {
    GetCellRect(row, col, anchor);
  }
  // Empty when the cell is not on screen; there is then nothing to place the menu against.
  if (anchor.IsRectEmpty()) return;
  ClientToScreen(&anchor);
  m_popWnd->Popup(anchor, 1);
}

void GridWnd::_HidePopMenu() {
  if (m_popWnd && ::IsWindow(m_popWnd->m_hWnd) && m_popWnd->IsWindowVisible()) m_popWnd->Hide();
}

// Copies the node tree into a system menu, calling itself for each node with children. A submenu
// is filled before it is appended; if it cannot be created, that branch is left out and the rest
// goes on.
void GridWnd::_GetPopMenu(CMenu* menu, const MenuNode* node) {
  if (!menu || !node) return;
  for (int i = 0; i < node->GetChildCount(); ++i) {
    const MenuNode* child = node->GetChild(i);
    const MenuNodeData& item = child->GetItem();
    if (child->GetChildCount() == 0) {
      menu->AppendMenu(MF_STRING, item.GetCommandId(), item.GetMenuText());
      continue;
    }
    CMenu submenu;
    if (!submenu.CreatePopupMenu()) continue;
    _GetPopMenu(&submenu, child);
    menu->AppendMenu(MF_POPUP, &submenu, item.GetMenuText());
  }
}

// The command goes to m_userTarget while its window exists, otherwise to the grid's parent. It is
// posted, so the target handles it after this call returns. The result is false in either case and
// does not tell whether anything was posted.
bool GridWnd::_OnUserCommand(unsigned id) {
  CWnd* target = m_userTarget && ::IsWindow(m_userTarget->GetSafeHwnd()) ? m_userTarget : GetParent();
  if (target && ::IsWindow(target->GetSafeHwnd())) target->PostMessage(WM_COMMAND, id, 0);
  return false;
}
