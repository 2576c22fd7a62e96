#pragma once
// Day-to-day market facts of a security: money flow, information items and
// their dates, the latest trading date, and two series read by date only.
// The trading halt (HaltData) owns heap texts and has a header of its own.
#include <cstddef>
#include <cstdint>

#include "data/datafile/DataFileKinds.h"

namespace Qn::Data {

#pragma pack(push, 1)

// Money flow of one security on one day. Keyed by the date in a
// security's file, by the security id in a file of one date.
struct AmountFlowForDate {
  static constexpr size_t kKeyOffset = 0;

  int32_t key;
  double buying;
  double selling;
  double cumulativeBuying;  // up to and including the day
  double cumulativeSelling;
};

struct AH_line {
  static constexpr size_t kKeyOffset = 0;

  int32_t date;
  uint8_t values[16];  // not interpreted
};

struct RepurchaseAvgPrice {
  static constexpr size_t kKeyOffset = 0;

  int32_t date;
  uint8_t values[8];  // not interpreted
};

// One information item about a security.
struct SecurityCookies {
  static constexpr size_t kKeyOffset = 0;

  int32_t date;       // -1: an item without a date
  int32_t reserved1;  // not interpreted
  int32_t itemId;
  uint8_t reserved2[8];  // not interpreted
  char title[300];       // ANSI, ends at the first zero
};

// A date on which a security has information items (a divided file).
struct SecurityCookiesDate {
  static constexpr size_t kKeyOffset = 0;
  static constexpr tag_DataFile_type kDividedKind{15};

  int32_t date;
};

// The latest trade date of a security (one global file, keyed by security id).
struct StopedSecurityLastDate {
  static constexpr size_t kKeyOffset = 0;

  int32_t securityId;
  int32_t latestTradeDate;
};

#pragma pack(pop)

}  // namespace Qn::Data
