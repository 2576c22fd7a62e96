// The yield chart's exports: every point of the fund as text to a workbook,
// a text file or the clipboard, and the picture as a BMP file.
#include "core/table/CExcel.h"
#include "core/util/UtilityString.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "marketview/shared/ChartExports.h"
#include "marketview/shared/FundChartFormat.h"
#include "marketview/yieldchart/CurrencyChartWnd.h"

namespace Qn::MarketView {

CString CurrencyChartWnd::BuildExportText() const {
  Qn::Data::Security* fund = m_fundId != 0 ? GetSecurity(m_fundId) : nullptr;
  if (!fund) return CString();
  const CString name = fund->GetName();
  CString text;
  text.Format(u"日期\t%s [万元收益]\t%s [七日年化收益率]\r\n", name, name);
  CString line;
  for (const YieldPoint& point : m_points) {
    line.Format(u"%s\t%s\t%s\r\n", FormatSlashDate(point.date), FormatValue(m_formats[0], point.values[0]),
                FormatValue(m_formats[1], point.values[1]));
    text += line;
  }
  return text;
}

void CurrencyChartWnd::ExportToExcel() {
  auto excel = std::make_unique<Qn::Core::CExcel>();
  if (!excel->IsInited()) return;
  Qn::Core::UtilityString::StringToClipboard(BuildExportText());
  excel->PasteAll(1, 1);
  excel->Show();
  m_excel = std::move(excel);
}

void CurrencyChartWnd::ExportToText() {
  Qn::Data::Security* fund = m_fundId != 0 ? GetSecurity(m_fundId) : nullptr;
  if (fund) ExportTextFile(this, fund->GetName(), BuildExportText());
}

void CurrencyChartWnd::ExportToClipboard() {
  // An empty text (no security) leaves the clipboard as it is.
  Qn::Core::UtilityString::StringToClipboard(BuildExportText());
}

void CurrencyChartWnd::ExportPicture() {
  // The picture as painted, without the cross-hair.
  ExportPictureFile(this, [this](CDC* dc) { PaintChart(dc, false); });
}

}  // namespace Qn::MarketView
