// A daily list reply on outside bytes. A kept list obeys the length rule and
// every entry, code and suffix can be read.
#include <cstdint>
#include <cstdlib>

#include "data/securities/DailyList.h"
#include "data/securities/SecurityIds.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The folder call also starts the log and the buffer pool, so both are set up before the first
  // input.
  setenv("QN_HOME", StartDriverForFuzzing().Linux("").c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20))
    return 0;
  Qn::Data::DailyList list;
  const auto decoded = list.Decode(data, static_cast<int64_t>(size));
  // An empty list must report something other than kDone, so the two conditions have to agree in
  // both directions.
  FUZZ_CHECK((decoded == Qn::Data::DailyList::Decoded::kDone) == !list.IsEmpty(), "a list only when decoded");
  // Three entries and two suffixes, for example, must give 30 + 8 + 16 = 54.
  FUZZ_CHECK(list.GetLength() == (list.IsEmpty() ? 0 : list.GetEntryCount() * 10 + list.GetSuffixCount() * 4 + 16),
             "the length rule");
  // Runs from -1 to the count itself, so the index just outside each end is asked too and must
  // give an empty code.
  for (int32_t i = -1; i <= list.GetEntryCount(); ++i) {
    const bool inside = i >= 0 && i < list.GetEntryCount();
    FUZZ_CHECK(list.GetCode(i, Qn::Data::kBourseHongKong).IsEmpty() != inside, "a code for each entry");
    (void)list.GetPreClose(i);
  }
  for (int32_t i = -1; i <= list.GetSuffixCount(); ++i)
    FUZZ_CHECK(list.GetSuffix(i).GetLength() <= 4, "suffixes of at most 4 characters");
  return 0;
}
