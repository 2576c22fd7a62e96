#include "formula/parser/ExprEditItem.h"

#include <algorithm>

#include "formula/function/CalcEnvironment.h"
#include "formula/parser/ExprParser.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/DcStateSaver.h"

int ExprEditItem::GetFitWidth() const {
  if (kind == kExprOpen || kind == kExprClose) return 16;
  if (kind != kExprDate) return 32;
  CClientDC screen(nullptr);
  DcStateSaver saved(&screen);
  screen.SelectObject(CalcEnvironment::GetInstance()->GetExprTextFont());
  return std::max(32, static_cast<int>(screen.GetTextExtent(text).cx) + 6);
}

void ExprEditItem::Draw(CDC* dc, bool selected) const {
  if (!dc) return;
  constexpr COLORREF kFrame = RGB(255, 0, 0);
  constexpr COLORREF kFace = RGB(243, 243, 243);
  CRect face = rect;
  if (selected) dc->FillSolidRect(&face, kFrame);
  face.DeflateRect(2, 2);
  dc->FillSolidRect(selected ? &face : &rect, kFace);
  DcStateSaver saved(dc);
  dc->SetTextColor(GetExprTextColor(kind));
  dc->DrawText(text, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

COLORREF ExprEditItem::GetExprTextColor(int kind) {
  switch (kind) {
    case kExprUnknown:
    case kExprError:
    case kExprBlank:
    case kExprTab:
    case kExprReturn: return RGB(51, 51, 51);
    case kExprOperator:
    case kExprKeyword: return RGB(0, 0, 255);
    case kExprVariable: return RGB(255, 0, 255);
    case kExprReserved5:
    case kExprString:
    case kExprNumber:
    case kExprDate: return RGB(160, 0, 0);
    case kExprReserved9:
    case kExprLineRemark:
    case kExprBlockRemark: return RGB(0, 128, 0);
    default: return RGB(0, 0, 0);
  }
}
