#pragma once
// What happens to a listed security's shares: ex-dividend events, cash and
// bonus distributions, rights issues, share capital and earnings estimates.
// All but the ex-dividend hints come as blocks of one divided file per kind.
#include <cstddef>
#include <cstdint>

#include "data/datafile/DataFileKinds.h"

namespace Qn::Data {

#pragma pack(push, 1)

// One ex-dividend event as delivered (carrier of kind 7).
struct ExdividendDataFile {
  static constexpr size_t kKeyOffset = 0;
  static constexpr tag_DataFile_type kDividedKind{7};

  int32_t date;           // ex-dividend date
  double priceBefore;     // closing price before the date
  double referencePrice;  // ex-rights reference price
};

// One ex-dividend event in memory: the delivered prices and the hint's text.
struct ExdividendData {
  static constexpr size_t kKeyOffset = 0;

  int32_t date;
  double priceBefore;
  double referencePrice;
  uint8_t mark;           // the hint's; 0 without one
  char description[128];  // the hint's; empty without one
};

// The text of an ex-dividend event (a file per security).
struct ExdividendDataHint {
  static constexpr size_t kKeyOffset = 0;

  int32_t date;
  uint8_t mark;
  char description[128];
};

// Cash dividend and bonus shares of one distribution; a part not above 0 is absent.
struct StockBonusData {
  static constexpr size_t kKeyOffset = 4;
  static constexpr tag_DataFile_type kDividedKind{11};

  int32_t reserved1;  // not interpreted
  int32_t exRightsDate;
  uint8_t reserved2[16];  // not interpreted
  int32_t recordDate;     // holders on this date are entitled
  double firstShareBase;
  uint8_t reserved3[16];  // not interpreted
  double secondShareBase;
  uint8_t reserved4[16];  // not interpreted
  double bonusPerShare;
  double cashPerShare;  // before tax
  int32_t period;       // yyyymmdd the distribution is for
};

struct StockRightIssue {
  static constexpr size_t kKeyOffset = 4;
  static constexpr tag_DataFile_type kDividedKind{12};

  int32_t recordDate;
  int32_t exRightsDate;
  uint8_t reserved1[16];  // not interpreted
  double issuePrice;
  char eventKind[36];  // ANSI, ends at the first zero
  double sharesPerShare;
  uint8_t reserved2[36];  // not interpreted
};

// Share capital from a date on.
struct QnShareData {
  static constexpr size_t kKeyOffset = 0;
  static constexpr tag_DataFile_type kDividedKind{5};

  int32_t date;
  double totalShares;
  double tradableShares;
  uint8_t reserved[16];  // not interpreted
};

struct EarningsEstimateQn {
  static constexpr size_t kKeyOffset = 0;
  static constexpr tag_DataFile_type kDividedKind{66};

  int32_t date;
  uint8_t values[16];  // not interpreted
};

#pragma pack(pop)

}  // namespace Qn::Data
