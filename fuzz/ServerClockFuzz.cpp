// The quote service's clock reply as a client reads it: 8-bit text of any
// form. Nothing leaves the reader; whatever parses gives dates of the years
// 0 to 2100 and times within their ranges.
#include <cstdint>
#include <string_view>

#include "data/status/ServerClock.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/TextConvert.h"

namespace {

void Check(const CString& xml, const char16_t* node) {
  Qn::Data::ClockReading reading;
  const bool parsed = Qn::Data::ReadClockNode(xml, node, reading);
  FUZZ_CHECK(parsed || !reading.found, "a node found in text that is no document");
  if (reading.date)
    FUZZ_CHECK(*reading.date >= 101 && *reading.date <= 21001231, "a date outside the years 0 to 2100 or not positive");
  if (reading.time)
    FUZZ_CHECK(*reading.time >= 0 && *reading.time <= 235959, "a time past its fields");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString xml = FromAnsi(std::string_view(reinterpret_cast<const char*>(data), size));
  Check(xml, u"svrsysdate");
  Check(xml, u"server");
  return 0;
}
