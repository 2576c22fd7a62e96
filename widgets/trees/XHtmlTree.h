#pragma once
// CXHtmlTree: a tree control that keeps a record of its own beside every item
// (XHTMLTREEDATA) for three-state check boxes, per-item enabling, colours and
// bold text, notes shown as tool tips, remembered expansion and text search.
// In smart mode a parent's box reflects its descendants: partly checked
// while some are, checked when all are. It tells its parent (or owner)
// through four registered messages whose wParam points at an
// XHTMLTREEMSGDATA. Item texts are plain text; the html, strip-html and
// log-font switches, the drag operations and drop cursors are only stored.
//
// A null item, an item without a record, or a call while the tree is busy
// deleting records does nothing and gives the neutral answer (0, null,
// FALSE, or the tree itself for the chaining setters).
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/CStringArray.h"
#include "platform/mfc/CImageList.h"
#include "platform/mfc/CToolTipCtrl.h"
#include "platform/mfc/CTreeCtrl.h"

// Sent after every successful SetCheck; lParam: the new check value.
extern const UINT WM_XHTMLTREE_CHECKBOX_CLICKED;
// The tree's expanded record of an item changed; lParam: the new value.
extern const UINT WM_XHTMLTREE_ITEM_EXPANDED;
// Before a tool tip shows (a non-zero answer suppresses it); lParam: the tip control.
extern const UINT WM_XHTMLTREE_DISPLAY_TOOLTIP;
// The tool-tip bands were rebuilt; the item is null; lParam: the tip control.
extern const UINT WM_XHTMLTREE_INIT_TOOLTIP;

struct XHTMLTREEMSGDATA {
  HWND hCtrl;
  UINT_PTR nCtrlId;
  HTREEITEM hItem;
};

// The colours, font style and layout of an item's text.
struct XHTMLDRAWSTRUCT {
  COLORREF crText = static_cast<COLORREF>(-1);  // -1: the tree's
  COLORREF crAnchorText = RGB(0, 0, 255);       // not used in drawing
  COLORREF crBackground = static_cast<COLORREF>(-1);
  COLORREF crTextBackground = static_cast<COLORREF>(-1);  // -1: the background
  BOOL bHighlighted = FALSE;  // set while the item is drawn disabled or selected
  BOOL bBold = FALSE;
  BOOL bItalic = FALSE;
  BOOL bUnderline = FALSE;
  BOOL bStrikeThrough = FALSE;
  BOOL bAnchor = FALSE;  // the text has a link between nAnchorLeft and nAnchorRight
  UINT uFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  int nRightX = 0;  // the right edge of the text as last drawn, client coordinates
  LOGFONT lf{};
  int nAnchorLeft = 0;
  int nAnchorRight = 0;
};

struct XHTMLTREEDATA {
  virtual ~XHTMLTREEDATA() = default;
  BOOL bChecked = FALSE;
  BOOL bEnabled = TRUE;
  HWND hTreeCtrl = nullptr;
  BOOL bExpanded = FALSE;
  BOOL bHasBeenExpanded = FALSE;
  int nReserved = 0;
  int nChildren = 0;         // smart mode: the items below at any depth
  int nCheckedChildren = 0;  // smart mode: how many of those are checked
  CString strNote;           // the item's tool tip
  int nTipWidth = 0;         // the tip's maximum width, 0 the tree's default
  XHTMLDRAWSTRUCT ds;
};

class CXHtmlTree : public CTreeCtrl {
 public:
  // Check image indexes (state image indexes of the items).
  static constexpr int kUnchecked = 1;
  static constexpr int kChecked = 2;
  static constexpr int kPartlyChecked = 3;
  static constexpr int kDisabled = 4;
  static constexpr int kHot = 8;

  CXHtmlTree();
  ~CXHtmlTree() override;

  // Set-up and switches; the setters answer the tree so that calls chain.
  CXHtmlTree& Initialize(BOOL checkBoxes, BOOL toolTips);
  CXHtmlTree& SetHasCheckBoxes(BOOL on) { m_bCheckBoxes = on; return *this; }
  BOOL GetHasCheckBoxes() const { return m_bCheckBoxes; }
  CXHtmlTree& SetSmartCheckBox(BOOL on) { m_bSmartCheck = on; return *this; }
  BOOL GetSmartCheckBox() const { return m_bSmartCheck; }
  CXHtmlTree& SetSelectFollowsCheck(BOOL on) { m_bSelectFollowsCheck = on; return *this; }
  BOOL GetSelectFollowsCheck() const { return m_bSelectFollowsCheck; }
  CXHtmlTree& SetReadOnly(BOOL on) { m_bReadOnly = on; return *this; }
  BOOL GetReadOnly() const { return m_bReadOnly; }
  CXHtmlTree& SetDisplayToolTips(BOOL on) { m_bToolTip = on; return *this; }
  BOOL GetDisplayToolTips() const { return m_bToolTip; }
  CXHtmlTree& SetImages(BOOL on) { m_bImages = on; return *this; }
  BOOL GetImages() const { return m_bImages; }
  CXHtmlTree& SetHtml(BOOL on) { m_bHtml = on; return *this; }
  BOOL GetHtml() const { return m_bHtml; }
  CXHtmlTree& SetStripHtml(BOOL on) { m_bStripHtml = on; return *this; }
  BOOL GetStripHtml() const { return m_bStripHtml; }
  CXHtmlTree& SetUseLogfont(BOOL on) { m_bLogFont = on; return *this; }
  BOOL GetUseLogfont() const { return m_bLogFont; }
  CXHtmlTree& SetLogfont(const LOGFONT* lf) { if (lf) m_lf = *lf; return *this; }
  const LOGFONT& GetLogfont() const { return m_lf; }
  CXHtmlTree& SetDragOps(DWORD ops) { m_dwDragOps = ops; return *this; }
  DWORD GetDragOps() const { return m_dwDragOps; }
  CXHtmlTree& SetDropCursors(UINT noDrop, UINT dropCopy, UINT dropMove);
  CXHtmlTree& SetDefaultTipWidth(int width) { m_nDefaultTipWidth = width; return *this; }
  // The set width, else three quarters of the tree's width, or half the
  // parent's when that is below 200; 200 without a parent or owner.
  int GetDefaultTipWidth();
  // Answers the previous control; the tree owns the one it is given.
  CToolTipCtrl* SetToolTips(CToolTipCtrl* tips);
  CToolTipCtrl* GetToolTips() const { return m_pToolTip.get(); }
  static BOOL GetBit(DWORD flags, DWORD bit) { return (flags & bit) != 0; }
  static void SetBit(DWORD& flags, DWORD bit, BOOL on) { flags = on ? flags | bit : flags & ~bit; }
  // Nothing in this system sets the count: always 0.
  int GetXmlCount() const { return 0; }
  void EndDragScroll() {}

  // Items. record: a prepared record whose marks, colours, font style and
  // format the new item takes (not its note, counts or link).
  HTREEITEM InsertItem(LPTVINSERTSTRUCT insert, XHTMLTREEDATA* record = nullptr);
  HTREEITEM InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                       LPARAM lParam, HTREEITEM parent, HTREEITEM after);
  HTREEITEM InsertItem(LPCTSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  HTREEITEM InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                       HTREEITEM after = TVI_LAST);
  // An item with children goes with its branch; the answer is the control's for the item itself.
  BOOL DeleteItem(HTREEITEM item);
  BOOL DeleteAllItems();
  XHTMLTREEDATA* GetItemDataStruct(HTREEITEM item) const;
  int IncrementChildren(HTREEITEM item, int n);
  CString GetItemText(HTREEITEM item, BOOL strip = FALSE) const;
  COLORREF SetItemTextColor(HTREEITEM item, COLORREF color);
  COLORREF GetItemTextColor(HTREEITEM item) const;
  COLORREF SetItemTextBkColor(HTREEITEM item, COLORREF color);
  COLORREF GetItemTextBkColor(HTREEITEM item) const;
  BOOL SetItemBold(HTREEITEM item, BOOL bold);
  BOOL GetItemBold(HTREEITEM item) const;
  void SetItemNote(HTREEITEM item, LPCTSTR note, int width = 0);
  CString GetItemNote(HTREEITEM item, BOOL strip = FALSE) const;
  int GetItemNoteWidth(HTREEITEM item) const;
  // Answer the previous value (TRUE without a record).
  BOOL EnableItem(HTREEITEM item, BOOL enable);
  BOOL EnableBranch(HTREEITEM item, BOOL enable);
  BOOL IsEnabled(HTREEITEM item) const;

  // Check marks.
  CXHtmlTree& SetCheck(HTREEITEM item, BOOL check = TRUE);
  BOOL GetCheck(HTREEITEM item) const;
  BOOL IsChecked(HTREEITEM item) const { return GetCheck(item); }
  int GetStateImage(HTREEITEM item) const;
  CXHtmlTree& CheckAll(BOOL check);
  int GetCheckedCount() const;
  // A null item means the first root item.
  int GetChildrenCheckedCount(HTREEITEM item = nullptr) const;
  int GetChildrenCount(HTREEITEM item = nullptr) const;
  int GetChildrenDisabledCount(HTREEITEM item = nullptr) const;
  HTREEITEM GetFirstCheckedItem() const;
  HTREEITEM GetNextCheckedItem(HTREEITEM item) const;
  HTREEITEM GetPrevCheckedItem(HTREEITEM item) const;
  // The item and every enabled item below it take the mark; the counts
  // follow what the items really show.
  void SetCheckChildren(HTREEITEM item, BOOL check);
  // One enabled item: its mark, and its checked count all or nothing.
  void SetItemStateChildren(HTREEITEM item, BOOL check);

  // Expansion and selection.
  BOOL Expand(HTREEITEM item, UINT code);
  void ExpandBranch(HTREEITEM item);
  void CollapseBranch(HTREEITEM item);
  void ExpandAll();
  void CollapseAll();
  BOOL IsExpanded(HTREEITEM item) const;
  BOOL GetHasBeenExpanded(HTREEITEM item) const;
  // A disabled item or one without a record leaves the selection where it is.
  BOOL SelectItem(HTREEITEM item);
  BOOL IsSelected(HTREEITEM item) const { return item && item == GetSelectedItem(); }

  // Traversal and queries.
  HTREEITEM GetNextItem(HTREEITEM item, UINT code) const { return CTreeCtrl::GetNextItem(item, code); }
  // In document order: children before the next sibling.
  HTREEITEM GetNextItem(HTREEITEM item) const;
  HTREEITEM GetPrevItem(HTREEITEM item) const;
  // The deepest last descendant; a null item starts at the last root item.
  HTREEITEM GetLastItem(HTREEITEM item) const;
  int GetIndentLevel(HTREEITEM item) const;
  // The texts and items from the root down to item (the selection when null).
  BOOL GetItemPath(HTREEITEM item, CStringArray& texts, std::vector<HTREEITEM>& items) const;
  // From after start (the selection when null) down or up; null when not found.
  virtual HTREEITEM FindItem(CString& text, BOOL matchCase, BOOL down, BOOL wholeWord, BOOL wrap,
                             HTREEITEM start);
  virtual BOOL IsFindValid(HTREEITEM) { return TRUE; }
  // The item under point (client), or under the cursor when null.
  HTREEITEM IsOverItem(const POINT* point = nullptr) const;
  void RedrawItem(HTREEITEM item);

  // Colours: -1 gives the system's. Answer the previous colour in use.
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const { return m_crCustomWindow; }
  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const { return m_crCustomWindowText; }
  COLORREF SetInsertMarkColor(COLORREF color);
  COLORREF GetInsertMarkColor() const { return m_crInsertMark; }
  static COLORREF GetDisabledColor(COLORREF color);
  // Answers the previous state; disabled, the tree greys its colours.
  BOOL EnableWindow(BOOL enable = TRUE);
  // The text-only rectangle of an item without an image starts where the
  // image would, and ends where its text was last drawn.
  BOOL GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly);
  int GetNormalImageWidth(HTREEITEM item) const;
  BOOL CreateCheckboxImages();
  // Draws one item's text; answers its right edge (0 when nothing was drawn).
  int DrawItemText(CDC* dc, HTREEITEM item, LPCTSTR text, COLORREF crText, COLORREF crTextBk,
                   COLORREF crBackground, CRect& rect);
  BOOL IsOverAnchor(HTREEITEM item, CPoint point, CRect* rect = nullptr);
  void SetHotItem(HTREEITEM item, UINT hitFlags);
  HCURSOR SetCursor(HCURSOR cursor);
  static BOOL IsLeftButtonUp();
  static BOOL IsBadRect(const CRect& r) { return r.IsRectEmpty() || r.Width() <= 0 || r.Height() <= 0; }

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void PreSubclassWindow() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The tool tips' text requests (TTN_NEEDTEXT, wide and narrow).
  virtual BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
  void CreateToolTipsForTree();
  BOOL PreDisplayToolTip(BOOL display, CString& text);
  void AdjustEditRect();
  void SetColors();
  int SetCheckParent(HTREEITEM item, int change);
  BOOL DeleteBranch(HTREEITEM item);
  void DeleteMap();

  BOOL OnCustomDraw(NMHDR* header, LRESULT* result);
  BOOL OnClick(NMHDR* header, LRESULT* result);
  BOOL OnDblclk(NMHDR* header, LRESULT* result);
  BOOL OnSelchanging(NMHDR* header, LRESULT* result);
  BOOL OnSelchanged(NMHDR* header, LRESULT* result);
  BOOL OnBeginlabeledit(NMHDR* header, LRESULT* result);
  BOOL OnEndlabeledit(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  // The image index of the items inserted while the tree shows no images.
  static constexpr int kNoImage = 0xFFFE;

  XHTMLTREEDATA* Record(HTREEITEM item) const;
  // One drawing attribute of an item's record: the previous value (0 without a record) after storing value.
  template <class T>
  T SwapDrawField(HTREEITEM item, T XHTMLDRAWSTRUCT::*field, T value) {
    XHTMLTREEDATA* rec = Record(item);
    return rec ? std::exchange(rec->ds.*field, value) : T{};
  }
  template <class T>
  T DrawField(HTREEITEM item, T XHTMLDRAWSTRUCT::*field) const {
    const XHTMLTREEDATA* rec = Record(item);
    return rec ? rec->ds.*field : T{};
  }
  // The item under the cursor and where on it.
  HTREEITEM HitTestCursor(UINT& flags) const;
  // The check image of the item again, its hot bit kept.
  void RefreshCheckImage(HTREEITEM item);
  void SetStateImageIndex(HTREEITEM item, int index);
  int StateImageIndex(HTREEITEM item) const;
  void ClearHotCheck();
  LRESULT SendRegisteredMessage(UINT message, HTREEITEM item, LPARAM lParam);
  void NotifyExpanded(HTREEITEM item, BOOL expanded) { SendRegisteredMessage(WM_XHTMLTREE_ITEM_EXPANDED, item, expanded); }
  bool OnLButtonDown(UINT flags, CPoint point);  // true when the click is swallowed
  void OnMouseMove(CPoint point);
  void OnTimer(UINT_PTR id);
  bool OnKey(MSG* msg);  // true when handled
  void PostPaintItem(NMTVCUSTOMDRAW& nm);
  int CountDescendants(HTREEITEM item, bool checkedOnly, bool disabledOnly) const;
  // Marks every enabled item below item and counts the checked ones again,
  // disabled items keeping their marks; answers the checked items below item.
  int MarkBranch(HTREEITEM item, BOOL check);

  std::unordered_map<HTREEITEM, std::unique_ptr<XHTMLTREEDATA>> m_records;
  BOOL m_bReadOnly = FALSE;
  BOOL m_bSmartCheck = FALSE;
  BOOL m_bCheckBoxes = FALSE;
  BOOL m_bSelectFollowsCheck = TRUE;
  BOOL m_bHtml = TRUE;
  BOOL m_bStripHtml = FALSE;
  BOOL m_bLogFont = FALSE;
  BOOL m_bToolTip = FALSE;
  BOOL m_bImages = TRUE;
  BOOL m_bBusy = FALSE;
  BOOL m_bToolTipsStale = TRUE;
  HTREEITEM m_hHotLink = nullptr;
  HTREEITEM m_hHotCheck = nullptr;
  HTREEITEM m_hLastSelected = nullptr;
  HTREEITEM m_hEditCandidate = nullptr;
  int m_nPadding = 0;
  int m_nCheckImageSize = 16;
  int m_nToolCount = 0;
  int m_nDefaultTipWidth = 0;
  CImageList m_checkImages;
  LOGFONT m_lf{};
  int m_nEditScrollPos = 0;
  DWORD m_dwDragOps = 0x27;
  UINT m_nNoDropCursor = 0, m_nDropCopyCursor = 0, m_nDropMoveCursor = 0;
  HCURSOR m_hCurrentCursor = nullptr;
  std::unique_ptr<CToolTipCtrl> m_pToolTip;
  COLORREF m_crCustomWindow = static_cast<COLORREF>(-1);
  COLORREF m_crCustomWindowText = static_cast<COLORREF>(-1);
  COLORREF m_crWindow = 0, m_crWindowText = 0, m_crGrayText = 0, m_crHighlight = 0, m_crHighlightText = 0,
           m_crInsertMark = 0;
};
