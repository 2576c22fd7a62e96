#pragma once
// XAutoSizeTree: a tree used as a menu. Its leaves are commands: a click, or
// Enter on a selected leaf, posts WM_COMMAND with the leaf's item data to the
// parent. Only one branch per level stays open, and after every selection or
// expansion the tree works out the size that shows the open branch (within
// SetMaxSize) and asks its parent for it with WM_AUTOSIZE_TREE (2023). After
// EnableTrackDrag a leaf dragged with Ctrl drops its data on the window
// under the pointer (WM_MENU_ITEM_DROPPED). Its scroll bars are the toolkit's
// flat custom bars.
//
// CSmartSizeTreeCtrl: a plain window holding such a tree and a side bar,
// which passes the tree's size requests on to its own parent.
#include <memory>
#include <vector>

#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CTreeCtrl.h"
#include "widgets/controls/BehaviorDrag.h"
#include "widgets/controls/LeafDrop.h"
#include "widgets/controls/XScrollBar.h"
#include "widgets/trees/CustomBarMirror.h"

// wParam: the wanted width in the low word, the height in the high word.
constexpr UINT WM_AUTOSIZE_TREE = WM_USER + 999;

class XAutoSizeTree : public CTreeCtrl {
  DECLARE_DYNAMIC(XAutoSizeTree)

 public:
  // 0: a background bitmap, for which the window repaints whole around expansions.
  enum BkMode { BK_BITMAP = 0, BK_GRADIENT = 1 };

  XAutoSizeTree();
  ~XAutoSizeTree() override;

  virtual void SetItemIcon(HICON icon) { m_itemIcon = icon; }
  // The one icon of every item.
  virtual HICON GetItemIcon(HTREEITEM) { return m_itemIcon; }

  void EnableAutoSize(bool enable) { m_autoSize = enable; }
  // A height below one item's is one item's.
  void SetMaxSize(int width, int height);
  void GetShowSize(CSize& size) const { size = m_showSize; }
  // Closes the other branches, works out the wanted size, tells the parent
  // and, half a second later, scrolls the open branch into line.
  void AutoSize(HTREEITEM item);
  // Collapses the item's expanded siblings and children.
  void SingleExpand(HTREEITEM item);
  // The item, or the selection when null, becomes the current item.
  void SetCurSel(HTREEITEM item) { m_current = item ? item : GetSelectedItem(); }
  // Leaves dragged with Ctrl show over target (the main window when null).
  void EnableTrackDrag(CWnd* target);

  BOOL ItemIsVisible(HTREEITEM item) const;
  HTREEITEM GetLastChildItem(HTREEITEM item) const;
  // Null or TVI_ROOT: the whole tree.
  HTREEITEM GetLastVisibleItem(HTREEITEM item) const;
  // The item's highest ancestor (null for a root item); the ancestors go to the parents list.
  HTREEITEM GetRootItem(HTREEITEM item);
  HTREEITEM GetRootItem() const { return CTreeCtrl::GetRootItem(); }
  // The item, its ancestors up to the root level, then TVI_ROOT.
  BOOL GetParentItems(HTREEITEM item, std::vector<HTREEITEM>& parents) const;
  // Grows extent over the shown descendants of item: their text ends and bottoms.
  BOOL TravelVisibleItemCoordinate(HTREEITEM item, CPoint& extent);
  int GetScrollInfoEx(int bar, tagSCROLLINFOEX* info, unsigned mask) {
    return CustomBarMirror::GetScrollInfoEx(m_hWnd, bar, info, mask);
  }
  int SetScrollInfoEx(int, tagSCROLLINFOEX*, int) { return 1; }

  void SetBkGradients(COLORREF from, COLORREF to) {
    m_gradientFrom = from;
    m_gradientTo = to;
  }
  COLORREF GetBkGradientFrom() const { return m_gradientFrom; }
  COLORREF GetBkGradientTo() const { return m_gradientTo; }
  void SetBkMode(BkMode mode) { m_bkMode = mode; }
  BkMode GetBkMode() const { return m_bkMode; }
  void SetBitmapTiledMode(bool tiled) { m_tiled = tiled; }
  bool GetBitmapTiledMode() const { return m_tiled; }
  void SetGradientHorz(bool horizontal) { m_gradientHorz = horizontal; }
  bool GetGradientHorz() const { return m_gradientHorz; }
  void SetBitmapID(UINT id);

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnSelchanged(NMHDR* header, LRESULT* result);
  void OnItemexpanded(NMHDR* header, LRESULT* result);
  void OnItemexpanding(NMHDR* header, LRESULT* result);
  void OnClick(NMHDR* header, LRESULT* result);
  void OnNothing(NMHDR*, LRESULT* result) { *result = 0; }
  DECLARE_MESSAGE_MAP()

 private:
  bool OnLButtonDown(UINT flags, CPoint point);  // true when swallowed
  void LineUp();
  void PostCommand(HTREEITEM item);
  int TextRight(HTREEITEM item, const CRect& text);

  COLORREF m_gradientFrom = RGB(255, 255, 255);
  COLORREF m_gradientTo = RGB(213, 213, 224);
  COLORREF m_thirdColour = RGB(128, 160, 255);
  bool m_gradientHorz = true;
  BkMode m_bkMode = BK_GRADIENT;
  CBitmap m_background;
  CBitmap m_expandGlyph;
  CBitmap m_collapseGlyph;
  bool m_tiled = false;
  std::unique_ptr<Qn::UI::BehaviorDrag> m_drag;
  CWnd* m_dragTarget = nullptr;  // not owned
  bool m_autoSize = true;
  CSize m_showSize{0, 0};
  CSize m_maxSize{0, 0};
  HTREEITEM m_firstShown = nullptr;
  HTREEITEM m_lastShown = nullptr;
  HTREEITEM m_current = nullptr;
  std::vector<HTREEITEM> m_parents;
  HICON m_itemIcon = nullptr;
  CustomBarMirror m_bars{15};
};

class CSmartSizeTreeCtrl : public CWnd {
  DECLARE_DYNAMIC(CSmartSizeTreeCtrl)

 public:
  static constexpr UINT kTreeId = 4096;
  static constexpr UINT kBarId = 8192;

  explicit CSmartSizeTreeCtrl(CWnd* parent) : m_parent(parent) {}
  ~CSmartSizeTreeCtrl() override;

  HTREEITEM InsertItem(LPCTSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST) {
    return m_tree.InsertItem(text, parent, after);
  }
  BOOL SetItemData(HTREEITEM item, DWORD data) { return m_tree.SetItemData(item, data); }
  BOOL SelectItem(HTREEITEM item) { return m_tree.SelectItem(item); }
  HTREEITEM GetChildItem(HTREEITEM item) const { return m_tree.GetChildItem(item); }
  BOOL ItemHasChildren(HTREEITEM item) const { return m_tree.ItemHasChildren(item); }
  // Focuses the tree, lays it over the client area and puts the side bar
  // (zero wide at the right edge) at the selected row.
  void SetActive(int width);
  CScrollBar* GetScrollBarCtrl(int) const { return const_cast<CXScrollBar*>(&m_bar); }
  XAutoSizeTree& Tree() { return m_tree; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Does nothing.
  void SendRegisteredMessage(UINT, UINT, LPARAM) {}

 private:
  void FollowSideBar(WPARAM wParam);

  XAutoSizeTree m_tree;
  CXScrollBar m_bar;
  CWnd* m_parent;  // not owned
  int m_activationAllowed = 1;
};
