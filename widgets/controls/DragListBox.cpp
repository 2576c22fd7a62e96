#include "widgets/controls/DragListBox.h"

#include "platform/gui/Cursor.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWinThread.h"

IMPLEMENT_DYNAMIC(DragListBox, OwnerDrawListBox)

namespace {

constexpr BYTE kHalfAlpha = 128;
constexpr COLORREF kMarkerColor = RGB(255, 0, 0);
constexpr COLORREF kPictureFrame = RGB(0, 0, 255);

}  // namespace

DragListBox::DragListBox() : m_marker(std::make_unique<PosWnd>()), m_dragWnd(std::make_unique<DragWnd>()) {}

DragListBox::~DragListBox() {
  // The helpers go first: the marker is the list's child.
  m_dragWnd.reset();
  m_marker.reset();
}

void DragListBox::PreSubclassWindow() {
  OwnerDrawListBox::PreSubclassWindow();
  PostMessage(WM_DRAGLIST_CREATEWND);
}

bool DragListBox::MoveItem(int from, int to) {
  const int count = GetCount();
  if (count < 2 || from == to || from < 0 || from >= count || to < 0 || to > count) return false;
  const DWORD_PTR data = GetItemData(from);
  CString text;
  if (GetStyle() & LBS_HASSTRINGS) GetText(from, text);
  const int at = InsertString(to, text);
  if (at < 0) return false;
  SetItemData(at, data);
  if (to < from) {
    DeleteString(static_cast<UINT>(from + 1));
  } else {
    DeleteString(static_cast<UINT>(from));
    --to;
  }
  if (GetStyle() & LBS_MULTIPLESEL) SetSel(to, TRUE);
  else SetCurSel(to);
  return true;
}

bool DragListBox::_PtInDrag(CPoint point, int index) const {
  if (GetCount() <= 0 || index < 0 || index >= GetCount()) return false;
  CRect item;
  if (GetItemRect(index, &item) == LB_ERR) return false;
  item.left = item.right - kHandleWidth;
  return item.PtInRect(point);
}

void DragListBox::CreateHelperWindows() {
  if (!m_windowsPending) return;
  m_windowsPending = false;
  m_marker->Create(nullptr, u"", WS_CHILD | WS_CLIPSIBLINGS, CRect(), this, kMarkerId);
  CWnd* main = AfxGetMainWnd();
  if (m_dragWnd->CreateEx(WS_EX_LAYERED, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 0, 0,
                          main ? main->m_hWnd : nullptr, nullptr))
    m_dragWnd->SetLayeredWindowAttributes(0, kHalfAlpha, LWA_ALPHA);
  PostMessage(WM_SIZE, SIZE_RESTORED, 0);
  SetItemHeight(0, static_cast<UINT>(m_defaultHeight));
}

void DragListBox::PlaceMarker(const CRect& item, int y, int height) {
  if (!m_marker->m_hWnd) return;
  m_marker->SetWindowPos(nullptr, item.left, y, item.Width(), height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void DragListBox::OnButtonDown(CPoint point) {
  BOOL outside = FALSE;
  const int index = static_cast<int>(ItemFromPoint(point, outside));
  if (outside || index >= GetCount() || !_PtInDrag(point, index)) return;
  if (!m_marker->m_hWnd || !m_dragWnd->m_hWnd) return;
  CRect item;
  GetItemRect(index, &item);
  m_dragWnd->BeginDrag(this, item, point.x, point.y);
  PlaceMarker(item, item.bottom - 1, 3);
  m_marker->ShowWindow(SW_SHOWNOACTIVATE);
  m_dragging = true;
  m_sourceIndex = index;
  m_insertIndex = index + 1;
}

void DragListBox::OnDragMove(CPoint point) {
  m_dragWnd->MoveDrag(point.x, point.y);
  CRect picture;
  m_dragWnd->GetWindowRect(&picture);
  ScreenToClient(&picture);
  CRect item;
  if (picture.top < 0) {
    const int top = GetTopIndex();
    GetItemRect(top, &item);
    PlaceMarker(item, item.top, 2);
    m_insertIndex = top;
    return;
  }
  BOOL outside = FALSE;
  const int index = static_cast<int>(ItemFromPoint(CPoint(picture.left, picture.CenterPoint().y), outside));
  if (index >= GetCount()) return;
  GetItemRect(index, &item);
  PlaceMarker(item, item.bottom - 1, 3);
  m_insertIndex = index + 1;
}

void DragListBox::OnDrop(CPoint point) {
  m_marker->ShowWindow(SW_HIDE);
  m_dragging = false;
  m_dragWnd->EndDrag();
  if (_CheckDropPoint(point, m_sourceIndex, m_insertIndex))
    PostMessage(WM_DRAGLIST_MOVEITEM, static_cast<WPARAM>(m_sourceIndex), m_insertIndex);
}

LRESULT DragListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = OwnerDrawListBox::WindowProc(message, wParam, lParam);
      PostMessage(WM_DRAGLIST_CREATEWND);
      return result;
    }
    case WM_DRAGLIST_CREATEWND: CreateHelperWindows(); break;
    case WM_LBUTTONDOWN: {
      const LRESULT result = OwnerDrawListBox::WindowProc(message, wParam, lParam);
      OnButtonDown(point);
      return result;
    }
    case WM_MOUSEMOVE:
      if (!m_dragging || GetCount() < 1) break;
      OnDragMove(point);
      return 1;
    case WM_LBUTTONUP:
      if (!m_dragging) break;
      OnDrop(point);
      return 1;
    case WM_DRAGLIST_MOVEITEM:
      if (GetCount() > 1) MoveItem(static_cast<int>(wParam), static_cast<int>(lParam));
      break;
  }
  return OwnerDrawListBox::WindowProc(message, wParam, lParam);
}

LRESULT DragListBox::PosWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      CDC* dc = BeginPaint(&ps);
      CRect client;
      GetClientRect(&client);
      dc->FillSolidRect(&client, kMarkerColor);
      EndPaint(&ps);
      return 1;
    }
    case WM_ERASEBKGND: return 1;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void DragListBox::DragWnd::BeginDrag(CWnd* list, const CRect& item, int x, int y) {
  if (!m_hWnd || !list || !list->m_hWnd) return;
  m_owner = list;
  m_tracking = true;
  list->SetCapture();
  m_picture.DeleteObject();
  list->UpdateWindow();  // the row as the press left it, selected
  CDC* source = list->GetDC();
  CDC memory;
  memory.CreateCompatibleDC(source);
  m_picture.CreateCompatibleBitmap(source, item.Width(), item.Height());
  CBitmap* old = memory.SelectObject(&m_picture);
  memory.BitBlt(0, 0, item.Width(), item.Height(), source, item.left, item.top, SRCCOPY);
  CBrush frame;
  frame.CreateSolidBrush(kPictureFrame);
  CRect box(0, 0, item.Width(), item.Height());
  memory.FrameRect(&box, &frame);
  memory.SelectObject(old);
  list->ReleaseDC(source);
  m_lastX = x;
  m_lastY = y;
  m_moveMode = kVerticalOnly;
  SetLayeredWindowAttributes(0, kHalfAlpha, LWA_ALPHA);
  CRect screen = item;
  list->ClientToScreen(&screen);
  ::SetWindowPos(m_hWnd, HWND_TOP, screen.left, screen.top, screen.Width(), screen.Height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
  ::SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
}

void DragListBox::DragWnd::MoveDrag(int x, int y) {
  CRect rect;
  GetWindowRect(&rect);
  rect.OffsetRect(m_moveMode == kVerticalOnly ? 0 : x - m_lastX, m_moveMode == kHorizontalOnly ? 0 : y - m_lastY);
  MoveWindow(&rect, TRUE);
  m_lastX = x;
  m_lastY = y;
}

void DragListBox::DragWnd::EndDrag() {
  ShowWindow(SW_HIDE);
  ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
  m_tracking = false;
  ::ReleaseCapture();
}

LRESULT DragListBox::DragWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      CDC* dc = BeginPaint(&ps);
      if (m_picture.GetSafeHandle()) {
        CDC memory;
        memory.CreateCompatibleDC(dc);
        CBitmap* old = memory.SelectObject(&m_picture);
        CRect client;
        GetClientRect(&client);
        dc->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
      }
      EndPaint(&ps);
      return 1;
    }
    case WM_ERASEBKGND: return 1;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
