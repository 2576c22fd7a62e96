#pragma once
// Encoders of the files the fund chart reads beside the NAV file, as the data
// service writes them: a fund's block of the post-date file {fund id, n, n
// int32 dates} and the 48-byte manager tenure record. Little-endian, packed;
// the manager's name in CP936. Well-formed bytes only: a test spoils them itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Qn::Services {

inline constexpr size_t kFundManagerTenureSize = 48;
inline constexpr size_t kManagerNameSize = 20;

// One block of the post-date file: the fund id, the count of dates, the dates.
std::string EncodePostDates(int32_t fundId, const std::vector<int32_t>& dates);

// A manager's tenure: name (UTF-8, written in CP936 into 20 bytes, zero-padded;
// a name of 20 bytes fills the field without a terminator, a longer one is
// cut), start and end dates (a negative end: still in office), the two
// numbers of the start label and of the end label, and the annualised return
// in office in percent as a float32 (-FLT_MAX: none).
struct FundManagerTenure {
  std::string name;
  int32_t start = 0;
  int32_t end = 0;
  int32_t startLabel[2] = {};
  int32_t endLabel[2] = {};
  float annualReturn = 0;
};
std::string EncodeFundManagerTenure(const FundManagerTenure& tenure);

}  // namespace Qn::Services
