/*
 * Runs the navigation tree and the pages beside it. Selecting a tree item posts the item's id to
 * this window as WM_COMMAND, and the handler either shows a page or carries out the item's
 * command. After a command the tree is put back on the current page's item, which travels the same
 * path again; m_refreshOnShow keeps that second pass from sending the page its show message. The
 * constructor makes the page objects, but InitBars has to create their windows before a page can
 * be shown.
 */
#include "portfolio/windows/frame/AMWorkWnd.h"

#include "platform/gui/Resource.h"
#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/windows/CAccountMergeDlg.h"
#include "portfolio/windows/CUaManageDlg.h"
#include "portfolio/windows/CUsManageDlg.h"
#include "portfolio/windows/PortfolioBitmaps.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "portfolio/windows/PortfolioResource.h"
#include "portfolio/windows/frame/DesktopTools.h"
#include "portfolio/windows/settings/CSysSettingDlg.h"
#include "portfolio/windows/views/CQnAMNormalWnd.h"
#include "portfolio/windows/views/PortfolioPages.h"
#include "widgets/draw/GDIResource.h"

namespace Qn::AM::UI {

namespace amworkwnd {

// Tree images: a group open (selected) and closed, an item.
constexpr int kGroupOpenImage = 0;
constexpr int kGroupImage = 1;
constexpr int kItemImage = 2;

// The id becomes the tree item's data and later the command id, so it must fit in the low word of
// WM_COMMAND.
struct TreeItem {
  int id;
  const WCHAR* text;
};

// `items` only refers to its entries; they live as long as kTree because the table is initialised
// in place.
struct TreeGroup {
  TreeItem group;
  std::initializer_list<TreeItem> items;
};

// Ids must be unique, as SelectTreeItem stops at the first match. The group ids 2001 to 2005 lie
// outside both ranges tested in WindowProc, so selecting a group neither changes the page nor runs
// a command.
const TreeGroup kTree[] = {
    {{2001, u"资金管理"}, {{3001, u"资金记录"}, {3016, u"转入资金"}, {3017, u"转出资金"}, {3018, u"导入记录"}}},
    {{2002, u"交易管理"},
     {{3002, u"交易记录"},
      {3021, u"买入基金"},
      {3022, u"卖出基金"},
      {3023, u"基金认购"},
      {3024, u"基金申购"},
      {3025, u"基金赎回"},
      {3019, u"批量输入"},
      {3020, u"组合导入"}}},
    {{2003, u"交易分析"}, {{3003, u"持仓汇总"}, {3004, u"分红拆分"}, {3005, u"利息变化"}, {3006, u"净值分析"}}},
    {{2004, u"帐号管理"}, {{3009, u"用户管理"}, {3010, u"帐户管理"}, {3011, u"帐户合并"}, {3012, u"帐户设置"}}},
    {{2005, u"常用工具"}, {{3013, u"计算器"}, {3014, u"Excel"}, {3015, u"Word"}}},
};

// The pages' window captions, by page id from 3001.
constexpr const WCHAR* kPageCaptions[AMWorkWnd::kPageCount] = {
    u"资产管理->资金管理", u"资产管理->交易管理", u"资产管理->持仓管理",
    u"资产管理->分红拆分", u"资产管理->利息信息", u"资产管理->净值分析",
};

// Items that show a page and post its view a command.
struct PageCommand {
  int itemId;
  int page;
  UINT message;
};

constexpr PageCommand kPageCommands[] = {
    {3016, 3001, WM_AM_CASH_IN},        {3017, 3001, WM_AM_CASH_OUT},       {3018, 3001, WM_AM_IMPORT_RECORDS},
    {3021, 3003, WM_AM_BUY},            {3022, 3003, WM_AM_SELL},           {3023, 3003, WM_AM_FUND_SUBSCRIBE},
    {3024, 3003, WM_AM_FUND_PURCHASE},  {3025, 3003, WM_AM_FUND_REDEEM},    {3019, 3002, WM_AM_BATCH_INPUT},
    {3020, 3002, WM_AM_IMPORT_PORTFOLIO},
};

// Tells the strip that users or accounts changed (it refills its lists) and
// that another account is current (it opens that one).
void TellStrip(CWnd* strip, bool listsChanged, bool currentChanged) {
  if (!strip || !::IsWindow(strip->m_hWnd)) return;
  // The lists are refilled first because reapplying takes the account from the list's current
  // text. SendMessage returns only when the strip is done, which keeps this order.
  if (listsChanged) strip->SendMessage(WM_AM_RELOAD_LISTS);
  if (currentChanged) strip->SendMessage(WM_AM_REAPPLY_ACCOUNT);
}

// Runs a user or account administration dialog, then tells the strip what
// its change marks say.
template <class Dialog>
void RunAdministration(CWnd* owner, CWnd* strip) {
  // The marks, not the result of DoModal, decide what the strip is told, so a dialog has to keep
  // them right however it is closed.
  Dialog dialog(owner);
  dialog.DoModal();
  TellStrip(strip, dialog.m_listsChanged, dialog.m_currentChanged);
}

// With six pages from 3001 the range is 3001 to 3006; 3007 is already outside.
constexpr bool IsPage(int id) { return id >= AMWorkWnd::kFirstPage && id < AMWorkWnd::kFirstPage + AMWorkWnd::kPageCount; }

}  // namespace amworkwnd

// Slot i belongs to page 3001 + i, so slot 2 is page 3003. CreatePages and kPageCaptions count the
// same way.
AMWorkWnd::AMWorkWnd() : m_images(std::make_unique<CImageList>()), m_tree(std::make_unique<CTreeCtrl>()) {
  for (int i = 0; i < kPageCount; ++i) m_views[static_cast<size_t>(i)] = MakePortfolioPage(kFirstPage + i);
}

AMWorkWnd::~AMWorkWnd() {
  // The pages and the tree go with this window, before their objects.
  if (m_hWnd) DestroyWindow();
}

// m_pages only borrows the views that m_views owns. Null covers an unknown id, a page whose window
// couldn't be created and one whose window is gone.
CWnd* AMWorkWnd::PageView(int pageId) const {
  const auto found = m_pages.find(pageId);
  if (found == m_pages.end() || !found->second || !::IsWindow(found->second->m_hWnd)) return nullptr;
  return found->second;
}

CWnd* AMWorkWnd::GetCurrentView() const { return PageView(m_curPage); }

void AMWorkWnd::CreateTree() {
  using namespace amworkwnd;
  // The module registers its bitmaps as it is first asked for.
  m_bitmap.Attach(::LoadBitmap(PortfolioModule(), MAKEINTRESOURCE(IDB_AM_TREE)));
  m_images->Create(kTreeImageSide, kTreeImageSide, ILC_COLOR32 | ILC_MASK, 0, 0);
  m_images->Add(&m_bitmap, kTreeImageMask);
  const DWORD style =
      WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_FULLROWSELECT;
  if (!m_tree->Create(style, CRect(), this, kTreeId)) return;
  m_tree->SetFont(GDIResource::GetInstance()->GetFont(0, 0, false, false, false));
  // The tree control doesn't take over the image list, so m_images has to outlive the tree's
  // window.
  m_tree->SetImageList(m_images.get(), TVSIL_NORMAL);
  for (const TreeGroup& group : kTree) {
    // The first image is the normal one, the second the one shown while the item is selected.
    HTREEITEM parent = m_tree->InsertItem(group.group.text, kGroupImage, kGroupOpenImage);
    m_tree->SetItemData(parent, static_cast<DWORD_PTR>(group.group.id));
    for (const TreeItem& item : group.items) {
      HTREEITEM child = m_tree->InsertItem(item.text, kItemImage, kItemImage, parent);
      m_tree->SetItemData(child, static_cast<DWORD_PTR>(item.id));
    }
    // Comes after the children are inserted, since an item without children can't expand.
    m_tree->Expand(parent, TVE_EXPAND);
  }
}

void AMWorkWnd::CreatePages() {
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  for (int i = 0; i < kPageCount; ++i) {
    CQnAMNormalWnd* view = m_views[static_cast<size_t>(i)].get();
    const int id = kFirstPage + i;
    // A page whose window fails stays out of m_pages: ShowPage then returns false for it, while
    // the other pages keep their ids.
    if (!view || !view->Create(nullptr, amworkwnd::kPageCaptions[i], style, CRect(), this, static_cast<UINT>(id)))
      continue;
    view->ShowWindow(SW_HIDE);
    m_pages[id] = view;
  }
}

void AMWorkWnd::InitBars() {
  // The tree and the pages exist before the bar, which takes the tree as its first pane.
  CreateTree();
  CreatePages();
  m_root = AddBar(kBarId, SplitterBar::DIRECTION_VERT);
  if (m_root) {
    m_root->SetShowHideButton(1);
    m_root->SetPrimary(SplitterBar::AREA_FIRST);
    // Equal minimum and maximum widths hold the tree at 172 pixels.
    m_root->SetMinWidth(kTreeWidth);
    m_root->SetMaxWidth(kTreeWidth);
    m_root->SetPosition(kTreeWidth);
    m_root->SetBarWidth(4);
    m_root->SetWnd1(m_tree.get());
  }
  ShowWindow(SW_SHOW);
  // Shows the page only indirectly: the selection posts a command, so the page appears once the
  // message loop handles it.
  SelectPage(kDefaultPage);
}

bool AMWorkWnd::ShowPage(int pageId) {
  CWnd* view = PageView(pageId);
  if (!view) return false;
  // m_curPage starts at 3001, so the first change, to 3003, sends page 3001 a hide message
  // although it has not been shown yet.
  if (CWnd* current = PageView(m_curPage); current && m_curPage != pageId) {
    current->ShowWindow(SW_HIDE);
    current->SendMessage(WM_AM_PAGE_HIDE, 0, 0);
  }
  if (m_root) m_root->SetWnd2(view);
  SendMessage(WM_SIZE, SIZE_RESTORED, 0);
  // The flag works once: OnItemCommand clears it, and the next page shown skips its show message
  // and sets it again.
  if (m_refreshOnShow)
    view->SendMessage(WM_AM_PAGE_SHOW, 0, 0);
  else
    m_refreshOnShow = true;
  view->ShowWindow(SW_SHOW);
  m_curPage = pageId;
  return true;
}

// `visited` is shared by all levels of the recursion. Searching for 3003 passes groups 2001 and
// 2002 with their 4 and 8 items, then group 2003, and finds it as the 16th of 28 items.
bool AMWorkWnd::SelectTreeItem(HTREEITEM item, UINT& visited, DWORD_PTR data) {
  const UINT count = m_tree->GetCount();
  for (; item && visited < count; item = m_tree->GetNextSiblingItem(item)) {
    ++visited;
    if (m_tree->GetItemData(item) == data) {
      // A changed selection raises TVN_SELCHANGED, and with it the command that shows the page.
      m_tree->SelectItem(item);
      m_tree->EnsureVisible(item);
      m_tree->SetFocus();
      return true;
    }
    if (SelectTreeItem(m_tree->GetChildItem(item), visited, data)) return true;
  }
  return false;
}

void AMWorkWnd::SelectPage(int pageId) {
  if (!::IsWindow(m_tree->m_hWnd)) return;
  UINT visited = 0;
  SelectTreeItem(m_tree->GetRootItem(), visited, static_cast<DWORD_PTR>(pageId));
}

void AMWorkWnd::OnItemCommand(int itemId) {
  using namespace amworkwnd;
  if (itemId == kUsersItem) RunAdministration<DLG::CUsManageDlg>(this, m_strip);
  if (itemId == kAccountsItem) RunAdministration<DLG::CUaManageDlg>(this, m_strip);
  if (itemId == kMergeItem) {
    const bool merged = DLG::CAccountMergeDlg(this).DoModal() == IDOK;
    TellStrip(m_strip, merged, merged);
  }
  if (itemId == kAccountSettingsItem) RunAccountSettings();
  StartDesktopTool(itemId);
  // Item 3021 chosen on page 3001 first shows page 3003 and then posts it WM_AM_BUY. The command
  // is posted, so it runs after this method has returned.
  for (const PageCommand& command : kPageCommands) {
    if (command.itemId != itemId) continue;
    if (m_curPage != command.page) ShowPage(command.page);
    if (CWnd* view = PageView(command.page)) view->PostMessage(command.message, 0, 0);
  }
  // Selecting the page's item again leads back to ShowPage. With the flag cleared, the page isn't
  // told to refresh merely because a dialog or command has run.
  m_refreshOnShow = false;
  SelectPage(m_curPage);
}

void AMWorkWnd::RunAccountSettings() {
  DLG::CSysSettingDlg settings;
  if (settings.DoModal() != IDOK) return;
  if (AfxMessageBox(u"设置修改后，需重新计算才能使历史数据发生更改！是否重新计算？", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // Goes to whichever page is current, and to none when that page has no window.
  if (CWnd* view = GetCurrentView()) view->PostMessage(WM_AM_RECALCULATE, 0, 0);
}

LRESULT AMWorkWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->idFrom == kTreeId && header->code == TVN_SELCHANGED) {
        if (HTREEITEM selected = m_tree->GetSelectedItem()) {
          // Posted rather than sent, so the tree finishes its selection change before a page
          // switch or a modal dialog starts.
          PostMessage(WM_COMMAND, static_cast<WPARAM>(m_tree->GetItemData(selected)), 0);
          return 1;
        }
      }
      break;
    }
    case WM_COMMAND: {
      const int id = static_cast<int>(LOWORD(wParam));
      // Pages take 3001 to 3006 and commands 3009 to 3025. Other ids, such as group 2003, go only
      // to the base class, which also receives the handled ones.
      if (amworkwnd::IsPage(id))
        ShowPage(id);
      else if (id >= 3009 && id <= 3025)
        OnItemCommand(id);
      break;
    }
  }
  return SplitterWnd::WindowProc(message, wParam, lParam);
}

}  // namespace Qn::AM::UI
