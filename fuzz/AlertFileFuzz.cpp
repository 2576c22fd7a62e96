// The price alert files on outside bytes, read with and without the settings
// record: all or nothing, and only when the file holds every record its
// count promises.
#include <cstdint>
#include <cstring>
#include <vector>

#include "business/alerts/AlertFiles.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

namespace {

void ReadAs(const CString& path, const uint8_t* data, size_t size, bool withSettings) {
  const size_t head = withSettings ? 13 : 4;
  int32_t count = -1;
  if (size >= 4)
    std::memcpy(&count, data, 4);
  const bool whole = size >= head && count >= 0 && static_cast<size_t>(count) * 113 <= size - head;
  Qn::Business::CWarn_Cfg::Settings settings{-7, -7, false};
  std::vector<Qn::Business::CStockWarn> records(1);
  const bool read = Qn::Business::AlertFiles::Read(path, withSettings ? &settings : nullptr, records);
  FUZZ_CHECK(read == whole, "the length rule");
  FUZZ_CHECK(read ? records.size() == static_cast<size_t>(count) : records.size() == 1, "all or nothing");
  if (!read)
    FUZZ_CHECK(settings.m_nInterval == -7, "settings changed on failure");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartDriverForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString path = WriteFuzzFile(u"warncfg.dat", data, size);
  if (path.IsEmpty()) return 0;
  ReadAs(path, data, size, true);
  ReadAs(path, data, size, false);
  return 0;
}
