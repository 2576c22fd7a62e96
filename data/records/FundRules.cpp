#include "data/records/FundRules.h"

#include <cstring>

#include "core/table/NoValue.h"

namespace Qn::Data {

namespace {

std::optional<double> Present(double value) {
  if (Qn::Core::IsNoValue(value)) return std::nullopt;
  return value;
}

}  // namespace

void FillBarFromNav(FundNavFile& navs, int32_t index, HisTradeData& bar) {
  std::memset(&bar, 0, sizeof bar);
  navs.EnsureLoaded();
  if (!navs.loaded || !navs.records || navs.count <= 0) return;
  const bool inside = index >= 0 && index < navs.count;
  const FundNetValueData& own = navs.records[inside ? index : 0];
  const bool previousInside = index - 1 >= 0 && index - 1 < navs.count;
  const FundNetValueData& previous = previousInside ? navs.records[index - 1] : own;
  const auto nav = static_cast<float>(own.unitNav);
  bar.date = own.date;
  bar.previousClose = static_cast<float>(previous.unitNav);
  bar.open = bar.high = bar.low = bar.close = nav;
  bar.amount = static_cast<double>(static_cast<float>(own.secondFigure));
}

double FundNavOn(FundNavFile& navs, int32_t date) {
  const int32_t index = navs.GetIndexByDate(date);
  if (index < 0 || index >= navs.count) return Qn::Core::NOVALUE_DOUBLE;
  return navs.records[index].unitNav;
}

std::optional<int32_t> PurchaseStartDate(const FundOpenIssueInfo& issue) {
  if (issue.purchaseFirstDay <= 19800100) return std::nullopt;
  return issue.purchaseFirstDay;
}

double IncomePerUnit(const FundGainData& gain) { return gain.incomePer10000Units / 10000; }

double DividendPerUnit(const FundBonusData& bonus) { return bonus.units == 0 ? 0 : bonus.cash / bonus.units; }

double DividendCash(const FundBonusData& bonus, double units) { return units * DividendPerUnit(bonus); }

std::optional<int32_t> ReinvestmentDate(const FundBonusData& bonus) {
  if (bonus.reinvestmentDate < 1) return std::nullopt;
  return bonus.reinvestmentDate;
}

double UnitsAfterSplit(const FundShareRatio& split, double units) { return units * split.ratio; }

std::array<double, 5> AssetGroupValues(const FundInvesmentGroup& group) {
  const double fourth = group.fourthGroupParts[0] + group.fourthGroupParts[1] + group.fourthGroupParts[2];
  return {group.firstGroup, group.secondGroup, group.thirdGroup, fourth, group.fifthGroup};
}

std::optional<double> NetAssetValue(const FundInvesmentGroup& group) { return Present(group.netAssetValue); }

std::optional<double> TotalAssetValue(const FundInvesmentGroup& group) { return Present(group.totalAssetValue); }

std::optional<double> IndustryShareOfNetAssets(const FundCombineInvestmentIndustryDistribute& distribution, int slot) {
  const std::optional<double> netAssets = Present(distribution.netAssetValue);
  if (slot < 1 || slot > kIndustrySlots || !netAssets || *netAssets == 0) return std::nullopt;
  return distribution.industryValue[slot - 1] / *netAssets * 100;
}

}  // namespace Qn::Data
