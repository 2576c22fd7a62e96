#pragma once
// The byte layouts of the quote service's replies, written as the service
// sends them (little-endian): the 132-byte quote record ("t=curReals",
// "t=customReals"), the 80-byte book ("t=mmp"), the packed delegate ratios
// ("t=cp2": the unpacked length, then a zlib stream of 20-byte records), the
// deals ("t=deals": a 24-byte head with the count at byte 4, then 24-byte
// records; a custom index's ".deal" file holds the records alone) and the
// minute bars ("t=1MinKL": date, first and last slot, 8 bytes, then one
// 48-byte bar per slot).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Qn::Services {

struct QuoteFields {
  std::string code;  // at most 11 bytes count
  int32_t stamp;     // MMDDhhmmss
  float preClose, open, high, low, close;
  double volume, amount;
  std::array<float, 5> bidPrices, askPrices;
  std::array<uint32_t, 5> bidVolumes, askVolumes;
};

struct RatioFields {
  std::string code;  // 12 bytes, blanks as given
  float ratio, change;
};

struct DealFields {
  int32_t time;  // hhmmss
  float price;
  double volume, amount;  // cumulative
};

struct MinuteBarFields {
  int32_t date;
  float preClose, open, high, low, close;
  double volume, amount;
};

std::string EncodeQuoteRecord(const QuoteFields& quote);
std::string EncodeBook(const QuoteFields& quote);
std::string EncodeRatioRecords(const std::vector<RatioFields>& ratios);
// The bytes packed by zlib at level 9.
std::string Deflate(const std::string& bytes);
// The bytes' length, then the bytes packed by zlib.
std::string PackRatios(const std::string& records);
std::string EncodeDealRecords(const std::vector<DealFields>& deals);
// The head's count is the records' unless `count` says otherwise.
std::string EncodeDeals(const std::vector<DealFields>& deals, std::optional<int32_t> count = std::nullopt);
std::string EncodeMinuteReply(int32_t date, int32_t first, int32_t last, const std::vector<MinuteBarFields>& bars);

}  // namespace Qn::Services
