// The data-file service's reply and the list inside it, as the start-up reads
// them: any bytes. A parsed list has exactly the entries its length allows,
// and every name stays inside the program folder.
#include <cstdint>
#include <string_view>

#include "app/common/Base64Content.h"
#include "app/common/DataFileList.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const auto list = Qn::App::ParseDataFileList(bytes)) {
    FUZZ_CHECK(9 + list->size() * Qn::App::kDataFileEntrySize == size, "entries the length does not allow");
    for (const auto& entry : *list) {
      FUZZ_CHECK(!entry.name.IsEmpty() && entry.name[0] != u'\\' && entry.name[0] != u'/' && entry.name.Find(u':') < 0,
                 "a name that leaves the program folder");
      FUZZ_CHECK(entry.name != u".." && entry.name.Left(3) != u"..\\" && entry.name.Find(u"\\..\\") < 0,
                 "a parent folder in a name");
      FUZZ_CHECK(entry.size >= 0, "a negative size");
    }
  }
  if (const auto decoded = Qn::App::ExtractBase64Content(bytes))
    FUZZ_CHECK(decoded->size() <= size, "more decoded bytes than the text holds");
  return 0;
}
