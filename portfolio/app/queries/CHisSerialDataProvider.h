#pragma once
// The date series of the holdings charts and the NAV analysis, built from the
// ledger queries. Each series function clears the caller's table, adds its
// own columns (column 0 the date) and answers true on success.
#include <cstdint>

namespace Qn::Core {
class Table_Display;
}
namespace Qn::AM::LC {
class CAssetAccount;
}

namespace Qn::AM::OpFn {

class CHisSerialDataProvider {
 public:
  // The account is not owned; null reads the login session's current one.
  explicit CHisSerialDataProvider(LC::CAssetAccount* account) : m_account(account) {}
  virtual ~CHisSerialDataProvider() = default;

  // "日期" int yyyymmdd, "历史总市值": cash plus market value of each kept
  // outline day of the last year (trading days of the reference index
  // only), then today's figures when the last kept day is earlier.
  bool GetMarketValueSeries(Qn::Core::Table_Display& table);
  // The market value series less the accumulated funds of the same day; the
  // title stays "历史总市值". Without cash records nothing was paid in, and
  // the series is the market value. False, with the table empty, when a
  // query fails.
  bool GetProfitSeries(Qn::Core::Table_Display& table);
  // "日期", "累计资金": deposits less withdrawals plus settled interest, one
  // row per date of either; the net cash-in series when no interest was
  // settled. False without cash records.
  bool GetAccumulatedFundSeries(Qn::Core::Table_Display& table);
  // "日期", "累计净转入金额": the closing running sum of each cash day.
  // False without cash records.
  bool GetNetCashInSeries(Qn::Core::Table_Display& table);
  // "日期", "结息金额": the running sum of settled interest, one row per
  // settlement; empty and true without settlements.
  bool GetInterestSeries(Qn::Core::Table_Display& table);
  // The current account's "日期" text "yyyy-mm-dd", "总资产" and "总份额"
  // of each outline row from start to end date (yyyymmdd), oldest first.
  static bool GetNAVSeries(Qn::Core::Table_Display& table, int32_t startDate, int32_t endDate);

 private:
  LC::CAssetAccount* m_account;
};

}  // namespace Qn::AM::OpFn
