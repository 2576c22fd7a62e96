/*
 * Builds the item buttons of a choice group and spreads them over a grid. Creation gives them an
 * empty rectangle, so the caller must place them afterwards, and the returned vector owns them.
 */
#include "parampanel/param/ParamChoiceButtons.h"

#include "parampanel/common/CalcGDI.h"
#include "parampanel/param/ParamControlBase.h"
#include "parampanel/param/ParamFitSize.h"

namespace {

constexpr int kChoiceRowHeight = 21;

}  // namespace

LONG ChoiceFitHeight(LONG baseHeight, int32_t rows) {
  // Summed in 64 bits so that a huge row count cannot overflow; a base of 30 with 3 rows gives 30
  // + 21 * 2 = 72.
  return ParamFitSum(int64_t{baseHeight} + int64_t{kChoiceRowHeight} * (ChoiceRows(rows) - 1));
}

ChoiceButtons CreateChoiceButtons(CWnd* parent, const CStringArray& items, DWORD style, DWORD firstStyle) {
  ChoiceButtons buttons;
  for (int i = 0; i < items.GetSize(); ++i) {
    auto button = std::make_unique<CButton>();
    const DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | style | (i == 0 ? firstStyle : 0);
    // After a skipped item, later buttons sit at a lower vector index than their item, while their
    // ids still follow the item.
    if (!button->Create(items[i], buttonStyle, CRect(), parent, kFirstChoiceId + i)) continue;
    button->SetFont(CalcGDI::Font(), TRUE);
    buttons.push_back(std::move(button));
  }
  return buttons;
}

void PlaceChoiceButtons(const ChoiceButtons& buttons, const CRect& content, int32_t rows) {
  // Without buttons columns would be 0 and the width division would fail.
  if (buttons.empty()) return;
  rows = ChoiceRows(rows);
  const int count = static_cast<int>(buttons.size());
  // Rounds up without adding to rows, which could overflow. 5 buttons in 2 rows give 3 columns, so
  // button 4 lands in column 1 of row 1.
  const int columns = count / rows + (count % rows != 0 ? 1 : 0);
  const int cellWidth = content.Width() / columns;
  const int cellHeight = content.Height() / rows;
  for (int i = 0; i < count; ++i) {
    const int x = content.left + (i % columns) * cellWidth;
    const int y = content.top + (i / columns) * cellHeight;
    buttons[i]->MoveWindow(x, y, cellWidth, cellHeight, TRUE);
  }
}

void AppendChoiceItemsScript(CString& out, int32_t rows, const CStringArray& items, bool withValue) {
  out += u"\n103|TITLE=选择项|PROMPT=行数|SHOWTITLE=1|PROMPTWIDTH=30|BOXFLAGS=7|BORDERFLAGS=7|ANCHORTOP=0"
         u"|VARNAME=ROWCOUNT|LOWER=1|UPPER=32";
  if (withValue) out.AppendFormat(u"|VALUE=%d", rows);
  out += u"\n101|TITLE=|PROMPT=内容:|SHOWTITLE=0|PROMPTWIDTH=30|BOXFLAGS=13|BORDERFLAGS=15|ANCHORTOP=1"
         u"|VARNAME=ITEMS|EDITWIDTH=150";
  if (withValue) out += u"|VALUE=" + ParamControlBase::JoinList(items);
}
