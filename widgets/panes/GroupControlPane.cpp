// The group pane: a caption band that collapses and expands the group.
#include "platform/gui/Cursor.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/gdi/GdiText.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"
#include "widgets/panes/GroupPanes.h"

namespace Qn::UI {

IMPLEMENT_DYNAMIC(GroupControlPane, PolyPane)

BEGIN_MESSAGE_MAP(GroupControlPane, PolyPane)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_NCHITTEST()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL GroupControlPane::Create(LPCTSTR, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                              void* context) {
  return PolyPane::Create(u"STATIC", windowName, style | WS_CHILD | SS_NOTIFY, rect, parent, id, context);
}

int GroupControlPane::OnCreate(LPCREATESTRUCT) {
  if (Default() == -1) return -1;
  // Loading the file makes the controls at their described places and only posts the first
  // WM_SIZE, so the rectangles can still be shifted below before any layout reads them.
  CreateControlFromFile(settingName, 0);
  bkBrush.CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  // The controls sit below the caption; the resize the pane posted places them there.
  for (CRect& rect : ctrlRects) rect.OffsetRect(0, captionHeight);
  return 0;
}

// The base call refreshes clientRect and places the controls; the bands are derived afterwards for
// painting and hit tests. With a 200 x 300 client and a caption height of 17, captionRect becomes
// (1, 1, 199, 18) and bodyRect (0, 17, 200, 300).
void GroupControlPane::OnSize(UINT type, int cx, int cy) {
  PolyPane::OnSize(type, cx, cy);
  CRect client;
  GetClientRect(&client);
  captionRect = client;
  captionRect.DeflateRect(1, 1);
  captionRect.bottom = captionRect.top + captionHeight;
  bodyRect = client;
  bodyRect.top += captionHeight;
}

// In a collapsed group each control is squeezed to height 0 instead of being hidden. ctrlRects is
// left untouched, so the base method gives the full height back after the group expands.
void GroupControlPane::SetCtrlPos(UINT index) {
  if (expanded) {
    PolyPane::SetCtrlPos(index);
    return;
  }
  if (index >= ctrlWnds.size() || !ctrlWnds[index]) return;
  const CRect& rect = ctrlRects[index];
  const int right = clientRect.Width() < minCtrlWidth ? rect.left + minCtrlWidth : clientRect.right - 10;
  ctrlWnds[index]->SetWindowPos(nullptr, rect.left, rect.top, right - rect.left, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void GroupControlPane::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  MemDC dc(&paint, client, RGB(206, 206, 206));
  dc.FillSolidRect(&bodyRect, RGB(230, 228, 224));
  DcStateSaver saver(&dc);
  dc.SelectObject(GDIResource::Font(0));
  dc.SetTextColor(RGB(0, 0, 0));
  dc.SetBkMode(TRANSPARENT);
  CRect text = captionRect;
  text.OffsetRect(10, 1);
  dc.DrawText(GetWindowTextString(), &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

// The point arrives in screen coordinates and captionRect is in client ones. Default() answers
// from the original message, so converting the local copy does not change the hit test.
LRESULT GroupControlPane::OnNcHitTest(CPoint point) {
  ScreenToClient(&point);
  SetCursor(LoadCursor(nullptr, captionRect.PtInRect(point) ? IDC_HAND : IDC_ARROW));
  return Default();
}

void GroupControlPane::OnLButtonDown(UINT, CPoint) {
  if (expanded) Default();
}

void GroupControlPane::OnLButtonUp(UINT, CPoint point) {
  if (captionRect.PtInRect(point)) {
    // The state flips before the parent is told, because GroupPolyPane::Relayout asks
    // GetExpandState for the new height while the SendMessage below is still running.
    expanded = !expanded;
    // Kept in a local, since the members may no longer be readable once SendMessage returns.
    const HWND self = m_hWnd;
    CWnd* parent = GetParent();
    if (parent) parent->SendMessage(WM_GROUPPANE_TOGGLED, static_cast<WPARAM>(GetDlgCtrlID()), 0);
    // The parent may have destroyed the group while it heard of the change.
    if (!IsWindow(self) || CWnd::FromHandlePermanent(self) != this) return;
    if ((parent = GetParent())) parent->Invalidate(TRUE);
    // Runs OnSize again, so that the controls take the heights of the new state even when the
    // parent did not resize the group.
    PostMessage(WM_SIZE, SIZE_RESTORED, 0);
  }
  if (expanded) Default();
}

}  // namespace Qn::UI
