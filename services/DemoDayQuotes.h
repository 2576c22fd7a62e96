#pragma once
// The demo's day quote files of both markets ("day_trade_data_hu_shen"):
// one file per date, one 96-byte record per security of the universe, made
// from the security's own daily bars so that a file and the history tell the
// same story. The dates are a window of seven trade dates around the
// stocks' first ex-dividend date (its first date is the halted stock's halt
// day) and the last five trade dates (those of the money-flow files).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "services/DemoUniverse.h"
#include "services/SecurityRecords.h"

namespace Qn::Services {

// The dates of the files, ascending.
std::vector<int32_t> DemoDayQuoteDates(const DemoUniverse& universe);

// The records of every file by date, in universe order. A security without
// daily bars has a record with its id alone; one that does not trade on the
// date (a halt) repeats its last close with no volume. Running figures sum
// the security's own bars up to the date; the adjusted close carries the
// backward factors of the ex-dividend events up to the date; shares and
// turnover are a stock's (0 for other securities).
std::map<int32_t, std::vector<DayQuote>> DemoDayQuotes(const DemoUniverse& universe);

// Writes the files. False, with the reason, when one cannot be written.
bool WriteDemoDayQuotes(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
