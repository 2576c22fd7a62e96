#pragma once
// Encoders of the files the fund chart reads beside the NAV file, as the data
// service writes them: a fund's block of the post-date file {fund id, n, n
// int32 dates}, the 48-byte manager tenure record, and the records of the
// information panels and the posts: the 30-byte latest NAV record, the 20-byte
// money-market yield record and the 248-byte information post. Little-endian,
// packed; texts in CP936. Well-formed bytes only: a test spoils them itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Qn::Services {

inline constexpr size_t kFundManagerTenureSize = 48;
inline constexpr size_t kManagerNameSize = 20;
inline constexpr size_t kLatestNavSize = 30;
inline constexpr size_t kRiskLevelSize = 10;
inline constexpr size_t kMoneyYieldSize = 20;
inline constexpr size_t kInfoPostSize = 248;
inline constexpr size_t kPostTitleSize = 200;
inline constexpr size_t kCorrespondentSize = 20;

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

// A fund's latest figures: fund id, unit NAV (a money-market fund's income
// per 10,000 units) and accumulated NAV as float32 (negative: none), shares
// as a float64, and the risk level (UTF-8, written in CP936 into 10 bytes;
// 10 bytes fill the field without a terminator).
struct LatestNav {
  int32_t fundId = 0;
  float unitNav = 0;
  float totalNav = 0;
  double shares = 0;
  std::string riskLevel;
};
std::string EncodeLatestNav(const LatestNav& nav);

// A money-market fund's 7-, 14-, 21- and 28-day annualised yields in percent,
// float32 (-FLT_MAX: none).
struct MoneyYield {
  int32_t fundId = 0;
  float yields[4] = {};
};
std::string EncodeMoneyYield(const MoneyYield& yield);

// An information post: id, publication date (yyyymmdd) and time (hhmmss),
// title (UTF-8, CP936 in 200 bytes), the information value and its score,
// the marketing value and its score, and the correspondent (CP936 in 20
// bytes). A text that takes its whole field has no terminator; a longer one is cut.
struct InfoPost {
  int32_t postId = 0;
  int32_t date = 0;
  int32_t time = 0;
  std::string title;
  int32_t infoValue = 0;
  int32_t infoScore = 0;
  int32_t marketingValue = 0;
  int32_t marketingScore = 0;
  std::string correspondent;
};
std::string EncodeInfoPost(const InfoPost& post);

}  // namespace Qn::Services
