#pragma once
// Encoders of the data services' byte layouts, as a server writes them: the
// 20-byte ex-file head, the 32-byte daily K-line head, the update indexes
// (12-byte head and fixed entries), the intraday-history index, the update
// packet (12-byte head) and the K-line packet (8-byte head), the daily bar
// and the records of the intraday-history files. All numbers are
// little-endian. They write well-formed bytes only; a test that needs a
// malformed one writes it well and spoils it with PutInt32 or by cutting it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Qn::Services {

inline constexpr size_t kExFileHeadSize = 20;
inline constexpr size_t kKLineHeadSize = 32;
inline constexpr size_t kKLineBarSize = 48;
inline constexpr size_t kIndexHeadSize = 12;
inline constexpr size_t kPacketHeadSize = 12;
inline constexpr size_t kKLinePacketHeadSize = 8;
inline constexpr size_t kDealSize = 24;
inline constexpr size_t kDaySnapshotSize = 300;
inline constexpr size_t kMinuteBarSize = 36;

// Flags of an update packet (byte 8).
inline constexpr uint8_t kPacketWhole = 0x00;
inline constexpr uint8_t kPacketAppend = 0x01;  // the payload is a tail to append
inline constexpr uint8_t kPacketZip = 0x20;     // the payload is a zip archive holding the file

// Writes the value little-endian at the offset; the bytes must reach that far.
void PutInt32(std::string& bytes, size_t offset, int32_t value);
// The little-endian value at the offset; the bytes must reach that far.
int32_t GetInt32(std::string_view bytes, size_t offset);

// The stamps of an ex-file head; bytes 12-19 (reserved) are written as zero.
struct ExFileHead {
  int32_t version = 0;
  int32_t revision = 0;
  int32_t structId = 0;
};
std::string EncodeExFileHead(const ExFileHead& head);

// A daily K-line head: headLength 32, the record size and count, the version
// at offset 28; the reserved fields are zero.
struct KLineHead {
  int32_t recordSize = static_cast<int32_t>(kKLineBarSize);
  int32_t recordCount = 0;
  int32_t version = 0;
};
std::string EncodeKLineHead(const KLineHead& head);

// One daily bar, 48 bytes: date, five float32 prices, float64 volume and
// amount, 8 zero bytes.
struct KLineBar {
  int32_t date = 0;  // yyyymmdd
  float previousClose = 0, open = 0, high = 0, low = 0, close = 0;
  double volume = 0, amount = 0;
};
std::string EncodeKLineBar(const KLineBar& bar);

// One deal of an intraday .deal file, 24 bytes: time, float32 price,
// float64 volume and amount.
struct Deal {
  int32_t time = 0;  // hhmmss
  float price = 0;
  double volume = 0, amount = 0;
};
std::string EncodeDeal(const Deal& deal);

// The day snapshot of an intraday .hr5 file, 300 bytes: security id, date,
// float32 previous close, then zeros.
struct DaySnapshot {
  int32_t securityId = 0;
  int32_t date = 0;
  float previousClose = 0;
};
std::string EncodeDaySnapshot(const DaySnapshot& snapshot);

// One minute of an intraday .mik file, 36 bytes: time, four float32 prices,
// float64 volume and amount.
struct MinuteBar {
  int32_t time = 0;  // hhmm
  float open = 0, high = 0, low = 0, close = 0;
  double volume = 0, amount = 0;
};
std::string EncodeMinuteBar(const MinuteBar& minute);

// An update index: totalLength, count, version, then the entries, each of
// the same number of int32 fields (2 for the ex-file index, 4 for a per-kind
// index, 3 for the K-line index, ...). Entries of unequal sizes are our own
// mistake and stop the program.
using IndexEntry = std::vector<int32_t>;
std::string EncodeIndex(int32_t version, const std::vector<IndexEntry>& entries);

// The intraday-history index: the dates as int32, no head.
std::string EncodeDateList(const std::vector<int32_t>& dates);

// An update packet: totalLength, reserved 0, the flags byte, three zero bytes,
// then the payload.
std::string EncodePacket(uint8_t flags, std::string_view payload);

// The zlib stream of the data (what compress2 writes), at level 9 unless given.
std::string ZlibStream(std::string_view data, int level = 9);

// A K-line packet: totalLength, one zero byte, compression (2 when
// `compressed`, else 0), mode (1 whole file, 0 bars to append), one zero
// byte; compressed, the unpacked length and a zlib stream (level 9) follow,
// else the data itself.
enum class KLineMode : uint8_t { kAppend = 0, kWhole = 1 };
std::string EncodeKLinePacket(KLineMode mode, bool compressed, std::string_view data);

}  // namespace Qn::Services
