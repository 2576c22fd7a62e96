#pragma once
// The quote service's clock document ("t=tradetime"): a root whose children
// include `server` (date, time, tradeday: the data date of the market) and
// `svrsysdate` (date, time: the server's own clock), dates "%Y-%m-%d" and
// times "%H:%M:%S".
#include <cstdint>
#include <optional>

#include "core/datetime/Date.h"
#include "platform/base/CString.h"

namespace Qn::Data {

// A date of the document: none unless the text is a real date of the years
// 0 to 2100. A year beyond the date types' range is no date either, so a
// reply cannot end its reader.
std::optional<MorLib::Date> ParseClockDate(const CString& text);

struct ClockReading {
  bool found = false;                // the document has the node
  std::optional<int32_t> date;       // yyyymmdd, from a `date` that is a date
  std::optional<int32_t> time;       // hhmmss, from a non-empty `time`
  std::optional<bool> tradeDay;      // from a non-empty `tradeday`: "1" only
};

// Reads the first child of the document element named `node`. False when
// the text is no XML document. The parser reaches no network and
// substitutes no entities.
bool ReadClockNode(const CString& xml, const char16_t* node, ClockReading& reading);

}  // namespace Qn::Data
