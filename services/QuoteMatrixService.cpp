/*
 * Builds a market's daily list and its quote matrix, the matrix whole or as the difference from a
 * version the client names. Rows follow a static, id-sorted list of securities, so row n is the
 * same security in every snapshot and a delta can go cell by cell. Matrix takes the lock, lets
 * Newest record the current rows if they changed, then chooses the reply from the history. Daily
 * touches no member and needs no lock.
 */
#include "services/QuoteMatrixService.h"

#include <algorithm>
#include <vector>

#include "services/DemoUniverse.h"
#include "services/PricePath.h"
#include "services/QueryAnswer.h"
#include "services/QuoteMatrixEncoders.h"

namespace Qn::Services {

namespace {

const std::vector<DemoSecurity>& ListedIn(const std::string& marketCode) {
  static const auto listed = [](int32_t bourse) {
    std::vector<DemoSecurity> securities;
    for (const DemoSecurity& security : MakeDemoUniverse().securities)
      if (security.bourseId == bourse)
        securities.push_back(security);
    std::sort(securities.begin(), securities.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return securities;
  };
  static const std::vector<DemoSecurity> shanghai = listed(kShanghaiBourse), shenzhen = listed(kShenzhenBourse),
                                         none;
  return marketCode == "sh" ? shanghai : marketCode == "sz" ? shenzhen : none;
}

std::string Rows(const std::string& marketCode, const MarketClock& clock) {
  std::string rows;
  for (const DemoSecurity& security : ListedIn(marketCode))
    rows += EncodeMatrixRow(QuoteAt(security.code, clock.date, clock.time));
  return rows;
}

// A delta from `from` to `to` played with one of the delta faults.
std::string FaultyDelta(const std::string& from, const std::string& to, QuoteFault fault) {
  std::string payload = EncodeDeltaPayload(from, to);
  const auto rows = static_cast<int32_t>(to.size() / kMatrixRowBytes);
  const std::string stream = payload.substr(16);
  if (fault == QuoteFault::kWrongLength)
    return EncodeDeltaHead(static_cast<int32_t>(payload.size()) + 1, rows, kMatrixColumns) + stream;
  if (fault == QuoteFault::kElevenColumns)
    return EncodeDeltaHead(static_cast<int32_t>(payload.size()), rows, 11) + stream;
  // Column 13 is one past the 12 of the matrix. Its cell, a tag byte and one difference byte,
  // opens the first row, and the length counts those 2 bytes, so only the column is wrong.
  if (fault == QuoteFault::kOutsideCell) {
    const std::string outside = EncodeDeltaCell(13, 1);
    return EncodeDeltaHead(static_cast<int32_t>(payload.size() + outside.size()), rows, kMatrixColumns) + outside +
           stream;
  }
  return payload;
}

bool IsDeltaFault(QuoteFault fault) {
  return fault == QuoteFault::kDeltaFirst || fault == QuoteFault::kWrongLength ||
         fault == QuoteFault::kElevenColumns || fault == QuoteFault::kOutsideCell;
}

}  // namespace

ScriptedAnswer QuoteMatrixService::Daily(const std::string& marketCode, const MarketClock& clock, QuoteFault fault) {
  std::vector<DailyEntry> entries;
  // The first six characters must start with a number, or std::stoi throws; 000001 gives 1. The
  // suffix index is 0 because the list carries a single suffix.
  for (const DemoSecurity& security : ListedIn(marketCode))
    entries.push_back({std::stoi(security.code.substr(0, 6)), MakePricePath(security.code, clock.date).preClose, 0});
  const std::string suffix = marketCode == "sh" ? ".SH" : ".SZ";
  std::string list = EncodeDailyList(clock.date, {suffix}, entries);
  // The total length in the first four bytes is rewritten to count the extra byte, so the length
  // agrees and only the 10-byte entries leave one byte over.
  if (fault == QuoteFault::kListByteOver) {
    list += '\0';
    const auto total = static_cast<int32_t>(list.size());
    std::copy_n(reinterpret_cast<const char*>(&total), 4, list.begin());
  }
  return OctetStreamAnswer(PackDailyList(list));
}

const QuoteMatrixService::Snapshot& QuoteMatrixService::Newest(const std::string& marketCode,
                                                               const MarketClock& clock) {
  std::deque<Snapshot>& snapshots = m_snapshots[marketCode];
  std::string rows = Rows(marketCode, clock);
  // A new date makes a version even with equal rows. A new time alone does not, so a snapshot
  // keeps the time at which its rows were first seen.
  if (snapshots.empty() || snapshots.back().rows != rows || snapshots.back().date != clock.date) {
    snapshots.push_back({++m_lastVersion[marketCode], clock.date, clock.time, std::move(rows)});
    if (snapshots.size() > kKeptVersions)
      snapshots.pop_front();
  }
  return snapshots.back();
}

ScriptedAnswer QuoteMatrixService::Matrix(const std::string& marketCode, int32_t version, const MarketClock& clock,
                                          QuoteFault fault) {
  // Answered before the history is touched, so the other day's rows never become a version that
  // later deltas start from.
  if (fault == QuoteFault::kMatrixOtherDay) {
    return OctetStreamAnswer(EncodeMatrixReply({1, clock.date, clock.time, true}, Rows(marketCode, clock)));
  }
  const std::lock_guard guard(m_lock);
  // Newest may add and drop snapshots, so it runs before the search for the base; nothing changes
  // the deque afterwards and both stay valid.
  const Snapshot& newest = Newest(marketCode, clock);
  const MatrixHead head{newest.version, newest.date, newest.time, true};
  const std::deque<Snapshot>& snapshots = m_snapshots[marketCode];
  const auto base = std::find_if(snapshots.begin(), snapshots.end(),
                                 [version](const Snapshot& snapshot) { return snapshot.version == version; });
  const bool known = version != 0 && base != snapshots.end();
  // Comes before the checks below, so even a client without a known version gets a delta, taken
  // from an empty base whose rows count as zeros.
  if (IsDeltaFault(fault))
    return OctetStreamAnswer(EncodeMatrixReply({head.version, head.date, head.time, false},
                                               FaultyDelta(known ? base->rows : std::string(), newest.rows, fault)));
  if (fault == QuoteFault::kExtraRow)
    return OctetStreamAnswer(EncodeMatrixReply(head, newest.rows + std::string(kMatrixRowBytes, '\0')));
  if (fault == QuoteFault::kBadStream) {
    std::string body = EncodeMatrixReply(head, newest.rows);
    // The 20-byte matrix head and the 2-byte zlib header stay readable.
    std::fill(body.begin() + 22, body.end(), '\x5A');  // past the stream's own head
    return OctetStreamAnswer(std::move(body));
  }
  if (!known)
    return OctetStreamAnswer(EncodeMatrixReply(head, newest.rows));
  // With versions 3 to 7 kept, a request for 7 ends here, 5 gets the delta from 5 to 7, and 2 got
  // the full matrix above.
  if (base->version == newest.version)
    return OctetStreamAnswer("");
  return OctetStreamAnswer(
      EncodeMatrixReply({head.version, head.date, head.time, false}, EncodeDeltaPayload(base->rows, newest.rows)));
}

void QuoteMatrixService::Clear() {
  const std::lock_guard guard(m_lock);
  // The version counters go with the history, so each market starts again at version 1.
  m_snapshots.clear();
  m_lastVersion.clear();
}

}  // namespace Qn::Services
