// The object kind table on outside bytes: 316-byte records, names within
// their 300-byte field. Every answer is a listed kind or none.
#include <cstdint>
#include <cstring>

#include "data/datafile/ObjectKindTable.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartDriverForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString path = WriteFuzzFile(u"globalindex.dat", data, size);
  if (path.IsEmpty())
    return 0;
  Qn::Data::ObjectKindTable table;
  table.SetPath(path);
  const int32_t listed = static_cast<int32_t>(size / Qn::Data::ObjectKindTable::kRecordSize);
  for (size_t at = 0; at + Qn::Data::ObjectKindTable::kRecordSize <= size && at < 64 * 316; at += 316) {
    for (const size_t offset : {size_t{0}, size_t{304}, size_t{308}}) {
      int32_t id;
      std::memcpy(&id, data + at + offset, sizeof id);
      for (const bool skip : {false, true}) {
        const int32_t kind = table.GetKind(id, skip);
        FUZZ_CHECK(kind >= 0 && kind <= listed && !(skip && kind == 5), "a kind outside the table");
      }
      FUZZ_CHECK(table.GetKindName(id).GetLength() <= 300, "a name past its field");
      table.GetKindValue(id);
    }
  }
  FUZZ_CHECK(table.IsLoaded() || size < 316, "a readable file did not load");
  return 0;
}
