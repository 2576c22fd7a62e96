/*
 * Writes quote data field by field with explicit widths and padding, so no struct's memory layout
 * reaches the reply. The order of the appends is the format: moving one shifts every field after
 * it. Ratios and deals are first laid out as bare records, which a second function then packs or
 * puts behind a head.
 */
#include "services/QuoteEncoders.h"

#include <zlib.h>

#include <bit>

#include "services/LittleEndian.h"
#include "services/RecordFields.h"

namespace Qn::Services {

namespace {

// Four groups of five 4-byte values make the 80 bytes that the quote record and the book share.
void AppendBookFields(std::string& bytes, const QuoteFields& quote) {
  for (const float price : quote.bidPrices)
    AppendFloat(bytes, price);
  for (const float price : quote.askPrices)
    AppendFloat(bytes, price);
  for (const uint32_t volume : quote.bidVolumes)
    AppendLittleEndian(bytes, volume);
  for (const uint32_t volume : quote.askVolumes)
    AppendLittleEndian(bytes, volume);
}

}  // namespace

std::string EncodeQuoteRecord(const QuoteFields& quote) {
  // Cutting to 12 first keeps the subtraction below from wrapping; a 6-byte code gets 6 zeros. The
  // record adds up to 12 + 4 + 20 + 16 + 80 = 132 bytes.
  std::string bytes = quote.code.substr(0, 12);
  AppendZeros(bytes, 12 - bytes.size());
  AppendLittleEndian(bytes, quote.stamp);
  for (const float price : {quote.preClose, quote.open, quote.high, quote.low, quote.close})
    AppendFloat(bytes, price);
  AppendDouble(bytes, quote.volume);
  AppendDouble(bytes, quote.amount);
  AppendBookFields(bytes, quote);
  return bytes;
}

std::string EncodeBook(const QuoteFields& quote) {
  std::string bytes;
  AppendBookFields(bytes, quote);
  return bytes;
}

std::string EncodeRatioRecords(const std::vector<RatioFields>& ratios) {
  std::string records;
  for (const RatioFields& r : ratios) {
    std::string code = r.code.substr(0, 12);
    code.resize(12, '\0');
    records += code;
    AppendFloat(records, r.ratio);
    AppendFloat(records, r.change);
  }
  return records;
}

std::string Deflate(const std::string& bytes) {
  // The length goes in as the buffer's capacity, large enough for the worst case, and comes back
  // as the bytes used, hence the resize afterwards.
  uLongf packedLength = compressBound(static_cast<uLong>(bytes.size()));
  std::string packed(packedLength, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedLength, reinterpret_cast<const Bytef*>(bytes.data()),
            static_cast<uLong>(bytes.size()), 9);
  packed.resize(packedLength);
  return packed;
}

std::string PackRatios(const std::string& records) {
  std::string bytes;
  AppendLittleEndian(bytes, static_cast<int32_t>(records.size()));
  return bytes + Deflate(records);
}

std::string EncodeDealRecords(const std::vector<DealFields>& deals) {
  std::string bytes;
  for (const DealFields& d : deals) {
    AppendLittleEndian(bytes, d.time);
    AppendFloat(bytes, d.price);
    AppendDouble(bytes, d.volume);
    AppendDouble(bytes, d.amount);
  }
  return bytes;
}

// A given count changes the head alone: two deals with a count of 3 still make 24 + 48 = 72 bytes.
std::string EncodeDeals(const std::vector<DealFields>& deals, std::optional<int32_t> count) {
  std::string bytes;
  AppendZeros(bytes, 4);
  AppendLittleEndian(bytes, count.value_or(static_cast<int32_t>(deals.size())));
  AppendZeros(bytes, 16);
  return bytes + EncodeDealRecords(deals);
}

// The slots are written as given, without a check against the number of bars. The head takes 20
// bytes and a bar 48, so 241 bars make 11,588.
std::string EncodeMinuteReply(int32_t date, int32_t first, int32_t last, const std::vector<MinuteBarFields>& bars) {
  std::string bytes;
  AppendLittleEndian(bytes, date);
  AppendLittleEndian(bytes, first);
  AppendLittleEndian(bytes, last);
  AppendZeros(bytes, 8);
  for (const MinuteBarFields& bar : bars) {
    AppendLittleEndian(bytes, bar.date);
    for (const float price : {bar.preClose, bar.open, bar.high, bar.low, bar.close})
      AppendFloat(bytes, price);
    AppendDouble(bytes, bar.volume);
    AppendDouble(bytes, bar.amount);
    AppendZeros(bytes, 8);
  }
  return bytes;
}

}  // namespace Qn::Services
