#pragma once
// AMWorkWnd: the portfolio frame's work window, a splitter with the
// navigation tree on the left (172 pixels, behind a hide button) and the
// current page on the right. Page items show their page; the other items open
// dialogs, start desktop programs, or show a page and post it a command.
// Afterwards the page's own item is selected again, so the tree always names
// the page on show.
#include <array>
#include <map>
#include <memory>

#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CImageList.h"
#include "platform/mfc/CTreeCtrl.h"
#include "widgets/layout/SplitterWnd.h"

namespace Qn::AM::UI {

class CQnAMNormalWnd;

class AMWorkWnd : public SplitterWnd {
 public:
  static constexpr UINT kTreeId = 4352;
  static constexpr unsigned kBarId = 1;
  static constexpr int kTreeWidth = 172;
  // The page shown when the work window opens.
  static constexpr int kDefaultPage = 3003;
  static constexpr int kFirstPage = 3001;
  static constexpr int kPageCount = 6;
  // The items of the user, account, merge and account settings dialogs.
  static constexpr int kUsersItem = 3009;
  static constexpr int kAccountsItem = 3010;
  static constexpr int kMergeItem = 3011;
  static constexpr int kAccountSettingsItem = 3012;

  AMWorkWnd();
  ~AMWorkWnd() override;

  // The strip, told of user and account changes; not owned.
  void SetInfoWnd(CWnd* strip) { m_strip = strip; }
  // The current page's view when it has a window, else null.
  CWnd* GetCurrentView() const;
  int GetCurrentPage() const { return m_curPage; }
  CTreeCtrl& GetTree() { return *m_tree; }

  void InitBars() override;
  bool ShowPage(int pageId);
  // Selects the page's item in the tree, which shows the page.
  void SelectPage(int pageId);
  // Depth first from `item` over its siblings and their children; the first
  // item whose data is `data` is selected, made visible and focused. `visited`
  // counts the items seen, so that a search never exceeds the tree's items.
  bool SelectTreeItem(HTREEITEM item, UINT& visited, DWORD_PTR data);
  void OnItemCommand(int itemId);
  // The account settings sheet; after OK the current page may recalculate.
  void RunAccountSettings();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateTree();
  void CreatePages();
  CWnd* PageView(int pageId) const;

  std::map<int, CWnd*> m_pages;
  int m_curPage = kFirstPage;
  bool m_refreshOnShow = true;
  CBitmap m_bitmap;
  std::unique_ptr<CImageList> m_images;
  std::unique_ptr<CTreeCtrl> m_tree;
  std::array<std::unique_ptr<CQnAMNormalWnd>, kPageCount> m_views;
  CWnd* m_strip = nullptr;
};

}  // namespace Qn::AM::UI
