// The quote thread's refresh of a 20,000-row market: a reply applied to the
// matrix (inflate, delta, sum, store) and every row written into its
// security (code lookup, quote, best book, tick), while another thread reads
// quotes. Full: a whole matrix each time. Delta: 5 % of the cells changed,
// alternately there and back. Goal: 50 full or 200 deltas a second. The
// anchor applies the same reply to plain arrays: inflate, take the rows or
// add the cells, copy each changed row into its quote and stamp the others.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/AnchorPair.h"
#include "bench/SecurityWorld.h"
#include "data/securities/DataLayer.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/SecurityData.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityIds.h"
#include "data/securities/SecurityQuotation.h"
#include "services/DataFileRecords.h"
#include "services/QuoteMatrixEncoders.h"

namespace {

using namespace Qn::Data;
namespace Services = Qn::Services;

constexpr int32_t kRows = 20'000;
constexpr int32_t kDate = 20261214;

// The thread's refresh without its download.
class BenchThread : public SecurityData {
 public:
  BenchThread() : SecurityData(MarketSettings{.market = kBourseShangHai, .url = u"http://127.0.0.1:9/hq.aspx?m=sh"},
                               gpSecurityDataMem, 0) {
    SetTradeDay(true);
  }
  void Refresh(const std::string& body) {
    const auto size = static_cast<int32_t>(body.size());
    if (!Matrix().Apply(size, reinterpret_cast<const uint8_t*>(body.data())))
      std::abort();
    bool half = false;
    ApplyQuotes(true, size, half);
  }
  void SetList(const std::string& reply) {
    if (List().Decode(reinterpret_cast<const uint8_t*>(reply.data()), static_cast<int64_t>(reply.size())) !=
        DailyList::Decoded::kDone)
      std::abort();
  }
};

std::string Rows(uint32_t seed) {
  std::mt19937 random(seed);
  std::string rows;
  for (int32_t i = 0; i < kRows; ++i) {
    Services::QuoteFields quote{};
    quote.close = 10 + static_cast<float>(random() % 1000) / 100;
    quote.open = quote.low = quote.close - 0.1f;
    quote.high = quote.close + 0.1f;
    quote.volume = 100.0 * (random() % 100000);
    quote.amount = quote.volume * quote.close;
    quote.bidPrices[0] = quote.close - 0.01f;
    quote.askPrices[0] = quote.close + 0.01f;
    quote.bidVolumes[0] = random() % 10000;
    quote.askVolumes[0] = random() % 10000;
    rows += Services::EncodeMatrixRow(quote);
  }
  return rows;
}

// 5 % of the cells of `rows` moved by small amounts.
std::string Moved(std::string rows) {
  std::mt19937 random(7);
  for (int32_t cell = 0; cell < kRows * 12 / 20; ++cell) {
    const size_t at = static_cast<size_t>(random() % (kRows * 12)) * 4;
    uint32_t word;
    std::memcpy(&word, rows.data() + at, 4);
    word += 1 + random() % 300;
    std::memcpy(rows.data() + at, &word, 4);
  }
  return rows;
}

struct World {
  World() {
    WriteSecurityWorld(folder, {.count = kRows, .suffix = ".SH"});
    const auto system = ToLinuxPath(Qn::Core::SystemPath::GetInstance()->GetSystemDataPath().GetString());
    Services::WriteWholeFile(std::filesystem::path(system) / "globalindex.dat",
                             Services::EncodeObjectKind({1, "交易实体", 1000001, 4999999, 0}));
    if (!SecurityInit())
      std::abort();
    DataStatus::GetInstance()->CreateStatusArray(kBourseShangHai, false);
    std::vector<Services::DailyEntry> entries;
    for (int32_t i = 0; i < kRows; ++i)
      entries.push_back({600000 + i, 10.0f, 0});
    thread = std::make_unique<BenchThread>();  // on the holder the start made
    thread->SetList(Services::PackDailyList(Services::EncodeDailyList(kDate, {".SH"}, entries)));
    thread->Refresh(full);
    // The rows reached their securities.
    float close;
    std::memcpy(&close, there.data() + (kRows - 1) * 48 + 4, 4);
    TradeData quote{};
    if (!gpSecurityDataMem->FindSecurity(kWorldFirstId + kRows - 1)->GetQuote(quote) || quote.close != close) {
      std::fprintf(stderr, "close %f, expected %f\n", quote.close, close);
      std::abort();
    }
  }

  TempFolder folder;
  std::string there = Rows(1), back = Moved(there);
  std::string full = Services::EncodeMatrixReply({1, kDate, 93000, true}, there);
  std::unique_ptr<BenchThread> thread;
};

World& TheWorld() {
  static World world;
  return world;
}

// Reads quotes of securities in turn until stopped, as a window holding them does.
class Reader {
 public:
  Reader() {
    for (int32_t i = 0; i < kRows; ++i)
      m_securities.push_back(gpSecurityDataMem->FindSecurity(kWorldFirstId + i));
    m_thread = std::thread([this] {
      for (size_t i = 0; !m_stop; i = (i + 7919) % m_securities.size())
        benchmark::DoNotOptimize(m_securities[i]->GetClosePrice(false));
    });
  }
  ~Reader() {
    m_stop = true;
    m_thread.join();
  }

 private:
  std::vector<SecurityQuotation*> m_securities;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

// The anchor's market: the matrix as words and a quote per row.
class PlainMarket {
 public:
  void Apply(const std::string& reply) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(reply.data());
    uint32_t length;
    int32_t time;
    std::memcpy(&length, bytes + 16, 4);
    std::memcpy(&time, bytes + 8, 4);
    m_payload.resize(length);
    uLongf made = length;
    if (uncompress(m_payload.data(), &made, bytes + 20, reply.size() - 20) != Z_OK || made != length)
      std::abort();
    if (bytes[12] == 1) {
      m_words.resize(length / 4);
      std::memcpy(m_words.data(), m_payload.data(), length);
      m_changed.assign(length / 48, 1);
    } else {
      m_changed.assign(m_words.size() / 12, 0);
      size_t row = 0;
      for (size_t at = 16; at < length;) {
        const uint8_t tag = m_payload[at++];
        if (tag == 0) {
          ++row;
          continue;
        }
        uint32_t value = 0;
        for (int i = 0; i <= tag >> 6; ++i)
          value |= uint32_t{m_payload[at++]} << (8 * i);
        m_words[row * 12 + (tag & 0x3F) - 1] += value;
        m_changed[row] = 1;
      }
    }
    m_quotes.resize(m_changed.size());
    for (size_t i = 0; i < m_changed.size(); ++i) {
      if (m_changed[i])
        std::memcpy(&m_quotes[i].row, &m_words[i * 12], sizeof(QuoteMatrixRow));
      m_quotes[i].time = time;
    }
  }

 private:
  struct Quote {
    QuoteMatrixRow row;
    int32_t time;
  };
  std::vector<uint8_t> m_payload;
  std::vector<uint32_t> m_words;
  std::vector<uint8_t> m_changed;
  std::vector<Quote> m_quotes;
};

// Refreshes with the two bodies in turn beside a reader, each beside the anchor.
void RefreshInTurn(benchmark::State& state, const std::string& first, const std::string& second) {
  Reader reader;
  PlainMarket plain;
  plain.Apply(TheWorld().full);
  Pair pair;
  int i = 0;
  for (auto _ : state) {
    const std::string& body = i++ % 2 ? second : first;
    const Measured project = Measure([&] { TheWorld().thread->Refresh(body); });
    const Measured anchor = Measure([&] { plain.Apply(body); });
    pair.Add(state, project, anchor);
  }
  pair.Report(state);
  state.counters["per_second"] = static_cast<double>(state.iterations()) / pair.project.seconds;
}

void BM_FullMatrix(benchmark::State& state) {
  World& world = TheWorld();
  RefreshInTurn(state, Services::EncodeMatrixReply({2, kDate, 93100, true}, world.back),
                Services::EncodeMatrixReply({3, kDate, 93200, true}, world.there));
}
BENCHMARK(BM_FullMatrix)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_DeltaOf5Percent(benchmark::State& state) {
  World& world = TheWorld();
  world.thread->Refresh(Services::EncodeMatrixReply({4, kDate, 93300, true}, world.there));
  RefreshInTurn(state,
                Services::EncodeMatrixReply({5, kDate, 93400, false}, Services::EncodeDeltaPayload(world.there, world.back)),
                Services::EncodeMatrixReply({6, kDate, 93500, false}, Services::EncodeDeltaPayload(world.back, world.there)));
}
BENCHMARK(BM_DeltaOf5Percent)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
