// The fund chart's first open with a cold post-date map: the whole post-date
// file of 10,000 funds read from disk and parsed into the map, as the first
// GetPostDates of the process does.
//
// Goal: under 200 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "marketview/shared/FundDataFiles.h"
#include "platform/base/TextConvert.h"

namespace {

constexpr int32_t kFunds = 10'000;
constexpr int32_t kFirstFund = 2'000'001;
constexpr int32_t kPostsPerFund = 60;  // about five years of monthly reports and notices

void Append(std::string& bytes, int32_t value) { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }

struct PostDateFile {
  PostDateFile() {
    std::string bytes(Qn::MarketView::kExFileHeadSize, '\0');
    for (int32_t i = 0; i < kFunds; ++i) {
      Append(bytes, kFirstFund + i);
      Append(bytes, kPostsPerFund);
      for (int32_t k = 0; k < kPostsPerFund; ++k) Append(bytes, 20200101 + (k / 12) * 10000 + (k % 12) * 100 + i % 28);
    }
    std::ofstream(path, std::ios::binary) << bytes;
  }
  ~PostDateFile() { std::filesystem::remove(path); }

  std::string path = (std::filesystem::temp_directory_path() /
                      ("fund-post-dates-" + std::to_string(::getpid()) + ".dat")).string();
};

void BM_ColdPostDateMap(benchmark::State& state) {
  static const PostDateFile file;
  const CString path = FromUtf8(file.path);
  for (auto _ : state) {
    std::string bytes;
    if (!Qn::MarketView::ReadWholeFile(path, bytes)) {
      state.SkipWithError("the post-date file cannot be read");
      return;
    }
    const Qn::MarketView::PostDateMap map = Qn::MarketView::ParsePostDateFile(bytes);
    benchmark::DoNotOptimize(map);
    if (map.size() != static_cast<size_t>(kFunds)) {
      state.SkipWithError("not every fund read");
      return;
    }
  }
}
BENCHMARK(BM_ColdPostDateMap)->Unit(benchmark::kMillisecond);

}  // namespace
