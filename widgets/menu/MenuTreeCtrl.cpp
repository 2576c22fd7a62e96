/*
 * Turns clicks and Ctrl-drags on the leaves of a tree into commands and drops. A plain press goes
 * to the control, whose click notification then posts the leaf's command. A Ctrl-press on a leaf
 * is kept from the control and starts a drag, which the mouse moves carry on and the button
 * release ends.
 */
#include "widgets/menu/MenuTreeCtrl.h"

#include "platform/gui/Cursor.h"
#include "platform/gui/Input.h"

namespace Qn::UI {

IMPLEMENT_DYNAMIC(MenuTreeCtrl, CTreeCtrl)

BEGIN_MESSAGE_MAP(MenuTreeCtrl, CTreeCtrl)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_ERASEBKGND()
ON_NOTIFY_REFLECT(NM_CLICK, &MenuTreeCtrl::OnNMClick)
ON_NOTIFY_REFLECT(TVN_SELCHANGED, &MenuTreeCtrl::OnTvnSelchanged)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDING, &MenuTreeCtrl::OnTvnItemexpanding)
END_MESSAGE_MAP()

MenuTreeCtrl::MenuTreeCtrl(CWnd* dragTarget)
    : m_drag(std::make_unique<BehaviorDrag>(this, dragTarget ? dragTarget : this)) {}

void MenuTreeCtrl::ExpandAll(UINT code) {
  for (HTREEITEM item = GetRootItem(); item; item = GetNextSiblingItem(item))
    if (ItemHasChildren(item)) Expand(item, code);
}

void MenuTreeCtrl::OnLButtonDown(UINT flags, CPoint point) {
  UINT hit = 0;
  const HTREEITEM item = HitTest(point, &hit);
  if (!item || !(flags & MK_CONTROL) || !m_drag) {
    Default();
    return;
  }
  // A Ctrl-click on a group or beside a label does nothing.
  if (!(hit & (TVHT_ONITEMLABEL | TVHT_ONITEMICON)) || ItemHasChildren(item)) return;
  // The label's rectangle (TRUE leaves out the rest of the row) is what the drag shows. The id is
  // stored now because the release no longer looks at the item.
  CRect label;
  GetItemRect(item, &label, TRUE);
  m_dragData = static_cast<int>(GetItemData(item));
  if (!m_drag->IsDragging()) m_drag->BeginDrag(label, point, false, 0);
}

void MenuTreeCtrl::OnMouseMove(UINT, CPoint point) {
  Default();
  if (m_drag && m_drag->IsDragging()) {
    m_drag->DragMove(point);
    return;
  }
  // Without a drag, the arrow replaces the control's own cursor wherever the mouse is beside a
  // label or icon, so this has to follow Default.
  UINT hit = 0;
  HitTest(point, &hit);
  if (!(hit & (TVHT_ONITEMLABEL | TVHT_ONITEMICON))) ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void MenuTreeCtrl::OnLButtonUp(UINT, CPoint point) {
  Default();
  if (!m_drag || !m_drag->IsDragging()) return;
  m_drag->EndDrag();
  SendLeafDropped(*this, point, static_cast<WPARAM>(m_dragData));
}

void MenuTreeCtrl::OnNMClick(NMHDR*, LRESULT* result) {
  // The notification carries no position, so the item is found from the cursor.
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  UINT hit = 0;
  const HTREEITEM item = HitTest(point, &hit);
  if (!item || !(hit & TVHT_ONITEM)) {
    *result = 1;
    return;
  }
  CWnd* parent = GetParent();
  CWnd* grandparent = parent ? parent->GetParent() : nullptr;
  if (!ItemHasChildren(item) && grandparent)
    grandparent->PostMessage(WM_COMMAND, static_cast<WPARAM>(GetItemData(item)), 0);
  *result = 0;
}

// This arrives before the state changes, so a group still collapsed is about to open and gets
// image 0. The same index serves the selected picture.
void MenuTreeCtrl::OnTvnItemexpanding(NMHDR* header, LRESULT* result) {
  const auto* nm = reinterpret_cast<const NMTREEVIEW*>(header);
  const HTREEITEM item = nm->itemNew.hItem;
  if (ItemHasChildren(item)) {
    // Expanded now means about to collapse: the closed-folder picture.
    const int image = (GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) ? 1 : 0;
    SetItemImage(item, image, image);
  }
  *result = 0;
}

}  // namespace Qn::UI
