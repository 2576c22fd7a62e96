/*
 * Turns a parsed query into the reply bytes of one kind: quotes, book, ratios, deals, minute bars,
 * matrix or daily list. Answer reads the market's clock once and routes by t, and the builders
 * compute their figures from the price path at that clock, so nothing but the matrix history and
 * the faults is kept between requests. Each kind has its own fault slot, taken while its reply is
 * built, so a fault waits for a reply it can spoil.
 */
#include "services/QuoteService.h"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <mutex>
#include <vector>

#include "services/DemoUniverse.h"
#include "services/PricePath.h"
#include "services/QuoteEncoders.h"
#include "services/Text.h"

namespace Qn::Services {

namespace {

// The reply kind each fault belongs to.
enum QuoteKind { kQuotes = 1, kBook, kRatios, kDeals, kMinutes, kMatrix, kDaily };

int KindOf(QuoteFault fault) {
  switch (fault) {
    case QuoteFault::kShortQuote:
    case QuoteFault::kOtherDay:
      return kQuotes;
    case QuoteFault::kShortBook:
      return kBook;
    case QuoteFault::kRatioRemainder:
      return kRatios;
    case QuoteFault::kDealsCountOver:
      return kDeals;
    case QuoteFault::kWrongEcho:
    case QuoteFault::kShortBar:
    case QuoteFault::kNoClose:
      return kMinutes;
    case QuoteFault::kListByteOver:
      return kDaily;
    // The matrix faults share this branch, and so does kNone: SetFault with kNone resets the
    // matrix slot alone, which is why Clear walks through the kinds itself.
    default:
      return kMatrix;
  }
}

// The day before, as the other-day fault stamps its records.
int32_t DayBefore(int32_t date) {
  using namespace std::chrono;
  // Going through sys_days carries over month and year ends: 20240301 splits into 2024, 3 and 1
  // and comes back as 20240229.
  const year_month_day before{sys_days{year{date / 10000} / month(static_cast<unsigned>(date / 100 % 100)) / (date % 100)} - days{1}};
  return static_cast<int>(before.year()) * 10000 + static_cast<int>(static_cast<unsigned>(before.month())) * 100 +
         static_cast<int>(static_cast<unsigned>(before.day()));
}

const std::vector<DemoSecurity>& Universe() {
  static const std::vector<DemoSecurity> securities = MakeDemoUniverse().securities;
  return securities;
}

}  // namespace

bool IsMinutePath(const std::string& path) { return SameNoCase(path, kMinutePath); }

void QuoteService::SetFault(QuoteFault fault, int times) { m_faults.Set(KindOf(fault), fault, times); }

void QuoteService::Clear() {
  for (int kind = kQuotes; kind <= kDaily; ++kind)
    m_faults.Set(kind, QuoteFault::kNone);
  m_matrices.Clear();
}

std::optional<ScriptedAnswer> QuoteService::Answer(const std::string& marketCode, const Query& query) {
  const std::string* type = Param(query, "t");
  const MarketClock clock = m_clock.Clock(marketCode);
  if (!type)
    return Matrix(marketCode, query, clock);
  const std::string t = Lower(*type);
  if (t == "daily")
    return m_matrices.Daily(marketCode, clock, m_faults.Take(kDaily));
  // The book query names its security "code", the others "c". The daily list and the ratios need
  // none, so they are answered ahead of the check for it.
  const std::string* code = Param(query, t == "mmp" ? "code" : "c");
  if (t == "cp2")
    return Ratios(clock);
  // An unknown t must leave before the code check, or it would get a 400 instead of no answer.
  if (t != "curreals" && t != "customreals" && t != "mmp" && t != "deals")
    return std::nullopt;
  if (!code || code->empty())
    return StatusOnly(400);
  if (t == "mmp")
    return Book(*code, clock);
  if (t == "deals")
    return Deals(*code, clock);
  return Quotes(*code, clock);
}

std::optional<ScriptedAnswer> QuoteService::Matrix(const std::string& marketCode, const Query& query,
                                                  const MarketClock& clock) {
  int32_t version = 0;
  // Tested apart from the reading below, because a missing v means no answer while an unreadable
  // one means 400.
  if (!Param(query, "v"))
    return std::nullopt;
  if (!ReadParam<int32_t>(query, "v", version, std::nullopt))
    return StatusOnly(400);
  const QuoteFault fault = m_faults.Take(kMatrix);
  MarketClock stamped = clock;
  // Only the date moves back, the time stays. The fault is still passed on, as the matrix service
  // must keep these rows out of its history.
  if (fault == QuoteFault::kMatrixOtherDay)
    stamped.date = DayBefore(clock.date);
  return m_matrices.Matrix(marketCode, version, stamped, fault);
}

ScriptedAnswer QuoteService::Quotes(const std::string& codes, const MarketClock& clock) {
  const QuoteFault fault = m_faults.Take(kQuotes);
  const int32_t date = fault == QuoteFault::kOtherDay ? DayBefore(clock.date) : clock.date;
  std::string body;
  size_t start = 0;
  while (start <= codes.size()) {
    // The min turns npos into the end of the text for the last code. "A||B" gives A, skips the
    // empty piece and gives B; start then passes the size and the loop ends.
    const size_t end = std::min(codes.find('|', start), codes.size());
    if (end > start)
      body += EncodeQuoteRecord(QuoteAt(codes.substr(start, end - start), date, clock.time));
    start = end + 1;
  }
  // Two 132-byte records, 264 bytes, are cut to 200, which leaves 68 bytes of the second. The min
  // keeps resize from padding a shorter body with zeros.
  if (fault == QuoteFault::kShortQuote)
    body.resize(std::min<size_t>(body.size(), 200));
  return OctetStreamAnswer(std::move(body));
}

ScriptedAnswer QuoteService::Book(const std::string& code, const MarketClock& clock) {
  std::string body = EncodeBook(QuoteAt(code, clock.date, clock.time));
  if (m_faults.Take(kBook) == QuoteFault::kShortBook)
    body.pop_back();
  return OctetStreamAnswer(std::move(body));
}

ScriptedAnswer QuoteService::Ratios(const MarketClock& clock) {
  std::vector<RatioFields> ratios;
  for (const DemoSecurity& security : Universe()) {
    const QuoteFields quote = QuoteAt(security.code, clock.date, clock.time);
    double bids = 0, asks = 0;
    for (int level = 0; level < 5; ++level) {
      bids += quote.bidVolumes[level];
      asks += quote.askVolumes[level];
    }
    // Without a trade price yet the pre-close stands in, which makes the change 0 instead of -100
    // percent.
    const float last = quote.close > 0 ? quote.close : quote.preClose;
    // Both figures are percentages: bids of 300 against asks of 100 give (300 - 100) / 400 * 100 =
    // 50.
    ratios.push_back({" " + Lower(security.code) + " ", static_cast<float>((bids - asks) / (bids + asks) * 100),
                      static_cast<float>((last - quote.preClose) / quote.preClose * 100)});
  }
  // Two records and five bytes more.
  if (m_faults.Take(kRatios) == QuoteFault::kRatioRemainder) {
    ratios.resize(std::min<size_t>(ratios.size(), 2));
    return OctetStreamAnswer(PackRatios(EncodeRatioRecords(ratios) + "xxxxx"));
  }
  return OctetStreamAnswer(PackRatios(EncodeRatioRecords(ratios)));
}

ScriptedAnswer QuoteService::Deals(const std::string& code, const MarketClock& clock) {
  const PricePath path = MakePricePath(code, clock.date);
  std::vector<DealFields> deals;
  // One deal for each minute up to and including the current slot, with the volume and amount
  // totalled since the start of the day.
  for (int slot = 0; slot <= SlotAt(clock.time); ++slot) {
    const PathMinute& minute = path.minutes[slot];
    deals.push_back({SlotTime(slot), minute.close, minute.totalVolume, minute.totalAmount});
  }
  const bool over = m_faults.Take(kDeals) == QuoteFault::kDealsCountOver;
  return OctetStreamAnswer(over ? EncodeDeals(deals, static_cast<int32_t>(deals.size()) + 1) : EncodeDeals(deals));
}

ScriptedAnswer QuoteService::MinuteAnswer(const Query& query) {
  const std::string* type = Param(query, "t");
  const std::string* code = Param(query, "c");
  int32_t first = 0, last = 0;
  // The range check keeps the slots within the day's minutes before they index the path. A refused
  // request returns before the fault is taken and leaves it for the next good one.
  if (!type || Lower(*type) != "1minkl" || !code || !ReadParam<int32_t>(query, "start", first, std::nullopt) ||
      !ReadParam<int32_t>(query, "end", last, std::nullopt) || first < 0 || last < first || last >= kMinuteSlots)
    return StatusOnly(400);
  const MarketClock clock = m_clock.Clock("");
  const PricePath path = MakePricePath(*code, clock.date);
  const int now = SlotAt(clock.time);
  const QuoteFault fault = m_faults.Take(kMinutes);
  std::vector<MinuteBarFields> bars;
  for (int slot = first; slot <= last; ++slot) {
    const PathMinute& m = path.minutes[slot];
    // The bars chain: slot 5 takes the close of slot 4 even when the request starts at 5, and slot
    // 0 the day's own pre-close.
    const float preClose = slot == 0 ? path.preClose : path.minutes[slot - 1].close;
    // Slots still to come keep their date and pre-close with zero figures, so start=0 and end=4
    // give five bars at any time of day. kNoClose treats every slot this way.
    const bool done = slot <= now && fault != QuoteFault::kNoClose;
    bars.push_back(done ? MinuteBarFields{clock.date, preClose, m.open, m.high, m.low, m.close, m.volume, m.amount}
                        : MinuteBarFields{clock.date, preClose, 0, 0, 0, 0, 0, 0});
  }
  // The echoed start moves by one while the bars stay those of the slots asked for.
  std::string body = EncodeMinuteReply(clock.date, fault == QuoteFault::kWrongEcho ? first + 1 : first, last, bars);
  if (fault == QuoteFault::kShortBar)
    body.pop_back();
  return OctetStreamAnswer(std::move(body));
}

}  // namespace Qn::Services
