#include "marketview/shared/ValueCallout.h"

#include "platform/mfc/CDC.h"
#include "platform/mfc/CGdiObject.h"
#include "widgets/draw/DcStateSaver.h"

namespace Qn::MarketView {

namespace {

constexpr COLORREF kCalloutRed = RGB(160, 0, 0);
constexpr int kCalloutElbow = 17;     // from the point to the elbow, across and down
constexpr int kCalloutBoxGap = 34;    // from the point to the box's near side
constexpr int kCalloutBoxExtra = 44;  // from the point to the box's far side, past the text

}  // namespace

void DrawValueCallout(const CString& text, const CRect& plot, CDC* dc, int x, int y) {
  if (!dc)
    return;
  const int textWidth = dc->GetTextExtent(text).cx;
  const int halfWidth = plot.Width() / 2;
  const int halfHeight = plot.Height() / 2;
  if (halfWidth < textWidth + kCalloutBoxExtra || halfHeight < kCalloutBoxGap)
    return;
  const bool toTheRight = x < plot.left + halfWidth;
  const int centreY = y < plot.top + halfHeight ? y + kCalloutElbow : y - kCalloutElbow;
  const int elbowX = toTheRight ? x + kCalloutElbow : x - kCalloutElbow;
  const CRect box = toTheRight ? CRect(x + kCalloutBoxGap, centreY - 8, x + textWidth + kCalloutBoxExtra, centreY + 9)
                               : CRect(x - textWidth - kCalloutBoxExtra, centreY - 8, x - kCalloutBoxGap, centreY + 9);

  CPen pen(PS_SOLID, 1, kCalloutRed);  // outlives the saver, which puts the old pen back
  DcStateSaver saver(dc);
  dc->SelectObject(&pen);
  dc->MoveTo(x, y);
  dc->LineTo(elbowX, centreY);
  dc->LineTo(toTheRight ? box.left : box.right, centreY);

  CRect inner = box;
  dc->FillSolidRect(&inner, kCalloutRed);
  inner.DeflateRect(1, 1);
  dc->FillSolidRect(&inner, RGB(0, 0, 0));
  inner.DeflateRect(1, 1);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(255, 255, 255));
  dc->DrawText(text, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace Qn::MarketView
