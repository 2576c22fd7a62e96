// The four rating and profit-forecast files on outside bytes. Each loads only
// when the body is a whole number of its records; a rating's text then stops
// at its first zero unit and never reaches past its 30 units, whatever the
// field holds.
#include <cstdint>
#include <cstring>

#include "data/datafile/DataFileNormal.h"
#include "data/records/ForecastRecords.h"
#include "driver/engine/FileHeads.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

namespace {

template <class Record>
void CheckTexts(const DataFileNormal<blk_QnExFile_FileHead, Record>& file, const uint8_t* body) {
  for (int32_t i = 0; i < file.count; ++i) {
    const CString text = file.records[i].Text();
    WCHAR units[30];
    std::memcpy(units, body + static_cast<size_t>(i) * sizeof(Record) + offsetof(Record, text), sizeof units);
    int32_t length = 0;
    while (length < 30 && units[length] != 0) ++length;
    FUZZ_CHECK(text.GetLength() == length, "the text did not stop at its first zero or at its field's end");
    FUZZ_CHECK(std::memcmp(text.GetString(), units, static_cast<size_t>(length) * sizeof(WCHAR)) == 0,
               "the text is not the field's");
  }
}

template <class Record>
void LoadAs(const CString& path, const uint8_t* data, size_t size) {
  DataFileNormal<blk_QnExFile_FileHead, Record> file;
  const bool loads = file.Load(path, true);
  FUZZ_CHECK(loads == (size >= 20 && (size - 20) % sizeof(Record) == 0), "the length rule");
  if (!loads) return;
  FUZZ_CHECK(static_cast<size_t>(file.count) == (size - 20) / sizeof(Record), "the record count");
  if constexpr (requires { &Record::text; }) CheckTexts(file, data + 20);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartDriverForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString path = WriteFuzzFile(u"forecasts.dat", data, size);
  if (path.IsEmpty()) return 0;
  LoadAs<Qn::Data::GradeForecastOfSecurity>(path, data, size);
  LoadAs<Qn::Data::GradeForecastOfYear>(path, data, size);
  LoadAs<Qn::Data::ProfitForecastOfSecurity>(path, data, size);
  LoadAs<Qn::Data::ProfitForecastOfYear>(path, data, size);
  return 0;
}
