// Reading data files. A 100 MB ex-file of 24-byte records loaded from the page
// cache through DataFileNormal, without and with the key map, against memcpy
// of the same bytes into a fresh buffer (the load also fills a fresh array);
// the counter `of_memcpy` is memcpy's time / the load's, the load's share of
// memcpy's bandwidth. Goals: at least 0.5 without maps, 0.25 with them.
// `warm_memcpy_ms` copies into memory already touched: the difference to
// `memcpy_ms` is the machine's cost of bringing in fresh pages, which both
// the load and its anchor pay.
//
// And the first open of dividends and shares: Parse2Security of a 20 MB
// shared file of 36-byte records into 20,000 securities, each receiving its
// block into a data-file object of its own, as the securities layer does.
// Goal: under 200 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

#include "data/datafile/DataFileDivid.h"
#include "data/datafile/DataFileNormal.h"
#include "data/records/FundRecords.h"
#include "driver/engine/FileHeads.h"
#include "driver/io/CLog.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "services/DataFileRecords.h"
#include "services/DataFormats.h"

namespace {

using Nav = Qn::Data::FundNetValueData;

#pragma pack(push, 1)
struct Share {
  static constexpr size_t kKeyOffset = 0;
  static constexpr Qn::Data::tag_DataFile_type kDividedKind{5};
  int32_t date;
  unsigned char figures[32];
};
#pragma pack(pop)

constexpr size_t kNavBytes = 100 * 1024 * 1024;
constexpr int32_t kSecurities = 20'000;
constexpr size_t kSharedBytes = 20 * 1024 * 1024;

// The files, written once; the first read puts them in the page cache.
struct Files {
  Files() {
    Qn::Drive::IO::CLog::Init(-1, folder.Windows(u"bench.log"));
    body.reserve(kNavBytes);
    for (int32_t i = 0; body.size() + sizeof(Nav) <= kNavBytes; ++i)
      body += Qn::Services::EncodeNavRecord({i, 1.0 + i % 1000 / 1000.0, 2.0});
    folder.WriteFile("nav.dat", Qn::Services::EncodeExFileHead({1, 2, 3}) + body);

    std::string shared = Qn::Services::EncodeExFileHead({1, 2, 3});
    const int32_t perSecurity = static_cast<int32_t>(kSharedBytes / kSecurities / sizeof(Share));
    const std::string records(perSecurity * sizeof(Share), '\x01');
    for (int32_t i = 0; i < kSecurities; ++i)
      shared += Qn::Services::EncodeSharedBlock(1000001 + i, perSecurity, records);
    folder.WriteFile("shared.dat", shared);
  }
  TempFolder folder;
  std::string body;
};

const Files& TheFiles() {
  static const Files files;
  return files;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LoadNavFile(benchmark::State& state) {
  const Files& files = TheFiles();
  const CString path = files.folder.Windows(u"nav.dat");
  double loads = 0, copies = 0, warmCopies = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    {
      DataFileNormal<blk_QnExFile_FileHead, Nav> file;
      file.buildMaps = state.range(0) != 0;
      if (!file.Load(path, true) || static_cast<size_t>(file.count) * sizeof(Nav) != files.body.size())
        state.SkipWithError("the file did not load");
      benchmark::DoNotOptimize(file.records);
      const double seconds = SecondsSince(start);
      loads += seconds;
      state.SetIterationTime(seconds);
    }
    start = std::chrono::steady_clock::now();
    std::unique_ptr<char[]> copy(new char[files.body.size()]);
    std::memcpy(copy.get(), files.body.data(), files.body.size());
    benchmark::DoNotOptimize(copy.get());
    copies += SecondsSince(start);
    start = std::chrono::steady_clock::now();
    std::memcpy(copy.get(), files.body.data(), files.body.size());
    benchmark::DoNotOptimize(copy.get());
    warmCopies += SecondsSince(start);
  }
  state.counters["memcpy_ms"] = benchmark::Counter(copies * 1000, benchmark::Counter::kAvgIterations);
  state.counters["warm_memcpy_ms"] = benchmark::Counter(warmCopies * 1000, benchmark::Counter::kAvgIterations);
  state.counters["of_memcpy"] = copies / loads;
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(files.body.size()));
}
BENCHMARK(BM_LoadNavFile)
    ->ArgName("maps")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

// Each security keeps a path-only object filled from its block.
class Securities : public Qn::Data::SecurityBlockReceiver {
 public:
  void ReceiveBlock(int32_t securityId, Qn::Data::tag_DataFile_type, unsigned char* records, int32_t count,
                    int32_t) override {
    auto& object = objects[securityId];
    object = std::make_unique<DataFileNormal<blk_QnExFile_FileHead, Share>>();
    object->pathOnly = true;
    object->Parse(count, records, false);
  }
  std::unordered_map<int32_t, std::unique_ptr<DataFileNormal<blk_QnExFile_FileHead, Share>>> objects;
};

void BM_Parse2Security(benchmark::State& state) {
  const CString path = TheFiles().folder.Windows(u"shared.dat");
  for (auto _ : state) {
    Securities securities;
    Qn::Data::SetSecurityBlockReceiver(&securities);
    Qn::Data::DataFileDivid<blk_QnExFile_FileHead, Share> divid;
    if (!divid.Parse2Security(path, true) || securities.objects.size() != kSecurities)
      state.SkipWithError("the blocks did not arrive");
    Qn::Data::SetSecurityBlockReceiver(nullptr);
    state.PauseTiming();
    securities.objects.clear();
    state.ResumeTiming();
  }
  state.counters["securities"] = kSecurities;
}
BENCHMARK(BM_Parse2Security)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
