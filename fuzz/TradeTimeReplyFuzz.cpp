// The quote service's clock document as the quote thread reads it, on 8-bit
// text of any form. Nothing leaves the reader; a reply it takes holds real
// dates of the years 0 to 2100 and times of a day, sessions in whole minutes,
// and it reads the same whatever the reply held before.
#include <cstdint>
#include <optional>
#include <string_view>

#include "data/securities/TradeTimeReply.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/TextConvert.h"

namespace {

using Qn::Data::TradeTimeReply;

bool IsTimeOfDay(int32_t hhmmss) {
  return hhmmss >= 0 && hhmmss / 10000 < 24 && hhmmss / 100 % 100 < 60 && hhmmss % 100 < 60;
}

void CheckDateTime(const MorLib::DateTime& value) {
  const int32_t date = value.GetDate().GetInt();
  FUZZ_CHECK(date >= 101 && date <= 21001231, "a date outside the years 0 to 2100 or not positive");
  FUZZ_CHECK(IsTimeOfDay(value.GetTime().GetInt()), "a time past its fields");
}

void CheckSession(const std::optional<int32_t>& open, const std::optional<int32_t>& close) {
  FUZZ_CHECK(open.has_value() == close.has_value(), "a session with one end");
  for (const auto& hhmmss : {open, close})
    if (hhmmss)
      FUZZ_CHECK(IsTimeOfDay(*hhmmss) && *hhmmss % 100 == 0, "a session end that is no minute of a day");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString xml = FromAnsi(std::string_view(reinterpret_cast<const char*>(data), size));
  TradeTimeReply reply;
  const Qn::Data::TradeTimeParse parse = Qn::Data::ParseTradeTimeReply(xml, reply);

  TradeTimeReply stale;
  stale.tradeDay = true;
  stale.baseDate = stale.serverTime = MorLib::DateTime(20260105);
  stale.open1 = stale.close1 = stale.open2 = stale.close2 = 120000;
  FUZZ_CHECK(Qn::Data::ParseTradeTimeReply(xml, stale) == parse, "the same text read differently");
  if (parse != Qn::Data::TradeTimeParse::kDone)
    return 0;
  FUZZ_CHECK(stale.baseDate == reply.baseDate && stale.serverTime == reply.serverTime &&
                 stale.tradeDay == reply.tradeDay && stale.open1 == reply.open1 && stale.close1 == reply.close1 &&
                 stale.open2 == reply.open2 && stale.close2 == reply.close2,
             "a reply kept what it held before");
  CheckDateTime(reply.baseDate);
  CheckDateTime(reply.serverTime);
  CheckSession(reply.open1, reply.close1);
  CheckSession(reply.open2, reply.close2);
  return 0;
}
