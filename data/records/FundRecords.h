#pragma once
// A fund's identity, issue facts, NAV growth rates (one global file each, keyed
// by the fund's security id), and its daily NAV, money-market income and NAV
// change files (one file per fund).
#include <cstddef>
#include <cstdint>

#include "data/records/KeyOnlyRecord.h"

namespace Qn::Data {

#pragma pack(push, 1)

// Basic facts of a fund (global data kind 3).
struct FundNewInfo {
  static constexpr size_t kKeyOffset = 0;

  int32_t securityId;  // the key
  double unitNav;
  double totalShare;
  uint8_t reserved1[60];  // not interpreted
  int32_t custodianBank;  // institution id, named by code table 31
  char managers[60];      // ANSI, zero-padded
  int32_t establishDate;  // also the listing date of an open-end fund
  int32_t listingDate;    // of a closed-end fund
  double tradableShare;
  int32_t termYears;  // of a closed-end fund; shown when above 0
  int32_t code23Id;   // an entry of code table 23
  int32_t code60Id;   // an entry of code table 60; the no-value integer marks a
                      // QDII fund
  double issuePrice;  // shown when above 0
  int32_t issueDate;
  int32_t maturityDate;  // of a closed-end fund
};

// Fundraising facts of an open-end fund (global data kind 14).
struct FundOpenIssueInfo {
  static constexpr size_t kKeyOffset = 0;

  int32_t securityId;  // the key
  int32_t subscriptionFirstDay;
  int32_t subscriptionLastDay;
  int32_t purchaseFirstDay;  // no date when not above 19800100
  uint8_t reserved[32];      // not interpreted
};

// Issue facts of a closed-end fund (global data kind 13), keyed by its security
// id.
struct FundCloseIssueInfo : KeyOnlyRecord<220> {};

// NAV growth rates over nine periods, as stored (global data kind 12).
struct FundNavRaise {
  static constexpr size_t kKeyOffset = 0;

  int32_t securityId;  // the key
  int32_t navDate;     // the NAV date the rates were computed at
  double lastDay;
  double lastWeek;
  double lastMonth;
  double lastThreeMonths;
  double lastSixMonths;
  double lastYear;
  double lastTwoYears;
  double yearToDate;
  double sinceEstablishment;
};

// A fund's net value on one date (per-security data kind 2, ex-file kind
// 30013, id the fund's security id), in ascending date order.
struct FundNetValueData {
  static constexpr size_t kKeyOffset = 0;

  int32_t date;  // yyyymmdd, the key
  double unitNav;
  double secondFigure;  // becomes the amount of the daily bar built from the record
  uint8_t reserved[4];  // not interpreted
};

// A money-market fund's income of one date (per-security data kind 3).
struct FundGainData {
  static constexpr size_t kKeyOffset = 4;

  int32_t reserved1;  // not interpreted
  int32_t date;       // the key
  double incomePer10000Units;
  double reserved2;  // not interpreted
};

// Per-security data kind 43; only the key is read.
struct FundNavChange : KeyOnlyRecord<84> {};

#pragma pack(pop)

}  // namespace Qn::Data
