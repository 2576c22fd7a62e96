#include "portfolio/windows/views/interest/CQnAMWnd_RelatedInfoData.h"

#include <algorithm>

#include "business/stat/StatProgress.h"
#include "platform/base/NumberParse.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/queries/LedgerEventQueries.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/db/CConfigTab.h"
#include "portfolio/ledger/db/CFundTab.h"
#include "portfolio/ledger/model/CAccountSettingManagerProxy.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/windows/CInterestShowDlg.h"
#include "portfolio/windows/PortfolioMessages.h"

namespace Qn::AM::UI {

namespace relatedinfodata {

using Qn::Core::FORMAT_STYLE_MONEY;
using Qn::Core::FORMAT_STYLE_PLAIN;

// The query's fields, in its order, which is also the order of the columns
// until the rate column goes in.
enum Field : int { kDateField, kTypeField, kCashField, kInterestField, kRemarkField };

constexpr int kMarginWidth = 8;
constexpr unsigned kProgressPeriod = 500;

// Which records are shown: none dated before `start`, and an accrual only
// from `stepDays` days after the last shown record on.
struct Thinning {
  int start;
  int stepDays;
};

// A stored value outside what the dialog offers counts as the nearest one it
// offers: a negative month count would start the page in the future.
int ReadSetting(LC::CAccountSettingManagerProxy& settings, const GL::IntSetting& setting) {
  return std::clamp(settings.ReadConfigInt(setting), setting.least, setting.most);
}

// From the day after the account's first cash movement, or from its limit
// when only the recent months are shown; from the server's date without an
// account or a cash movement.
Thinning ReadThinning() {
  const int today = GetServerDate();
  CLoginSession* session = CLoginSession::GetInstance();
  const auto hold = session->Hold();
  LC::CAssetAccount* account = session->GetCurrentAccount();
  if (!account) return {today, GL::kInterestStepDaysSetting.fallback};
  LC::CAccountSettingManagerProxy settings(account);
  const bool recentOnly = settings.ReadConfigInt(GL::kInterestRecentOnlySetting) == 1;
  const int stepDays = ReadSetting(settings, GL::kInterestStepDaysSetting);
  CQnAMDateTime limit(GetServerNowText());
  if (recentOnly) limit.AddMonths(-ReadSetting(settings, GL::kInterestMonthsSetting));
  GL::CFundTabRow first;
  if (!GL::CFundTab(account->GetEventTableName(LC::CAssetAccount::kCashEventCode)).SelectFirst(first))
    return {today, stepDays};
  CQnAMDateTime start(first.date);
  start.AddDays(1);
  return {recentOnly ? std::max(limit.GetDate(), start.GetDate()) : start.GetDate(), stepDays};
}

}  // namespace relatedinfodata

LRESULT CQnAMWnd_RelatedInfoData::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_AM_INTEREST_DISPLAY_SETTINGS) return CQnAMNormalDataWnd::WindowProc(message, wParam, lParam);
  // The page hears of it first, as of every grid command.
  CQnAMNormalDataWnd::WindowProc(message, wParam, lParam);
  OnInterestDisplaySettings();
  return 0;
}

int CQnAMWnd_RelatedInfoData::OnCreate() {
  if (CQnAMNormalDataWnd::OnCreate() == -1) return -1;
  m_grid.SetPageKind(CQnAMGridWnd::kInterestInfo);
  return 0;
}

void CQnAMWnd_RelatedInfoData::OnInterestDisplaySettings() {
  DLG::CInterestShowDlg dialog(this);
  if (dialog.DoModal() == IDOK) SendMessage(WM_AM_PAGE_SHOW);
}

void CQnAMWnd_RelatedInfoData::QueryData() { OpFn::CInterestInfoQuery().Query(m_result); }

void CQnAMWnd_RelatedInfoData::BuildColumns() {
  using namespace relatedinfodata;
  using Qn::Core::dtype_double;
  using Qn::Core::dtype_val_string;
  m_table.Clear();
  // Titled at once: the query has no fields to title by without an account.
  AddColumn(u"日期", dtype_val_string, FORMAT_STYLE_PLAIN, -1);
  AddColumn(u"F_TYPE", dtype_val_string, FORMAT_STYLE_PLAIN, -1);
  AddColumn(u"现金总额", dtype_double, FORMAT_STYLE_MONEY, 2);
  AddColumn(u"现金利息", dtype_double, FORMAT_STYLE_MONEY, 2);
  AddColumn(u"备注", dtype_val_string, FORMAT_STYLE_PLAIN, -1);

  const Thinning thinning = ReadThinning();
  int next = thinning.start;
  for (int record = 0; record < m_result.GetRowCount(); ++record) {
    const auto field = [this, record](int index) -> const CString& { return m_result.GetCell(index, record); };
    // An unreadable stamp is dated 0, before any start.
    CQnAMDateTime stamp(field(kDateField));
    const int date = stamp.GetDate();
    if (date < thinning.start) continue;
    const int type = ParseDecimalLong(field(kTypeField).View());
    if (type == GL::CAssetStateTab::kInterestCalculation && date < next) continue;
    const uint32_t row = m_table.GetRowCount();
    m_table.AddRow(1);
    m_table.SetCell(kDateField, row, field(kDateField));
    m_table.SetCell(kTypeField, row, GetEventTypeName(field(kTypeField)));
    m_table.SetCell(kCashField, row, ParseDouble(field(kCashField).View()));
    m_table.SetCell(kInterestField, row, ParseDouble(field(kInterestField).View()));
    m_table.SetCell(kRemarkField, row, field(kRemarkField));
    stamp.AddDays(thinning.stepDays);
    next = stamp.GetDate();
  }
}

void CQnAMWnd_RelatedInfoData::FinishTable() {
  InsertColumn(u"年利率", Qn::Core::dtype_double, Qn::Core::FORMAT_STYLE_PERCENT, -1, kRateCol);
  {
    CLoginSession* session = CLoginSession::GetInstance();
    const auto hold = session->Hold();
    LC::CAccountSettingManagerProxy settings(session->GetCurrentAccount());
    for (uint32_t row = 0; row < m_table.GetRowCount(); ++row) {
      CString stamp;
      m_table.GetCell(kDateCol, row, stamp);
      m_table.SetCell(kRateCol, row, settings.GetInterestRateOn(CQnAMDateTime(stamp).GetDate()));
      m_table.SetCell(kDateCol, row, DatePartOf(stamp));
    }
  }
  m_table.Sort(kDateCol, false);
  m_adapter.AddHiddenCol(kTypeCol);
}

LRESULT CQnAMWnd_RelatedInfoData::Reload() {
  Business::StatProgress progress(u"信息更新...", Business::StatProgress::Cancel::None, true,
                                  relatedinfodata::kProgressPeriod);
  m_grid.ModifyOpFlags(224, 0);
  m_grid.AssignAdapter(nullptr);
  QueryData();
  progress.SetFraction(0.4);
  BuildColumns();
  progress.SetFraction(0.6);
  FinishTable();
  progress.SetFraction(0.8);
  m_adapter.SetSecurityCol(-1);
  m_adapter.AssignTable(&m_table);
  m_grid.AssignAdapter(&m_adapter);
  m_grid.SetLockedColCount(1);
  m_grid.SetAllColFitWidth(relatedinfodata::kMarginWidth);
  progress.Finish();
  return 0;
}

}  // namespace Qn::AM::UI
