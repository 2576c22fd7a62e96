// The quote classes under a trading day's load.
//
// Ticks: a day of one snapshot a second (14,400) appended to each of 2,000
// securities' intraday series (minute index and buy/sell split), the
// securities taken in turn each second as the quote thread does, while
// another thread reads every series' latest record. Goal: under 1 µs an
// append; the series' heap under 1.5 times the records' bytes (counter
// heap_ratio).
//
// DealData: a day's deals reply of 10,000 records parsed into a series.
// Goal: under 5 ms. Quote reply: 500 quote records of 500 securities applied
// (code lookup, book, quote, snapshot). Goal: under 2 ms.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <climits>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench/HeapCount.h"
#include "bench/SecurityWorld.h"
#include "data/securities/DataLayer.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/QuoteRecord.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityIds.h"
#include "data/securities/SecurityQuotation.h"
#include "data/status/DataStatus.h"
#include "platform/base/tests/TempFolder.h"
#include "services/QuoteEncoders.h"

namespace {

using namespace Qn::Data;

constexpr int32_t kSecurities = 2'000;
constexpr int32_t kFirstId = kWorldFirstId;
constexpr int kTicks = 14'400;

// The System folder with 2,000 Shanghai securities, started, Shanghai
// trading today with its quote thread.
struct World {
  World() {
    WriteSecurityWorld(folder, {.count = kSecurities, .suffix = ".SH"});
    if (!SecurityInit())
      std::abort();
    DataStatus::GetInstance()->CreateStatusArray(kBourseShangHai, false);
    DataStatus::GetInstance()->SetTodayTradeStatus(kBourseShangHai, true);
    gpSecurityDataMem->SetSecurityData(0, std::make_unique<SecurityData>(MarketSettings{.market = kBourseShangHai}));
  }
  static SecurityQuotation* Security(int i) { return gpSecurityDataMem->FindSecurity(kFirstId + i); }

  TempFolder folder;
};

World& TheWorld() {
  static World world;
  return world;
}

int TickTime(int tick) {
  const int seconds = tick < 7200 ? 9 * 3600 + 30 * 60 + tick : 13 * 3600 + tick - 7200 + 1;
  return seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60;
}

void BM_TicksOfADay(benchmark::State& state) {
  TheWorld();
  SecurityData* thread = gpSecurityDataMem->GetSecurityData(kBourseShangHai);
  // The quote thread keeps its securities at hand rather than looking each up every second.
  std::vector<SecurityQuotation*> securities;
  for (int i = 0; i < kSecurities; ++i)
    securities.push_back(World::Security(i));
  for (auto _ : state) {
    state.PauseTiming();
    for (SecurityQuotation* security : securities) {
      security->ResetTradeDetail(true);
      security->SetTradeThread(thread);
    }
    DataStatus::GetInstance()->SetStatusInt(kMorning, tag_TradeStatusInt{0}, kBourseShangHai);
    const size_t heapBefore = g_heapBytes;
    std::atomic<bool> done{false};
    std::thread reader([&] {
      double seen = 0;
      while (!done)
        for (SecurityQuotation* security : securities) {
          const int count = security->GetTrdaeDetailDataCount();
          if (const TradeDetailData* last = count ? security->GetTrdaeDetailData(count - 1) : nullptr)
            seen += last->price;
        }
      benchmark::DoNotOptimize(seen);
    });
    state.ResumeTiming();
    for (int tick = 0; tick < kTicks; ++tick) {
      if (tick == 7200)
        DataStatus::GetInstance()->SetStatusInt(kAfternoon, tag_TradeStatusInt{0}, kBourseShangHai);
      const MorLib::Time time(TickTime(tick));
      for (int i = 0; i < kSecurities; ++i)
        securities[i]->AddRecord(time, 10.0f + (tick + i) % 50 * 0.01f, tick * 100.0 + 100, tick * 1000.0 + 1000);
    }
    state.PauseTiming();
    done = true;
    reader.join();
    const double records = static_cast<double>(kTicks) * kSecurities * sizeof(TradeDetailData);
    state.counters["heap_ratio"] = static_cast<double>(g_heapBytes - heapBefore) / records;
    state.counters["minute_slots"] = securities[0]->GetTradeDetailPointer()->GetMinuteCount();
    state.ResumeTiming();
  }
  state.counters["ns_per_append"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kTicks * kSecurities,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TicksOfADay)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_DealData(benchmark::State& state) {
  TheWorld();
  std::vector<Qn::Services::DealFields> deals;
  for (int i = 0; i < 10'000; ++i)
    deals.push_back({TickTime(i), 10.0f + i % 50 * 0.01f, i * 100.0 + 100, i * 1000.0 + 1000});
  const std::string reply = Qn::Services::EncodeDeals(deals);
  SecurityQuotation* security = World::Security(1);
  for (auto _ : state) {
    security->ResetTradeDetail(true);
    if (!security->DealData(reinterpret_cast<const unsigned char*>(reply.data()), static_cast<int>(reply.size())))
      state.SkipWithError("not parsed");
  }
}
BENCHMARK(BM_DealData)->Unit(benchmark::kMillisecond);

void BM_QuoteReply(benchmark::State& state) {
  TheWorld();
  const int monthDay = World::Security(0)->GetDataDateTime().GetDate().GetInt() % 10000;
  std::string reply;
  for (int i = 0; i < 500; ++i) {
    Qn::Services::QuoteFields quote{};
    quote.code = std::to_string(600000 + i) + ".SH";
    quote.stamp = monthDay * 1000000 + 100000;
    quote.preClose = quote.open = quote.high = quote.low = 10;
    quote.volume = 1000;
    quote.amount = 10000;
    reply += Qn::Services::EncodeQuoteRecord(quote);
  }
  int tick = 0;
  for (auto _ : state) {
    // Each round a new close and volume, so every record also adds a snapshot.
    state.PauseTiming();
    ++tick;
    for (int i = 0; i < 500; ++i) {
      const float close = 10.0f + tick % 100 * 0.01f;
      const double volume = 1000.0 + tick;
      std::memcpy(reply.data() + i * 132 + 32, &close, 4);
      std::memcpy(reply.data() + i * 132 + 36, &volume, 8);
    }
    state.ResumeTiming();
    if (!ApplyQuoteReply(reinterpret_cast<const unsigned char*>(reply.data()), static_cast<int>(reply.size()),
                         INT_MIN))
      state.SkipWithError("not applied");
  }
}
BENCHMARK(BM_QuoteReply)->Unit(benchmark::kMillisecond);

}  // namespace
