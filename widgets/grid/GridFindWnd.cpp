/*
 * Runs a small find window that collects a search text and hands it to its parent. Creation builds
 * the edit and the two buttons with empty rectangles, and sizing places them. A click on the find
 * button posts a message to the window itself, whose handler reads the edit and passes the text
 * on. Closing only hides the window, so the controls live until it is destroyed.
 */
#include "widgets/grid/GridFindWnd.h"

#include "platform/gui/SystemMetrics.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"
#include "widgets/grid/GridWnd.h"

IMPLEMENT_DYNAMIC(GridFindWnd, CWnd)

GridFindWnd::GridFindWnd()
    : m_edit(std::make_unique<EditEx>()),
      m_button(std::make_unique<CButton>()),
      m_close(std::make_unique<CloseButton>()) {}

GridFindWnd::~GridFindWnd() = default;

void GridFindWnd::CloseButton::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (!dis) return;
  // The state is rebuilt on each draw, so the frame looks pressed only while the button is
  // selected.
  const UINT state = DFCS_CAPTIONCLOSE | ((dis->itemState & ODS_SELECTED) ? DFCS_PUSHED : 0);
  ::DrawFrameControl(dis->hDC, &dis->rcItem, DFC_CAPTION, state);
}

LRESULT GridFindWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      // The children need a valid parent, so they are made only once the base class has accepted
      // the creation.
      if (result != -1) OnCreate();
      return result;
    }
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      OnSize();
      return result;
    }
    case WM_PAINT: OnPaint(); return 0;
    // Reports the background as erased; OnPaint covers the whole client area through a memory DC,
    // which avoids flicker.
    case WM_ERASEBKGND: return 1;
    // Handled here because the default processing would destroy the window.
    case WM_CLOSE: ShowWindow(SW_HIDE); return 1;
    case WM_NCHITTEST: {
      const LRESULT hit = CWnd::WindowProc(message, wParam, lParam);
      if (hit != HTCLIENT) return hit;
      CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      ScreenToClient(&point);
      // Reporting the top 18 client pixels as a caption lets Windows do the dragging; hits outside
      // the client area pass through unchanged.
      return point.y < kCaptionHeight ? HTCAPTION : hit;
    }
    case WM_COMMAND:
      if (HIWORD(wParam) == 0 && LOWORD(wParam) == kButtonId) {
        // Posted, so the window is already hidden when the parent receives the text.
        PostMessage(WM_GRID_FIND_TEXT);
        ShowWindow(SW_HIDE);
      } else if (HIWORD(wParam) == 0 && LOWORD(wParam) == kCloseId) {
        ShowWindow(SW_HIDE);
      }
      break;
    case WM_GRIDFIND_FOCUS_EDIT:
      if (::IsWindow(m_edit->m_hWnd)) m_edit->SetFocus();
      break;
    case WM_GRID_FIND_TEXT: {
      const CString text = m_edit->GetWindowTextString();
      if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessage(parent, WM_GRID_FIND_TEXT, 0, reinterpret_cast<LPARAM>(&text));
      break;
    }
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void GridFindWnd::OnCreate() {
  if (m_edit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(), this, kEditId)) {
    m_edit->m_margins.left = 2;
    m_edit->SetFont(GDIResource::Font());
    // SWP_FRAMECHANGED makes the new edge take effect on the existing window.
    m_edit->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  }
  if (m_button->Create(u"查找下一个", WS_CHILD | WS_VISIBLE, CRect(), this, kButtonId))
    m_button->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GDIResource::Font()->GetSafeHandle()));
  m_close->Create(u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(), this, kCloseId);
  PostMessage(WM_GRIDFIND_FOCUS_EDIT);
}

void GridFindWnd::OnSize() {
  // Nothing is placed unless all three children exist.
  if (!::IsWindow(m_edit->m_hWnd) || !::IsWindow(m_button->m_hWnd) || !::IsWindow(m_close->m_hWnd)) return;
  CRect c;
  GetClientRect(&c);
  // Ends at y 16, inside the 18 pixel caption band; the edit below covers y 26 to 47.
  m_close->MoveWindow(c.right - 18, c.top + 2, 16, 14);
  m_edit->MoveWindow(c.left + 8, c.top + 26, c.Width() - 16, 21);
  m_button->MoveWindow(c.right - 98, c.bottom - 29, 90, 21);
}

void GridFindWnd::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  Qn::UI::MemDC dc(&paint, client, ::GetSysColor(COLOR_BTNFACE));
  // Declared after dc, so it is destroyed first, while the DC still exists.
  DcStateSaver saved(&dc);
  CRect band(client.left, client.top, client.right, client.top + kCaptionHeight);
  dc.FillSolidRect(&band, ::GetSysColor(COLOR_ACTIVECAPTION));
  dc.SelectObject(GDIResource::Font(0, 0, true));
  dc.SetTextColor(RGB(255, 255, 255));
  dc.SetBkMode(TRANSPARENT);
  band.left += 8;
  dc.DrawText(GetWindowTextString(), &band, DT_VCENTER | DT_SINGLELINE);
}
