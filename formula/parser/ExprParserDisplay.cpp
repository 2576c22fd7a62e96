// The parser's items shown: the coloured formula text and the items of the
// formula editor.
#include <algorithm>

#include "formula/parser/ExprEditItem.h"
#include "formula/parser/ExprParser.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/DcStateSaver.h"

namespace {

COLORREF DrawingColor(int kind) {
  switch (kind) {
    case kExprError: return RGB(255, 0, 0);
    case kExprOperator:
    case kExprOpen:
    case kExprClose: return RGB(255, 0, 255);
    case kExprKeyword: return RGB(0, 0, 255);
    case kExprVariable: return RGB(255, 255, 0);
    case kExprReserved5: return RGB(85, 85, 0);
    case kExprString: return RGB(160, 0, 0);
    case kExprNumber: return RGB(128, 0, 128);
    case kExprDate: return RGB(160, 160, 0);
    case kExprReserved9:
    case kExprLineRemark:
    case kExprBlockRemark: return RGB(0, 128, 0);
    case kExprSeparator: return RGB(160, 0, 160);
    default: return RGB(160, 160, 160);
  }
}

// The size of a text in the DC's current font.
CSize MeasureText(CDC* dc, const CString& text) {
  CRect box;
  dc->DrawText(text, &box, DT_CALCRECT | DT_SINGLELINE);
  return box.Size();
}

}  // namespace

void ExprParser::DrawExpression(CDC* dc, const CRect& rect) const {
  if (!dc) return;
  const CSize blank = MeasureText(dc, u" ");
  CRect place(rect.left, rect.top, rect.left, rect.top + blank.cy);
  for (const parse_item& item : items) {
    if (item.kind == kExprReturn) {
      place.top = place.bottom + 2;
      place.bottom = place.top + blank.cy;
      if (place.bottom > rect.bottom) return;
      place.left = rect.left;
      continue;  // a line break shows nothing itself
    }
    if (place.left >= rect.right) continue;
    if (item.kind == kExprBlank) {
      place.left += item.length * blank.cx;
    } else if (item.kind == kExprTab) {
      const int stop = 4 * blank.cx;
      if (stop > 0) place.left = (place.left - (place.left % stop + stop) % stop) + stop;
    } else {
      const CString text = script.Mid(item.start, item.length);
      place.right = std::min<int>(place.left + MeasureText(dc, text).cx, rect.right);
      DcStateSaver saved(dc);
      dc->SetTextColor(DrawingColor(item.kind));
      dc->DrawText(text, &place, DT_SINGLELINE | DT_VCENTER);
      place.left = place.right;
    }
    place.left = std::min<int>(place.left, rect.right);
  }
}

void ExprParser::EditItems(const CString& text, int conditionCount, bool (*keep)(int kind),
                           std::vector<ExprEditItem>& editItems) {
  editItems.clear();
  if (text.IsEmpty()) return;
  ExprParser parser;
  parser.SetScript(text);
  for (int number = 1; number <= conditionCount; ++number) {
    CString name;
    name.Format(u"#%d", number);
    parser.variableNames.push_back(name);
  }
  parser.Tokenize();
  for (const parse_item& item : parser.items)
    if (keep(item.kind)) editItems.emplace_back(item.kind, parser.ItemText(item));
}

void ExprParser::GenerateValidString(const CString& text, int conditionCount, std::vector<ExprEditItem>& editItems) {
  EditItems(text, conditionCount, [](int kind) {
    return kind == kExprOperator || kind == kExprVariable || kind == kExprDate || kind == kExprOpen || kind == kExprClose;
  }, editItems);
}

void ExprParser::GenerateEditItems(const CString& text, int conditionCount, std::vector<ExprEditItem>& editItems) {
  EditItems(text, conditionCount, [](int kind) {
    return kind != kExprBlank && kind != kExprTab && kind != kExprReturn;
  }, editItems);
}
