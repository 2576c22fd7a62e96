/*
 * Computes the share, company report and main-business tables from each stock's place, the year
 * and the period. DemoStockPlaces numbers the stocks, and the three table builders loop over its
 * result, turning each id into a company for the record key. Columns and fields are built in
 * separate steps and matched by position, so a change to the order of one must be made in the
 * other. The small helpers hold the formulas and the numbering of the value files.
 */
#include "services/DemoStockFigures.h"

#include <utility>

#include "services/DemoFundRecords.h"

namespace Qn::Services {

namespace {

constexpr int32_t kFirstReportYear = 2005;
constexpr int32_t kLastReportYear = 2024;
// Indexed by quarters - 1. The digits ascend, which keeps the report keys of a year in ascending
// order.
constexpr int32_t kPeriodDigits[] = {1, 3, 5, 9};
constexpr int32_t kCurrentVariant = 11;
constexpr int32_t kPublishedVariant = 10;

// Place 1 in 2024 with four quarters gives -1 × 2 × 1,000,000 × 24 × 4 = -192,000,000.
double Earnings(size_t k, int32_t year, int32_t quarters) {
  const double sign = k == kLossMakingStock ? -1.0 : 1.0;
  return sign * static_cast<double>(k + 1) * 1e6 * (year - 2000) * quarters;
}

// Takes no loss sign, so the loss-making stock pairs negative earnings with a positive book value.
// Place 0 in 2024 with four quarters has 2,404,000,000.
double BookValue(size_t k, int32_t year, int32_t quarters) {
  return static_cast<double>(k + 1) * 1e8 * (year - 2000) + quarters * 1e6;
}

// Expects one value per column of the table, in column order; the count is not checked here.
void AddDoubleRecord(DemoTable& table, std::string key, const std::vector<double>& values) {
  std::vector<std::string> fields;
  for (const double value : values)
    fields.push_back(PieceDouble(value));
  AddDemoRecord(table, std::move(key), std::move(fields));
}

// Covers both ends of the indicator range and numbers the files upward from keyFile + 1. With key
// file 23000, indicators 30900214 to 30900219 get files 23001 to 23006.
std::vector<DemoValueFile> DoubleFiles(int32_t keyFile, int32_t first, int32_t last) {
  std::vector<DemoValueFile> files;
  for (int32_t id = first; id <= last; ++id)
    files.push_back({id, keyFile + 1 + static_cast<int32_t>(files.size()), {'D', 8}, {}});
  return files;
}

// The holder figures of a share record: the dates 30 days after the record's
// (as yyyymmdd arithmetic), the rest (indicator - 30100000) x 1000 + k.
std::vector<std::string> HolderFigures(size_t k, int32_t date) {
  // One field per entry of kShareHolderFigures, in its order. Indicator 30100011 at place 2 gives
  // 11 × 1,000 + 2 = 11,002.
  std::vector<std::string> fields;
  for (const int32_t id : kShareHolderFigures)
    fields.push_back(id == kHoldersDateIndicator || id == kTradableHoldersDateIndicator
                         ? PieceInteger(date + 30, 4)
                         : PieceDouble((id - 30100000) * 1000.0 + static_cast<double>(k)));
  return fields;
}

}  // namespace

// The list's size before each insertion is the stock's place, so other securities in between use
// up no number.
std::vector<std::pair<size_t, int32_t>> DemoStockPlaces(const DemoUniverse& universe) {
  std::vector<std::pair<size_t, int32_t>> stocks;
  for (const DemoSecurity& security : universe.securities)
    if (IsStock(security))
      stocks.emplace_back(stocks.size(), security.id);
  return stocks;
}

DemoTable DemoStockShareTable(const DemoUniverse& universe) {
  DemoTable table{kStockShareTable, kStockShareTable * 1000, {{'I', 4}, {'I', 4}}, {}, {}, {}};
  table.values = {{kTradableSharesIndicator, table.keyFileId + 1, {'D', 8}, {}},
                  {kTotalSharesCapitalIndicator, table.keyFileId + 2, {'D', 8}, {}}};
  // The two date indicators need integer columns, and this test must agree with the one in
  // HolderFigures, or fields and columns differ in type. The files continue after the two share
  // counts, from 21003 to 21017.
  for (const int32_t id : kShareHolderFigures)
    table.values.push_back({id, table.keyFileId + 1 + static_cast<int32_t>(table.values.size()),
                            id == kHoldersDateIndicator || id == kTradableHoldersDateIndicator
                                ? PieceColumn{'I', 4}
                                : PieceColumn{'D', 8},
                            {}});
  // Puts the two share counts before the holder figures, as the columns above are laid out.
  const auto record = [&](size_t k, int32_t company, int32_t date, double tradable, double total) {
    std::vector<std::string> fields{PieceDouble(tradable), PieceDouble(total)};
    for (std::string& field : HolderFigures(k, date))
      fields.push_back(std::move(field));
    AddDemoRecord(table, PieceInteger(company, 4) + PieceInteger(date, 4), std::move(fields));
  };
  for (const auto& [k, id] : DemoStockPlaces(universe)) {
    const int32_t company = DemoCompanyOf(id);
    const double n = static_cast<double>(k + 1);
    // Skips the regular records below, which would otherwise give this stock shares from 2019 on.
    if (k == kLateSharesStock) {
      record(k, company, 20250106, 240e6, 300e6);
      continue;
    }
    record(k, company, 20190101, n * 50e6, n * 100e6);
    record(k, company, 20230703, n * 120e6, n * 150e6);
  }
  return table;
}

DemoTable DemoCompanyReportTable(const DemoUniverse& universe, bool incomeStatement) {
  DemoTable table{kCompanyReportTable, kCompanyReportTable * 1000, {{'I', 8}}, {}, {}, {}};
  // Without the income statement first and last are both the earnings indicator, so the same loops
  // yield a single column and a single value.
  const int32_t first = incomeStatement ? kFirstIncomeIndicator : kEarningsIndicator;
  const int32_t last = incomeStatement ? kLastIncomeIndicator : kEarningsIndicator;
  table.values = DoubleFiles(table.keyFileId, first, last);
  // The book value becomes the first column but takes the file number after the others, since the
  // size is read before the insertion: 22048 with the 47 income figures, 22002 with the earnings
  // alone.
  table.values.insert(table.values.begin(),
                      {kBookValueIndicator, table.keyFileId + 1 + static_cast<int32_t>(table.values.size()),
                       {'D', 8}, {}});
  // Each report: its book value, then the income statement around its earnings.
  const auto report = [&](int64_t key, double book, double earnings) {
    // The book value leads, as in the columns. Each other figure is the earnings shifted by 1,000
    // per indicator step: 30900071 lies 18,000 below, 30900117 lies 28,000 above, and 30900089 is
    // the earnings itself.
    std::vector<double> values{book};
    for (int32_t id = first; id <= last; ++id)
      values.push_back(earnings + (id - kEarningsIndicator) * 1000.0);
    AddDoubleRecord(table, PieceInteger(key, 8), std::move(values));
  };
  for (const auto& [k, id] : DemoStockPlaces(universe)) {
    const int32_t company = DemoCompanyOf(id);
    for (int32_t year = kFirstReportYear; year <= kLastReportYear; ++year)
      for (int32_t quarters = 1; quarters <= 4; ++quarters) {
        const int32_t digit = kPeriodDigits[quarters - 1];
        const double book = BookValue(k, year, quarters);
        const double earnings = Earnings(k, year, quarters);
        // Keys ascend: the published variant 10 before the current 11.
        if (year == 2006 && digit != 9)
          report(ReportKey(company, year, digit, kPublishedVariant), book, earnings * 4 / 5);
        // Both variants share the book value. For place 0 the first quarter of 2006 earns
        // 6,000,000 here and 4,800,000 in variant 10; the annual report, digit 9, has this record
        // only.
        report(ReportKey(company, year, digit, kCurrentVariant), book, earnings);
      }
  }
  return table;
}

DemoTable DemoMainIncomeTable(const DemoUniverse& universe) {
  DemoTable table{kMainIncomeTable, kMainIncomeTable * 1000, {{'I', 8}, {'I', 4}}, {}, {}, {}};
  table.values = DoubleFiles(table.keyFileId, kFirstMainIncomeIndicator, kLastMainIncomeIndicator);
  // Two years, four periods and three items make 24 records per stock.
  for (const auto& [k, id] : DemoStockPlaces(universe))
    for (int32_t year = 2023; year <= kLastReportYear; ++year)
      for (const int32_t digit : kPeriodDigits)
        for (int32_t item = 1; item <= 3; ++item) {
          std::vector<double> values;
          // Year and period do not enter the value, only the key. Item 2, figure 30900216 and
          // place 1 give 2,000,000 + 2,000 + 1 = 2,002,001.
          for (int32_t figure = kFirstMainIncomeIndicator; figure <= kLastMainIncomeIndicator; ++figure)
            values.push_back(item * 1e6 + (figure - kFirstMainIncomeIndicator) * 1e3 + static_cast<double>(k));
          AddDoubleRecord(
              table,
              PieceInteger(ReportKey(DemoCompanyOf(id), year, digit, kCurrentVariant), 8) + PieceInteger(item, 4),
              std::move(values));
        }
  return table;
}

}  // namespace Qn::Services
