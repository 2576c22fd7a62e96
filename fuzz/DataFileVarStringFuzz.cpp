// Trading-halt files (four int32 and two texts of their own length) on
// outside bytes: a text is never longer than the file, and a file that loads
// holds body length / 24 slots.
#include <cstdint>
#include <cstring>

#include "data/datafile/DataFileVarString.h"
#include "data/records/HaltData.h"
#include "driver/engine/FileHeads.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartDriverForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString path = WriteFuzzFile(u"halt.dat", data, size);
  if (path.IsEmpty())
    return 0;
  DataFileVarString<blk_QnExFile_FileHead, Qn::Data::HaltData> file;
  if (!file.Load(path, true)) {
    FUZZ_CHECK(file.records == nullptr && !file.loaded, "a refused file kept records");
    return 0;
  }
  FUZZ_CHECK(size >= 20 && static_cast<size_t>(file.count) == (size - 20) / 24, "the slot count");
  for (int32_t i = 0; i < file.count; ++i) {
    const Qn::Data::HaltData& record = file.records[i];
    for (const char* text : {record.firstText, record.secondText})
      FUZZ_CHECK(!text || std::strlen(text) + 28 <= size, "a text longer than the file");
    FUZZ_CHECK(i == 0 || (!record.firstText && !record.secondText), "texts in a slot after the first");
  }
  return 0;
}
