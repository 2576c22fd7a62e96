// The demo tables keyed by more than a security id: report figures by
// security and report date, fund holdings by fund, date and stock, and the
// securities by their code text.
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/DemoExdividendTable.h"
#include "services/DemoFeeRateTable.h"
#include "services/DemoFundEvents.h"
#include "services/DemoFundNavs.h"
#include "services/DemoFundHoldingLists.h"
#include "services/DemoFundReports.h"
#include "services/DemoReadyMadeTable.h"
#include "services/DemoReportIdTable.h"
#include "services/DemoStockEvents.h"
#include "services/DemoStockFigures.h"
#include "services/DemoTable.h"
#include "services/DemoTables.h"

namespace Qn::Services {

namespace {

// The position of a date matters: ReportTable uses it plus one as the quarter factor q, so
// 20240331 counts as 1 and 20241231 as 4. HoldingTable repeats its holdings on the same four
// dates.
const int32_t kReportDates[] = {20240331, 20240630, 20240930, 20241231};
const char16_t* const kManagers[] = {u"张伟", u"王芳", u"李娜", u"刘洋", u"陈静"};
constexpr size_t kHoldingsPerFund = 3;

// Each byte becomes one UTF-16 unit, which is right for ASCII only; a multi-byte UTF-8 character
// would come out as several units.
std::u16string Wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// One record per security and report date. Keys, tags and the fields of each value grow by one
// entry a record, so the same position in all of them belongs to the same record.
DemoTable ReportTable(const DemoUniverse& universe) {
  DemoTable table{kReportTable, kReportKeyFile, {{'I', 4}, {'I', 4}}, {}, {}, {}};
  // The order here is tied to the order of `fields` in the loop below, which is matched to these
  // entries by index alone. A new entry needs its field at the same place and with the same width.
  table.values = {
      {kHoldersIndicator, kReportKeyFile + 1, {'I', 2}, {}},  {kTotalSharesIndicator, kReportKeyFile + 2, {'I', 8}, {}},
      {kRatingIndicator, kReportKeyFile + 3, {'U', 1}, {}},   {kBranchesIndicator, kReportKeyFile + 4, {'U', 2}, {}},
      {kAccountsIndicator, kReportKeyFile + 5, {'U', 4}, {}}, {kTurnoverIndicator, kReportKeyFile + 6, {'U', 8}, {}},
      {kNetAssetsIndicator, kReportKeyFile + 7, {'D', 8}, {}}, {kReturnIndicator, kReportKeyFile + 8, {'F', 4}, {}},
      {kManagerIndicator, kReportKeyFile + 9, {'S', 16}, {}},
  };
  for (const DemoSecurity& security : universe.securities) {
    // Widened to 64 bits because products such as id * 1000003 overflow 32 bits.
    const int64_t id = security.id;
    for (size_t quarter = 0; quarter < std::size(kReportDates); ++quarter) {
      // The key is the bytes of the id followed by those of the date, in the order and widths of
      // the two key parts declared above.
      table.keys.push_back(PieceInteger(id, 4) + PieceInteger(kReportDates[quarter], 4));
      // The size is read before the push, so the tags number the records 0, 1, 2 and so on.
      table.tags.push_back(PieceInteger(static_cast<int64_t>(table.tags.size()), 4));
      const int64_t q = static_cast<int64_t>(quarter) + 1;
      // The figures fit their widths: the holders reach at most 2999 * 4 = 11996, while 60000 and
      // 3000000000 upwards fit 2 and 4 bytes only as unsigned numbers. For id 1000001 in the
      // second quarter, q is 2: the holders are 1001 * 2 = 2002, the rating is 1 + 1 = 2 and the
      // manager is entry 1000003 % 5 = 3. A security that is not a fund gets the lowest double as
      // its net assets.
      std::vector<std::string> fields = {
          PieceInteger(id % 3000 * q, 2),
          PieceInteger(id * 1000003 * q, 8),
          PieceInteger(1 + id % 5, 1),
          PieceInteger(60000 + id % 5000, 2),
          PieceInteger(3000000000 + id, 4),
          PieceInteger(id * 10000000000 * q, 8),
          PieceDouble(IsFund(security) ? static_cast<double>(id % 1000) * 1e6 + static_cast<double>(q)
                                       : std::numeric_limits<double>::lowest()),
          PieceFloat(static_cast<float>(id % 21 - 10) * 0.5f + static_cast<float>(q)),
          PieceText(kManagers[(id + q) % std::size(kManagers)], 16),
      };
      for (size_t file = 0; file < fields.size(); ++file)
        table.values[file].fields.push_back(std::move(fields[file]));
    }
  }
  return table;
}

// One record per fund, report date and held stock. The funds take their stocks in turn from the
// stock list, each starting one place after the fund before it. The keys of a fund and date are
// distinct only with at least kHoldingsPerFund stocks.
DemoTable HoldingTable(const DemoUniverse& universe) {
  DemoTable table{kHoldingTable, kHoldingKeyFile, {{'I', 4}, {'I', 4}, {'I', 4}}, {}, {}, {}};
  table.values = {{kWeightIndicator, kHoldingKeyFile + 1, {'D', 8}, {}},
                  {kHeldSharesIndicator, kHoldingKeyFile + 2, {'I', 8}, {}}};
  // Gathered in a pass of its own, so a fund can hold stocks that come after it in the universe.
  std::vector<int32_t> stocks;
  for (const DemoSecurity& security : universe.securities)
    if (IsStock(security))
      stocks.push_back(security.id);
  size_t next = 0;
  for (const DemoSecurity& fund : universe.securities) {
    // Without stocks there is nothing to hold, and the remainder by stocks.size() below would
    // divide by zero.
    if (!IsFund(fund) || stocks.empty())
      continue;
    for (const int32_t date : kReportDates)
      for (size_t k = 0; k < kHoldingsPerFund; ++k) {
        // Wraps at the end of the list: with 5 stocks and next at 4, the fund holds those at
        // positions 4, 0 and 1.
        const int32_t stock = stocks[(next + k) % stocks.size()];
        table.keys.push_back(PieceInteger(fund.id, 4) + PieceInteger(date, 4) + PieceInteger(stock, 4));
        table.tags.push_back(PieceInteger(static_cast<int64_t>(table.tags.size()), 4));
        // The weights are 0.05, 0.10 and 0.15, so a fund's listed holdings come to 0.30 on each
        // date.
        table.values[0].fields.push_back(PieceDouble(0.05 * static_cast<double>(k + 1)));
        table.values[1].fields.push_back(PieceInteger(int64_t{stock} * 1000 + static_cast<int64_t>(k), 8));
      }
    // Moves on once per fund and not per date, so a fund holds the same stocks on all four dates.
    ++next;
  }
  // The held shares were updated apart from the key index file: its last
  // records are not there yet.
  std::vector<std::string>& shares = table.values[1].fields;
  // Keys, tags and weights keep their full length, so the last keys have a weight but no held
  // shares. The comparison keeps the unsigned subtraction from wrapping when there are too few
  // records.
  shares.resize(shares.size() > kHeldSharesMissing ? shares.size() - kHeldSharesMissing : 0);
  return table;
}

// One record per security, keyed by its code as text of width 20. The tag is the security's id,
// not a record number as in the two tables above.
DemoTable SecurityCodeTable(const DemoUniverse& universe) {
  DemoTable table{kCodeTable, kCodeKeyFile, {{'S', 20}}, {}, {}, {}};
  table.values = {{kCodeIdIndicator, kCodeKeyFile + 1, {'I', 4}, {}},
                  {kNarrowIndicator, kCodeKeyFile + 2, {'F', 4}, {}}};
  for (const DemoSecurity& security : universe.securities) {
    table.keys.push_back(PieceText(Wide(security.code), 20));
    table.tags.push_back(PieceInteger(security.id, 4));
    table.values[0].fields.push_back(PieceInteger(security.id, 4));
    // Runs from 1.00 to 10.75 in steps of 0.25, which a float holds exactly; id 1000001 gives 1 +
    // 1 * 0.25 = 1.25.
    table.values[1].fields.push_back(PieceFloat(1.0f + static_cast<float>(security.id % 40) * 0.25f));
  }
  return table;
}

// Builds every table afresh from the universe; DemoKeyedTables keeps the result, so this runs only
// when the universe changes.
std::vector<DemoTable> MakeKeyedTables(const DemoUniverse& universe) {
  std::vector<DemoTable> tables = {ReportTable(universe),
                                   HoldingTable(universe),
                                   SecurityCodeTable(universe),
                                   DemoExdividendTable(universe),
                                   DemoReadyMadeTable(universe),
                                   DemoStockShareTable(universe),
                                   DemoCompanyReportTable(universe),
                                   DemoMainIncomeTable(universe)};
  for (DemoTable& table : DemoFundNavTables(universe))
    tables.push_back(std::move(table));
  tables.push_back(DemoFeeRateTable(universe));
  for (DemoTable& table : DemoPeriodicReportTables(universe))
    tables.push_back(std::move(table));
  tables.push_back(DemoReportIdTable(universe));
  for (DemoTable& table : DemoStockEventTables(universe))
    tables.push_back(std::move(table));
  for (DemoTable& table : DemoFundHoldingListTables(universe))
    tables.push_back(std::move(table));
  for (DemoTable& table : DemoFundEventTables(universe))
    tables.push_back(std::move(table));
  return tables;
}

}  // namespace

// Keeps the tables of the last universe asked for and builds them again when another one comes.
// Callers share ownership, so tables already handed out stay valid after they are replaced here.
std::shared_ptr<const std::vector<DemoTable>> DemoKeyedTables(const DemoUniverse& universe) {
  struct Made {
    std::mutex lock;
    DemoUniverse universe;
    std::shared_ptr<const std::vector<DemoTable>> tables;
  };
  static auto* made = new Made;  // never destroyed: a server thread may still ask at exit
  // Held during the build as well, so threads asking at the same time wait for one set of tables
  // instead of each making their own.
  const std::lock_guard hold(made->lock);
  // The null check covers the first call, when there is no universe to compare with yet.
  if (!made->tables || made->universe != universe) {
    made->tables = std::make_shared<const std::vector<DemoTable>>(MakeKeyedTables(universe));
    made->universe = universe;
  }
  return made->tables;
}

}  // namespace Qn::Services
