#pragma once
// Encoders of the analysts' rating and profit-forecast records, as the data
// service writes them: little-endian, packed, the rating text in UTF-16 in a
// field of 30 units (cut when longer, zero-padded when shorter), the 20 bytes
// at the end of a forecast as zeros. A per-quarter record is the
// per-security one with the security id in front.
#include <array>
#include <cstdint>
#include <string>

namespace Qn::Services {

inline constexpr size_t kGradeOfSecuritySize = 76;
inline constexpr size_t kGradeOfQuarterSize = 80;
inline constexpr size_t kProfitOfSecuritySize = 68;
inline constexpr size_t kProfitOfQuarterSize = 72;
inline constexpr size_t kRatingTextUnits = 30;

struct Rating {
  int32_t securityId = 0;  // written only in the per-quarter form
  int32_t institutionId = 0;
  int32_t date = 0;
  float first = 0, second = 0;
  std::string text;  // UTF-8
};
std::string EncodeRatingOfSecurity(const Rating& rating);
std::string EncodeRatingOfQuarter(const Rating& rating);

struct ProfitForecast {
  int32_t securityId = 0;  // written only in the per-quarter form
  int32_t institutionId = 0;
  int32_t date = 0;
  int32_t intValue = 0;
  std::array<float, 3> floats{};
  std::array<double, 3> doubles{};
};
std::string EncodeProfitForecastOfSecurity(const ProfitForecast& forecast);
std::string EncodeProfitForecastOfQuarter(const ProfitForecast& forecast);

}  // namespace Qn::Services
