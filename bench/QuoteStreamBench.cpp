// What a quote poll costs the client every 5 seconds: Update with a full
// snapshot of 20,000 rows x 33 columns, with a difference in which 5% of
// the cells changed, and Read of the 20,000 rows; goal under 10 ms each.
// The streams come from the stand-in's encoder.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "driver/realtime/RealHqClientData.h"
#include "services/MatrixStreamWriter.h"

using Qn::Services::EncodeMatrixStream;
using Qn::Services::QuoteMatrix;

namespace {

constexpr int32_t kRows = 20'000;
constexpr int32_t kColumns = 33;

// Quote-like values: codes, prices in thousandths, volumes, amounts and some empty cells.
QuoteMatrix Table() {
  QuoteMatrix table{kRows, kColumns, {}};
  table.cells.reserve(static_cast<size_t>(kRows) * kColumns);
  uint32_t seed = 12345;
  for (int32_t row = 0; row < kRows; ++row)
    for (int32_t column = 0; column < kColumns; ++column) {
      seed = seed * 1664525 + 1013904223;
      const int32_t scale = column == 0 ? 1'000'000 : column < 10 ? 50'000 : column < 20 ? 2'000'000 : 100;
      table.cells.push_back(column % 11 == 10 ? 0 : static_cast<int32_t>(seed % static_cast<uint32_t>(scale)));
    }
  return table;
}

// Every twentieth cell moved by a small step.
QuoteMatrix Difference() {
  QuoteMatrix difference{kRows, kColumns, std::vector<int32_t>(static_cast<size_t>(kRows) * kColumns, 0)};
  for (size_t i = 7; i < difference.cells.size(); i += 20)
    difference.cells[i] = static_cast<int32_t>(i % 401) - 200;
  return difference;
}

int Apply(CRealHqClientData& data, const std::string& stream) {
  return data.Update(reinterpret_cast<const uint8_t*>(stream.data()), static_cast<int>(stream.size()));
}

void BM_UpdateSnapshot(benchmark::State& state) {
  const std::string snapshot = EncodeMatrixStream({0, 1, 20240305, 93000, true}, Table());
  CRealHqClientData data(kRows);
  for (auto _ : state)
    benchmark::DoNotOptimize(Apply(data, snapshot));
  state.counters["stream_bytes"] = static_cast<double>(snapshot.size());
}
BENCHMARK(BM_UpdateSnapshot)->Unit(benchmark::kMillisecond);

void BM_UpdateDifference(benchmark::State& state) {
  CRealHqClientData data(kRows);
  Apply(data, EncodeMatrixStream({0, 1, 20240305, 93000, true}, Table()));
  std::string difference = EncodeMatrixStream({0, 2, 20240305, 93005, false}, Difference());
  int32_t version = 1;
  for (auto _ : state) {
    ++version;  // each difference must be newer than the data
    std::memcpy(difference.data() + 4, &version, sizeof version);
    if (!Apply(data, difference))
      state.SkipWithError("difference refused");
  }
  state.counters["stream_bytes"] = static_cast<double>(difference.size());
}
BENCHMARK(BM_UpdateDifference)->Unit(benchmark::kMillisecond);

void BM_Read(benchmark::State& state) {
  CRealHqClientData data(kRows);
  Apply(data, EncodeMatrixStream({0, 1, 20240305, 93000, true}, Table()));
  for (auto _ : state) {
    LONG count = 0, date = 0, time = 0;
    benchmark::DoNotOptimize(data.Read(&count, &date, &time));
  }
}
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);

}  // namespace
