// A data file of 24-byte records on outside bytes. It loads only when the
// body after the head is a whole number of records, and then every lookup
// answers a record of the file or none; the key map and the binary search
// agree on a file whose keys ascend.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "data/datafile/DataFileNormal.h"
#include "data/records/FundRecords.h"
#include "driver/engine/FileHeads.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

namespace {

using Record = Qn::Data::FundNetValueData;
using File = DataFileNormal<blk_QnExFile_FileHead, Record>;

bool Inside(const File& file, const Record* record) {
  return record == nullptr || (record >= file.records && record < file.records + file.count);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartDriverForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString path = WriteFuzzFile(u"records.dat", data, size);
  if (path.IsEmpty())
    return 0;
  File mapped, searched;
  mapped.lastKeyWins = size % 2 == 1;
  searched.buildMaps = false;
  const bool loads = mapped.Load(path, true);
  FUZZ_CHECK(searched.Load(path, true) == loads, "the map decided the load");
  FUZZ_CHECK(loads == (size >= 20 && (size - 20) % sizeof(Record) == 0), "the length rule");
  if (!loads) {
    FUZZ_CHECK(!mapped.loaded && mapped.records == nullptr && mapped.count == 0, "a refused file kept records");
    return 0;
  }
  FUZZ_CHECK(static_cast<size_t>(mapped.count) == (size - 20) / sizeof(Record), "the record count");
  if (mapped.count > 0)
    FUZZ_CHECK(std::memcmp(mapped.records, data + 20, size - 20) == 0, "the records are the file's");
  // The search stops at a negative key, so it finds every key only where none is negative.
  bool ascending = mapped.count > 0 && mapped.records[0].date >= 0;
  for (int32_t i = 1; i < mapped.count; ++i)
    ascending = ascending && mapped.records[i - 1].date <= mapped.records[i].date;
  for (int32_t i = -1; i <= mapped.count && i < 64; ++i) {
    const int32_t key = mapped.GetKeyByIndex(i);
    const int32_t index = mapped.GetIndexByID(key);
    FUZZ_CHECK(index >= -1 && index < mapped.count, "a key index outside the records");
    if (index >= 0)
      FUZZ_CHECK(mapped.GetKeyByIndex(index) == key, "the map answered a record of another key");
    const int32_t found = searched.GetIndexByID(key);
    if (found >= 0)
      FUZZ_CHECK(searched.GetKeyByIndex(found) == key, "the search answered a record of another key");
    if (ascending && key >= 0 && i >= 0 && i < mapped.count)
      FUZZ_CHECK(found >= 0, "the search missed a key of an ascending file");
    FUZZ_CHECK(Inside(mapped, mapped.GetDataByDate(key, true)), "a date lookup outside the records");
    FUZZ_CHECK(Inside(searched, searched.GetDataByDate(key == INT32_MAX ? key : key + 1, true)),
               "a date lookup outside the records");
    FUZZ_CHECK(Inside(mapped, mapped.GetDataByIndex(i)), "an index lookup outside the records");
  }
  return 0;
}
