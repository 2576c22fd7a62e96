/*
 * Places a small tab window over a target window and tells the target when it is clicked. A new
 * target, a new offset and the owner's timer ticks all lead to TraceTarget, which creates the
 * window when needed, then hides it or places it by the target's current screen position. The
 * caption doubles as the toggle's state: a click reads it, swaps it and posts the matching
 * request.
 */
#include "widgets/popups/FloatTabWnd.h"

#include "widgets/controls/LayeredPopup.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"

IMPLEMENT_DYNAMIC(FloatTabWnd, CWnd)

bool FloatTabWnd::CreateInstance() { return LayeredPopup::Create(*this, u"", CSize(m_width, m_height), kKeyColor); }

void FloatTabWnd::SetTargetWnd(CWnd* target) {
  if (target == m_target) return;
  m_target = target;
  TraceTarget();
}

void FloatTabWnd::AnchorTarget(CPoint offset) {
  m_offset = offset;
  TraceTarget();
}

void FloatTabWnd::TraceTarget() {
  if (!m_hWnd && !CreateInstance()) return;
  if (!TargetIsLive()) {
    LayeredPopup::HideInPlace(*this);
    return;
  }
  CRect target;
  m_target->GetWindowRect(&target);
  LayeredPopup::ShowAt(*this, target.TopLeft() + m_offset, CSize(m_width, m_height));
}

void FloatTabWnd::_KeepActivate() {
  if (!TargetIsLive()) return;
  CWnd* top = m_target->GetTopLevelParent();
  (top && ::IsWindow(top->m_hWnd) ? top : m_target)->SendMessage(WM_NCACTIVATE, TRUE, 0);
}

void FloatTabWnd::_DrawTab(CDC* dc, const CRect& rect) {
  // What the polygon below does not cover keeps the key colour and therefore shows as transparent.
  dc->FillSolidRect(&rect, kKeyColor);
  // For a 22 x 140 tab the slant is 32: the right edge ends at 108, the left one at 140. The
  // caption gets the straight part, 18 x 104 after its margin, so the turned bitmap is 104 x 18.
  const int slant = rect.Width() + 10;
  const POINT shape[] = {{rect.left, rect.top},
                         {rect.right, rect.top},
                         {rect.right, rect.bottom - slant},
                         {rect.left, rect.bottom},
                         {rect.left, rect.top}};
  CRgn region;
  region.CreatePolygonRgn(shape, 5, ALTERNATE);
  dc->SelectClipRgn(&region);
  dc->FillSolidRect(&rect, kTabColor);
  dc->SelectClipRgn(nullptr);

  CRect caption(rect.left, rect.top, rect.right, rect.bottom - slant);
  caption.DeflateRect(2, 2);
  // The caption is written across a turned bitmap, then turned a quarter clockwise into place.
  CDC memory;
  memory.CreateCompatibleDC(dc);
  CBitmap turned;
  turned.CreateCompatibleBitmap(dc, caption.Height(), caption.Width());
  const CRect across(0, 0, caption.Height(), caption.Width());
  {
    // Restores the memory DC at the end of the block, which takes the bitmap out of it before both
    // are destroyed. The rotation has to stay inside, while the bitmap is still selected.
    DcStateSaver saved(&memory);
    memory.SelectObject(&turned);
    memory.SetTextColor(kCaptionColor);
    memory.SelectObject(GDIResource::Font(0, 0, true, false, false));
    memory.SetBkMode(TRANSPARENT);
    memory.FillSolidRect(&across, kTabColor);
    CRect text = across;
    memory.DrawText(m_caption, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    Qn::UI::MemDC::Rotate90(&memory, across, dc, caption, true);
  }
}

LRESULT FloatTabWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      CPaintDC dc(this);
      CRect client;
      GetClientRect(&client);
      _DrawTab(&dc, client);
      return 1;
    }
    case WM_ERASEBKGND: return 1;
    case WM_TIMER:
      if (wParam == kTraceTimer) {
        if (TargetIsLive()) TraceTarget();
        else LayeredPopup::HideInPlace(*this);
      }
      break;
    case WM_LBUTTONDOWN: {
      _KeepActivate();
      // The caption names what the click will do, so the old one decides the request: "show" posts
      // 0 and becomes "hide", "hide" posts 1 and becomes "show".
      const bool show = m_caption == kShowCaption;
      m_caption = show ? kHideCaption : kShowCaption;
      Invalidate(TRUE);
      if (TargetIsLive()) m_target->PostMessage(kToggleList, show ? 0 : 1, 0);
      break;
    }
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
