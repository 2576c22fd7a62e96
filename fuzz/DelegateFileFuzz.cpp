// The order-entry program list on outside bytes: it loads only the records
// the file holds whole, and no text reaches past its field.
#include <cstdint>
#include <cstring>

#include "business/delegate/QnDelegate.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

namespace {

class FuzzDelegate : public Qn::Business::QnDelegate {};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartDriverForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString path = WriteFuzzFile(u"QnDelegate.dat", data, size);
  if (path.IsEmpty()) return 0;
  int32_t head[2] = {0, 0};
  if (size >= sizeof head)
    std::memcpy(head, data, sizeof head);
  FuzzDelegate list;
  const bool loaded = list.Load(path);
  const bool whole = size >= sizeof head && (head[1] <= 0 || static_cast<size_t>(head[1]) <= (size - 8) / 578);
  FUZZ_CHECK(loaded == whole, "the length rule");
  FUZZ_CHECK(list.GetCount() == (loaded && head[1] > 0 ? head[1] : 0), "the record count");
  for (int i = 0; i < list.GetCount(); ++i) {
    FUZZ_CHECK(list.GetName(i, true).GetLength() <= 32, "a name past its field");
    FUZZ_CHECK(list.GetName(i, false).GetLength() <= 255, "a path past its field");
  }
  return 0;
}
