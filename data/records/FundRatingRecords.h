#pragma once
// A fund's rating and risk rating with those of the period before, and the
// track record of fund managers. One file each (file and folder from
// "data_exfile.ini"); texts are CP936 in zero-padded fields.
#include <cstddef>
#include <cstdint>

namespace Qn::Data {

#pragma pack(push, 1)

struct FundRank {
  static constexpr size_t kKeyOffset = 0;

  int32_t securityId;   // the key
  uint8_t reserved[4];  // not interpreted
  int32_t rating;          // 1 to 5
  int32_t previousRating;  // 1 to 5
};

struct FundRiskAnalysis {
  static constexpr size_t kKeyOffset = 0;

  int32_t securityId;   // the key
  uint8_t reserved[4];  // not interpreted
  char risk[30];
  char previousRisk[30];
  float stockPosition;  // of the last quarter, a fraction
};

// One tenure of a manager at a fund; the records of a manager are read in
// file order.
struct FundManagerAchievement {
  static constexpr size_t kKeyOffset = 0;

  int32_t managerId;
  char managerName[10];
  int32_t securityId;
  int32_t startDate;  // yyyymmdd
  int32_t endDate;    // yyyymmdd
  int32_t rank;       // of the tenure return among the peer funds
  int32_t peers;
  float indexChange;    // percent
  float fundReturn;     // percent
  float peerAverage;    // percent
};

#pragma pack(pop)

static_assert(sizeof(FundRank) == 16);
static_assert(offsetof(FundRank, rating) == 8 && offsetof(FundRank, previousRating) == 12);
static_assert(sizeof(FundRiskAnalysis) == 72);
static_assert(offsetof(FundRiskAnalysis, risk) == 8 && offsetof(FundRiskAnalysis, previousRisk) == 38);
static_assert(offsetof(FundRiskAnalysis, stockPosition) == 68);
static_assert(sizeof(FundManagerAchievement) == 46);
static_assert(offsetof(FundManagerAchievement, managerName) == 4 && offsetof(FundManagerAchievement, securityId) == 14);
static_assert(offsetof(FundManagerAchievement, startDate) == 18 && offsetof(FundManagerAchievement, endDate) == 22);
static_assert(offsetof(FundManagerAchievement, rank) == 26 && offsetof(FundManagerAchievement, peers) == 30);
static_assert(offsetof(FundManagerAchievement, indexChange) == 34 && offsetof(FundManagerAchievement, fundReturn) == 38);
static_assert(offsetof(FundManagerAchievement, peerAverage) == 42);

}  // namespace Qn::Data
