#pragma once
// The rules over market records: a period's money flow, an information
// item's page address, and whether a security is halted on a date.
#include <cstdint>
#include <optional>

#include "data/datafile/DataFile.h"
#include "data/records/HaltData.h"
#include "data/records/MarketRecords.h"
#include "driver/engine/FileHeads.h"
#include "platform/base/CString.h"

namespace Qn::Data {

// Buying and selling of a period; a figure is absent when it cannot be had.
struct MoneyFlow {
  std::optional<double> buying;
  std::optional<double> selling;

  // Buying - selling, when both are present.
  std::optional<double> NetInflow() const;
  // Buying / selling, when both are positive.
  std::optional<double> Ratio() const;
};

// The money flow from day a to day b out of the security's records of both
// days (null when the day has none): a.buying + b.cumulative - a.cumulative,
// absent when any of the three is negative. `today`, when given, is the
// current day's intraday flow, added to the figures present.
MoneyFlow MoneyFlowOfPeriod(const AmountFlowForDate* first, const AmountFlowForDate* last,
                            const AmountFlowForDate* today = nullptr);

// The security's record in a money-flow file of one date; null when absent.
const AmountFlowForDate* MoneyFlowOfSecurity(DataFile<blk_QnExFile_FileHead, AmountFlowForDate>& dayFile,
                                             int32_t securityId);

// The item's page below the information server's address: "{base}{id}.htm"
// for an item dated -1, else "{base}{yyyy}/{mm}/{yyyymmdd}{id}.htm"; empty
// when the server's address is.
CString SecurityCookiePage(const CString& serverAddress, const SecurityCookies& item);

// Whether the first halt record covers the date, its first and last day included.
bool IsHaltOn(DataFile<blk_QnExFile_FileHead, HaltData>& halts, int32_t date);

}  // namespace Qn::Data
