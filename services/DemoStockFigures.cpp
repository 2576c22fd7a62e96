#include "services/DemoStockFigures.h"

#include <utility>

#include "services/DemoFundRecords.h"

namespace Qn::Services {

namespace {

constexpr int32_t kFirstReportYear = 2005;
constexpr int32_t kLastReportYear = 2024;
constexpr int32_t kPeriodDigits[] = {1, 3, 5, 9};
constexpr int32_t kCurrentVariant = 11;
constexpr int32_t kPublishedVariant = 10;

// The demo's stocks with their place, in id order.
std::vector<std::pair<size_t, int32_t>> Stocks(const DemoUniverse& universe) {
  std::vector<std::pair<size_t, int32_t>> stocks;
  for (const DemoSecurity& security : universe.securities)
    if (IsStock(security))
      stocks.emplace_back(stocks.size(), security.id);
  return stocks;
}

double Earnings(size_t k, int32_t year, int32_t quarters) {
  const double sign = k == kLossMakingStock ? -1.0 : 1.0;
  return sign * static_cast<double>(k + 1) * 1e6 * (year - 2000) * quarters;
}

double BookValue(size_t k, int32_t year, int32_t quarters) {
  return static_cast<double>(k + 1) * 1e8 * (year - 2000) + quarters * 1e6;
}

void AddRecord(DemoTable& table, std::string key, std::vector<double> values) {
  table.keys.push_back(std::move(key));
  table.tags.push_back(PieceInteger(static_cast<int64_t>(table.tags.size()), 4));
  for (size_t file = 0; file < values.size(); ++file)
    table.values[file].fields.push_back(PieceDouble(values[file]));
}

std::vector<DemoValueFile> DoubleFiles(int32_t keyFile, int32_t first, int32_t last) {
  std::vector<DemoValueFile> files;
  for (int32_t id = first; id <= last; ++id)
    files.push_back({id, keyFile + 1 + static_cast<int32_t>(files.size()), {'D', 8}, {}});
  return files;
}

}  // namespace

DemoTable DemoStockShareTable(const DemoUniverse& universe) {
  DemoTable table{kStockShareTable, kStockShareTable * 1000, {{'I', 4}, {'I', 4}}, {}, {}, {}};
  table.values = {{kTradableSharesIndicator, table.keyFileId + 1, {'D', 8}, {}},
                  {kTotalSharesCapitalIndicator, table.keyFileId + 2, {'D', 8}, {}}};
  for (const auto& [k, id] : Stocks(universe)) {
    const int32_t company = DemoCompanyOf(id);
    const double n = static_cast<double>(k + 1);
    if (k == kLateSharesStock) {
      AddRecord(table, PieceInteger(company, 4) + PieceInteger(20250106, 4), {240e6, 300e6});
      continue;
    }
    AddRecord(table, PieceInteger(company, 4) + PieceInteger(20190101, 4), {n * 50e6, n * 100e6});
    AddRecord(table, PieceInteger(company, 4) + PieceInteger(20230703, 4), {n * 120e6, n * 150e6});
  }
  return table;
}

DemoTable DemoCompanyReportTable(const DemoUniverse& universe) {
  DemoTable table{kCompanyReportTable, kCompanyReportTable * 1000, {{'I', 8}}, {}, {}, {}};
  table.values = DoubleFiles(table.keyFileId, kFirstIncomeIndicator, kLastIncomeIndicator);
  table.values.insert(table.values.begin(),
                      {kBookValueIndicator, table.keyFileId + 1 + static_cast<int32_t>(table.values.size()),
                       {'D', 8}, {}});
  // Each report: its book value, then the income statement around its earnings.
  const auto report = [&](int64_t key, double book, double earnings) {
    std::vector<double> values{book};
    for (int32_t id = kFirstIncomeIndicator; id <= kLastIncomeIndicator; ++id)
      values.push_back(earnings + (id - kEarningsIndicator) * 1000.0);
    AddRecord(table, PieceInteger(key, 8), std::move(values));
  };
  for (const auto& [k, id] : Stocks(universe)) {
    const int32_t company = DemoCompanyOf(id);
    for (int32_t year = kFirstReportYear; year <= kLastReportYear; ++year)
      for (int32_t quarters = 1; quarters <= 4; ++quarters) {
        const int32_t digit = kPeriodDigits[quarters - 1];
        const double book = BookValue(k, year, quarters);
        const double earnings = Earnings(k, year, quarters);
        // Keys ascend: the published variant 10 before the current 11.
        if (year == 2006 && digit != 9)
          report(ReportKey(company, year, digit, kPublishedVariant), book, earnings * 4 / 5);
        report(ReportKey(company, year, digit, kCurrentVariant), book, earnings);
      }
  }
  return table;
}

DemoTable DemoMainIncomeTable(const DemoUniverse& universe) {
  DemoTable table{kMainIncomeTable, kMainIncomeTable * 1000, {{'I', 8}, {'I', 4}}, {}, {}, {}};
  table.values = DoubleFiles(table.keyFileId, kFirstMainIncomeIndicator, kLastMainIncomeIndicator);
  for (const auto& [k, id] : Stocks(universe))
    for (int32_t year = 2023; year <= kLastReportYear; ++year)
      for (const int32_t digit : kPeriodDigits)
        for (int32_t item = 1; item <= 3; ++item) {
          std::vector<double> values;
          for (int32_t figure = kFirstMainIncomeIndicator; figure <= kLastMainIncomeIndicator; ++figure)
            values.push_back(item * 1e6 + (figure - kFirstMainIncomeIndicator) * 1e3 + static_cast<double>(k));
          AddRecord(table, PieceInteger(ReportKey(DemoCompanyOf(id), year, digit, kCurrentVariant), 8) +
                               PieceInteger(item, 4),
                    std::move(values));
        }
  return table;
}

}  // namespace Qn::Services
