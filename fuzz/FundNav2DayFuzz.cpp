// The two-day NAV and sell-status files on outside bytes: the same bytes are
// loaded as a file of 28-byte, 36-byte and 74-byte records. A file loads only
// when its body is a whole number of its records; the trailer's dates are
// read from whatever its last record holds, and each status text ends inside
// its own field whatever the bytes.
#include <cstdint>

#include "data/datafile/DataFileNormal.h"
#include "data/records/FundNav2DayRecords.h"
#include "driver/engine/FileHeads.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

namespace {

template <class Record>
DataFileNormal<blk_QnExFile_FileHead, Record>* Loaded(DataFileNormal<blk_QnExFile_FileHead, Record>& file,
                                                      const CString& path, size_t size) {
  const bool loads = file.Load(path, true);
  FUZZ_CHECK(loads == (size >= 20 && (size - 20) % sizeof(Record) == 0), "the length rule");
  return loads && file.count > 0 ? &file : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartDriverForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString path = WriteFuzzFile(u"two_days.dat", data, size);
  if (path.IsEmpty())
    return 0;
  DataFileNormal<blk_QnExFile_FileHead, Qn::Data::FundNav2Day> navs;
  DataFileNormal<blk_QnExFile_FileHead, Qn::Data::FundOpenNav2Day> openNavs;
  DataFileNormal<blk_QnExFile_FileHead, Qn::Data::FundSellStatus> statuses;
  if (auto* file = Loaded(navs, path, size)) {
    const Qn::Data::FundNav2DayDates dates = Qn::Data::DatesOf(file->records[file->count - 1]);
    FUZZ_CHECK(dates.key == Qn::Data::KeyOf(file->records[file->count - 1]), "the trailer's key");
  }
  if (auto* file = Loaded(openNavs, path, size))
    Qn::Data::DatesOf(file->records[file->count - 1]);
  if (auto* file = Loaded(statuses, path, size)) {
    for (int32_t i = 0; i < file->count && i < 64; ++i) {
      Qn::Data::FundSellStatus& status = file->records[i];
      FUZZ_CHECK(Qn::Data::StatusText(status.purchase).GetLength() < 15, "a purchase text beyond its field");
      FUZZ_CHECK(Qn::Data::StatusText(status.redemption).GetLength() < 15, "a redemption text beyond its field");
      FUZZ_CHECK(Qn::Data::StatusText(status.limits).GetLength() < 40, "a limit text beyond its field");
    }
  }
  return 0;
}
