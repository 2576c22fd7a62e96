#pragma once
// The demo universe's fund, holding, company statement and shareholder
// files: the global fund files (basic facts, growth rates, issues), the
// money-market funds' income files (a day's income and seven-day yield), the
// divided files of dividends and share counts, the report and holding files of every open-end fund (keyed by its
// own id, which is also its entity id here), the holder files of every stock,
// the statement and shareholder files of each stock's company, and the
// per-period files of two report periods.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/DemoUniverse.h"
#include "services/FundRecordEncoders.h"

namespace Qn::Services {

// The keys of "data_exfile.ini" that name fund files, with their values in the demo.
std::vector<std::pair<const char*, int32_t>> DemoFundExFileKeys();

inline constexpr int32_t kFundIssueFolder = 30161;           // "fund_issue_Info"
inline constexpr int32_t kFundNewInfoFileId = 30162;         // "fund_new_info", in "dir_30007"
inline constexpr int32_t kFundOpenIssueFileId = 30163;       // "fund_open_issue_info"
inline constexpr int32_t kFundCloseIssueFileId = 30164;      // "fund_close_issue_info"
inline constexpr int32_t kFundBonusFileId = 30165;           // "fund_bonus_data", in "dir_30007"
inline constexpr int32_t kFundInvesmentGroupFolder = 30170;  // "fund_invesment_group"
inline constexpr int32_t kFundHoldStockFolder = 30171;       // "fund_hold_stock_detail"
inline constexpr int32_t kFundShareChangeFolder = 30172;     // "fund_share_data_change"
inline constexpr int32_t kStockHeldSumFolder = 30196;        // "stock_held_sum_for_security"
// Folders and files the terminal fixes.
inline constexpr int32_t kGainFolder = 30014;
inline constexpr int32_t kNavRaiseFileId = 30127;
inline constexpr int32_t kFundSharesFileId = 30090;
inline constexpr int32_t kFundCycleRateFileId = 30251;  // in folder 30007
inline constexpr int32_t kStockHeldFolders[] = {30120, 30123};
inline constexpr int32_t kFundBondHolderFolders[] = {30077, 30078};
inline constexpr int32_t kBalanceFolder = 30068;
inline constexpr int32_t kHolderFolder = 30075;
inline constexpr int32_t kAssetAllocationPeriodFolder = 30248;  // id: the report period
inline constexpr int32_t kFundIndustryPeriodFolder = 30155;     // id: the report period
inline constexpr int32_t kCompanyIndustryPeriodFolder = 30214;  // id: the report period
inline constexpr int32_t kStockHeldSumPeriodFolder = 30122;     // id: the report period

// The two report periods, earlier first; the per-period files are named by them.
inline constexpr int32_t kReportPeriods[] = {20231231, 20240630};

// The company (institution id) of a stock.
int32_t DemoCompanyOf(int32_t stockId);

// The funds' basic facts, in file order; the unit NAV is the last of the fund's NAV file.
std::vector<FundInfo> DemoFundInfos(const DemoUniverse& universe);
std::vector<std::pair<int32_t, double>> DemoFundGains(const DemoUniverse& universe, int32_t fundId);  // date, income
// The seven-day annualised yield in percent on gains[day]: the mean income
// per 10,000 units of the seven days ending there, over a year; none for the
// first six days.
std::optional<double> DemoSevenDayYield(const std::vector<std::pair<int32_t, double>>& gains, size_t day);
// The fund's dividends (DemoFundDistributions.h), the cash given per 10,000 units.
std::vector<FundBonus> DemoFundBonuses(const DemoUniverse& universe, int32_t fundId);
// The growth record's rates in percent up to the last trade date, computed
// from the fund's NAV series with its dividends (DemoNavGrowth), so that they
// agree with the NAV file and the calculation service: the last trade day,
// five trade days, 1, 3, 6, 12 and 24 months, the year to date and since the
// first NAV. -DBL_MAX where the series does not reach back that far.
std::array<double, 9> DemoNavRaiseRates(const DemoUniverse& universe, int32_t fundId);
AssetAllocation DemoAssetAllocation(int32_t fundId, int period);  // period: 0 or 1
// The period-return records in file order: every fund once in id order, the
// first fund again at the end (a fund with two records).
std::vector<std::pair<int32_t, std::array<float, 7>>> DemoFundCycleRates(const DemoUniverse& universe);

// Writes the files into the data folder. False, with the reason, when a
// file cannot be written. The shared files alone are the global, divided and
// per-period files, without the files of each security.
bool WriteDemoFundSharedFiles(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);
bool WriteDemoFundRecords(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
