#pragma once
// Encoders of the record files the terminal's data-file objects read, as the
// data services write them: a NAV record (24 bytes), the trading-halt record
// with its two texts, a block of a shared file {security id, n, records} and
// the 316-byte object kind record of "globalindex.dat". Little-endian; texts
// in CP936. Well-formed bytes only: a test spoils them itself.
#include <cstdint>
#include <string>
#include <string_view>

namespace Qn::Services {

inline constexpr size_t kNavRecordSize = 24;
inline constexpr size_t kShareRatioRecordSize = 8;
inline constexpr size_t kObjectKindRecordSize = 316;
inline constexpr size_t kObjectKindNameSize = 300;

// A fund's NAV on a date: date, float64 unit NAV, float64 second figure, 4 zero bytes.
struct NavRecord {
  int32_t date = 0;
  double nav = 0;
  double second = 0;
};
std::string EncodeNavRecord(const NavRecord& record);

// A split or conversion of fund units: date, float32 ratio.
struct ShareRatioRecord {
  int32_t date = 0;
  float ratio = 0;
};
std::string EncodeShareRatioRecord(const ShareRatioRecord& record);

// A trading halt: four int32 (the second the first day, the third the last
// day), then each text as its int32 byte length and its bytes, no terminator.
struct HaltRecord {
  int32_t reserved1 = 0;
  int32_t firstDay = 0;
  int32_t lastDay = 0;
  int32_t reserved2 = 0;
  std::string firstText;  // UTF-8, written in CP936
  std::string secondText;
};
std::string EncodeHaltRecord(const HaltRecord& record);

// A block of a shared file: security id, count, then the records' bytes.
std::string EncodeSharedBlock(int32_t securityId, int32_t count, std::string_view records);

// An object kind: kind number, name (UTF-8, written in CP936, zero-padded to
// 300 bytes; a longer name fills the field without a terminator), lowest
// and highest id, value.
struct ObjectKind {
  int32_t kind = 0;
  std::string name;
  int32_t lowest = 0;
  int32_t highest = 0;
  int32_t value = 0;
};
std::string EncodeObjectKind(const ObjectKind& kind);

// UTF-8 text in CP936; a character CP936 lacks becomes '?'.
std::string ToCp936(std::string_view utf8);

}  // namespace Qn::Services
