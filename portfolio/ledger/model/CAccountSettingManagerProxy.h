#pragma once
// The settings manager over one account's settings tables (interest rates,
// pay days, charge rates, main settings), with the loads, saves and restores
// the settings dialogs use. The account is not owned; without one every
// table is missing. Bool answers are false when the table is missing or a
// write fails (a failed read reads as no rows); the restores and the
// charge-rate update tell the user of a failure by message box.
#include <map>
#include <vector>

#include "portfolio/ledger/db/CConfigTab.h"
#include "portfolio/ledger/model/CAccountSettingManager.h"

namespace Qn::AM::LC {

class CAssetAccount;

class CAccountSettingManagerProxy : public CAccountSettingManager {
 public:
  explicit CAccountSettingManagerProxy(CAssetAccount* account) : m_account(account) {}

  int ReturnsZero() override { return 0; }
  double GetDailyInterestRate(int date) override;
  int GetDayEndTime() override { return 235959; }
  int GetInterestPostTime() override { return 235800; }
  // The one-off days of the range, then each yearly month-day in every year
  // of the range unless that day is already taken. A yearly 29 February
  // falls on the 28th in a year without one.
  void GetInterestPayDays(int from, int to, std::vector<int>& days) override;
  void LoadChargeRates(std::vector<GL::CChargeRateTabRow>& rows) override;
  void RestoreDefaultChargeRates() override;
  bool ReturnsTrue(int, int) override { return true; }
  // Asks a CAccountSettingManagerImp.
  bool IsBeforeLastCutoff(const CString& stamp) override;

  // The annual rate in force on the date as a fraction, not divided.
  double GetInterestRateOn(int date);
  // On a good read the map holds exactly the stored rows: date -> percent.
  bool LoadInterestRates(std::map<int, double>& rates);
  // Inserts the entries in date order; false at the first refused row.
  bool SaveInterestRates(const std::map<int, double>& rates);
  bool ClearInterestRates();
  void RestoreDefaultInterestRates();

  bool ClearInterestPayDays();
  // Appends the month-days (mmdd) of the yearly rows, by stored date.
  bool LoadYearlyPayDays(std::vector<int>& monthDays);
  // Appends the dates of the one-off rows, by date.
  bool LoadFixedPayDays(std::vector<int>& dates);
  // Each month-day becomes a yearly row in the server's current year,
  // replacing a row of that date; false at the first refused insert.
  bool SaveYearlyPayDays(const std::vector<int>& monthDays);
  // The same for one-off dates.
  bool SaveFixedPayDays(const std::vector<int>& dates);
  void RestoreDefaultPayDays();

  // Exactly four rows, updated in order up to the first failure; otherwise
  // "更新费率记录失败." is shown and the answer is false.
  bool UpdateChargeRates(const std::vector<GL::CChargeRateTabRow>& rows);

  // Takes the stored type, value and remark of the row's id into `row` (its
  // description stays); false, `row` unchanged, when the id has no row.
  bool ReadConfig(GL::CConfigTabRow& row);
  // Replaces the id's row, described by the setting's name, in one
  // transaction: false for a negative id, and false with the old row kept
  // when the new one cannot be stored.
  bool WriteConfig(const GL::CConfigTabRow& row);
  // WriteConfig of (id, type 0, the value as "%d", no remark).
  bool WriteConfigInt(int value, int id);
  // The setting's value text as a decimal integer (0 when it is no number);
  // the setting's fallback when it has no row.
  int ReadConfigInt(const GL::IntSetting& setting);

  CAssetAccount* GetAccount() const { return m_account; }

 private:
  // Empty without an account.
  CString TableName(int index) const;

  CAssetAccount* m_account;
};

}  // namespace Qn::AM::LC
