/*
 * Paints toolbar items in two ways: as a cell of a bitmap strip chosen by command id, or as text
 * over a fill that appears only when the item is lit. The strip is picked by colour scheme once,
 * at construction, whereas the text drawer asks for the colours at each paint.
 */
#include "marketview/toolbar/KLineMenuDrawers.h"

#include "marketview/toolbar/MarketViewResource.h"
#include "platform/gui/SystemMetrics.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/HQColor.h"

namespace Qn::MarketView {

KLineBmpMenuDrawer::KLineBmpMenuDrawer() : m_bmpList(std::make_unique<BmpList>()) {
  // Registers the bitmaps, so it has to run before either Create asks for one.
  MarketViewResourceHandle();
  // 990 and 1080 are 30 cells of 33 and 36 pixels, the cell widths that LightStrip and DarkStrip
  // draw.
  if (HQColor::GetInstance()->GetCur() == 1)
    m_bmpList->Create(IDB_KLINE_TOOLBAR_LIGHT, 990 / kToolbarStripCells);
  else
    m_bmpList->Create(IDB_KLINE_TOOLBAR, 1080 / kToolbarStripCells);
}

KLineBmpMenuDrawer::~KLineBmpMenuDrawer() = default;

int KLineBmpMenuDrawer::CellOf(const MenuNodeData& item, int state) {
  int cell = kCellPlain;
  switch (item.GetCommandId()) {
    // Items without a command are told apart by their exact text; change a text in BuildMenu alone
    // and its item falls back to the plain cell.
    case 0: {
      const CString text = item.GetMenuText();
      if (text == u"选择K线的分析周期") cell = kCellPeriod;
      else if (text == u"选择叠加股票...") cell = kCellOverlay;
      else if (text == u"输出行情数据或图形...") cell = kCellExport;
      break;
    }
    case 1896: cell = kCellOverlay; break;
    case 1095: cell = kCellSettings; break;
    case 1096: cell = kCellZoomIn; break;
    case 1097: cell = kCellZoomOut; break;
    case 1099: cell = kCellAdjust; break;
    case 1103: cell = kCellWeb; break;
    case 1895: cell = kCellParams; break;
    // The manager-marks switch gets a picture of its own in the free cell.
    case 1104: cell = kCellManagers; break;
    default: break;
  }
  return state != 0 ? cell + kCellHighlight : cell;
}

void KLineBmpMenuDrawer::Draw(CDC* dc, const CRect& rect, const MenuNodeData& item, int state) {
  if (m_bmpList->GetCount() == 0) return;
  m_bmpList->Draw(CellOf(item, state), dc, rect, BmpList::DRAW_COPY, 0);
}

CSize KLineBmpMenuDrawer::GetFitSize(const MenuNodeData&) const { return CSize(24, 23); }

void BlackBKMenuDrawer::Draw(CDC* dc, const CRect& rect, const MenuNodeData& item, int state) {
  const HQColor* colours = HQColor::GetInstance();
  const bool lit = state == 1 || state == 2;
  if (lit) dc->FillSolidRect(&rect, colours->Border());
  CRect text(rect);
  text.DeflateRect(6, 2);
  DcStateSaver saver(dc);
  dc->SelectObject(GDIResource::Font());
  // Disabled wins over lit: such an item gets grey text even on the lit fill.
  dc->SetTextColor(!item.IsEnabled() ? ::GetSysColor(COLOR_GRAYTEXT) : lit ? colours->Text1() : colours->Text2());
  dc->SetBkMode(TRANSPARENT);
  dc->DrawText(item.GetMenuText(), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
}

}  // namespace Qn::MarketView
