// A security's indicator values on a started data layer of 10,000 open-end
// funds whose indicator tables are local piece files.
//
// The first request of an indicator that no cached table has: the figure is
// fetched for every security and written into the fund table's new column.
// Each iteration asks a new indicator. Goal: under 200 ms.
//
// Then the reads of that column by securities in turn. Goal: under 1 us a read.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "bench/SecurityWorld.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "data/status/DataStatus.h"
#include "driver/engine/EngineInit.h"
#include "driver/mem/GLMem.h"
#include "driver/tables/PieceFileLocator.h"
#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "services/DataFormats.h"
#include "services/DemoTables.h"
#include "services/FileStore.h"
#include "services/PieceFiles.h"
#include "services/TableFiles.h"

namespace {


constexpr int32_t kFunds = 10'000;
constexpr int32_t kFirstFund = 2'000'001;
constexpr int32_t kOpenEndFund = 0x110;
constexpr int32_t kTable = 1;
constexpr int32_t kKeyFile = 1000;
// Double figures of the demo dictionary keyed by the security id.
constexpr int32_t kIndicators[] = {30000063, 30000064, 30000065};

double Figure(int32_t indicator, int32_t fund) { return (fund % 1000) * 0.01 + indicator % 10; }

// The piece files of the funds' table, found in a folder of the benchmark.
class LocalPieceFiles : public Qn::Core::PieceFileLocator {
 public:
  explicit LocalPieceFiles(std::string folder) : m_folder(std::move(folder)) {
    for (const Qn::Services::DemoIndicator& basic : Qn::Services::DemoBasicsIndicators())
      m_fileOf[basic.indicator] = basic.fileId;
  }
  CString DataFilePath(int32_t fileId) override { return Path(fileId); }
  CString IndexFilePath(int32_t) override { return Path(kKeyFile); }
  int32_t FileIdOf(int32_t indicator) override {
    const auto file = m_fileOf.find(indicator);
    return file == m_fileOf.end() ? -1 : file->second;
  }
  int32_t TableIdOf(int32_t) override { return kTable; }

  bool Write() const {
    using namespace Qn::Services;
    std::string keys;
    for (int32_t i = 0; i < kFunds; ++i)
      keys += PieceInteger(i, 4) + PieceInteger(0, 8) + PieceInteger(kFirstFund + i, 4);
    bool ok = WritePieceFile(m_folder, kTable, kKeyFile,
                             EncodePieceFile({1, kKeyIndexPiece, 20241231, kFunds}, {{'I', 4}, {'I', 8}, {'I', 4}}, keys));
    for (const int32_t indicator : kIndicators) {
      std::string values;
      for (int32_t i = 0; i < kFunds; ++i)
        values += PieceInteger(kFirstFund + i, 4) + PieceDouble(Figure(indicator, kFirstFund + i));
      ok = ok && WritePieceFile(m_folder, kTable, m_fileOf.at(indicator),
                                EncodePieceFile({1, kValuePiece, 20241231, kFunds}, {{'I', 4}, {'D', 8}}, values));
    }
    return ok;
  }

 private:
  CString Path(int32_t fileId) const {
    return FromUtf8(m_folder) + FormatString(u"\\stock\\%d\\%d.dat", kTable, fileId);
  }
  std::string m_folder;
  std::map<int32_t, int32_t> m_fileOf;
};

// Whether the cached tables are built (DATA_SECURITY_BASEMENT_LOADED) within a minute.
bool TablesBuilt() {
  for (int wait = 0; wait < 6000; ++wait) {
    if (Qn::Data::DataStatus::GetInstance()->GetDATA_SECURITY_BASEMENT_LOADED())
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The demo's System folder with a base-info file of 10,000 open-end funds,
// started until the cached tables are built. The engine's buffer arena, which
// the program's engine start makes, is where the piece files are read into:
// without it no file reads.
struct World {
  World() {
    using Qn::Drive::Engine::CEngineInit;
    if (Qn::Drive::Mem::GLMem::Init(CEngineInit::kArenaSize, uint64_t{CEngineInit::kDefaultMemoryLimitMB} << 20) != 1)
      return;
    WriteSecurityWorld(folder, {.count = kFunds,
                                .suffix = "",
                                .firstId = kFirstFund,
                                .typeId = kOpenEndFund,
                                .name = "Fund",
                                .firstCode = 100000});
    if (!pieces.Write())
      return;
    previous = Qn::Core::SetPieceFileLocator(&pieces);
    ready = SecurityInit() && TablesBuilt();
  }
  ~World() {
    SecurityEnd();
    Qn::Core::SetPieceFileLocator(previous);
    Qn::Drive::Mem::GLMem::UnInit();
  }

  TempFolder folder;
  LocalPieceFiles pieces{folder.Linux("pieces")};
  Qn::Core::PieceFileLocator* previous = nullptr;
  bool ready = false;
};

World& TheWorld() {
  static World world;
  return world;
}

Qn::Data::Security* Fund(int32_t i) { return GetSecurity(kFirstFund + i); }

void BM_FirstIndicatorColumnFill(benchmark::State& state) {
  if (!TheWorld().ready) {
    state.SkipWithError("the start failed");
    return;
  }
  size_t next = 0;
  for (auto _ : state) {
    const int32_t indicator = kIndicators[next++ % std::size(kIndicators)];
    if (Fund(0)->GetIndicateDoubleValue(indicator) != Figure(indicator, kFirstFund))
      state.SkipWithError("a wrong value");
  }
  state.counters["goal_ms"] = 200;
}
BENCHMARK(BM_FirstIndicatorColumnFill)->Unit(benchmark::kMillisecond)->Iterations(std::size(kIndicators));

void BM_IndicatorRead(benchmark::State& state) {
  if (!TheWorld().ready) {
    state.SkipWithError("the start failed");
    return;
  }
  const int32_t indicator = kIndicators[0];
  Fund(0)->GetIndicateDoubleValue(indicator);
  int32_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Fund(i)->GetIndicateDoubleValue(indicator));
    i = (i + 7919) % kFunds;
  }
  state.counters["goal_ns"] = 1000;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IndicatorRead);

}  // namespace
