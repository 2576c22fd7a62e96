// The quote clock a restarted stand-in reads from its data folder: any
// bytes. A read clock writes back as the same bytes, and the run it resumes
// starts after it, on a trade day, never before the demo's first start.
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "services/KeptClock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Qn::Services;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto kept = ParseClockText(bytes);
  const MarketClock resumed = ResumedClock(kept);
  FUZZ_CHECK(resumed.tradeDay, "a run resumes on a day without trading");
  const auto moment = [](const MarketClock& clock) { return clock.date * 1000000LL + clock.time; };
  FUZZ_CHECK(moment(resumed) >= moment(kFirstStart), "a run resumes before the first start");
  if (!kept)
    return 0;
  FUZZ_CHECK(ClockText(*kept) == bytes, "the read clock writes back otherwise");
  FUZZ_CHECK(moment(resumed) > moment(*kept), "a run resumes before the kept clock");
  return 0;
}
