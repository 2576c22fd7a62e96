#pragma once
// A started data layer with 10,000 generated funds whose periodic report and
// holdings-list tables are local piece files of the stand-in's generators
// (five reports a fund over the 2024 quarter ends, four top-ten stocks each,
// six full-portfolio rows and three to four bought and sold stocks a
// half-year report), shared by the fund statistics benchmarks. Get() builds
// it once per program, on first use; a benchmark may build its own with some
// generated tables replaced before they are written.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/LocalFileServices.h"
#include "bench/PriceWalk.h"
#include "bench/SecurityWorld.h"
#include "data/securities/DataLayer.h"
#include "data/tests/ServedPieceFiles.h"
#include "services/DemoFundEvents.h"
#include "services/DemoFundHoldingLists.h"
#include "services/DemoFundReports.h"
#include "services/DemoTables.h"

class FundReportWorld {
 public:
  static constexpr int32_t kFunds = 10'000;
  static constexpr int32_t kFirstFund = 2'000'001;
  // An open-end stock fund: class 1, sub-class 1, category 5.
  static constexpr int32_t kFundType = 0x10 | 0x100 | (5 << 17);

  using Adjust = std::function<void(const Qn::Services::DemoUniverse&, std::vector<Qn::Services::DemoTable>&)>;

  static FundReportWorld& Get() {
    static FundReportWorld world;
    return world;
  }

  explicit FundReportWorld(const Adjust& adjust = {}) : m_services(m_folder) {
    WriteSecurityWorld(m_folder, {.count = kFunds,
                                  .suffix = ".OF",
                                  .firstId = kFirstFund,
                                  .typeId = kFundType,
                                  .name = "Fund",
                                  .firstCode = 100000,
                                  .ownEntity = true,
                                  .demoStocks = true});
    std::vector<Qn::Services::DemoTable> tables = Qn::Services::DemoPeriodicReportTables(m_universe);
    for (Qn::Services::DemoTable& table : Qn::Services::DemoFundHoldingListTables(m_universe))
      tables.push_back(std::move(table));
    // The grouping keys of the summaries live in the fund entity table.
    for (Qn::Services::DemoTable& table : Qn::Services::DemoFundEventTables(m_universe))
      if (table.tableId == Qn::Services::kFundEntityTable)
        tables.push_back(std::move(table));
    if (adjust)
      adjust(m_universe, tables);
    std::vector<std::vector<int32_t>> indicators;
    for (const Qn::Services::DemoTable& table : tables) {
      if (!Qn::Services::WriteDemoTable(table, m_dates, m_folder.Linux("pieces")))
        return;
      for (const Qn::Services::DemoValueFile& file : table.values)
        indicators.push_back({file.indicator, file.fileId, table.tableId});
    }
    m_pieces = std::make_unique<ServedPieceFiles>(indicators, m_folder.Linux("pieces"));
    for (const int32_t index : {Qn::Services::kCompositeIndexId, Qn::Services::kReferenceIndexId})
      m_services.WriteDayFile(index, Walk(index, m_dates, 3000));
    m_services.Start();
    m_ready = m_services.Ready() && SecurityInit();
  }
  ~FundReportWorld() { SecurityEnd(); }

  bool Ready() const { return m_ready; }

  // The first `count` funds.
  std::vector<int> Funds(int32_t count) const {
    std::vector<int> funds;
    for (int32_t i = 0; i < count; ++i)
      funds.push_back(kFirstFund + i);
    return funds;
  }

 private:
  // The funds and the demo's stocks, for the generators.
  static Qn::Services::DemoUniverse ScaledUniverse(const std::vector<int32_t>& dates) {
    Qn::Services::DemoUniverse universe;
    for (const Qn::Services::DemoSecurity& security : Qn::Services::MakeDemoUniverse().securities)
      if (Qn::Services::IsStock(security))
        universe.securities.push_back(security);
    for (int32_t i = 0; i < kFunds; ++i)
      universe.securities.push_back(
          {kFirstFund + i, std::to_string(100000 + i), Qn::Services::kShanghaiBourse, kFundType});
    universe.tradeDates = dates;
    return universe;
  }

  TempFolder m_folder;
  LocalFileServices m_services{m_folder};
  std::vector<int32_t> m_dates = WeekdaysOf2024();
  Qn::Services::DemoUniverse m_universe = ScaledUniverse(m_dates);
  std::unique_ptr<ServedPieceFiles> m_pieces;
  bool m_ready = false;
};
