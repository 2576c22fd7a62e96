/*
 * Fills two top-holder tables from one shared walk over companies, report dates and ranks. Key,
 * name and share count come from the same helpers in both, so a given company, date and rank has
 * the same holder with the same shares in either table. The tables differ in their columns and in
 * the fractions they state.
 */
#include "services/DemoShareHolders.h"

#include "services/DemoFundRecords.h"
#include "services/DemoStockFigures.h"

namespace Qn::Services {

namespace {

// Indexed by rank - 1, so it needs an entry for each rank up to kHoldersPerReport.
const char* const kHolderKinds[] = {"国有法人", "境外法人", "基金"};

// The pieces stand in the order of the three key columns both tables declare: company, report
// date, rank.
std::string HolderKey(int32_t company, int32_t date, int32_t rank) {
  return PieceInteger(company, 4) + PieceInteger(date, 4) + PieceInteger(rank, 4);
}

// Every stock's company but the last one's, with the stock's place.
template <class Write>
void ForEachHolder(const DemoUniverse& universe, Write write) {
  const auto stocks = DemoStockPlaces(universe);
  // Adding 1 to s instead of subtracting from size() keeps the unsigned arithmetic from wrapping
  // when there are no stocks. With a single stock nothing is written either.
  for (size_t s = 0; s + 1 < stocks.size(); ++s)
    for (size_t report = 0; report < std::size(kHolderReportDates); ++report)
      for (int32_t rank = 1; rank <= kHoldersPerReport; ++rank)
        write(stocks[s].first, DemoCompanyOf(stocks[s].second), report, rank);
}

// Place 1 at rank 3 holds 2 × 1,000,000 × 3 + 0.5 = 6,000,000.5 shares. The half shows up any
// reading of the double as a whole number.
double HeldShares(size_t k, int32_t rank) { return static_cast<double>(k + 1) * 1e6 * rank + 0.5; }

}  // namespace

// The table builders take element rank - 1, so raising kHoldersPerReport needs another name here
// and another entry in kHolderKinds.
std::vector<std::string> DemoHolderNames() {
  return {"中央汇金投资有限责任公司", "香港中央结算  有限公司", "演示基金管理有限公司"};
}

DemoTable DemoTopTenHolderTable(const DemoUniverse& universe) {
  DemoTable table = DemoTableOf(kTopTenHolderTable, {{'I', 4}, {'I', 4}, {'I', 4}},
                                {{30600018, {'I', 4}},
                                 {30600019, {'U', 1}},
                                 {30600020, {'S', 40}},
                                 {30600021, {'S', 16}},
                                 {30600023, {'D', 8}},
                                 {30600024, {'S', 16}},
                                 {30600025, {'D', 8}}});
  const auto names = DemoHolderNames();
  ForEachHolder(universe, [&](size_t k, int32_t company, size_t report, int32_t rank) {
    // The rank is one byte wide here, as its 'U' column declares, but four bytes in the key and in
    // the tradable table.
    AddDemoRecord(table, HolderKey(company, kHolderReportDates[report], rank),
                  {PieceInteger(kHolderAnnouncements[report], 4), PieceInteger(rank, 1),
                   PieceText(Utf16(names[rank - 1]), 40), PieceText(Utf16(kHolderKinds[rank - 1]), 16),
                   PieceDouble(HeldShares(k, rank)), PieceText(u"流通A股", 16), PieceDouble(0.0125 * rank)});
  });
  return table;
}

DemoTable DemoTopTenTradableTable(const DemoUniverse& universe) {
  DemoTable table = DemoTableOf(kTopTenTradableTable, {{'I', 4}, {'I', 4}, {'I', 4}},
                                {{30600026, {'I', 4}},
                                 {30600027, {'I', 4}},
                                 {30600028, {'S', 40}},
                                 {30600030, {'D', 8}},
                                 {30600033, {'D', 8}},
                                 {30600035, {'D', 8}}});
  const auto names = DemoHolderNames();
  ForEachHolder(universe, [&](size_t k, int32_t company, size_t report, int32_t rank) {
    // The part of the tradable shares is twice the part of all shares: rank 2 has 0.05 and 0.025.
    AddDemoRecord(table, HolderKey(company, kHolderReportDates[report], rank),
                  {PieceInteger(kHolderAnnouncements[report], 4), PieceInteger(rank, 4),
                   PieceText(Utf16(names[rank - 1]), 40), PieceDouble(HeldShares(k, rank)),
                   PieceDouble(0.025 * rank), PieceDouble(0.0125 * rank)});
  });
  return table;
}

}  // namespace Qn::Services
