#pragma once
// Encoders of the dictionary files that the terminal reads through the
// ex-file service, as the data services write them: code-table records (an
// id with a CP936 name in a 200-byte field, or an id with an int32 value),
// the 70-byte benchmark interest record, and the int32 ids of a fund list.
// The {id, value} record also serves the master-fund and data-extent lists.
// Little-endian; well-formed bytes only.
#include <cstdint>
#include <string>
#include <string_view>

namespace Qn::Services {

inline constexpr size_t kCodeNameRecordSize = 204;
inline constexpr size_t kCodeNameSize = 200;
inline constexpr size_t kIdValueRecordSize = 8;
inline constexpr size_t kInterestRecordSize = 70;

// An id and its name (UTF-8, written in CP936, NUL-padded; a name of 200
// bytes or more fills the field without a terminator).
std::string EncodeCodeName(int32_t id, std::string_view name);
// An id and an int32 value.
std::string EncodeIdValue(int32_t id, int32_t value);
// A fund id of a list.
std::string EncodeId(int32_t id);

// A benchmark rate: 34 zero bytes, int32 series type, int32 code, int32
// start date, 8 zero bytes, float64 rate, float64 second rate.
struct InterestRecord {
  int32_t type = 0;
  int32_t code = 0;
  int32_t startDate = 0;
  double rate = 0;
  double secondRate = 0;
};
std::string EncodeInterestRecord(const InterestRecord& record);

}  // namespace Qn::Services
