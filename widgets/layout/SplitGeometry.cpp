/*
 * Computes, without keeping state, where two panes and the bar between them lie in a layout
 * rectangle, and draws the bar and its hide buttons. A position is the distance to the bar's
 * middle, counted from the near edge when the first pane is primary and from the far edge
 * otherwise. Divide turns a position into rectangles and DroppedPosition turns a dragged tracker
 * back into a position, so both must apply Half in the same way.
 */
#include "widgets/layout/SplitGeometry.h"

#include <algorithm>
#include <cstdlib>

#include "platform/mfc/CDC.h"

namespace Qn::UI::Split {

namespace {

constexpr COLORREF kButtonColor = RGB(44, 81, 122);
constexpr COLORREF kArrowColor = RGB(255, 255, 0);

int& CrossNear(CRect& r, bool vert) { return vert ? r.top : r.left; }
int& CrossFar(CRect& r, bool vert) { return vert ? r.bottom : r.right; }

void Span(CRect& r, bool vert, int from, int to) {
  Near(r, vert) = from;
  Far(r, vert) = to;
}

// A filled triangle, line by line from its apex to its base, whose half-width
// grows to halfBase; alongY puts the apex above or below the base.
void FillTriangle(CDC* dc, CPoint apex, int baseLine, int halfBase, bool alongY) {
  const int from = alongY ? apex.y : apex.x;
  const int span = baseLine - from;
  const int step = span >= 0 ? 1 : -1;
  const int centre = alongY ? apex.x : apex.y;
  for (int line = from; line != baseLine + step; line += step) {
    const int half = span == 0 ? halfBase : halfBase * std::abs(line - from) / std::abs(span);
    if (alongY)
      dc->FillSolidRect(centre - half, line, 2 * half + 1, 1, kArrowColor);
    else
      dc->FillSolidRect(line, centre - half, 1, 2 * half + 1, kArrowColor);
  }
}

}  // namespace

CRect NormalLayout(const CRect& rect) {
  constexpr int kMaxLayout = 32767;
  CRect layout = rect;
  // Must come before the limit test, which the negative width of a reversed rectangle would pass.
  layout.NormalizeRect();
  if (layout.Width() > kMaxLayout || layout.Height() > kMaxLayout) layout.SetRectEmpty();
  return layout;
}

int FirstPosition(int position, int extent, int min) {
  // With a minimum of 50, an unset position gives 200 in an extent of 400 and 50 in an extent of
  // 60.
  return position == 0 || position > extent ? std::max(extent / 2, min) : position;
}

Panes Divide(const CRect& layout, bool vert, int barWidth, int forceHide, int position, bool firstPrimary) {
  CRect l = layout;
  const int nearEdge = Near(l, vert);
  const int farEdge = Far(l, vert);
  const int extent = farEdge - nearEdge;
  const int w = barWidth;
  // All three start as the whole layout, so Span sets only the edges along the axis, and a pane
  // that a branch leaves out keeps the full extent.
  Panes p{layout, layout, layout};
  if (forceHide == 1) {
    Span(p.first, vert, nearEdge, nearEdge);
    if (extent > w) {
      Span(p.bar, vert, nearEdge, nearEdge + w);
      Span(p.second, vert, nearEdge + w, farEdge);
    } else {
      Span(p.bar, vert, nearEdge, nearEdge);
    }
  } else if (forceHide == 2) {
    Span(p.second, vert, farEdge, farEdge);
    if (extent > w) {
      Span(p.bar, vert, farEdge - w, farEdge);
      Span(p.first, vert, nearEdge, farEdge - w);
    } else {
      Span(p.bar, vert, farEdge, farEdge);
    }
  } else if (position > extent - w) {
    if (firstPrimary) {
      Span(p.bar, vert, farEdge, farEdge);
      Span(p.second, vert, farEdge, farEdge);
    } else {
      Span(p.first, vert, nearEdge, nearEdge);
      Span(p.bar, vert, nearEdge, nearEdge);
    }
  } else if (firstPrimary) {
    // In a layout from 0 to 400 with a bar of 6, position 100 puts the bar at 97..103; with the
    // second pane primary it lies at 297..303.
    const int c = nearEdge + position - Half(w);
    Span(p.first, vert, nearEdge, c);
    Span(p.bar, vert, c, c + w);
    Span(p.second, vert, c + w, farEdge);
  } else {
    const int c = farEdge - position + Half(w);
    Span(p.second, vert, c, farEdge);
    Span(p.bar, vert, c - w, c);
    Span(p.first, vert, nearEdge, c - w);
  }
  return p;
}

CRect ButtonAt(const CRect& bar, bool vert, int offset) {
  CRect r = bar;
  CrossNear(r, vert) += offset;
  CrossFar(r, vert) = CrossNear(r, vert) + kButtonLength;
  return r;
}

void CentredButton(const CRect& bar, bool vert, int button, CRect& first, CRect& second) {
  first.SetRectEmpty();
  second.SetRectEmpty();
  const int length = vert ? bar.Height() : bar.Width();
  // A bar 130 long gets its button at offset 50; one of 30 or less gets none.
  if ((button != 1 && button != 2) || length <= kButtonLength) return;
  (button == 1 ? first : second) = ButtonAt(bar, vert, (length - kButtonLength) / 2);
}

void DrawBar(CDC* dc, const CRect& bar, bool vert, COLORREF color, bool style3d) {
  dc->FillSolidRect(&bar, color);
  if (!style3d) return;
  CRect edge = bar;
  dc->DrawEdge(&edge, EDGE_RAISED, vert ? BF_LEFT | BF_RIGHT : BF_TOP | BF_BOTTOM);
}

void DrawHideButton(CDC* dc, const CRect& button, bool vert, int which, bool collapsed) {
  if (button.IsRectEmpty()) return;
  dc->FillSolidRect(&button, kButtonColor);
  if (button.Width() < 4 || button.Height() < 4) return;
  CRect in = button;
  in.DeflateRect(1, 1);
  if (collapsed) {
    const CRect mark(in.left + 2, in.top + 1, in.right - 2, in.bottom - 1);
    dc->FillSolidRect(&mark, kArrowColor);
    return;
  }
  // A triangle pointing toward the button's pane.
  const int cx = in.left + in.Width() / 2;
  const int cy = in.top + in.Height() / 2;
  const int saved = dc->SaveDC();
  // One end of the triangle lies just past the inner rectangle and its base is wider than it, so
  // the clip trims both; RestoreDC then lifts the clip for later drawing.
  dc->IntersectClipRect(&in);
  if (!vert)
    FillTriangle(dc, CPoint(cx, which == 1 ? in.top : in.bottom), which == 1 ? in.bottom : in.top, in.Height(), true);
  else
    FillTriangle(dc, CPoint(which == 1 ? in.left : in.right, cy), which == 1 ? in.right : in.left, in.Width(), false);
  dc->RestoreDC(saved);
}

CString TipText(bool vert, int forceHide, int button) {
  if (button != 1 && button != 2) return CString();
  // The button of a collapsed pane opens it again, so its tip says expand rather than a direction
  // to hide in.
  if (forceHide == button) return u"展开";
  if (button == 1) return vert ? u"向左隐藏" : u"向上隐藏";
  return vert ? u"向右隐藏" : u"向下隐藏";
}

CRect TrackLimit(const CRect& layout, bool vert, int min, int max, bool firstPrimary) {
  CRect limit = layout;
  if (Extent(limit, vert) < min) return CRect();
  if (firstPrimary) {
    // The maximum is applied first because it counts from the layout's own edge, which the next
    // line moves. For 0..400, minimum 50 and maximum 200 the limit is 50..200, or 200..350 with
    // the second pane primary.
    if (max > min) Far(limit, vert) = Near(limit, vert) + max;
    Near(limit, vert) += min;
  } else {
    if (max > min) Near(limit, vert) = Far(limit, vert) - max;
    Far(limit, vert) -= min;
  }
  return limit;
}

int DroppedPosition(const CRect& tracker, const CRect& layout, bool vert, int barWidth, bool firstPrimary) {
  CRect t = tracker;
  CRect l = layout;
  const int v = firstPrimary ? Half(barWidth) + Near(t, vert) - Near(l, vert)
                             : Half(barWidth) + Far(l, vert) - Far(t, vert);
  // The cap keeps the result out of the branch of Divide that gives the primary pane everything.
  return std::min(v, Extent(l, vert) - barWidth);
}

}  // namespace Qn::UI::Split
