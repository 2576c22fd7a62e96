// The indicator dictionary on outside bytes, read as both of its files:
// 464-byte indicators and 204-byte parameter descriptions. Every answer lies
// within the records and their fields.
#include <cstdint>

#include "data/dictionary/Indicator.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartDriverForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString path = WriteFuzzFile(u"Indicator.dat", data, size);
  if (path.IsEmpty())
    return 0;
  Qn::Data::Indicator dictionary;
  // Both loaders get the same bytes, so one input exercises the two record layouts at once.
  dictionary.Load(path);
  dictionary.LoadIndicatorDesc(path);
  const int count = dictionary.GetIndicatorCount();
  // A size that is not a multiple of 464 must give no records at all, not the whole ones before
  // the cut: 928 bytes give 2, 929 give 0.
  FUZZ_CHECK(count == (size % 464 == 0 ? static_cast<int>(size / 464) : 0), "records of a file that is not whole");
  for (int i = 0; i < count && i < 64; ++i) {
    const Qn::Data::IndicatorData* record = dictionary.GetIndicatorByIndex(i);
    FUZZ_CHECK(record && record->GetParamCount() <= 32, "a parameter list past its field");
    // Ids can repeat in the input, and the type is looked up by id, so a missing type counts only
    // when the id leads back to this very record.
    for (int pos = 0; pos < record->GetParamCount(); ++pos)
      FUZZ_CHECK(dictionary.GetIndicatorParamType(record->id, pos) > 0 || dictionary.GetIndicator(record->id) != record,
                 "a listed parameter without type");
    FUZZ_CHECK(record->Name().GetLength() <= 80 && record->FormatText().GetLength() <= 64, "a text past its field");
  }
  // The text is fetched by id, so its length must hold whichever entry the lookup finds.
  for (int i = 0; i < dictionary.GetParamDescCount() && i < 64; ++i)
    FUZZ_CHECK(dictionary.GetIndicatorParamDesc(dictionary.GetParamDescByIndex(i)->id).GetLength() <= 200,
               "a description past its field");
  return 0;
}
