// The indicator tree: creation, the header band, the selection model and
// the adds by double-click and Enter. Drags are in IndicatorTreeDrag.cpp,
// the keyboard hook in IndicatorTreeHook.cpp.
#include "parampanel/picker/IndicatorTreeCtrl.h"

#include <algorithm>

#include "formula/indicator/IndInfoManager.h"
#include "formula/indicator/IndicatorInfo.h"
#include "parampanel/picker/DropTargetInfo.h"
#include "platform/gui/Input.h"
#include "platform/mfc/CDC.h"

IMPLEMENT_DYNAMIC(IndicatorTreeCtrl, PickerTreeCtrl)

BEGIN_MESSAGE_MAP(IndicatorTreeCtrl, PickerTreeCtrl)
  ON_NOTIFY_REFLECT(NM_DBLCLK, &IndicatorTreeCtrl::OnNMDblclk)
  ON_NOTIFY_REFLECT(TVN_SELCHANGED, &IndicatorTreeCtrl::OnTvnSelchanged)
END_MESSAGE_MAP()

namespace {


// The keys that move the caret; pressing one ends a multiple selection.
bool IsIndTreeNavigationKey(WPARAM vk) {
  switch (vk) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: return true;
    default: return false;
  }
}

}  // namespace

IndicatorTreeCtrl::IndicatorTreeCtrl() : PickerTreeCtrl(u"指标树") {
  m_font.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, u"宋体");
}

IndicatorTreeCtrl::~IndicatorTreeCtrl() {
  // Destroyed here, while WM_DESTROY still reaches this class: the hook goes with the window.
  if (m_hWnd) DestroyWindow();
}

// Also fills m_idMap, so FindNode finds nothing before this has run.
void IndicatorTreeCtrl::Fill(const IndInfoManager& manager) { manager.ToTreeCtrl(this, m_idMap); }

HTREEITEM IndicatorTreeCtrl::FindNode(int id) const {
  if (!m_hWnd || m_idMap.empty()) return nullptr;
  const auto found = m_idMap.find(static_cast<uint32_t>(id));
  return found == m_idMap.end() ? nullptr : found->second;
}

// Indicators are told from categories by their image alone; a null item or an unreadable image
// counts as no indicator.
bool IndicatorTreeCtrl::IsIndicatorItem(HTREEITEM item) const {
  int image = -1;
  int selected = -1;
  return item && GetItemImage(item, image, selected) && image == kIndicatorImage;
}

// Takes the item data as a pointer without a test, so the caller must know that the item is an
// indicator.
IndicatorInfo* IndicatorTreeCtrl::InfoOf(HTREEITEM item) const {
  return reinterpret_cast<IndicatorInfo*>(GetItemData(item));
}

std::vector<IndicatorInfo*> IndicatorTreeCtrl::InfosOf(const std::vector<HTREEITEM>& items) const {
  std::vector<IndicatorInfo*> infos;
  for (HTREEITEM item : items) infos.push_back(InfoOf(item));
  return infos;
}

// SendMessage returns only after the receiver has handled the message, so the indicators arrive in
// order and the end message comes last.
void IndicatorTreeCtrl::SendRun(HWND notify, HWND dropWnd, const std::vector<IndicatorInfo*>& run) {
  for (IndicatorInfo* info : run)
    ::SendMessage(notify, WM_INDICATOR_DROPPED, reinterpret_cast<WPARAM>(dropWnd), reinterpret_cast<LPARAM>(info));
  ::SendMessage(notify, WM_INDICATOR_DROP_END, reinterpret_cast<WPARAM>(dropWnd), 0);
}

void IndicatorTreeCtrl::_GetSelectedItems(std::vector<HTREEITEM>& items) const {
  items.clear();
  // m_selection is filled only by Ctrl+click; while it is empty, the tree's own caret is the
  // selection.
  if (!m_selection.empty()) {
    items = m_selection;
    return;
  }
  const HTREEITEM caret = GetSelectedItem();
  if (IsIndicatorItem(caret)) items.push_back(caret);
}

// With the caret on A, Ctrl+click on B lists A and B and moves the caret to B; Ctrl+click on A
// again leaves only B listed.
void IndicatorTreeCtrl::_SelectItem(HTREEITEM item, bool add) {
  if (!item) return;
  if (!add) {
    for (HTREEITEM listed : m_selection) SetItemState(listed, 0, TVIS_SELECTED);
    // Emptied before SelectItem, whose TVN_SELCHANGED would otherwise make OnTvnSelchanged
    // highlight the old items again.
    m_selection.clear();
    SelectItem(item);
    return;
  }
  // The first Ctrl+click takes over the item selected so far, unless it has children.
  if (m_selection.empty()) {
    const HTREEITEM caret = GetSelectedItem();
    if (caret && !ItemHasChildren(caret)) m_selection.push_back(caret);
  }
  const auto listed = std::find(m_selection.begin(), m_selection.end(), item);
  if (listed != m_selection.end()) {
    // The last listed item stays; any other leaves the list, the caret where it is.
    if (m_selection.size() > 1) {
      m_selection.erase(listed);
      SetItemState(item, 0, TVIS_SELECTED);
    }
    return;
  }
  // Listed before SelectItem moves the caret, because OnTvnSelchanged runs during that call and
  // highlights what is listed.
  m_selection.push_back(item);
  SelectItem(item);
}

void IndicatorTreeCtrl::OnTvnSelchanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (m_selection.empty()) return;
  // The tree takes the highlight from the item the caret leaves, so the listed items get theirs
  // back here. A caret that is not listed loses its own below.
  for (HTREEITEM listed : m_selection) SetItemState(listed, TVIS_SELECTED, TVIS_SELECTED);
  const HTREEITEM caret = reinterpret_cast<NMTREEVIEW*>(header)->itemNew.hItem;
  if (caret && std::find(m_selection.begin(), m_selection.end(), caret) == m_selection.end())
    SetItemState(caret, 0, TVIS_SELECTED);
}

void IndicatorTreeCtrl::OnNMDblclk(NMHDR*, LRESULT* result) {
  AddSelection();
  // 0: the tree goes on to open or close a category.
  *result = 0;
}

// Does nothing without a live notify window, a drop window and an indicator under the caret. Three
// listed items send three WM_INDICATOR_DROPPED and one WM_INDICATOR_DROP_END; a single one sends
// WM_INDICATOR_CHOSEN.
void IndicatorTreeCtrl::AddSelection() {
  if (!m_dropTarget || !::IsWindow(m_dropTarget->m_notifyWnd) || m_dropTarget->m_dropWnds.empty()) return;
  const HTREEITEM caret = GetSelectedItem();
  if (!IsIndicatorItem(caret)) return;
  const HWND notify = m_dropTarget->m_notifyWnd;
  const HWND dropWnd = m_dropTarget->m_dropWnds.front();
  std::vector<HTREEITEM> items;
  _GetSelectedItems(items);
  if (items.size() > 1) {
    SendRun(notify, dropWnd, InfosOf(items));
    return;
  }
  ::SendMessage(notify, WM_INDICATOR_CHOSEN, reinterpret_cast<WPARAM>(dropWnd),
                reinterpret_cast<LPARAM>(InfoOf(caret)));
}

bool IndicatorTreeCtrl::OnLabelPress(WPARAM keys, CPoint point) {
  UINT flags = 0;
  const HTREEITEM item = HitTest(point, &flags);
  // Presses beside a label, such as on an expand button, are left to the base class.
  if (!item || !(flags & TVHT_ONITEMLABEL)) return false;
  // The tree never sees a press handled here, so the focus has to be taken explicitly.
  if (::GetFocus() != m_hWnd) SetFocus();
  if (keys & MK_CONTROL) {
    // Ctrl+click on a category changes nothing, yet the press still counts as handled.
    if (IsIndicatorItem(item)) _SelectItem(item, true);
    return true;
  }
  // Only notes a possible drag; the release handler forgets it if no drag has begun.
  m_dragState = kPressed;
  m_pressPoint = point;
  m_pressItem = item;
  // An item already highlighted keeps the whole selection, so that several items can be dragged
  // together.
  if (!(GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED)) _SelectItem(item, false);
  return true;
}

// Runs before the tree handles the key. The caret keeps its highlight for the tree to move, and
// with the list empty OnTvnSelchanged leaves the new caret alone.
void IndicatorTreeCtrl::OnNavigationKey() {
  if (m_selection.empty()) return;
  const HTREEITEM caret = GetSelectedItem();
  for (HTREEITEM listed : m_selection)
    if (listed != caret) SetItemState(listed, 0, TVIS_SELECTED);
  m_selection.clear();
}

LRESULT IndicatorTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = PickerTreeCtrl::WindowProc(message, wParam, lParam);
      m_dragWnd.CreateDragWnd();
      return result;
    }
    case WM_GETFONT: return reinterpret_cast<LRESULT>(static_cast<HFONT>(m_font));
    case WM_LBUTTONDOWN:
      // Returning 0 keeps the tree's own press handling from running as well.
      if (OnLabelPress(wParam, CPoint(lParam))) return 0;
      break;
    case WM_MOUSEMOVE:
      if (OnDragMove(CPoint(lParam))) return 0;
      break;
    case WM_LBUTTONUP:
      if (m_dragState == kDragging) {
        OnDrop(CPoint(lParam));
        return 0;
      }
      // A plain release forgets the press and still goes on to the base class.
      m_dragState = kIdle;
      m_pressPoint = CPoint(-1, -1);
      m_pressItem = nullptr;
      break;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        AddSelection();
        return 0;
      }
      // The key then reaches the base class, which moves the caret.
      if (IsIndTreeNavigationKey(wParam)) OnNavigationKey();
      break;
    case WM_CAPTURECHANGED:
      // lParam is the window gaining the capture; losing it to another one in mid-drag cancels the
      // drag.
      if (m_dragState == kDragging && reinterpret_cast<HWND>(lParam) != m_hWnd) AbandonDrag();
      break;
    case WM_DESTROY:
      // A drag still running is ended while the window exists.
      if (m_dragState == kDragging) AbandonDrag();
      RemoveKeyboardHook();
      break;
    default: break;
  }
  return PickerTreeCtrl::WindowProc(message, wParam, lParam);
}
