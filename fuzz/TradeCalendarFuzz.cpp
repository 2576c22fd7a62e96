// A trade calendar from an outside calendar file: a file is taken whole or
// not at all, and a taken one answers its lookups, periods and cycles within
// its own dates.
#include <cstdint>
#include <vector>

#include "data/securities/SecurityTradeDate.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  Qn::Data::SecurityTradeDate calendar;
  const bool loaded = calendar.LoadBytes(data, static_cast<int64_t>(size));
  FUZZ_CHECK(loaded == calendar.IsLoaded(), "the answer and the flag differ");
  const int days = calendar.GetTradeDateCount(0);
  if (!loaded) {
    FUZZ_CHECK(days == 0, "a refused file left dates");
    return 0;
  }
  FUZZ_CHECK(static_cast<size_t>(days) == (size - 20) / 4, "a taken file lost dates");
  const int first = calendar.GetDate(0), last = calendar.GetDate(days - 1);
  for (int type = 1; type <= 5; ++type) {
    const int periods = calendar.GetTradeDateCount(type);
    FUZZ_CHECK(periods >= 1 && periods <= days, "periods outside the days");
    FUZZ_CHECK(calendar.GetIndexByDurationIndex(periods - 1, 0, type, false) == days - 1, "the last period's end");
  }
  for (int probe : {first - 1, first, (first + last) / 2, last, last + 1}) {
    const int index = calendar.GetIndex(probe, 0);
    FUZZ_CHECK(index >= -1 && index < days, "a day index outside the calendar");
    if (index >= 0 && probe >= first) FUZZ_CHECK(calendar.GetDate(index) <= probe, "a later trade date");
    for (int type = 1; type <= 5; ++type) {
      const int date = calendar.GetDate(probe, 0, type, true);
      FUZZ_CHECK(date == -1 || (date >= first && date <= last), "a period date outside the calendar");
    }
  }
  if (last / 10000 - first / 10000 > 50) return 0;  // cycles walk calendar days: keep runs short
  for (int cycle : {0, 1, 2, 3, 4, 5, 6, 10}) {
    std::vector<int> out;
    calendar.GetDate(first, last, cycle, out, 0);
    for (int date : out) FUZZ_CHECK(date >= first && date <= last, "a cycle date outside the calendar");
  }
  std::vector<int> stepped;
  calendar.GetDate(first, last, 0, stepped, 3);
  return 0;
}
