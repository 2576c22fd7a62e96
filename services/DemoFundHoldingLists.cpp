// The report lists of the demo funds. With f the fund's place among the
// reporting funds, p the report's place among the fund's reports and j the
// row's place (all from 0), S the demo's stocks and T(k) = 600,000,000 ×
// (k + 1) the tradable shares of stock k:
// - top ten (every report of a fund other than a money-market fund), j = 0
//   to 3: stock S[(f + p + j) mod 6] (the unknown stock for f = 0, p = 1,
//   j = 3), market value 100,000 × (40 − 10j + f + p), shares a tenth of
//   it, fractions market value / net assets and shares / T(k) (0.0004 for
//   the unknown stock), rank j + 1;
// - full portfolio (half-year and annual reports), j = 0 to 5: stock
//   S[(f + j) mod 6] (the unknown stock for f = 0, j = 5), market value
//   100,000 × (60 − 10j + f + p) (no value, nor its fraction, for f = 1,
//   p = 0, j = 5), the rest as the top ten;
// - bought (half-year and annual; none in the first such report of f = 2),
//   j = 0 to 2: S[(f + p + j) mod 6], amount 100,000 × (30 − 5j + f);
//   sold: S[(f + p + 1) mod 6] for 100,000 × (12 + f), S[(f + p + 4) mod 6]
//   for 100,000 × (8 + f), then for f = 0 the unknown stock for 500,000
//   and for f = 1 S[(f + p + 1) mod 6] again for 300,000;
// - bonds (every report), j = 0, 1: 3000001 + j (the unknown bond as j = 2
//   for f = 1), market value 100,000 × (20 − 5j + f + p), second value
//   100,000 × (j + 1 + p), percent market value × 100 / net assets;
// - convertibles (every report of an even f other than a money-market
//   fund): 3000003, market value 100,000 × (6 + f + p), rank 1;
// - brokers (half-year and annual), j = 0 to 2: broker 20000101 + (f + j)
//   mod 3 (and the nameless broker as j = 3 for f = 0), values 100,000 ×
//   (50 − 10j + f + p), half of it, 1,000 × (j + 1) and 10,000 × (f + 1).
// A fraction or percent of net assets not above 0 is the double no-value.
#include "services/DemoFundHoldingLists.h"

#include <map>
#include <set>
#include <string>

#include "services/DemoFundReports.h"
#include "services/DemoStockInfo.h"
#include "services/DemoTable.h"

namespace Qn::Services {

namespace {

constexpr int32_t kInterimCode = 40040003;
constexpr int32_t kAnnualCode = 40040009;
constexpr int32_t kConvertibleBondId = 3000003;

const char16_t* const kBrokerNames[] = {u"示范证券一号", u"示范证券二号", u"示范证券三号"};

struct Held {
  int32_t id;
  double tradable;  // not above 0 when unknown
};

constexpr PieceColumn kByte{'U', 1};

std::string I(int64_t value) { return PieceInteger(value, 4); }
std::string D(double value) { return PieceDouble(value); }

double Fraction(double part, double whole) { return whole > 0 ? part / whole : kNoDouble; }

class HoldingLists {
 public:
  explicit HoldingLists(const DemoUniverse& universe) {
    for (const DemoStockInfo& info : DemoStockInfos(universe))
      m_stocks.push_back({info.id, info.tradableShare});
    for (const DemoSecurity& security : universe.securities)
      if (IsMoneyMarketFund(security))
        m_moneyMarketFunds.insert(security.id);
  }

  std::vector<DemoTable> Build(const std::vector<DemoPeriodicReport>& reports) {
    std::map<int32_t, size_t> halfYearsSeen;
    for (const DemoPeriodicReport& report : reports) {
      const auto f = static_cast<size_t>(report.f);
      const auto p = static_cast<size_t>(report.p);
      const bool halfYear = report.code == kInterimCode || report.code == kAnnualCode;
      const bool money = IsMoneyMarket(report.entity);
      const std::string reportKey = I(report.entity) + I(report.year) + I(report.code);
      if (!money)
        TopTen(reportKey, report, f, p);
      Bonds(reportKey, report, f, p);
      if (!money && f % 2 == 0)
        AddDemoRecord(m_convertibles, reportKey + I(1),
                  {I(report.key), I(1), I(kConvertibleBondId), D(1e5 * static_cast<double>(6 + f + p)),
                   D(Fraction(1e7 * static_cast<double>(6 + f + p), report.netAssets))});
      if (!halfYear)
        continue;
      AddDemoRecord(m_halfYearNets, reportKey, {D(report.netAssets)});
      Brokers(reportKey, f, p);
      if (money)
        continue;
      Portfolio(reportKey, report, f, p);
      Trades(reportKey, report, f, p, halfYearsSeen[report.entity]++ == 0);
    }
    for (size_t n = 0; n < std::size(kBrokerNames); ++n)
      AddDemoRecord(m_brokerNames, I(kFirstBrokerId + static_cast<int32_t>(n)), {PieceText(kBrokerNames[n], 40)});
    return {m_topTen, m_portfolio, m_bought, m_sold, m_bonds, m_convertibles, m_brokers, m_brokerNames,
            m_halfYearNets};
  }

 private:
  bool IsMoneyMarket(int32_t entity) const { return m_moneyMarketFunds.count(entity) > 0; }
  Held Stock(size_t place) const { return m_stocks[place % m_stocks.size()]; }

  // The holding's fields after its rank: stock, market value (none when not
  // `valued`), shares and the two fractions.
  static std::vector<std::string> Holding(const Held& stock, double value, double netAssets, bool valued = true) {
    const double shares = value / 10;
    return {I(stock.id), D(valued ? value : kNoDouble), D(shares), D(valued ? Fraction(value, netAssets) : kNoDouble),
            D(stock.tradable > 0 ? shares / stock.tradable : 0.0004)};
  }

  void TopTen(const std::string& reportKey, const DemoPeriodicReport& report, size_t f, size_t p) {
    for (size_t j = 0; j < 4; ++j) {
      const Held stock = f == 0 && p == 1 && j == 3 ? Held{kUnknownStockId, 0} : Stock(f + p + j);
      std::vector<std::string> fields = {I(report.key), I(static_cast<int64_t>(j + 1))};
      for (std::string& field : Holding(stock, 1e5 * static_cast<double>(40 - 10 * j + f + p), report.netAssets))
        fields.push_back(std::move(field));
      AddDemoRecord(m_topTen, reportKey + PieceInteger(static_cast<int64_t>(j + 1), 1), std::move(fields));
    }
  }

  void Portfolio(const std::string& reportKey, const DemoPeriodicReport& report, size_t f, size_t p) {
    for (size_t j = 0; j < 6; ++j) {
      const Held stock = f == 0 && j == 5 ? Held{kUnknownStockId, 0} : Stock(f + j);
      std::vector<std::string> fields = {I(static_cast<int64_t>(j + 1))};
      const bool valued = !(f == 1 && p == 0 && j == 5);
      for (std::string& field :
           Holding(stock, 1e5 * static_cast<double>(60 - 10 * j + f + p), report.netAssets, valued))
        fields.push_back(std::move(field));
      AddDemoRecord(m_portfolio, reportKey + PieceInteger(1, 1) + I(static_cast<int64_t>(j + 1)), std::move(fields));
    }
  }

  void Trades(const std::string& reportKey, const DemoPeriodicReport& report, size_t f, size_t p, bool firstHalfYear) {
    if (!(f == 2 && firstHalfYear))
      for (size_t j = 0; j < 3; ++j)
        AddDemoRecord(m_bought, reportKey + I(static_cast<int64_t>(j + 1)),
                  {I(report.key), I(Stock(f + p + j).id), D(1e5 * static_cast<double>(30 - 5 * j + f))});
    std::vector<std::pair<int32_t, double>> sold = {{Stock(f + p + 1).id, 1e5 * static_cast<double>(12 + f)},
                                                    {Stock(f + p + 4).id, 1e5 * static_cast<double>(8 + f)}};
    if (f == 0)
      sold.push_back({kUnknownStockId, 5e5});
    if (f == 1)
      sold.push_back({Stock(f + p + 1).id, 3e5});
    for (size_t j = 0; j < sold.size(); ++j)
      AddDemoRecord(m_sold, reportKey + I(static_cast<int64_t>(j + 1)),
                {I(report.key), I(sold[j].first), D(sold[j].second)});
  }

  void Bonds(const std::string& reportKey, const DemoPeriodicReport& report, size_t f, size_t p) {
    const size_t count = f == 1 ? 3 : 2;
    for (size_t j = 0; j < count; ++j) {
      const int32_t bond = j == 2 ? kUnknownBondId : 3000001 + static_cast<int32_t>(j);
      const double value = 1e5 * static_cast<double>(20 - 5 * j + f + p);
      AddDemoRecord(m_bonds, reportKey + I(static_cast<int64_t>(j + 1)),
                {I(report.key), I(static_cast<int64_t>(j + 1)), I(bond), D(1e5 * static_cast<double>(j + 1 + p)),
                 D(value), D(Fraction(value * 100, report.netAssets))});
    }
  }

  void Brokers(const std::string& reportKey, size_t f, size_t p) {
    const size_t count = f == 0 ? 4 : 3;
    for (size_t j = 0; j < count; ++j) {
      const int32_t broker = j == 3 ? kNamelessBrokerId : kFirstBrokerId + static_cast<int32_t>((f + j) % 3);
      const double value = 1e5 * static_cast<double>(50 - 10 * j + f + p);
      AddDemoRecord(m_brokers, reportKey + I(static_cast<int64_t>(j + 1)),
                {I(broker), D(value), D(value / 2), D(1e3 * static_cast<double>(j + 1)),
                 D(1e4 * static_cast<double>(f + 1))});
    }
  }

  std::vector<Held> m_stocks;
  std::set<int32_t> m_moneyMarketFunds;
  DemoTable m_topTen = DemoTableOf(kTopTenTable, {kIntColumn, kIntColumn, kIntColumn, kByte},
                                   {{30901329, kIntColumn},
                                    {30901310, kIntColumn},
                                    {30901238, kIntColumn},
                                    {30901239, kDoubleColumn},
                                    {30901311, kDoubleColumn},
                                    {30901240, kDoubleColumn},
                                    {30901312, kDoubleColumn}});
  DemoTable m_portfolio = DemoTableOf(kFullHoldingTable, {kIntColumn, kIntColumn, kIntColumn, kByte, kIntColumn},
                                      {{30901320, kIntColumn},
                                       {30901128, kIntColumn},
                                       {30901130, kDoubleColumn},
                                       {30901129, kDoubleColumn},
                                       {30901321, kDoubleColumn},
                                       {30901322, kDoubleColumn}});
  DemoTable m_bought = DemoTableOf(kBoughtTable, {kIntColumn, kIntColumn, kIntColumn, kIntColumn},
                                   {{30901334, kIntColumn}, {30901107, kIntColumn}, {30901108, kDoubleColumn}});
  DemoTable m_sold = DemoTableOf(kSoldTable, {kIntColumn, kIntColumn, kIntColumn, kIntColumn},
                                 {{30901335, kIntColumn}, {30901110, kIntColumn}, {30901111, kDoubleColumn}});
  DemoTable m_bonds = DemoTableOf(kBondHoldingTable, {kIntColumn, kIntColumn, kIntColumn, kIntColumn},
                                  {{30901352, kIntColumn},
                                   {30901250, kIntColumn},
                                   {30901247, kIntColumn},
                                   {30901337, kDoubleColumn},
                                   {30901248, kDoubleColumn},
                                   {30901249, kDoubleColumn}});
  DemoTable m_convertibles = DemoTableOf(kConvertibleTable, {kIntColumn, kIntColumn, kIntColumn, kIntColumn},
                                         {{30901336, kIntColumn},
                                          {30901254, kIntColumn},
                                          {30901251, kIntColumn},
                                          {30901252, kDoubleColumn},
                                          {30901253, kDoubleColumn}});
  DemoTable m_brokers = DemoTableOf(kBrokerTable, {kIntColumn, kIntColumn, kIntColumn, kIntColumn},
                                    {{30901123, kIntColumn},
                                     {30901125, kDoubleColumn},
                                     {30901124, kDoubleColumn},
                                     {30901126, kDoubleColumn},
                                     {30901127, kDoubleColumn}});
  DemoTable m_brokerNames = DemoTableOf(kBrokerNameTable, {kIntColumn}, {{30001064, {'S', 40}}});
  DemoTable m_halfYearNets =
      DemoTableOf(kHalfYearNetTable, {kIntColumn, kIntColumn, kIntColumn}, {{30901091, kDoubleColumn}});
};

}  // namespace

std::vector<DemoTable> DemoFundHoldingListTables(const DemoUniverse& universe) {
  return HoldingLists(universe).Build(DemoPeriodicReports(universe));
}

}  // namespace Qn::Services
