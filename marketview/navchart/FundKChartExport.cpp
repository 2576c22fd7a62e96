// The chart's exports: the export text to a workbook, a text file or the
// clipboard, and the painted picture to a BMP file.
#include "core/table/CExcel.h"
#include "core/util/Commonality.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "marketview/navchart/FundKChartWnd.h"
#include "marketview/shared/ChartExports.h"

namespace Qn::MarketView {

void FundKChartWnd::FillWorkbook(Qn::Core::CExcel& excel) {
  CString text;
  BuildExportText(text);
  Qn::Core::Commonality::String().StringToClipboard(text);
  excel.PasteAll(1, 1);
}

void FundKChartWnd::ExportToExcel() {
  Qn::Core::CExcel excel;
  if (!excel.IsInited()) return;
  FillWorkbook(excel);
  excel.Show();
}

void FundKChartWnd::ExportToText() {
  Qn::Data::Security* fund = GetSecurity(m_fundId);
  if (!fund) return;
  CString text;
  BuildExportText(text);
  ExportTextFile(this, fund->GetName(), text);
}

void FundKChartWnd::ExportToClipboard() {
  CString text;
  BuildExportText(text);
  Qn::Core::Commonality::String().StringToClipboard(text);
}

void FundKChartWnd::ExportPicture() {
  ExportPictureFile(this, [this](CDC* dc) { PaintChart(dc, false); });
}

}  // namespace Qn::MarketView
