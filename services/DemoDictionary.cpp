#include "services/DemoDictionary.h"

#include "services/DemoFundChartFiles.h"
#include "services/DemoFundReports.h"
#include "services/ExFileTree.h"

namespace Qn::Services {

namespace {

int32_t ClassOf(const DemoSecurity& security) { return (security.securityTypeId >> 4) & 0xF; }

constexpr int32_t kFundClass = 1;
constexpr int32_t kBondClass = 2;
constexpr int32_t kMoneyMarket = 8;

// The maker's industries 42000001-42000004 under the two top levels 42000101 and 42000102.
std::vector<CodeTable> FixedTables() {
  return {
      {3, {{1, "开放式"}, {2, "封闭式"}, {1, "重复的编号"}, {3, "LOF"}}, {}},
      // Share issue and change kinds; 4 has no text.
      {8, {{1, "增发"}, {2, "首发"}, {3, "送转股"}, {14, "配股"}, {15, "定向增发"}}, {}},
      {9, {{1, "网上定价发行"}, {2, "网下询价配售"}}, {}},  // issue methods; 7 has no text
      {10, {{1, "预增"}, {2, "预减"}}, {}},  // pre-announcement kinds; 3 has no text
      // Company report periods 1 to 5, then the fund report-period codes.
      {11,
       {{1, "一季报"}, {2, "中报"}, {3, "三季报"}, {4, "年报"}, {5, "  半年报 "}, {40040001, "一季报"},
        {40040002, "二季报"}, {40040003, "中报"}, {40040004, "三季报"}, {40040006, "四季报"}, {40040009, "年报"}},
       {}},
      {18, {{1, "派息"}, {2, "送股"}, {3, "送股派息"}}, {}},  // distribution kinds; 9 has no text
      {21,
       {{42000001, " 银行 "},
        {42000002, "证券"},
        {42000003, "医药生物  "},
        {42000004, "电子"},
        {42000101, "金融"},
        {42000102, "制造"}},
       {}},
      {22, {{42100001, "J 金融业"}, {42100002, "C 制造业"}}, {}},
      {23, {{1, "股票型"}, {2, "混合型"}, {3, "债券型"}, {4, "货币型"}}, {}},
      {26, {}, {{42000001, 42000101}, {42000002, 42000101}, {42000003, 42000102}, {42000004, 42000102}}},
      // 20000027 an adviser without a collection; 50010112 the all-funds collection.
      {27, {{1, "主动"}, {2, "被动"}, {20000027, "演示投资顾问"}, {50010112, "代码表中的全部基金"}}, {}},
      // 6000101 the funds' manager.
      {29,
       {{6000001, "演示基金管理有限公司"}, {6000002, "示范证券股份有限公司"}, {6000101, "演示基金管理有限公司"}},
       {}},
      {31, {{6000101, "中国演示银行"}, {6000102, "示范商业银行"}}, {}},
      {33, {}, {{2000008, 2000108}}},
      {41, {}, {{42000001, 41000001}, {42000002, 41000002}, {42000003, 41000003}, {42000004, 41000004}}},
      {43, {}, {{4000301, 1}}},
      {44, {}, {{42100001, 42100000}, {42100002, 42100000}}},
      {45, {}, {{42100001, 1}, {42100002, 2}}},
      {46, {{1, "J66"}, {2, "C27"}}, {}},
      {50, {{1, "净值"}, {2, "收益"}, {20000101, "演示证券研究所"}, {20000102, "示范研究中心"}}, {}},
      {51, {{1, "A类"}, {2, "C类"}, {6000101, "演示基金管理有限公司"}}, {}},
      {52, {{1, "近一月"}, {2, "近一年"}}, {}},
      {58, {{1, std::string(200, 'A')}, {2, "短"}}, {}},
      {60, {{1, "低风险"}, {2, "中风险"}, {3, "高风险"}}, {}},
      {61, {{0, "成长型"}, {1, "平衡型"}, {2, "指数型"}}, {}},
      {74, {}, {{1, 10}, {2, 20}, {3, 10}}},
  };
}

}  // namespace

std::vector<CodeTable> DemoCodeTables(const DemoUniverse& universe) {
  std::vector<CodeTable> tables = FixedTables();
  for (CodeTable& table : tables)
    if (table.number == 27)
      for (const auto& company : DemoFundCompanyNames()) table.names.push_back(company);
  CodeTable shortNames{59, {}, {}};
  for (const DemoSecurity& security : universe.securities)
    if (IsFund(security))
      shortNames.names.push_back({security.id, "演示基金" + security.code});
  tables.push_back(std::move(shortNames));
  tables.push_back({kFundBenchmarkTable, {}, DemoFundBenchmarks(universe)});
  return tables;
}

std::vector<InterestRecord> DemoInterestRates() {
  // The three series from 2015 to the end of the calendar, in the order of
  // their start dates, the series mixed as the data service sends them. In:
  // the deposit rates, code 2 (the ledger's default rate is the rate less
  // the second one) and code 8 (the risk statistics' risk-free rate), which
  // change on the same dates in 2015. Out: the lending rate, code 1. Basic:
  // the central bank's rate, code 1.
  return {
      {1, 2, 20150301, 2.50, 0.35}, {1, 8, 20150301, 4.35, 0.35}, {2, 1, 20150301, 5.35, 0.00},
      {3, 1, 20150301, 2.25, 0.00}, {1, 2, 20151024, 1.50, 0.35}, {1, 8, 20151024, 3.50, 0.35},
      {2, 1, 20151024, 4.35, 0.00}, {1, 2, 20200101, 1.50, 0.30}, {2, 1, 20200120, 4.15, 0.00},
      {2, 1, 20200420, 3.85, 0.00}, {3, 1, 20211207, 2.00, 0.00}, {2, 1, 20211220, 3.80, 0.00},
      {2, 1, 20220120, 3.70, 0.00}, {2, 1, 20220822, 3.65, 0.00}, {1, 2, 20220915, 1.45, 0.25},
      {1, 8, 20220915, 3.25, 0.25}, {1, 8, 20230608, 3.00, 0.25}, {2, 1, 20230620, 3.55, 0.00},
      {2, 1, 20230821, 3.45, 0.00}, {1, 2, 20230901, 1.35, 0.20}, {1, 2, 20231222, 1.25, 0.20},
      {1, 8, 20231222, 2.75, 0.20}, {2, 1, 20240722, 3.35, 0.00}, {1, 2, 20240725, 1.10, 0.15},
      {1, 8, 20240725, 2.50, 0.15}, {3, 1, 20240726, 1.75, 0.00}, {2, 1, 20241021, 3.10, 0.00},
  };
}

std::vector<std::pair<int32_t, int32_t>> DemoExtents(const DemoUniverse& universe) {
  std::vector<std::pair<int32_t, int32_t>> extents;
  for (const DemoSecurity& security : universe.securities) {
    const int32_t kind = ClassOf(security);
    extents.push_back({security.id, kind == kFundClass ? 3 : kind == kBondClass ? 1 : 7});
  }
  return extents;
}

std::vector<std::pair<int32_t, int32_t>> DemoMasterFunds(const DemoUniverse& universe) {
  // The second and third funds are share classes of the first; every other
  // fund, the first among them, is its own master. A later record of the
  // second fund changes nothing.
  std::vector<std::pair<int32_t, int32_t>> classes;
  std::vector<std::pair<int32_t, int32_t>> own;
  int32_t first = 0;
  for (const DemoSecurity& security : universe.securities) {
    if (!IsFund(security))
      continue;
    if (first == 0)
      first = security.id;
    if (security.id != first && classes.size() < 2)
      classes.push_back({security.id, first});
    else
      own.push_back({security.id, security.id});
  }
  std::vector<std::pair<int32_t, int32_t>> masters = classes;
  masters.insert(masters.end(), own.begin(), own.end());
  if (!classes.empty())
    masters.push_back({classes.front().first, classes.front().first});
  return masters;
}

std::vector<int32_t> DemoCurrencyFunds(const DemoUniverse& universe) {
  std::vector<int32_t> funds;
  for (const DemoSecurity& security : universe.securities)
    if (IsFund(security) && FundCategoryOf(security) == kMoneyMarket)
      funds.push_back(security.id);
  return funds;
}

std::string EncodeCodeTable(const CodeTable& table) {
  std::string bytes;
  for (const auto& [id, name] : table.names)
    bytes += EncodeCodeName(id, name);
  for (const auto& [id, value] : table.values)
    bytes += EncodeIdValue(id, value);
  return bytes;
}

bool WriteDemoDictionary(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  std::string extents, masters, currencyFunds, rates;
  for (const auto& [id, flags] : DemoExtents(universe))
    extents += EncodeIdValue(id, flags);
  for (const auto& [fund, master] : DemoMasterFunds(universe))
    masters += EncodeIdValue(fund, master);
  for (const int32_t fund : DemoCurrencyFunds(universe))
    currencyFunds += EncodeId(fund);
  for (const InterestRecord& rate : DemoInterestRates())
    rates += EncodeInterestRecord(rate);
  bool written = WriteExFile(dataFolder, kCodeTableKind, kExtentFileId, kCodeTableKind, extents) &&
                 WriteExFile(dataFolder, kCodeTableKind, kMasterFundFileId, kCodeTableKind, masters) &&
                 WriteExFile(dataFolder, kInterestFileKind, kCurrencyFundFileId, kInterestFileKind, currencyFunds) &&
                 WriteExFile(dataFolder, kInterestFileKind, kInterestFileId, kInterestFileKind, rates);
  for (const CodeTable& table : DemoCodeTables(universe))
    written = written && WriteExFile(dataFolder, kCodeTableKind, table.number, kCodeTableKind, EncodeCodeTable(table));
  if (!written)
    error = "cannot write the dictionary files into " + dataFolder;
  return written;
}

}  // namespace Qn::Services
