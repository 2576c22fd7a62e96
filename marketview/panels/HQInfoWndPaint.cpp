// The quote panel's picture: the title lines, the date row and the rows of
// the layout the fund takes.
#include "data/records/FundRecords.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "marketview/panels/HQInfoWnd.h"
#include "marketview/shared/DataServerDate.h"
#include "marketview/shared/FundChartFormat.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/HQColor.h"
#include "widgets/draw/MemDC.h"

namespace Qn::MarketView {

// Named, not anonymous: the unity build joins the module's files.
namespace hqinfopaint {

constexpr int kDateGap = 10;  // between the date label and the date text

// The member pointer picks the period, so one helper serves the five growth rows. The field goes
// to the format unscaled; without a record the row shows "-" instead of a number.
CString GrowthText(const Qn::Data::FundNavRaise* record, double Qn::Data::FundNavRaise::*field) {
  return record ? FormatValue(u"%.2f%%", record->*field) : CString(u"-");
}

}  // namespace hqinfopaint

void HQInfoWnd::OnPaint() {
  if (m_refreshOnPaint) {
    // Cleared before the send, because SendMessage returns only after the handler has run: a paint
    // started from inside the handler must not ask for another reload. The send comes before
    // CPaintDC, so this paint already draws the outcome of the reload.
    m_refreshOnPaint = false;
    SendMessage(WM_INFO_RELOAD, 0, 0);
  }
  CPaintDC paint(this);
  Draw(&paint);
}

void HQInfoWnd::Draw(CDC* target) {
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  // The date row is clickable only where this paint drew it.
  m_dateRect.SetRectEmpty();
  const HQColor* colors = HQColor::GetInstance();
  Qn::UI::MemDC dc(target, client, colors->BK());
  // Set anew for each paint, because the title block below moves its top through a reference;
  // otherwise the picture would slide down from paint to paint.
  m_clientRect = client;

  Qn::Data::Security* security = GetSecurity(m_fundId);
  if (!security) return;

  const DcStateSaver saver(&dc);
  dc.SelectObject(m_drawFont);
  dc.SetBkMode(TRANSPARENT);
  CRect& area = m_clientRect;  // its top is the running y
  // Both title lines are drawn or neither is. With a title line height of 20 the block needs 41
  // pixels and the rows' area then starts 45 below the old top; in a lower panel the rows start at
  // the top.
  if (area.Height() >= 2 * m_titleLineHeight + 1) {
    dc.SetTextColor(m_titleColor);
    CString code = security->GetCode(false);
    if (security->IsShanghai() || security->IsShenzhen())
      code.Format(u"%s (%s)", security->GetCode(false).GetString(), security->GetName().GetString());
    CRect line(area.left + 2, area.top + 1, area.left + area.Width() * 4 / 5 - 5, area.top + 1 + m_titleLineHeight);
    dc.DrawText(code, &line, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    line = CRect(area.left + 2, line.bottom, area.right - 2, line.bottom + m_titleLineHeight);
    dc.DrawText(security->GetName(), &line, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    area.top += 2 * m_titleLineHeight + 5;
  }

  bool moneyMarketLayout = false;
  // Without a layout the picture ends after the titles. m_dateRect is still empty then, so it
  // offers no date to click.
  if (MasterOf(m_fundId, moneyMarketLayout) < 1) return;

  dc.FillSolidRect(area.left, area.top, area.Width(), 1, colors->Border());
  dc.SetTextColor(colors->Text1());
  CRect row(area.left + 2, area.top + 3, area.right - 2, area.top + 3 + m_rowHeight);
  auto next = [&row, this] { row.OffsetRect(0, m_rowHeight); };

  m_dataDate = DataServerDate();
  const CString date = FormatShortDate(m_dataDate);
  // The empty value makes DrawRow draw the label alone, and its returned width places the date:
  // with row.left 2 and a label 24 wide the date starts at 2 + 24 + 10 = 36.
  const int labelWidth = DrawRow(&dc, row, u"日期", CString());
  CRect dateText(row.left + labelWidth + hqinfopaint::kDateGap, row.top, row.right, row.bottom);
  dc.DrawText(date, &dateText, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  m_dateRect = CRect(dateText.left, row.top, dateText.left + dc.GetTextExtent(date).cx, row.bottom);
  next();

  struct Row {
    const char16_t* label;
    CString value;
  };
  if (moneyMarketLayout) {
    // The kLatestNav slot is labelled here as income per ten thousand yuan, not as a net value, so
    // its content has to fit the layout chosen above.
    const Row rows[] = {{u"最新万元收益", m_values[kLatestNav]}, {u"最近7日年化收益率", m_values[kYield7]},
                        {u"最近14日年化收益率", m_values[kYield14]}, {u"最近21日年化收益率", m_values[kYield21]},
                        {u"最近28日年化收益率", m_values[kYield28]}, {u"最新份额", m_values[kShares]},
                        {u"基金风险", m_values[kRiskLevel]}, {u"基金风格", m_values[kStyle]}};
    for (const Row& item : rows) {
      DrawRow(&dc, row, item.label, item.value);
      next();
    }
    return;
  }
  using Raise = Qn::Data::FundNavRaise;
  const Row rows[] = {{u"最新净值", m_values[kLatestNav]},
                      {u"最新净值增长率", hqinfopaint::GrowthText(m_navRaise, &Raise::lastDay)},
                      {u"最近一周净值增长率", hqinfopaint::GrowthText(m_navRaise, &Raise::lastWeek)},
                      {u"最近一月净值增长率", hqinfopaint::GrowthText(m_navRaise, &Raise::lastMonth)},
                      {u"最近一季净值增长率", hqinfopaint::GrowthText(m_navRaise, &Raise::lastThreeMonths)},
                      {u"最近一年净值增长率", hqinfopaint::GrowthText(m_navRaise, &Raise::lastYear)},
                      {u"累计净值", m_values[kAccumulatedNav]},
                      {u"最新份额", m_values[kShares]},
                      {u"基金风险", m_values[kRiskLevel]},
                      {u"基金风格", m_values[kStyle]}};
  for (const Row& item : rows) {
    DrawRow(&dc, row, item.label, item.value);
    next();
  }
}

// Label and value share the whole row rectangle, one from each side. The result is the label's
// width alone, without row.left, which the date row adds itself.
int HQInfoWnd::DrawRow(CDC* dc, const CRect& row, const CString& label, const CString& value) {
  CRect cell = row;
  dc->DrawText(label, &cell, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  if (!value.IsEmpty()) {
    cell = row;
    dc->DrawText(value, &cell, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  }
  return dc->GetTextExtent(label).cx;
}

}  // namespace Qn::MarketView
