// The check-box tree's set-up, item records, insertion and deletion, item
// attributes and notifications.
#include "widgets/trees/XHtmlTree.h"

#include <algorithm>

#include "platform/gui/RegisteredMessage.h"

// Registered ids are handed out at run time, the same for every caller using the same string, so
// they cannot serve as case labels.
const UINT WM_XHTMLTREE_CHECKBOX_CLICKED = ::RegisterWindowMessage(u"WM_XHTMLTREE_CHECKBOX_CLICKED");
const UINT WM_XHTMLTREE_ITEM_EXPANDED = ::RegisterWindowMessage(u"WM_XHTMLTREE_ITEM_EXPANDED");
const UINT WM_XHTMLTREE_DISPLAY_TOOLTIP = ::RegisterWindowMessage(u"WM_XHTMLTREE_DISPLAY_TOOLTIP");
const UINT WM_XHTMLTREE_INIT_TOOLTIP = ::RegisterWindowMessage(u"WM_XHTMLTREE_INIT_TOOLTIP");

BEGIN_MESSAGE_MAP(CXHtmlTree, CTreeCtrl)
ON_NOTIFY_REFLECT_EX(NM_CUSTOMDRAW, &CXHtmlTree::OnCustomDraw)
ON_NOTIFY_REFLECT_EX(NM_CLICK, &CXHtmlTree::OnClick)
ON_NOTIFY_REFLECT_EX(NM_DBLCLK, &CXHtmlTree::OnDblclk)
ON_NOTIFY_REFLECT_EX(TVN_SELCHANGING, &CXHtmlTree::OnSelchanging)
ON_NOTIFY_REFLECT_EX(TVN_SELCHANGED, &CXHtmlTree::OnSelchanged)
ON_NOTIFY_REFLECT_EX(TVN_BEGINLABELEDIT, &CXHtmlTree::OnBeginlabeledit)
ON_NOTIFY_REFLECT_EX(TVN_ENDLABELEDIT, &CXHtmlTree::OnEndlabeledit)
END_MESSAGE_MAP()

CXHtmlTree::CXHtmlTree() { SetColors(); }

CXHtmlTree::~CXHtmlTree() { DeleteMap(); }

// May run before the window exists; there are then no items to clear and no tool tip control is
// made. Items, records and check images go first, then the switches take their defaults. The
// read-only, images and strip-html switches, the default tip width and the drop cursors are not
// reset.
CXHtmlTree& CXHtmlTree::Initialize(BOOL checkBoxes, BOOL toolTips) {
  // While the flag is set Record answers null, so notifications sent during the deletion cannot
  // reach a record.
  m_bBusy = TRUE;
  if (m_hWnd) CTreeCtrl::DeleteAllItems();
  m_bBusy = FALSE;
  DeleteMap();
  m_bBusy = TRUE;
  if (m_pToolTip && m_pToolTip->m_hWnd) m_pToolTip->DestroyWindow();
  m_pToolTip.reset();
  m_checkImages.DeleteImageList();
  m_bCheckBoxes = checkBoxes;
  m_bToolTip = toolTips;
  m_bSmartCheck = FALSE;
  m_bSelectFollowsCheck = TRUE;
  m_bHtml = TRUE;
  m_bLogFont = FALSE;
  m_nPadding = 0;
  m_nCheckImageSize = 16;
  m_bToolTipsStale = TRUE;
  m_hHotLink = m_hHotCheck = m_hLastSelected = m_hEditCandidate = nullptr;
  m_lf = LOGFONT{};
  SetColors();
  if (m_bToolTip && m_hWnd) {
    m_pToolTip = std::make_unique<CToolTipCtrl>();
    // A failed creation leaves the tree without a tip control instead of with one that has no
    // window.
    if (!m_pToolTip->Create(this)) m_pToolTip.reset();
  }
  if (m_bCheckBoxes) CreateCheckboxImages();
  m_bBusy = FALSE;
  return *this;
}

CXHtmlTree& CXHtmlTree::SetDropCursors(UINT noDrop, UINT dropCopy, UINT dropMove) {
  m_nNoDropCursor = noDrop;
  m_nDropCopyCursor = dropCopy;
  m_nDropMoveCursor = dropMove;
  return *this;
}

CToolTipCtrl* CXHtmlTree::SetToolTips(CToolTipCtrl* tips) {
  // Released, not reset, because reset would delete the control that is about to be returned; the
  // caller now owns it.
  CToolTipCtrl* old = m_pToolTip.release();
  m_pToolTip.reset(tips);
  return old;
}

// The one gate to the records, which gives the other methods their neutral answers. It uses find
// because operator[] would add an empty entry for an unknown item. The pointer holds until the
// item's record is erased: growth of the map moves the owning pointers, not the records.
XHTMLTREEDATA* CXHtmlTree::Record(HTREEITEM item) const {
  if (!item || m_bBusy) return nullptr;
  const auto found = m_records.find(item);
  return found == m_records.end() ? nullptr : found->second.get();
}

XHTMLTREEDATA* CXHtmlTree::GetItemDataStruct(HTREEITEM item) const { return Record(item); }

int CXHtmlTree::IncrementChildren(HTREEITEM item, int n) {
  XHTMLTREEDATA* rec = Record(item);
  if (!rec) return 0;
  rec->nChildren = std::max(0, rec->nChildren + n);
  return rec->nChildren;
}

// The message data lives on this stack frame, which works because SendMessage waits for the
// answer; a receiver that needs it later must copy it.
LRESULT CXHtmlTree::SendRegisteredMessage(UINT message, HTREEITEM item, LPARAM lParam) {
  CWnd* to = GetParent();
  if (!to) to = GetOwner();
  if (!to || !m_hWnd) return 0;
  XHTMLTREEMSGDATA data{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), item};
  return to->SendMessage(message, reinterpret_cast<WPARAM>(&data), lParam);
}

int CXHtmlTree::StateImageIndex(HTREEITEM item) const {
  // Windows keeps the state image index in bits 12 to 15 of the state: 0x2000 shifted right by 12
  // gives 2, kChecked.
  return static_cast<int>(GetItemState(item, TVIS_STATEIMAGEMASK) >> 12);
}

void CXHtmlTree::SetStateImageIndex(HTREEITEM item, int index) {
  // The mask limits the change to the image bits, so selection and expansion stay as they are.
  CTreeCtrl::SetItemState(item, INDEXTOSTATEIMAGEMASK(static_cast<UINT>(index)), TVIS_STATEIMAGEMASK);
}

void CXHtmlTree::RefreshCheckImage(HTREEITEM item) {
  // If the item shows 9 (unchecked and hot) and GetStateImage now answers 2, the new index is 2 |
  // 8 = 10, checked and still hot.
  SetStateImageIndex(item, GetStateImage(item) | (StateImageIndex(item) & kHot));
}

// The caller's record is copied from, never kept, so it may be temporary and serve several items.
HTREEITEM CXHtmlTree::InsertItem(LPTVINSERTSTRUCT insert, XHTMLTREEDATA* record) {
  if (!insert) return nullptr;
  auto rec = std::make_unique<XHTMLTREEDATA>();
  if (record) {
    rec->bChecked = record->bChecked;
    rec->bEnabled = record->bEnabled;
    const XHTMLDRAWSTRUCT& from = record->ds;
    XHTMLDRAWSTRUCT& ds = rec->ds;
    ds.crText = from.crText;
    ds.crAnchorText = from.crAnchorText;
    ds.crBackground = from.crBackground;
    ds.crTextBackground = from.crTextBackground;
    ds.bHighlighted = from.bHighlighted;
    ds.bBold = from.bBold;
    ds.bItalic = from.bItalic;
    ds.bUnderline = from.bUnderline;
    ds.bStrikeThrough = from.bStrikeThrough;
    ds.uFormat = from.uFormat;
    ds.lf = from.lf;
  }
  rec->hTreeCtrl = m_hWnd;
  TVINSERTSTRUCT ins = *insert;
  if (!m_bImages) ins.item.iImage = ins.item.iSelectedImage = kNoImage;
  ins.item.mask |= TVIF_STATE;
  // A checked, disabled item gets 2 + 4 = 6, an enabled unchecked one 1. Without check boxes the
  // checked mark stays in the record but the image is the unchecked one.
  const int index = (rec->bChecked && m_bCheckBoxes ? kChecked : kUnchecked) + (rec->bEnabled ? 0 : kDisabled);
  ins.item.state = INDEXTOSTATEIMAGEMASK(static_cast<UINT>(index));
  ins.item.stateMask = TVIS_STATEIMAGEMASK;
  const HTREEITEM item = CTreeCtrl::InsertItem(&ins);
  // The handle is the record's key, so the record can be stored only after the control has
  // accepted the item; on refusal it is freed on return.
  if (!item) return nullptr;
  // Read now, because the move below empties rec.
  const bool checked = rec->bChecked;
  m_records[item] = std::move(rec);
  if (m_bSmartCheck) {
    int change = checked ? 1 : 0;
    // Each ancestor's total grows before SetCheckParent runs, so that its box is worked out
    // against the new number of items. What SetCheckParent answers is the change handed to the
    // next level up.
    for (HTREEITEM p = GetParentItem(item); p; p = GetParentItem(p)) {
      IncrementChildren(p, 1);
      change = SetCheckParent(p, change);
    }
  }
  return item;
}

HTREEITEM CXHtmlTree::InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                                 LPARAM lParam, HTREEITEM parent, HTREEITEM after) {
  TVINSERTSTRUCT ins{parent, after, {}};
  // The fields follow the order of TVITEM. The cast is needed because the same structure also
  // serves for reading text back into a buffer.
  ins.item = {mask, nullptr, state, stateMask, const_cast<LPTSTR>(text), 0, image, selectedImage, 0, lParam};
  return InsertItem(&ins);
}

HTREEITEM CXHtmlTree::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM after) {
  return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, after);
}

HTREEITEM CXHtmlTree::InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after) {
  return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, image, selectedImage, 0, 0, 0, parent, after);
}

// A branch is emptied from its leaves upwards by DeleteBranch, which comes back here for each
// item, so every record leaves by the same path and the ancestors' counts stay right.
BOOL CXHtmlTree::DeleteItem(HTREEITEM item) {
  if (item && ItemHasChildren(item)) return DeleteBranch(item);
  if (XHTMLTREEDATA* rec = Record(item)) {
    const bool checked = rec->bChecked;
    // The climb has to come before the deletion: it needs the item still in the tree to find its
    // parents.
    for (HTREEITEM p = GetParentItem(item); p; p = GetParentItem(p)) {
      IncrementChildren(p, -1);
      // Outside smart mode the counts mean nothing, and a parent's mark is its own.
      if (checked && m_bSmartCheck) SetCheckParent(p, -1);
    }
    m_bBusy = TRUE;
    m_records.erase(item);
    m_bBusy = FALSE;
  }
  // The control may give a freed handle to a new item, so none may be remembered past this point.
  if (item == m_hHotCheck) m_hHotCheck = nullptr;
  if (item == m_hHotLink) m_hHotLink = nullptr;
  if (item == m_hLastSelected) m_hLastSelected = nullptr;
  if (item == m_hEditCandidate) m_hEditCandidate = nullptr;
  return CTreeCtrl::DeleteItem(item);
}

BOOL CXHtmlTree::DeleteBranch(HTREEITEM item) {
  while (HTREEITEM child = GetChildItem(item)) {
    const UINT before = GetCount();
    DeleteItem(child);
    if (GetCount() == before) break;  // the control refused: no endless loop
  }
  return DeleteItem(item);
}

BOOL CXHtmlTree::DeleteAllItems() {
  // Done before the busy flag is set, since Record answers null from then on.
  CollapseAll();
  m_bBusy = TRUE;
  const BOOL result = CTreeCtrl::DeleteAllItems();
  m_bBusy = FALSE;
  DeleteMap();
  m_hHotCheck = m_hHotLink = m_hLastSelected = m_hEditCandidate = nullptr;
  return result;
}

void CXHtmlTree::DeleteMap() {
  m_bBusy = TRUE;
  m_records.clear();
  m_bBusy = FALSE;
}

CString CXHtmlTree::GetItemText(HTREEITEM item, BOOL) const { return item ? CTreeCtrl::GetItemText(item) : CString(); }

// The setters here change the record without redrawing. Without a record the answer is 0, which as
// a colour cannot be told from black; -1 is the value that stands for the tree's own colour.
COLORREF CXHtmlTree::SetItemTextColor(HTREEITEM item, COLORREF color) { return SwapDrawField(item, &XHTMLDRAWSTRUCT::crText, color); }
COLORREF CXHtmlTree::GetItemTextColor(HTREEITEM item) const { return DrawField(item, &XHTMLDRAWSTRUCT::crText); }
COLORREF CXHtmlTree::SetItemTextBkColor(HTREEITEM item, COLORREF color) {
  return SwapDrawField(item, &XHTMLDRAWSTRUCT::crTextBackground, color);
}
COLORREF CXHtmlTree::GetItemTextBkColor(HTREEITEM item) const {
  return DrawField(item, &XHTMLDRAWSTRUCT::crTextBackground);
}
BOOL CXHtmlTree::SetItemBold(HTREEITEM item, BOOL bold) { return SwapDrawField(item, &XHTMLDRAWSTRUCT::bBold, bold); }
BOOL CXHtmlTree::GetItemBold(HTREEITEM item) const { return DrawField(item, &XHTMLDRAWSTRUCT::bBold); }

void CXHtmlTree::SetItemNote(HTREEITEM item, LPCTSTR note, int width) {
  XHTMLTREEDATA* rec = Record(item);
  // A null note leaves the old one in place, while an empty string clears it, after which
  // GetItemNoteWidth answers 0 whatever width was given.
  if (!rec || !note) return;
  rec->strNote = note;
  rec->nTipWidth = width;
}

CString CXHtmlTree::GetItemNote(HTREEITEM item, BOOL) const {
  const XHTMLTREEDATA* rec = Record(item);
  return rec ? rec->strNote : CString();
}

int CXHtmlTree::GetItemNoteWidth(HTREEITEM item) const {
  const XHTMLTREEDATA* rec = Record(item);
  return rec && !rec->strNote.IsEmpty() ? rec->nTipWidth : 0;
}

BOOL CXHtmlTree::EnableItem(HTREEITEM item, BOOL enable) {
  XHTMLTREEDATA* rec = Record(item);
  if (!rec) return TRUE;
  const BOOL old = rec->bEnabled;
  rec->bEnabled = enable;
  // The check image depends on the enabled mark, so it is set again at once; the checked mark
  // itself does not change.
  RefreshCheckImage(item);
  return old;
}

// The answer is the item's own previous value; those of the items below are dropped. The recursion
// goes as deep as the branch.
BOOL CXHtmlTree::EnableBranch(HTREEITEM item, BOOL enable) {
  const BOOL old = EnableItem(item, enable);
  for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) EnableBranch(child, enable);
  return old;
}

BOOL CXHtmlTree::IsEnabled(HTREEITEM item) const {
  const XHTMLTREEDATA* rec = Record(item);
  // An item without a record counts as disabled here, although EnableItem answers TRUE for it.
  return rec ? rec->bEnabled : FALSE;
}
