/*
 * Answers an account's interest, pay-day, charge-rate and general settings, building a table
 * object for each call from the name the account gives. No rows are kept between calls, so a
 * change made by one method is seen by the next through the tables alone. Pay-day reads join
 * one-off dates with yearly month-days spread over the asked range, while the saves turn both
 * kinds into dated rows that differ by their remark. Configuration writes open their own
 * transaction; the other multi-row saves stop at the first refused row and do not undo the rows
 * before it.
 */
#include "portfolio/ledger/model/CAccountSettingManagerProxy.h"

#include <algorithm>

#include "core/datetime/Date.h"
#include "platform/base/NumberParse.h"
#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CInterestPayTab.h"
#include "portfolio/ledger/db/CInterestRateTab.h"
#include "portfolio/ledger/model/CAccountSettingManagerImp.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::LC {
namespace {

// Empties the table and writes its default rows; a failure of either step
// is shown to the user.
void RestoreDefaults(GL::CDataTab& table, const char16_t* defaultsFailedText) {
  // A refused delete ends the restore here, so default rows are not inserted among the old ones.
  if (!table.DeleteAll()) {
    AfxMessageBox(u"删除记录失败.", MB_OK);
    return;
  }
  if (!table.InsertDefaultRows()) AfxMessageBox(defaultsFailedText, MB_OK);
}

// Replaces the pay-day rows of the dates with rows of the remark.
bool SavePayDays(GL::CInterestPayTab&& table, const std::vector<int>& dates, const CString& remark) {
  for (int date : dates) {
    // The delete's answer is not checked, since a date without a row is normal; the insert
    // decides. Deleting first also lets a date that is listed twice end as one row.
    table.Delete(date);
    if (!table.Insert({date, remark})) return false;
  }
  return true;
}

}  // namespace

CString CAccountSettingManagerProxy::TableName(int index) const {
  return m_account ? m_account->GetSettingTableName(index) : CString();
}

// The divisor is 365 in leap years too: an annual 0.0365 gives 0.0001 a day.
double CAccountSettingManagerProxy::GetDailyInterestRate(int date) { return GetInterestRateOn(date) / 365; }

double CAccountSettingManagerProxy::GetInterestRateOn(int date) {
  return GL::CInterestRateTab(TableName(CAssetAccount::kInterestRateTable)).GetRateOn(date);
}

void CAccountSettingManagerProxy::GetInterestPayDays(int from, int to, std::vector<int>& days) {
  // Leaves before the sort as well, so a reversed range does not even reorder what the caller's
  // vector holds.
  if (to < from) return;
  std::vector<int> fixedDays;
  LoadFixedPayDays(fixedDays);
  // Kept apart from `days` because the yearly days are checked against the one-offs of this call
  // only; dates the caller already had in the vector are not compared and can appear twice.
  std::vector<int> oneOffs;
  for (int date : fixedDays)
    if (date >= from && date <= to) oneOffs.push_back(date);
  days.insert(days.end(), oneOffs.begin(), oneOffs.end());

  std::vector<int> monthDays;
  LoadYearlyPayDays(monthDays);
  const auto isOneOff = [&oneOffs](int date) {
    return std::find(oneOffs.begin(), oneOffs.end(), date) != oneOffs.end();
  };
  std::vector<int> yearly;
  // Whole years are walked and the range test below trims them: from 20231115 to 20240210, a
  // yearly 1220 gives 20231220, which stays, and 20241220, which is dropped.
  for (int year = from / 10000; year <= to / 10000; ++year) {
    for (int monthDay : monthDays) {
      // A common year has no 29 February, and a pay day stamped on it would
      // store a date that does not exist; the month's last day takes its
      // place. Each day is paid once, also when another yearly row (the
      // 28th, or the same day saved in another year) names it.
      const int date = year * 10000 + (monthDay == 229 && !MorLib::Date::IsLeapYear(year) ? 228 : monthDay);
      // The tests use the date after the February adjustment, so a one-off on 20230228 also keeps
      // out a yearly 229 in 2023.
      if (date < from || date > to || isOneOff(date)) continue;
      if (std::find(yearly.begin(), yearly.end(), date) != yearly.end()) continue;
      yearly.push_back(date);
    }
  }
  days.insert(days.end(), yearly.begin(), yearly.end());
  // Needed because the one-offs were appended ahead of the yearly days; it puts the caller's
  // earlier entries in date order too.
  std::sort(days.begin(), days.end());
}

void CAccountSettingManagerProxy::LoadChargeRates(std::vector<GL::CChargeRateTabRow>& rows) {
  GL::CChargeRateTab(TableName(CAssetAccount::kChargeRateTable)).SelectAll(rows);
}

void CAccountSettingManagerProxy::RestoreDefaultChargeRates() {
  GL::CChargeRateTab table(TableName(CAssetAccount::kChargeRateTable));
  RestoreDefaults(table, u"恢复默认的费率表失败.");
}

bool CAccountSettingManagerProxy::IsBeforeLastCutoff(const CString& stamp) {
  return CAccountSettingManagerImp().IsBeforeLastCutoff(stamp);
}

bool CAccountSettingManagerProxy::LoadInterestRates(std::map<int, double>& rates) {
  std::vector<GL::CInterestRateTabRow> rows;
  if (!GL::CInterestRateTab(TableName(CAssetAccount::kInterestRateTable)).SelectAll(rows)) return false;
  // Cleared only after the read has answered true, so a false leaves the caller's map as it was.
  // The map is keyed by date: of two rows with one date, the later read would win.
  rates.clear();
  for (const GL::CInterestRateTabRow& row : rows) rates[row.date] = row.rate;
  return true;
}

bool CAccountSettingManagerProxy::SaveInterestRates(const std::map<int, double>& rates) {
  // Only inserts: rows already in the table stay unless ClearInterestRates has run before. An
  // empty map writes nothing and answers true.
  GL::CInterestRateTab table(TableName(CAssetAccount::kInterestRateTable));
  for (const auto& [date, rate] : rates)
    if (!table.Insert({date, rate, CString()})) return false;
  return true;
}

bool CAccountSettingManagerProxy::ClearInterestRates() {
  return GL::CInterestRateTab(TableName(CAssetAccount::kInterestRateTable)).DeleteAll();
}

void CAccountSettingManagerProxy::RestoreDefaultInterestRates() {
  GL::CInterestRateTab table(TableName(CAssetAccount::kInterestRateTable));
  RestoreDefaults(table, u"恢复默认的利率表失败.");
}

bool CAccountSettingManagerProxy::ClearInterestPayDays() {
  return GL::CInterestPayTab(TableName(CAssetAccount::kInterestPayTable)).DeleteAll();
}

bool CAccountSettingManagerProxy::LoadYearlyPayDays(std::vector<int>& monthDays) {
  return GL::CInterestPayTab(TableName(CAssetAccount::kInterestPayTable)).SelectYearlyDays(monthDays);
}

bool CAccountSettingManagerProxy::LoadFixedPayDays(std::vector<int>& dates) {
  return GL::CInterestPayTab(TableName(CAssetAccount::kInterestPayTable)).SelectFixedDays(dates);
}

bool CAccountSettingManagerProxy::SaveYearlyPayDays(const std::vector<int>& monthDays) {
  // Integer division drops the month and day: 20240311 becomes 20240000, and adding 630 gives
  // 20240630. The year only makes the row a full date, as LoadYearlyPayDays hands back month-days
  // and GetInterestPayDays supplies the years of its own range.
  const int yearBase = GetServerDate() / 10000 * 10000;
  std::vector<int> dates;
  for (int monthDay : monthDays) dates.push_back(yearBase + monthDay);
  return SavePayDays(GL::CInterestPayTab(TableName(CAssetAccount::kInterestPayTable)), dates, GL::kInterestPayYearly);
}

bool CAccountSettingManagerProxy::SaveFixedPayDays(const std::vector<int>& dates) {
  // The missing remark is what tells these rows from those of SaveYearlyPayDays. Both go to the
  // same table by date, so saving a one-off replaces a yearly row stored on that date.
  return SavePayDays(GL::CInterestPayTab(TableName(CAssetAccount::kInterestPayTable)), dates, CString());
}

void CAccountSettingManagerProxy::RestoreDefaultPayDays() {
  GL::CInterestPayTab table(TableName(CAssetAccount::kInterestPayTable));
  RestoreDefaults(table, u"恢复默认的付息日失败.");
}

bool CAccountSettingManagerProxy::UpdateChargeRates(const std::vector<GL::CChargeRateTabRow>& rows) {
  GL::CChargeRateTab table(TableName(CAssetAccount::kChargeRateTable));
  bool updated = rows.size() == 4;
  // With a count other than four the loop is not entered and no row is touched. A refused row ends
  // it, but the rows updated before it are not put back here.
  for (size_t i = 0; updated && i < rows.size(); ++i) updated = table.Update(rows[i]);
  if (!updated) AfxMessageBox(u"更新费率记录失败.", MB_OK);
  return updated;
}

bool CAccountSettingManagerProxy::ReadConfig(GL::CConfigTabRow& row) {
  // Read into a separate row so that a failed Select cannot disturb the caller's fields; the id
  // and description are left out of the copy below.
  GL::CConfigTabRow stored;
  if (!GL::CConfigTab(TableName(CAssetAccount::kMainSettingTable)).Select(row.id, stored)) return false;
  row.type = stored.type;
  row.value = stored.value;
  row.remark = stored.remark;
  return true;
}

bool CAccountSettingManagerProxy::WriteConfig(const GL::CConfigTabRow& row) {
  if (row.id < 0) return false;
  GL::CConfigTab table(TableName(CAssetAccount::kMainSettingTable));
  // Delete and insert commit together, so a refused insert keeps the old
  // setting instead of losing it.
  CDBConnection::CTransaction transaction;
  // Without an active transaction the delete could not be taken back, so nothing is touched.
  if (!transaction.IsActive()) return false;
  // The answer is ignored because an id stored for the first time has no row to delete.
  table.Delete(row.id);
  // The row is built anew from four fields, leaving the caller's description behind. Returning
  // here skips the commit, which is what keeps the delete from taking effect.
  if (!table.Insert(GL::CConfigTabRow(row.id, row.type, row.value, row.remark))) return false;
  return transaction.Commit() != 0;
}

bool CAccountSettingManagerProxy::WriteConfigInt(int value, int id) {
  CString text;
  text.Format(u"%d", value);
  return WriteConfig(GL::CConfigTabRow(id, 0, text, CString()));
}

int CAccountSettingManagerProxy::ReadConfigInt(const GL::IntSetting& setting) {
  GL::CConfigTabRow row(setting.id);
  // The fallback stands in only for a failed read; a stored row always wins, even when its text is
  // no number and so reads as 0.
  if (!ReadConfig(row)) return setting.fallback;
  return ParseDecimalLong(row.GetValue().View());
}

}  // namespace Qn::AM::LC
