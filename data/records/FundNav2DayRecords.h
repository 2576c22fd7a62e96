#pragma once
// The records of the two-day NAV files and of the purchase and redemption
// status file the fund list pages read. Each two-day file holds one record
// per fund, sorted by fund id, and ends with a trailer record whose second
// and third int32 fields are the two NAV dates (the first day is the later
// one); the trailer's other bytes mean nothing.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "data/records/FieldText.h"

namespace Qn::Data {

#pragma pack(push, 1)

// The closed-end and money-market files (money-market funds: income per
// 10,000 units in place of the unit NAV, the seven-day annualised yield in
// percent in place of the accumulated NAV).
struct FundNav2Day {
  static constexpr size_t kKeyOffset = 0;

  int32_t securityId;  // the key
  float firstNav;
  double firstAccumulatedNav;
  float secondNav;
  double secondAccumulatedNav;
};

// The open-end file, which also carries the NAV growth that was estimated
// for the first day.
struct FundOpenNav2Day {
  static constexpr size_t kKeyOffset = 0;

  int32_t securityId;  // the key
  float firstNav;
  double firstAccumulatedNav;
  float firstEstimatedGrowth;  // a fraction
  float secondNav;
  double secondAccumulatedNav;
  uint8_t reserved[4];  // not interpreted
};

// The trailer's view of a two-day record.
struct FundNav2DayDates {
  int32_t key;
  int32_t firstDate;  // yyyymmdd
  int32_t secondDate;
};

// The dates of a two-day file's trailer record.
template <class Record>
FundNav2DayDates DatesOf(const Record& trailer) {
  static_assert(sizeof(Record) >= sizeof(FundNav2DayDates));
  FundNav2DayDates dates;
  std::memcpy(&dates, &trailer, sizeof dates);
  return dates;
}

// A fund's purchase and redemption status: three 8-bit texts, each ended by
// the reader at the field's last byte.
struct FundSellStatus {
  static constexpr size_t kKeyOffset = 0;

  int32_t securityId;  // the key
  char purchase[15];
  char redemption[15];
  char limits[40];
};

#pragma pack(pop)

// A text field of a status record, ended at its last byte (the zero is
// written into the record) and converted.
template <size_t N>
CString StatusText(char (&field)[N]) {
  field[N - 1] = '\0';
  return FieldText(field, N);
}

static_assert(sizeof(FundNav2Day) == 28);
static_assert(offsetof(FundNav2Day, firstNav) == 4 && offsetof(FundNav2Day, firstAccumulatedNav) == 8 &&
              offsetof(FundNav2Day, secondNav) == 16 && offsetof(FundNav2Day, secondAccumulatedNav) == 20);
static_assert(sizeof(FundOpenNav2Day) == 36);
static_assert(offsetof(FundOpenNav2Day, firstNav) == 4 && offsetof(FundOpenNav2Day, firstAccumulatedNav) == 8 &&
              offsetof(FundOpenNav2Day, firstEstimatedGrowth) == 16 && offsetof(FundOpenNav2Day, secondNav) == 20 &&
              offsetof(FundOpenNav2Day, secondAccumulatedNav) == 24);
static_assert(offsetof(FundNav2DayDates, firstDate) == 4 && offsetof(FundNav2DayDates, secondDate) == 8);
static_assert(sizeof(FundSellStatus) == 74);
static_assert(offsetof(FundSellStatus, purchase) == 4 && offsetof(FundSellStatus, redemption) == 19 &&
              offsetof(FundSellStatus, limits) == 34);

}  // namespace Qn::Data
