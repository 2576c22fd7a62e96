/*
 * Works out the demo figures of funds, stocks and companies by fixed arithmetic on ids, days and
 * periods, encodes them as records and writes them into the data folder. WriteDemoFundRecords
 * first runs WriteDemoFundSharedFiles, whose files hold many funds or stocks together, then adds
 * the files of single funds, stocks and companies. Both set the error text before their first
 * write and clear it after the last, so an early return already carries its reason. Writing ends
 * at the first failure, and files written before it are left in place.
 */
#include "services/DemoFundRecords.h"

#include <algorithm>
#include <cfloat>
#include <climits>

#include "services/DemoBaseInfo.h"
#include "services/DemoCalcSubject.h"
#include "services/DemoDataFiles.h"
#include "services/DemoFundDistributions.h"
#include "services/DemoFundManagers.h"
#include "services/DemoFundNavs.h"
#include "services/DemoSecurityRecords.h"
#include "services/ExFileTree.h"
#include "services/SecurityRecords.h"

namespace Qn::Services {

namespace {

// Keeps the order of the universe, so records built from the list stand in that order too. The
// predicate is a plain function pointer, so a lambda with captures does not fit.
std::vector<int32_t> IdsOf(const DemoUniverse& universe, bool (*wanted)(const DemoSecurity&)) {
  std::vector<int32_t> ids;
  for (const DemoSecurity& security : universe.securities)
    if (wanted(security)) ids.push_back(security.id);
  return ids;
}

// A file of one fund or company read by its key alone: where it lives and its record size.
struct KeyedKind {
  const char* iniKey;  // null: `folder` is fixed
  int32_t folder;
  size_t size;
};

// The report and holding files of a fund; each holds the earlier period once and the later twice.
constexpr KeyedKind kFundKinds[] = {
    {"fund_financial", 30173, 100},
    {"fund_balance", 30174, 348},
    {"fund_achievement", 30175, 244},
    {"fund_revenue", 30176, 60},
    {"fund_base_achievement_compare", 30177, 52},
    {"fund_trade_volume_info", 30178, 44},
    {"fund_position_info", 30179, 48},
    {"fund_other_asset", 30180, 24},
    {"fund_nav_change", 30181, 84},
    {"fund_share_data_change", kFundShareChangeFolder, 36},
    {"fund_block_investment_qn_industry_distribute", 30182, 332},
    {"fund_combine_investment_vip_stock", 30183, 56},
    {"fund_stock_investment_vip_stock", 30184, 56},
    {"fund_index_investment_vip_stock", 30185, 56},
    {"fund_buy_tot_stock", 30186, 28},
    {"fund_sale_tot_stock_for_security", 30187, 28},
    {"fund_sale_stock_detail", 30188, 40},
    {"fund_buy_stock_detail", 30189, 56},
    {"fund_hold_stock_detail", kFundHoldStockFolder, 52},
    {"fund_bond_group", 30190, 60},
    {"fund_bond_detail", 30191, 40},
    {"fund_bond_change_detail", 30192, 40},
    {nullptr, kFundBondHolderFolders[0], 104},
    {nullptr, kFundBondHolderFolders[1], 104},
};
// The statement and shareholder files of a company, likewise.
constexpr KeyedKind kCompanyKinds[] = {
    {nullptr, kBalanceFolder, 564}, {nullptr, 30070, 564},         {nullptr, 30072, 380}, {nullptr, 30074, 148},
    {nullptr, 30080, 104},          {nullptr, 30082, 164},         {nullptr, 30083, 92},  {nullptr, 30084, 88},
    {nullptr, 30085, 60},           {nullptr, kHolderFolder, 105}, {nullptr, 30076, 113},
};
// The industry distributions of a fund.
constexpr std::pair<const char*, int32_t> kDistributionKinds[] = {
    {"fund_combine_investment_industry_distribute", 30193},
    {"fund_stock_investment_industry_distribute", 30194},
    {"fund_index_investment_industry_distribute", 30195},
};

// Takes no id: for one kind, all funds or companies get the same bytes, and just the period date
// sets the records apart.
std::string ReportRecords(size_t size) {
  return EncodeDatedRecord(kReportPeriods[0], size) + EncodeDatedRecord(kReportPeriods[1], size) +
         EncodeDatedRecord(kReportPeriods[1], size);
}

// The remainder by 7 makes the 23 slots cycle, and adding period + 1 keeps them above zero. Key
// 6000101 leaves 2, so its slot 0 is 3e6 in period 0 and 4e6 in period 1.
std::array<double, 23> IndustryValues(int32_t key, int period) {
  std::array<double, 23> values{};
  for (size_t slot = 0; slot < values.size(); ++slot)
    values[slot] = 1e6 * static_cast<double>((key + slot) % 7 + period + 1);
  return values;
}

// Fund id ending in 3, period 1: 1e9 + 3e8 + 5e7 = 1.35e9. The asset allocation and the industry
// distributions both take their net assets from here, so they agree for a fund and period.
double NetAssetsOf(int32_t fundId, int period) { return 1e9 + 1e8 * (fundId % 10) + 5e7 * period; }

}  // namespace

std::vector<std::pair<const char*, int32_t>> DemoFundExFileKeys() {
  std::vector<std::pair<const char*, int32_t>> keys = {
      {"fund_issue_Info", kFundIssueFolder},
      {"fund_new_info", kFundNewInfoFileId},
      {"fund_open_issue_info", kFundOpenIssueFileId},
      {"fund_close_issue_info", kFundCloseIssueFileId},
      {"fund_bonus_data", kFundBonusFileId},
      {"fund_invesment_group", kFundInvesmentGroupFolder},
      {"stock_held_sum_for_security", kStockHeldSumFolder},
  };
  // A kind with a null key has a fixed folder, so there is no ini entry to give for it.
  for (const KeyedKind& kind : kFundKinds)
    if (kind.iniKey) keys.push_back({kind.iniKey, kind.folder});
  for (const auto& kind : kDistributionKinds) keys.push_back(kind);
  return keys;
}

// Puts the last six digits of the stock id on 6000000: 1600519 gives 6600519. Stocks whose ids
// differ by a multiple of 1000000 share a company, and with it the company's files.
int32_t DemoCompanyOf(int32_t stockId) { return 6000000 + stockId % 1000000; }

// Needs at least six trade dates once the universe has a fund, since tradeDates[5] is read without
// a check.
std::vector<FundInfo> DemoFundInfos(const DemoUniverse& universe) {
  std::vector<FundInfo> infos;
  for (const DemoSecurity& fund : universe.securities) {
    if (!IsFund(fund)) continue;
    const bool qdii = FundCategoryOf(fund) == 9;
    // The basic facts carry the NAV file's latest figure, so that the ledger and the panels agree with the series.
    const std::optional<NavRecord> latest = DemoLatestNavRecord(universe, fund);
    // A fund without a NAV record gets 0 here, not a no-value.
    const double nav = latest ? latest->nav : 0;
    // Two fields depend on the kind of fund: an open-end fund has 0 where a closed-end one has 5,
    // and 0 in place of the end date 20301231. Category 9 puts INT32_MIN where the others have
    // 60001.
    infos.push_back({fund.id, nav, 2e9, 6000101, DemoManagersText(universe, Security1Of(fund)), universe.tradeDates.front(), universe.tradeDates[5],
                     1.5e9, IsOpenEndFund(fund) ? 0 : 5, 23001, qdii ? INT32_MIN : 60001, 1.0,
                     universe.tradeDates.front(), IsOpenEndFund(fund) ? 0 : 20301231});
  }
  return infos;
}

// Empty for a fund that is not a money-market fund and for an unknown id. The income runs from
// 0.60 on day 0 to 0.66 on day 6 and starts again at 0.60 on day 7, so seven days in a row add up
// to 4.41.
std::vector<std::pair<int32_t, double>> DemoFundGains(const DemoUniverse& universe, int32_t fundId) {
  std::vector<std::pair<int32_t, double>> gains;
  for (const DemoSecurity& fund : universe.securities)
    if (fund.id == fundId && IsMoneyMarketFund(fund))
      for (size_t day = 0; day < universe.tradeDates.size(); ++day)
        gains.push_back({universe.tradeDates[day], 0.6 + static_cast<double>(day % 7) / 100.0});
  return gains;
}

std::optional<double> DemoSevenDayYield(const std::vector<std::pair<int32_t, double>>& gains, size_t day) {
  constexpr size_t kYieldDays = 7;
  // Tested before the loop because day is unsigned: day + 1 - 7 would wrap round to a huge index
  // for the first six days. A day past the end gives none as well.
  if (day + 1 < kYieldDays || day >= gains.size())
    return std::nullopt;
  double sum = 0;
  for (size_t i = day + 1 - kYieldDays; i <= day; ++i)
    sum += gains[i].second;
  // The income is for 10,000 units, so a year's fraction is mean * 365 / 10000, and in percent
  // mean * 365 / 100. The demo incomes give 4.41 / 7 * 365 / 100, about 2.30, on each day that has
  // a yield.
  return sum / kYieldDays * 365 / 100;
}

// Cash of 0.05 per unit becomes 500 per record. A fund without distributions gives an empty list,
// and so no records in the divided file.
std::vector<FundBonus> DemoFundBonuses(const DemoUniverse& universe, int32_t fundId) {
  constexpr double kUnits = 10000;  // units a bonus record's cash is given for
  std::vector<FundBonus> bonuses;
  for (const DemoDistribution& distribution : DemoFundDistributions(universe, fundId))
    bonuses.push_back({distribution.recordDate, distribution.exDate, kUnits, distribution.cashPerUnit * kUnits,
                       distribution.reinvestmentDate});
  return bonuses;
}

// Everything is a share of the net assets, so the parts keep their proportions between periods.
// With net assets of 1e9 the first figure is 6e8 and the last 1.1e9.
AssetAllocation DemoAssetAllocation(int32_t fundId, int period) {
  const double net = NetAssetsOf(fundId, period);
  return {fundId, net * 0.6, net * 0.2, net * 0.05, {net * 0.01, net * 0.02, net * 0.03}, net * 0.04, net, net * 1.1};
}

std::vector<std::pair<int32_t, std::array<float, 7>>> DemoFundCycleRates(const DemoUniverse& universe) {
  std::vector<std::pair<int32_t, std::array<float, 7>>> records;
  for (const int32_t fund : IdsOf(universe, IsFund)) {
    std::array<float, 7> returns{};
    // Eighths, some negative: exact in a float.
    for (size_t period = 0; period < returns.size(); ++period)
      returns[period] = static_cast<float>(fund % 10 * 3 + static_cast<int>(period) * 5 - 12) / 8.0f;
    records.push_back({fund, returns});
  }
  // Repeats the first fund's record unchanged. The check is needed because front() of an empty
  // vector is undefined.
  if (!records.empty()) records.push_back(records.front());
  return records;
}

// Fills the no-value into all nine rates first and overwrites those for which DemoNavGrowth has an
// answer, so a period the series cannot cover needs no branch of its own. The series and dividends
// are fetched once and used for the nine periods.
std::array<double, 9> DemoNavRaiseRates(const DemoUniverse& universe, int32_t fundId) {
  std::array<double, 9> rates;
  rates.fill(-DBL_MAX);
  const std::vector<int32_t>& dates = universe.tradeDates;
  if (dates.empty()) return rates;
  const std::vector<DemoFundNav> series = DemoFundNavSeries(universe, fundId);
  const std::vector<DemoFundDividend> dividends = DemoFundDividends(universe, fundId);
  const int32_t last = dates.back();
  // Too few trade dates give 0, a date before any NAV, so the growth is none and the rate stays at
  // -DBL_MAX. With six dates, five days back is the first of them.
  const auto tradeDaysBack = [&](size_t days) { return dates.size() > days ? dates[dates.size() - 1 - days] : 0; };
  // The order is that of the rates in the record, and there must be as many starts as rates, since
  // one index runs over both.
  const int32_t starts[] = {tradeDaysBack(1),
                            tradeDaysBack(5),
                            DemoMonthsBefore(last, 1),
                            DemoMonthsBefore(last, 3),
                            DemoMonthsBefore(last, 6),
                            DemoMonthsBefore(last, 12),
                            DemoMonthsBefore(last, 24),
                            last / 10000 * 10000 - 8870,  // the previous year's Dec 31
                            series.empty() ? 0 : series.front().date};
  // The growth is a fraction and the record holds percent: 0.05 is stored as 5.
  for (size_t period = 0; period < rates.size(); ++period)
    if (const auto growth = DemoNavGrowth(series, dividends, starts[period], last)) rates[period] = *growth * 100;
  return rates;
}

// Needs at least eleven trade dates when there is an open-end fund, because the issue records read
// tradeDates[10]. An empty calendar is refused before anything is written.
bool WriteDemoFundSharedFiles(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  error = "cannot write the fund records into " + dataFolder;
  if (universe.tradeDates.empty()) return false;
  const std::vector<int32_t> funds = IdsOf(universe, IsFund);
  const std::vector<int32_t> openEnd = IdsOf(universe, IsOpenEndFund);
  const std::vector<int32_t> stocks = IdsOf(universe, IsStock);

  std::string infos, raises, openIssues, closeIssues;
  // One loop builds both texts, so the basic facts and the growth rates list the same funds in the
  // same order.
  for (const FundInfo& info : DemoFundInfos(universe)) {
    infos += EncodeFundInfo(info);
    raises +=
        EncodeFundNavRaise(info.securityId, universe.tradeDates.back(), DemoNavRaiseRates(universe, info.securityId));
  }
  for (const int32_t fund : openEnd)
    openIssues += EncodeFundOpenIssue(fund, universe.tradeDates[0], universe.tradeDates[2], universe.tradeDates[10]);
  // A closed-end fund is one that is in the fund list but not in the open-end list. Its id goes
  // where the report files pass the period date.
  for (const int32_t fund : funds)
    if (std::find(openEnd.begin(), openEnd.end(), fund) == openEnd.end()) closeIssues += EncodeDatedRecord(fund, 220);
  if (!WriteExFile(dataFolder, kBigFileFolder, kFundNewInfoFileId, kBigFileFolder, infos) ||
      !WriteExFile(dataFolder, kBigFileFolder, kNavRaiseFileId, kBigFileFolder, raises) ||
      !WriteExFile(dataFolder, kFundIssueFolder, kFundOpenIssueFileId, kFundIssueFolder, openIssues) ||
      !WriteExFile(dataFolder, kFundIssueFolder, kFundCloseIssueFileId, kFundIssueFolder, closeIssues))
    return false;

  // The lambdas are called for a fund id and return that fund's records joined together; an empty
  // string stands for a fund without dividends. If the bonus file fails, the share file is not
  // tried.
  const bool divided =
      WriteDivided(dataFolder, kBigFileFolder, kFundBonusFileId, funds, 56,
                   [&](int32_t id) {
                     std::string bytes;
                     for (const FundBonus& bonus : DemoFundBonuses(universe, id)) bytes += EncodeFundBonus(bonus);
                     return bytes;
                   }) &&
      WriteDivided(dataFolder, kBigFileFolder, kFundSharesFileId, funds, 20,
                   [&](int32_t) {
                     // The first record repeats the 2e9 and 1.5e9 of DemoFundInfos, and the second
                     // steps up to 2.4e9 and 1.8e9 on the last trade date.
                     return EncodeFundShares(universe.tradeDates.front(), 2e9, 1.5e9) +
                            EncodeFundShares(universe.tradeDates.back(), 2.4e9, 1.8e9);
                   });
  if (!divided) return false;

  // The index picks the figures, while the file is named by the date in kReportPeriods: period 0
  // goes into 20231231.
  for (int period = 0; period < 2; ++period) {
    std::string allocations, fundIndustries, companyIndustries, sums;
    for (const int32_t fund : openEnd) {
      allocations += EncodeAssetAllocation(DemoAssetAllocation(fund, period));
      fundIndustries += EncodeIndustryDistribution(fund, IndustryValues(fund, period), NetAssetsOf(fund, period));
    }
    // 6000101 is the company DemoFundInfos gives to the funds. Its distribution is encoded without
    // net assets, unlike the funds' own.
    companyIndustries = EncodeIndustryDistribution(6000101, IndustryValues(6000101, period));
    // Keyed by stock within a period's file. WriteDemoFundRecords writes the reverse, a stock's
    // file with records keyed by period.
    for (const int32_t stock : stocks) sums += EncodeStockHeldSum(stock, 2, 3e6, 1.5);
    const int32_t id = kReportPeriods[period];
    if (!WriteExFile(dataFolder, kAssetAllocationPeriodFolder, id, kAssetAllocationPeriodFolder, allocations) ||
        !WriteExFile(dataFolder, kFundIndustryPeriodFolder, id, kFundIndustryPeriodFolder, fundIndustries) ||
        !WriteExFile(dataFolder, kCompanyIndustryPeriodFolder, id, kCompanyIndustryPeriodFolder, companyIndustries) ||
        !WriteExFile(dataFolder, kStockHeldSumPeriodFolder, id, kStockHeldSumPeriodFolder, sums))
      return false;
  }
  std::string cycleRates;
  for (const auto& [fund, returns] : DemoFundCycleRates(universe)) cycleRates += EncodeFundCycleRates(fund, returns);
  if (!WriteExFile(dataFolder, kBigFileFolder, kFundCycleRateFileId, kBigFileFolder, cycleRates)) return false;
  error.clear();
  return true;
}

bool WriteDemoFundRecords(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  if (!WriteDemoFundSharedFiles(universe, dataFolder, error)) return false;
  // Set again because the shared files cleared it on success.
  error = "cannot write the fund records into " + dataFolder;
  const std::vector<int32_t> openEnd = IdsOf(universe, IsOpenEndFund);
  const std::vector<int32_t> stocks = IdsOf(universe, IsStock);
  std::vector<int32_t> companies;
  for (const int32_t stock : stocks) companies.push_back(DemoCompanyOf(stock));
  // All open-end funds are passed, but DemoFundGains is empty for those outside the money market,
  // so their content is empty. The first six days have no yield and store -DBL_MAX.
  bool written =
      WritePerSecurity(dataFolder, kGainFolder, openEnd,
                       [&](int32_t id) {
                         std::string bytes;
                         const auto gains = DemoFundGains(universe, id);
                         for (size_t day = 0; day < gains.size(); ++day)
                           bytes += EncodeFundGain(gains[day].first, gains[day].second,
                                                   DemoSevenDayYield(gains, day).value_or(-DBL_MAX));
                         return bytes;
                       }) &&
      WritePerSecurity(dataFolder, kFundInvesmentGroupFolder, openEnd, [](int32_t id) {
        // The period is not among the values encoded, so the order tells the two records apart:
        // earlier first.
        return EncodeAssetAllocation(DemoAssetAllocation(id, 0)) + EncodeAssetAllocation(DemoAssetAllocation(id, 1));
      });
  // After a failure the loops still run to their end, but the && keeps them from writing more.
  for (const KeyedKind& kind : kFundKinds)
    written = written &&
              WritePerSecurity(dataFolder, kind.folder, openEnd, [&](int32_t) { return ReportRecords(kind.size); });
  for (const KeyedKind& kind : kCompanyKinds)
    written = written &&
              WritePerSecurity(dataFolder, kind.folder, companies, [&](int32_t) { return ReportRecords(kind.size); });
  // The folder is captured by an initialiser of its own because C++17 does not let a lambda
  // capture a structured binding.
  for (const auto& [key, folder] : kDistributionKinds)
    written = written && WritePerSecurity(dataFolder, folder, openEnd, [&, folder = folder](int32_t id) {
                std::string bytes;
                // Here the period is the key of the record, where the shared files use the fund.
                // The third kind is encoded without net assets, so it is picked out by its folder.
                for (int period = 0; period < 2; ++period)
                  bytes += folder == kDistributionKinds[2].second
                               ? EncodeIndustryDistribution(kReportPeriods[period], IndustryValues(id, period))
                               : EncodeIndustryDistribution(kReportPeriods[period], IndustryValues(id, period),
                                                            NetAssetsOf(id, period));
                return bytes;
              });
  for (const int32_t folder : kStockHeldFolders)
    written = written && WritePerSecurity(dataFolder, folder, stocks, [&](int32_t) {
                std::string bytes;
                // Up to four records a stock: for each period the first two open-end funds, with
                // 1e6 and 2e6. With both funds present that matches the count of 2 and the 3e6 in
                // the held sums.
                for (const int32_t period : kReportPeriods)
                  for (size_t i = 0; i < 2 && i < openEnd.size(); ++i)
                    bytes += EncodeStockHeld(openEnd[i], period, 1e6 * static_cast<double>(i + 1), 0.5);
                return bytes;
              });
  // The later sum adds the last digit of the stock id, so a stock ending in 7 has 3000007 there
  // against 3000000 in the earlier period.
  written = written && WritePerSecurity(dataFolder, kStockHeldSumFolder, stocks, [&](int32_t id) {
              return EncodeStockHeldSum(kReportPeriods[0], 2, 3e6, 1.5) +
                     EncodeStockHeldSum(kReportPeriods[1], 2, 3e6 + id % 10, 1.5);
            });
  if (!written) return false;
  error.clear();
  return true;
}

}  // namespace Qn::Services
