// The indicator tree's drag and drop, and the drag window's picture.
#include <algorithm>
#include <cstdlib>

#include "formula/indicator/IndNode.h"
#include "formula/indicator/IndicatorInfo.h"
#include "parampanel/grid/IndGrid.h"
#include "parampanel/picker/DropTargetInfo.h"
#include "parampanel/picker/IndicatorTreeCtrl.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/DcStateSaver.h"

namespace {

constexpr int kIndTreeIconWidth = 20;  // the label rectangle is widened left over the icon
constexpr int kIndTreeDragWidth = 160;
constexpr int kIndTreeDragHalfHeight = 20;
constexpr int kIndTreeCaptionHeight = 20;
constexpr COLORREF kIndTreeDragFrame = RGB(0, 0, 85);
constexpr COLORREF kIndTreeDragInner = RGB(85, 85, 85);

}  // namespace

// Runs the step from pressed to dragging, then each move of the drag. After a press at (100, 100)
// a move to (105, 95) is still a click, as both distances are 5; x = 106 starts the drag.
bool IndicatorTreeCtrl::OnDragMove(CPoint point) {
  if (m_dragState == kPressed) {
    if (std::abs(point.x - m_pressPoint.x) <= kDragThreshold && std::abs(point.y - m_pressPoint.y) <= kDragThreshold)
      return false;
    // Must precede GetItemRect: an item scrolled out of view has no rectangle, and scrolling
    // afterwards would make the one obtained wrong.
    EnsureVisible(m_pressItem);
    CRect label;
    GetItemRect(m_pressItem, &label, TRUE);
    label.left -= kIndTreeIconWidth;
    m_dragWnd.Start(this, m_pressItem, label, point);
    m_dragState = kDragging;
    InstallKeyboardHook();
    return true;
  }
  if (m_dragState != kDragging) return false;
  if (m_dropTarget) {
    CPoint screen = point;
    ClientToScreen(&screen);
    // Copied: a drop window may change the target while it answers.
    const std::vector<HWND> dropWnds = m_dropTarget->m_dropWnds;
    // The test is by rectangle, so a drop window covered by another one is asked too. IsWindow is
    // repeated for each handle because an earlier window's answer may have destroyed a later one.
    // The screen point travels as two 16-bit halves, which the receiver must read as signed: left
    // of the primary monitor x is negative.
    for (HWND dropWnd : dropWnds) {
      CRect rect;
      if (!::IsWindow(dropWnd) || !::GetWindowRect(dropWnd, &rect) || !rect.PtInRect(screen)) continue;
      ::SendMessage(dropWnd, WM_GRID_DROP_HITTEST, 1,
                    MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    }
  }
  m_dragWnd.Move(point);
  return true;
}

void IndicatorTreeCtrl::OnDrop(CPoint point) {
  // The drag is wound up before any message goes out, so the notify window finds the tree idle
  // even if its handler runs a message loop of its own. It also comes before WindowFromPoint looks
  // at what lies under the mouse.
  m_dragState = kIdle;
  m_pressPoint = CPoint(-1, -1);
  m_dragWnd.End();
  RemoveKeyboardHook();
  // Keeps the item for the rest of the drop while the field is already cleared.
  const HTREEITEM pressed = std::exchange(m_pressItem, nullptr);
  CPoint screen = point;
  ClientToScreen(&screen);
  const HWND target = ::WindowFromPoint(screen);
  if (!target || !m_dropTarget || m_dropTarget->m_dropWnds.empty()) return;
  const auto& dropWnds = m_dropTarget->m_dropWnds;
  // Stricter than the test during the drag: the topmost window at the point must itself be in the
  // list, so a child window lying over a drop window does not count.
  if (std::find(dropWnds.begin(), dropWnds.end(), target) == dropWnds.end()) return;
  const HWND notify = m_dropTarget->m_notifyWnd;
  if (!::IsWindow(notify) || !pressed) return;
  if (IsIndicatorItem(pressed)) {
    std::vector<HTREEITEM> items;
    _GetSelectedItems(items);
    // Two or more selected indicators go as a run; otherwise the pressed item goes alone, as a
    // single choice.
    if (items.size() > 1) {
      SendRun(notify, target, InfosOf(items));
      return;
    }
    ::SendMessage(notify, WM_INDICATOR_CHOSEN, reinterpret_cast<WPARAM>(target),
                  reinterpret_cast<LPARAM>(InfoOf(pressed)));
    return;
  }
  // A category gives its own indicators, not those of its sub-categories.
  const auto* node = reinterpret_cast<const IndNode*>(GetItemData(pressed));
  if (node && !node->indicators.empty()) SendRun(notify, target, node->indicators);
}

// Clears the same state as OnDrop but tells the notify window nothing.
void IndicatorTreeCtrl::AbandonDrag() {
  m_dragState = kIdle;
  m_pressPoint = CPoint(-1, -1);
  m_pressItem = nullptr;
  m_dragWnd.End();
  RemoveKeyboardHook();
}

void IndicatorTreeCtrl::DragWnd::Start(IndicatorTreeCtrl* tree, HTREEITEM item, const CRect& label, CPoint point) {
  if (!tree || !tree->m_hWnd || !m_hWnd) return;
  m_tree = tree;
  m_item = item;
  // For a label at left 60, top 100 this gives 60..220 by 80..120; the frame's 2 pixels on each
  // side make it 58..222 by 78..122, that is 164 x 44.
  CRect rect(label.left, label.top - kIndTreeDragHalfHeight, label.left + kIndTreeDragWidth, label.top + kIndTreeDragHalfHeight);
  rect.InflateRect(2, 2);
  SetLayeredWindowAttributes(0, kStartAlpha, LWA_ALPHA);
  BeginDrag(tree, rect, point, 0);
}

void IndicatorTreeCtrl::DragWnd::Move(CPoint point) {
  if (!IsDragging()) return;
  MoveDrag(point);
  // WM_PAINT is served only when no other messages wait, so UpdateWindow forces the painting that
  // a stream of mouse moves would otherwise delay.
  Invalidate();
  UpdateWindow();
}

// Counted anew at each call, so the number follows the tree's present selection; 0 when the tree's
// window or the item is missing.
CString IndicatorTreeCtrl::DragWnd::Caption() const {
  int count = 0;
  if (m_tree && ::IsWindow(m_tree->m_hWnd) && m_item) {
    if (m_tree->IsIndicatorItem(m_item)) {
      std::vector<HTREEITEM> items;
      m_tree->_GetSelectedItems(items);
      count = static_cast<int>(items.size());
    } else if (const auto* node = reinterpret_cast<const IndNode*>(m_tree->GetItemData(m_item))) {
      count = node->GetIndicatorCount();
    }
  }
  CString caption;
  caption.Format(u"添加指标(%d)", count);
  return caption;
}

void IndicatorTreeCtrl::DragWnd::PaintPicture(CDC* dc, const CRect& client) {
  DcStateSaver saved(dc);
  dc->FillSolidRect(&client, kIndTreeDragFrame);
  CRect inner = client;
  inner.DeflateRect(2, 2);
  dc->FillSolidRect(&inner, kIndTreeDragInner);
  if (!m_tree || !::IsWindow(m_tree->m_hWnd) || !m_item) return;

  const CString caption = Caption();
  dc->SelectObject(&m_tree->TreeFont());
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(255, 255, 255));
  CRect band(inner.left + 5, inner.top, inner.right - 5, inner.top + kIndTreeCaptionHeight);
  dc->DrawText(caption, &band, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

  CRect below(inner.left, inner.top + kIndTreeCaptionHeight, inner.right, inner.bottom);
  dc->FillSolidRect(&below, RGB(255, 255, 255));
  CRect line = below;
  // Centres a 16-pixel line in the lower half: that half is 20 high, so the line starts 2 pixels
  // down.
  line.top = below.top + (below.Height() - 16) / 2;
  line.bottom = line.top + 16;
  int image = 0;
  int selectedImage = 0;
  m_tree->GetItemImage(m_item, image, selectedImage);
  // The selected image is used, so a dragged category shows its open folder.
  m_tree->Images().Draw(dc, selectedImage, CPoint(line.left, line.top), ILD_TRANSPARENT);
  CRect text = line;
  // The text starts 19 pixels in: the picture's 16 and a gap of 3.
  text.left += line.Height() + 3;
  dc->SetTextColor(RGB(0, 0, 0));
  dc->DrawText(m_tree->GetItemText(m_item), &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}
