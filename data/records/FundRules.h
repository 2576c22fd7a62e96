#pragma once
// The rules over fund records: daily bars from NAV records, the NAV in force
// on a date, dividends, splits, issue dates, the asset allocation's groups and
// the share of an industry.
#include <array>
#include <cstdint>
#include <optional>

#include "data/datafile/DataFile.h"
#include "data/records/FundHoldingRecords.h"
#include "data/records/FundRecords.h"
#include "data/records/FundReportRecords.h"
#include "data/records/FundShareRecords.h"
#include "data/records/HisTradeRecords.h"
#include "driver/engine/FileHeads.h"

namespace Qn::Data {

using FundNavFile = DataFile<blk_QnExFile_FileHead, FundNetValueData>;

// Clears the bar and fills it from NAV record `index`: its date, open to close
// its NAV as float, amount its second figure through float, previous close the
// NAV of record index - 1 (of the record itself for the first). An index
// outside the records fills the bar's own fields from the first record, and
// its previous close from index - 1 when that is a record. Without records
// the bar stays zero.
void FillBarFromNav(FundNavFile& navs, int32_t index, HisTradeData& bar);

// The NAV in force on the date: the record of the date or the nearest
// earlier one, the first before the first and the last after the last; the
// no-value double without records.
double FundNavOn(FundNavFile& navs, int32_t date);

// The first day purchases are accepted; none when not above 19800100.
std::optional<int32_t> PurchaseStartDate(const FundOpenIssueInfo& issue);

// The income per unit of a money-market fund's day.
double IncomePerUnit(const FundGainData& gain);

// Cash per unit; 0 when the dividend refers to no units.
double DividendPerUnit(const FundBonusData& bonus);
// The cash a holding of `units` receives.
double DividendCash(const FundBonusData& bonus, double units);
// The date whose NAV turns a reinvested dividend into units; none (the
// dividend is paid in cash) when below 1.
std::optional<int32_t> ReinvestmentDate(const FundBonusData& bonus);
// The units held after the split.
double UnitsAfterSplit(const FundShareRatio& split, double units);

// The five asset groups' market values, first to fifth; the fourth is the
// sum of its three parts.
std::array<double, 5> AssetGroupValues(const FundInvesmentGroup& group);
// The fund's net and total asset values; none when marked missing.
std::optional<double> NetAssetValue(const FundInvesmentGroup& group);
std::optional<double> TotalAssetValue(const FundInvesmentGroup& group);

// The share in percent of industry slot 1 to 23 in the fund's net asset
// value; none for another slot or without a net asset value.
std::optional<double> IndustryShareOfNetAssets(const FundCombineInvestmentIndustryDistribute& distribution, int slot);

}  // namespace Qn::Data
