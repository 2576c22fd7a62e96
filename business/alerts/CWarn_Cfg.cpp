/*
 * Compares the latest NAV of funds with the user's thresholds and keeps the most extreme hits in a
 * history file. Check drives this: it rereads the alerts, lets DueNow decide whether enough beats
 * have passed, tests the alerts and hands hits to Record, then saves the history. Saving a list
 * writes only while m_bModified is set, which Record does when it changes the history;
 * AddNewSample and DeleteSample set the same flag for the alerts. LoadResult turns the history
 * into a text table.
 */
#include "business/alerts/CWarn_Cfg.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "business/alerts/AlertFiles.h"
#include "core/table/NoValue.h"
#include "core/table/Table.h"
#include "data/records/FundRecords.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "platform/base/Clock.h"
#include "profile/SystemPath.h"

namespace Qn::Business {

namespace {

constexpr const char16_t* kAlertFile = u"\\warncfg.dat";
constexpr const char16_t* kResultFile = u"\\warnresult.dat";

CString WarningFile(const CString& name) { return Core::SystemPath::GetInstance()->GetWarningPath() + name; }

void AddTextRow(Core::Table& out, const CString& name, const CString& message) {
  const uint32_t row = out.GetRowCount();
  out.AddRow(1);
  out.SetCell(0, row, name);
  out.SetCell(1, row, message);
}

// The local time of the hit; a clock that cannot be read gives 0 for the
// date and -1 for the time fields.
void StampNow(CStockWarn& hit) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // Built only to test whether the clock's fields form a valid date and time; the hit takes its
  // values from the SYSTEMTIME.
  const COleDateTime time(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
  const bool valid = time.GetStatus() == COleDateTime::valid;
  hit.m_nYear = valid ? now.wYear : 0;
  hit.m_nMonth = valid ? now.wMonth : 0;
  hit.m_nDay = valid ? now.wDay : 0;
  hit.m_nHour = valid ? now.wHour : -1;
  hit.m_nMinute = valid ? now.wMinute : -1;
  hit.m_nSecond = valid ? now.wSecond : -1;
}

// The change of the latest NAV over the second-to-last NAV record in
// percent; 0 when either is missing or not positive.
double ChangeOf(Data::Security& fund, double nav) {
  // The last record is taken as the latest NAV, so the one before it is the base: a base of 1.25
  // and a NAV of 1.30 give 0.05 / 1.25 * 100 = 4 percent. The negated comparisons also reject a
  // NaN.
  const int count = fund.GetFundNetValueDataCount();
  if (count < 2 || !(nav > 0))
    return 0;
  const Data::FundNetValueData* previous = fund.GetFundNetValueDataByIndex(count - 2);
  if (!previous || !(previous->unitNav > 0))
    return 0;
  return (nav - previous->unitNav) / previous->unitNav * 100;
}

}  // namespace

// Load comes first so that the countdown starts from the stored interval; if the file cannot be
// read, it starts from the default 20 seconds.
CWarn_Cfg::CWarn_Cfg() {
  Load();
  m_nLastInterval = m_nCountdown = m_settings.m_nInterval;
}

bool CWarn_Cfg::Load() { return AlertFiles::Read(WarningFile(kAlertFile), &m_settings, m_vecWarn); }

bool CWarn_Cfg::Load(std::vector<CStockWarn>& list, CString name) {
  return AlertFiles::Read(WarningFile(name), nullptr, list);
}

bool CWarn_Cfg::Save() {
  // Unlike the list form, this writes whatever m_bModified says. A failed write leaves the flag
  // set, so the edits still count as unsaved.
  if (!AlertFiles::Write(WarningFile(kAlertFile), &m_settings, m_vecWarn))
    return false;
  m_bModified = false;
  return true;
}

bool CWarn_Cfg::Save(std::vector<CStockWarn> list, CString name) {
  if (!m_bModified || !AlertFiles::Write(WarningFile(name), nullptr, list))
    return false;
  m_bModified = false;
  return true;
}

// Counts the interval down by one beat per call. With 60 seconds the countdown goes 40, 20, 0, so
// every third call checks; with 20 every call does. A changed interval lets the call through at
// once and starts a new countdown.
bool CWarn_Cfg::DueNow() {
  if (m_settings.m_nInterval == m_nLastInterval) {
    m_nCountdown -= kBeatSeconds;
    if (m_nCountdown > 0)
      return false;
  } else {
    m_nLastInterval = m_settings.m_nInterval;
  }
  m_nCountdown = m_settings.m_nInterval;
  return true;
}

bool CWarn_Cfg::Check(Core::Table& out) {
  // Rereading before the pacing lets a newly saved interval act on this very call. Edits in
  // m_vecWarn that were not saved are lost when the file reads.
  Load();
  if (!DueNow())
    return false;
  // A call held back by the pacing returns before this, so the caller's table keeps its earlier
  // rows.
  out.Clear();
  out.AddCol(Core::dtype_val_string, false);
  out.AddCol(Core::dtype_val_string, false);
  std::vector<CStockWarn> history;
  Load(history, kResultFile);
  for (const CStockWarn& alert : m_vecWarn) {
    if (alert.m_bStop)
      continue;
    Data::Security* fund = GetSecurity(alert.m_lSecurityId);
    if (!fund || !fund->IsFund())
      continue;
    const CString name = fund->GetName();
    const double nav = fund->GetFundNAV();
    if (!Core::IsNoValue(nav)) {
      // Thresholds are exclusive: a NAV equal to one is no hit. One alert can add up to three
      // rows, and it adds them again at each real check while the condition holds, even when
      // Record keeps the older hit.
      if (alert.m_dHighPrice != 0 && nav > alert.m_dHighPrice) {
        AddTextRow(out, name, FormatString(u"最高价: %.3f,阈值: %.3f", nav, alert.m_dHighPrice));
        Record(history, alert.m_lSecurityId, Kind::High, nav);
      }
      if (alert.m_dLowPrice != 0 && nav < alert.m_dLowPrice) {
        AddTextRow(out, name, FormatString(u"最低价: %.3f,阈值: %.3f", nav, alert.m_dLowPrice));
        Record(history, alert.m_lSecurityId, Kind::Low, nav);
      }
    }
    const double change = ChangeOf(*fund, nav);
    const double threshold = alert.m_dChangeRate;
    // For a positive threshold this tests the size of the change in either direction: with 3, a
    // change of -4.2 hits because 3 < 4.2.
    if (threshold != 0 && (change > threshold || threshold < -change)) {
      AddTextRow(out, name, FormatString(u"张跌幅: %.3f,阈值: %.3f", change, threshold));
      Record(history, alert.m_lSecurityId, Kind::Change, change);
    }
  }
  Save(history, kResultFile);
  return false;
}

// Each stored record carries one kind of value, and a nonzero field tells which. A stored high of
// 1.250 survives a new 1.240 but gives way to 1.260; lows work the other way round, and changes
// compare by size, so -4 replaces 3. An equal value keeps the older record and its time.
void CWarn_Cfg::Record(std::vector<CStockWarn>& history, int32_t securityId, Kind kind, double value) {
  auto field = [kind](CStockWarn& record) -> double& {
    return kind == Kind::High ? record.m_dHighPrice : kind == Kind::Low ? record.m_dLowPrice : record.m_dChangeRate;
  };
  CStockWarn hit;
  hit.m_lSecurityId = securityId;
  field(hit) = value;
  StampNow(hit);
  auto stored = std::find_if(history.begin(), history.end(), [&](CStockWarn& record) {
    return record.m_lSecurityId == securityId && field(record) != 0;
  });
  if (stored != history.end()) {
    const double old = field(*stored);
    const bool further = kind == Kind::High  ? old < value
                         : kind == Kind::Low ? old > value
                                             : std::fabs(old) < std::fabs(value);
    if (!further)
      return;
    history.erase(stored);
  }
  history.push_back(hit);
  m_bModified = true;
}

// The new alert has all thresholds at 0, which is off, so it cannot hit until one is set.
bool CWarn_Cfg::AddNewSample(int securityId) {
  m_bModified = true;
  for (const CStockWarn& alert : m_vecWarn)
    if (alert.m_lSecurityId == securityId)
      return false;
  CStockWarn alert;
  alert.m_lSecurityId = securityId;
  m_vecWarn.push_back(alert);
  return true;
}

bool CWarn_Cfg::DeleteSample(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_vecWarn.size())
    return false;
  // Later alerts move down by one, so indexes held by the caller must be renewed.
  m_vecWarn.erase(m_vecWarn.begin() + index);
  m_bModified = true;
  return true;
}

bool CWarn_Cfg::LoadResult(Core::Table& out) {
  static constexpr const char16_t* kTitles[] = {u"股票名称", u"股票ID",   u"最高价",   u"最低价",
                                                u"涨跌幅",   u"成交量",   u"换手率",   u"成交金额",
                                                u"成交笔数", u"日期",     u"时间"};
  out.Clear();
  // There are 11 titles and 11 cells per hit; the twelfth column gets no text here.
  for (int col = 0; col < 12; ++col)
    out.AddCol(Core::dtype_val_string, false);
  out.AddRow(1);
  for (uint32_t col = 0; col < std::size(kTitles); ++col)
    out.SetCell(col, 0, CString(kTitles[col]));
  if (!Load(m_vecResult, kResultFile))
    return false;
  for (const CStockWarn& hit : m_vecResult) {
    Data::Security* security = GetSecurity(hit.m_lSecurityId);
    if (!security)
      continue;
    const uint32_t row = out.GetRowCount();
    out.AddRow(1);
    // The order must match kTitles. StampNow leaves m_lDate at 0, which the format with zero
    // precision prints as nothing, so the day of a recorded hit shows in the time column.
    const CString cells[] = {
        security->GetName(),
        FormatString(u"%s", security->GetCode(false).GetString()),
        FormatString(u"%.3f", hit.m_dHighPrice),
        FormatString(u"%.3f", hit.m_dLowPrice),
        FormatString(u"%.3f", hit.m_dChangeRate),
        FormatString(u"%.3f", hit.m_dVolume),
        FormatString(u"%.3f", hit.m_dTurnoverRate),
        FormatString(u"%.3f", hit.m_dAmount),
        FormatString(u"%.3f", hit.m_dTradeCount),
        FormatString(u"%.d", hit.m_lDate),
        FormatString(u"%d/%d/%d %d:%d:%d", hit.m_nYear, hit.m_nMonth, hit.m_nDay, hit.m_nHour, hit.m_nMinute,
                     hit.m_nSecond),
    };
    for (uint32_t col = 0; col < std::size(cells); ++col)
      out.SetCell(col, row, cells[col]);
  }
  return true;
}

}  // namespace Qn::Business
