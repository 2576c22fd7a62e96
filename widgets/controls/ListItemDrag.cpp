/*
 * Tracks one list entry being dragged and the index it would land before. CreateWindows has to run
 * before Begin, which records the source; Follow then works out the landing index from the
 * picture's position. End clears only the dragging flag, so Source and Drop can still be read
 * after it.
 */
#include "widgets/controls/ListItemDrag.h"

#include "platform/mfc/CListBox.h"

namespace {

constexpr COLORREF kListDragMarkColor = RGB(255, 0, 0);

}  // namespace

ListItemDrag::ListItemDrag()
    : m_mark(std::make_unique<MarkWnd>(kListDragMarkColor)), m_image(std::make_unique<DragImageWnd>()) {}

ListItemDrag::~ListItemDrag() = default;

bool ListItemDrag::PtInHandle(const CListBox& list, CPoint point, int index) {
  if (list.GetCount() <= 0 || index < 0 || index >= list.GetCount()) return false;
  CRect item;
  if (list.GetItemRect(index, &item) == LB_ERR) return false;
  // For an entry whose right edge is 200, the handle covers x 170 to 199, since PtInRect leaves
  // out the right edge.
  item.left = item.right - kHandleWidth;
  return item.PtInRect(point) != FALSE;
}

void ListItemDrag::CreateWindows(CListBox& list) {
  if (!m_mark->m_hWnd) m_mark->Create(&list, kMarkId);
  m_image->CreateDragWnd();
}

void ListItemDrag::PlaceMark(const CRect& item, int y, int height) {
  if (!m_mark->m_hWnd) return;
  ::SetWindowPos(m_mark->m_hWnd, HWND_BOTTOM, item.left, y, item.Width(), height, SWP_NOACTIVATE);
}

void ListItemDrag::Begin(CListBox& list, int index, CPoint point, int moveMode) {
  if (!m_mark->m_hWnd || !m_image->m_hWnd) return;
  CRect item;
  if (list.GetItemRect(index, &item) == LB_ERR) return;
  m_image->BeginDrag(&list, item, point, moveMode);
  // The line covers the entry's last pixel row and the two rows below it.
  PlaceMark(item, item.bottom - 1, 3);
  m_mark->ShowWindow(SW_SHOWNOACTIVATE);
  m_dragging = true;
  m_source = index;
  m_drop = index + 1;
}

void ListItemDrag::Follow(CListBox& list, CPoint point, bool moveMark) {
  m_image->MoveDrag(point);
  CRect picture;
  m_image->GetWindowRect(&picture);
  list.ScreenToClient(&picture);
  CRect item;
  // This branch alone can give a place before the first visible entry. With entry 4 on top it
  // yields 4, while hovering over entry 4 yields 5.
  if (picture.top < 0) {
    m_drop = list.GetTopIndex();
    list.GetItemRect(m_drop, &item);
    if (moveMark) PlaceMark(item, item.top, 2);
    return;
  }
  BOOL outside = FALSE;
  const int index = static_cast<int>(list.ItemFromPoint(CPoint(picture.left, picture.CenterPoint().y), outside));
  // With no entry there, the previous landing place stands.
  if (index < 0 || index >= list.GetCount()) return;
  m_drop = index + 1;
  list.GetItemRect(index, &item);
  if (moveMark) PlaceMark(item, item.bottom - 1, 3);
}

void ListItemDrag::End() {
  if (m_mark->m_hWnd) m_mark->ShowWindow(SW_HIDE);
  m_dragging = false;
  m_image->EndDrag();
}
