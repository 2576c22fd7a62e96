/*
 * Turns a plain edit control into a framed note by reserving non-client space, then painting it
 * and handling the mouse there itself. The strip cut off in WM_NCCALCSIZE becomes the caption
 * band, and WM_NCHITTEST makes the mouse over it arrive as non-client messages, which drive hover
 * marks, saving and closing. The first PaintFrame lays out the boxes that the hover test reads,
 * while clicks are measured from the window rectangle.
 */
#include "widgets/grid/CellCommentEdit.h"

#include "platform/gui/SystemMetrics.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/grid/GridWnd.h"

IMPLEMENT_DYNCREATE(CellCommentEdit, CEdit)

namespace {

constexpr COLORREF kFrameColor = RGB(170, 0, 0);

// The window rectangle in its own coordinates, and the cursor point in them.
CRect WindowBox(const CWnd& wnd) {
  CRect rect;
  wnd.GetWindowRect(&rect);
  rect.OffsetRect(-rect.left, -rect.top);
  return rect;
}

}  // namespace

CellCommentEdit::CellCommentEdit()
    : m_backColor(::GetSysColor(COLOR_INFOBK)), m_backBrush(RGB(255, 255, 0)), m_font(GDIResource::Font()) {}

CellCommentEdit::~CellCommentEdit() = default;

// An edit asks its parent for colours with WM_CTLCOLOREDIT, or with WM_CTLCOLORSTATIC when
// read-only or disabled, so both are answered here. The brush is a member because Windows uses it
// after this returns.
BOOL CellCommentEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC)
    return CEdit::OnChildNotify(message, wParam, lParam, result);
  const HDC dc = reinterpret_cast<HDC>(wParam);
  ::SetTextColor(dc, m_textColor);
  ::SetBkColor(dc, m_backColor);
  if (result) *result = reinterpret_cast<LRESULT>(m_backBrush.GetSafeHandle());
  return TRUE;
}

LRESULT CellCommentEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      // The base runs first so that the edit is set up before it gets a font and margins; -1 means
      // creation failed.
      const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
      if (result == -1) return result;
      SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font ? m_font->GetSafeHandle() : nullptr), TRUE);
      SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(3, 3));
      return result;
    }
    case WM_ERASEBKGND: {
      CRect client;
      GetClientRect(&client);
      CDC::FromHandle(reinterpret_cast<HDC>(wParam))->FillSolidRect(&client, m_backColor);
      return 1;
    }
    case WM_NCCALCSIZE: {
      // lParam points to a RECT or to NCCALCSIZE_PARAMS, which begins with one, so a single cast
      // serves both. The base then works from the trimmed rectangle: 200 by 100 becomes 198 by 86.
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (rect) {
        rect->left += 1;
        rect->right -= 1;
        rect->bottom -= 1;
        rect->top += kCaptionHeight;
      }
      break;
    }
    case WM_NCHITTEST: {
      const LRESULT hit = CEdit::WindowProc(message, wParam, lParam);
      return hit == HTCLIENT ? HTCLIENT : HTBORDER;
    }
    // Not passed to the base, whose own frame painting would go over this one.
    case WM_NCPAINT: PaintFrame(); return 0;
    case WM_NCMOUSEMOVE: OnNcMouseMove(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))); break;
    case WM_NCLBUTTONDOWN: OnNcLButtonDown(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))); break;
    case WM_NCLBUTTONDBLCLK: CloseSelf(); break;
    default: break;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}

// Hides the window without destroying it. The notice is posted, not sent, so the parent acts on it
// after the current mouse message has finished with this window.
void CellCommentEdit::CloseSelf() {
  ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  if (HWND parent = ::GetParent(m_hWnd))
    ::PostMessage(parent, WM_GRID_COMMENT_CLOSED, 0, reinterpret_cast<LPARAM>(m_hWnd));
}

void CellCommentEdit::OnNcLButtonDown(CPoint screen) {
  CRect r;
  GetWindowRect(&r);
  // With the window's corner at 0, 0 and a width of 200, close takes x 190 to 199 and save 165 to
  // 179, both at y 0 to 9, as PtInRect leaves out the right and bottom edges.
  if (CRect(r.right - 10, r.top, r.right, r.top + 10).PtInRect(screen)) return CloseSelf();
  if (!CRect(r.right - 35, r.top, r.right - 20, r.top + 10).PtInRect(screen)) return;
  const CString text = GetWindowTextString();
  if (HWND parent = ::GetParent(m_hWnd))
    ::SendMessage(parent, WM_GRID_COMMENT_CHANGED, 0, reinterpret_cast<LPARAM>(&text));
}

void CellCommentEdit::OnNcMouseMove(CPoint screen) {
  CRect window;
  GetWindowRect(&window);
  const CPoint p(screen.x - window.left, screen.y - window.top);
  int part = kNoPart;
  if (m_closeBox.PtInRect(p))
    part = kClosePart;
  else if (m_saveBox.PtInRect(p))
    part = kSavePart;
  else if (m_thirdBox.PtInRect(p))
    part = kThirdPart;
  // Repaints only on a change of part. The initial -2 equals no Part, so the first move gets past
  // this test.
  if (part == m_hoverPart) return;
  m_hoverPart = part;
  SendMessage(WM_NCPAINT, 1);
}

void CellCommentEdit::PaintFrame() {
  const CRect box = WindowBox(*this);
  if (box.IsRectEmpty()) return;
  const int w = box.Width();
  const int h = box.Height();
  // A window DC has its origin at the window's corner and reaches the band, which a client DC
  // would clip.
  CWindowDC dc(this);
  DcStateSaver saved(&dc);
  // The band and the three sides outside the client area.
  dc.FillSolidRect(0, 0, w, kCaptionHeight, kFrameColor);
  dc.FillSolidRect(0, 0, 1, h, kFrameColor);
  dc.FillSolidRect(w - 1, 0, 1, h, kFrameColor);
  dc.FillSolidRect(0, h - 1, w, 1, kFrameColor);
  if (m_closeBox.IsRectEmpty()) {
    // For a width of 200 the boxes span x 187 to 198, 172 to 183 and 157 to 168, right edges
    // exclusive.
    m_closeBox.SetRect(w - 13, 1, w - 2, 12);
    m_saveBox = m_closeBox;
    m_saveBox.OffsetRect(-(m_closeBox.Width() + 4), 0);
    m_thirdBox = m_saveBox;
    m_thirdBox.OffsetRect(-(m_closeBox.Width() + 4), 0);
  }
  CBrush frame(m_backColor);
  CPen thick(PS_SOLID, 2, m_backColor);
  CPen thin(PS_SOLID, 1, m_backColor);

  dc.SelectObject(&thick);
  CRect x = m_closeBox;
  x.DeflateRect(1, 1);
  dc.MoveTo(x.left, x.top);
  dc.LineTo(x.right - 1, x.bottom - 1);
  dc.MoveTo(x.right - 1, x.top);
  dc.LineTo(x.left, x.bottom - 1);
  if (m_hoverPart == kClosePart) dc.FrameRect(&m_closeBox, &frame);

  dc.SelectObject(&thin);
  const int px = m_saveBox.right - 1;
  const int py = m_saveBox.top + 1;
  // LineTo leaves out its end point, so each stroke is 3 pixels high; each starts one pixel left
  // of and below the last.
  for (int i = 0; i < 6; ++i) {
    dc.MoveTo(px - i, py + i);
    dc.LineTo(px - i, py + i + 3);
  }
  // The pencil's tip.
  dc.MoveTo(px - 6, py + 6);
  dc.LineTo(px - 6, py + 9);
  dc.MoveTo(px - 7, py + 8);
  dc.LineTo(px - 5, py + 8);
  if (m_hoverPart == kSavePart) dc.FrameRect(&m_saveBox, &frame);

  for (int i = 2; i < m_thirdBox.Width() - 2; i += 2)
    dc.SetPixel(m_thirdBox.left + i, m_thirdBox.bottom - 1 - i, m_backColor);
  if (m_hoverPart == kThirdPart) dc.FrameRect(&m_thirdBox, &frame);

  dc.SelectObject(m_font);
  dc.SetTextColor(m_backColor);
  dc.SetBkColor(kFrameColor);
  CRect caption(3, 1, m_thirdBox.left - 10, kCaptionHeight);
  dc.DrawText(CString(u"注释"), &caption, DT_SINGLELINE | DT_VCENTER);
}
