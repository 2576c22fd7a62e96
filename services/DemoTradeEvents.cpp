/*
 * Generates three event tables for the demo's stocks from each stock's place among them, so values
 * can be worked out by hand from the place. Each builder declares its columns, then adds records
 * through AddDemoRecord, which pairs fields with columns purely by position. Regular records come
 * from arithmetic on the place; a few fixed places get extreme, missing or unknown values besides.
 * The tables hold no reference to the universe once built.
 */
#include "services/DemoTradeEvents.h"

#include "services/DemoBaseInfo.h"
#include "services/DemoFundRecords.h"
#include "services/DemoStockFigures.h"
#include "services/DemoTable.h"

namespace Qn::Services {

namespace {

std::string Int(int64_t value) { return PieceInteger(value, 4); }
std::string PairKey(int64_t first, int64_t second) { return Int(first) + Int(second); }
// Only the id is known here, so a bare security is made for the lookup. Type id 0 is the one the
// demo's stocks carry.
int32_t EntityOf(int32_t stockId) { return Security1Of(DemoSecurity{stockId, {}, 0, 0}); }

DemoTable Distributions(const DemoUniverse& universe) {
  DemoTable table = DemoTableOf(kDistributionEventTable, {kIntColumn, kIntColumn},
                                {{30300159, kIntColumn},
                                 {30300160, kIntColumn},
                                 {30300161, kIntColumn},
                                 {30300164, kIntColumn},
                                 {30300171, kDoubleColumn},
                                 {30300172, kDoubleColumn}});
  // The braced fields must stay in the order of the columns above, because nothing checks an
  // indicator against its value. This table is keyed by company first and event number second; the
  // two issue tables put the number first.
  const auto event = [&](int32_t company, int32_t n, int32_t security1, int32_t kind, int32_t exRights,
                         int32_t registered, double ratio, double cash) {
    AddDemoRecord(table, PairKey(company, n),
                  {Int(security1), Int(kind), Int(exRights), Int(registered), PieceDouble(ratio), PieceDouble(cash)});
  };
  for (const auto& [k, id] : DemoStockPlaces(universe)) {
    const int32_t company = DemoCompanyOf(id);
    const int32_t security1 = EntityOf(id);
    // Place 5, for example, gets ratio 0.1 × 1 = 0.1 and cash 0.25 × 3 = 0.75.
    event(company, 1, security1, 1, 20240613, 20240612, 0.1 * static_cast<double>(k % 4),
          0.25 * static_cast<double>(k % 3 + 1));
    if (k == 0)
      event(company, 2, security1, 3, 0, 20241231, 10000000, 999999);
    if (k == 1)
      event(company, 2, security1, 9, 20240101, 20240101, -1, 1000000);
  }
  // Added after the loop, so it is the table's last record and is present even when there are no
  // stocks.
  event(6999999, 1, kUnknownSecurity1, 1, 20240613, 20240612, 0.1, 0.5);
  return table;
}

DemoTable ShareIssues(const DemoUniverse& universe) {
  DemoTable table = DemoTableOf(kShareIssueTable, {kIntColumn, kIntColumn},
                                {{30300135, kDoubleColumn},
                                 {30300136, kDoubleColumn},
                                 {30300145, kIntColumn},
                                 {30300146, kIntColumn},
                                 {30300147, kIntColumn},
                                 {30300144, kIntColumn},
                                 {30300138, kDoubleColumn},
                                 {30300137, kDoubleColumn}});
  table.keyKind = 1;  // a security's issues are its entity's: its first issue dates are read through it
  const auto issue = [&](int32_t n, int32_t security1, double amount, double price, int32_t kind, int32_t issued,
                         int32_t listed, int32_t method, double raised, double costs) {
    AddDemoRecord(table, PairKey(n, security1),
                  {PieceDouble(amount), PieceDouble(price), Int(kind), Int(issued), Int(listed), Int(method),
                   PieceDouble(raised), PieceDouble(costs)});
  };
  struct Later {
    int32_t kind, method, issued, listed;
  };
  // Selected by k % 3, so places 0, 3 and 6 share the first row.
  const Later kLater[] = {{1, 2, 20240610, 20240620}, {15, 7, 20240912, 0}, {4, 1, 20241231, 20250105}};
  for (const auto& [k, id] : DemoStockPlaces(universe)) {
    const int32_t security1 = EntityOf(id);
    const double n = static_cast<double>(k + 1);
    const double amount = n * 1e7;
    const double price = 5 + 0.25 * static_cast<double>(k % 8);
    // At most 19, which keeps the sums below valid yyyymmdd dates: they reach 20240122 and
    // 20240220 without leaving the month.
    const int32_t day = static_cast<int32_t>(k % 20);
    // Place 21 gives amount 220,000,000 at price 6.25, issued 20240104 and listed 20240202,
    // raising 1,375,000,000 at costs of 27,500,000.
    issue(1, security1, amount, price, 2, 20240103 + day, 20240201 + day, 1, amount * price, amount * price * 0.02);
    const Later& later = kLater[k % 3];
    // The raised sum is the whole-share amount times the price of 8; the extra half share is not
    // counted in it. It stays positive for place 1, whose amount is -1.
    issue(2, security1, k == 1 ? -1 : n * 2e6 + 0.5, 8, later.kind, later.issued, later.listed, later.method,
          n * 16e6, k == 0 ? -1 : n * 3e5);
  }
  return table;
}

DemoTable RightsIssues(const DemoUniverse& universe) {
  DemoTable table = DemoTableOf(kRightsIssueTable, {kIntColumn, kIntColumn},
                                {{30300149, kIntColumn},
                                 {30300150, kIntColumn},
                                 {30300151, kDoubleColumn},
                                 {30300152, kDoubleColumn},
                                 {30300153, kDoubleColumn},
                                 {30300155, {'S', 32}},
                                 {30300158, kDoubleColumn},
                                 {30300198, kDoubleColumn},
                                 {30300157, kIntColumn}});
  for (const auto& [k, id] : DemoStockPlaces(universe)) {
    // Other stocks get no record at all, so a lookup for them finds nothing rather than zeros.
    if (k % 4 != 0)
      continue;
    const int32_t security1 = EntityOf(id);
    const double n = static_cast<double>(k + 1);
    // Place 4 gives n = 5: 125,000,000 net raised, 15,000,000.5 shares and costs of 2,000,000.
    AddDemoRecord(table, PairKey(1, security1),
                  {Int(20240315), Int(20240318), PieceDouble(n * 25e6), PieceDouble(n * 3e6 + 0.5), PieceDouble(8.8),
                   PieceText(u"公开配股", 32), PieceDouble(n * 4e5), PieceDouble(0.3), Int(20240401)});
    // Number 2 in the key keeps this record apart from the same stock's regular one. The method
    // text is 16 UTF-16 units, exactly the 32 bytes of its column.
    if (k == 0)
      AddDemoRecord(table, PairKey(2, security1),
                    {Int(20241231), Int(0), PieceDouble(0), PieceDouble(-1), PieceDouble(1000000),
                     PieceText(kFullRightsMethod, 32), PieceDouble(0), PieceDouble(10000000), Int(20250110)});
  }
  return table;
}

}  // namespace

std::vector<DemoTable> DemoTradeEventTables(const DemoUniverse& universe) {
  return {Distributions(universe), ShareIssues(universe), RightsIssues(universe)};
}

}  // namespace Qn::Services
