#pragma once
// Table 40 of the demo's indicator tables: the funds' fee schedules, keyed by
// (fund id, row serial, fee kind: 0 subscription, 1 purchase, 2 redemption,
// charge mode text "f" front-end or "b" back-end, tier from 1). Each version
// of a fund's schedule is named by the date it was announced (31000001, the
// version key); the serial grows with the version, so a later version's rows
// have the larger serials. Tiers bound the amount in 万元 or, for
// redemption, the holding period in days.
//
// Every fund has the 2024 version; every second fund (from the first) also
// the 2023 one. Telling rows: a redemption rate of 0 (the last tier); the
// second fund's back-end purchase row has the mode "F"; the third fund's
// last redemption tier has no rate; rows of a fund the universe lacks.
#include <cstdint>
#include <vector>

#include "services/DemoTable.h"

namespace Qn::Services {

inline constexpr int32_t kFeeRateTable = 40;
inline constexpr int32_t kFeeRateKeyFile = 40000;
inline constexpr int32_t kFeeVersionIndicator = 31000001;    // 'I' of 4 bytes: announced, yyyymmdd
inline constexpr int32_t kFeeEffectiveIndicator = 31000002;  // 'I' of 4 bytes: in force from, yyyymmdd
inline constexpr int32_t kFeeLowerIndicator = 31000003;      // 'D': the tier's lower bound
inline constexpr int32_t kFeeUpperIndicator = 31000004;      // 'D': its upper bound, none for the last tier
inline constexpr int32_t kFeeNoteIndicator = 31000005;       // 'S' of 40 bytes
inline constexpr int32_t kFeeUnitIndicator = 31000006;       // 'S' of 8 bytes: "万元" or "日"
inline constexpr int32_t kFeeRateIndicator = 31000007;       // 'D': percent
inline constexpr int32_t kFeeUnknownFund = 2999999;

// One row of a fund's fee schedule.
struct DemoFeeRow {
  int32_t fundId = 0;
  int32_t serial = 0;
  uint8_t kind = 0;
  char16_t mode = u'f';
  uint8_t tier = 1;
  int32_t version = 0;
  int32_t effective = 0;
  double lower = 0;
  double upper = 0;  // the most negative double: no bound
  const char16_t* unit = u"";
  double rate = 0;  // the most negative double: no value
};

// The rows of the funds (any ids; the universe's funds for the demo), in key order per fund.
std::vector<DemoFeeRow> DemoFeeRows(const std::vector<int32_t>& funds);
DemoTable DemoFeeRateTable(const std::vector<int32_t>& funds);
DemoTable DemoFeeRateTable(const DemoUniverse& universe);

}  // namespace Qn::Services
