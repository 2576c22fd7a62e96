#pragma once
// What a quote thread takes from its server's clock document ("t=tradetime"):
// the root element "root" and, among its first three element children, by
// name: "server" (attributes date "%Y-%m-%d", time "%H:%M:%S", tradeday: the
// data date-time and whether the market trades today), "svrsysdate" (date,
// time: the server's own clock) and "tradetimes" (its first two "tradetime"
// children: start and end "%H:%M" of the morning and the afternoon).
// Attributes are found by name; a missing or unreadable one is a format error,
// and so is a date that is no real date of the years 0 to 2100.
#include <cstdint>
#include <optional>

#include "core/datetime/DateTime.h"
#include "platform/base/CString.h"

namespace Qn::Data {

struct TradeTimeReply {
  MorLib::DateTime baseDate;    // server: the data date and time
  bool tradeDay = false;        // server: tradeday is not "0"
  MorLib::DateTime serverTime;  // svrsysdate
  // hhmmss, from tradetimes when it holds them.
  std::optional<int32_t> open1, close1, open2, close2;
};

enum class TradeTimeParse {
  kDone,
  kNotXml,
  kNotRoot,  // the document element is no "root"
  kFormat,   // an attribute missing or unreadable, or server or svrsysdate missing
};

TradeTimeParse ParseTradeTimeReply(const CString& xml, TradeTimeReply& reply);

}  // namespace Qn::Data
