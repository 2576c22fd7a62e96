// The collection sample files on outside bytes: blocks {collection id, n,
// ids} after a 20-byte head, with counts that may run past the end. Every
// member read, at start and on reload, has a kind.
#include <cstdint>
#include <string>

#include "fuzz/CollectionFuzzSetup.h"
#include "fuzz/FuzzCheck.h"
#include "services/LittleEndian.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartCollectionsForFuzzing();
  // Collections 7001 to 7003 under the kinds' collection 3.
  std::string index;
  for (int32_t id = 7001; id <= 7003; ++id) {
    Qn::Services::AppendLittleEndian(index, id);
    index.append(142, '\0');
  }
  WriteSystemDataBytes(u"index.dat", index.data(), index.size());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteSystemDataBytes(u"samples.dat", data, size) || !WriteSystemDataBytes(u"7001.dat", data, size))
    return 0;
  Qn::Data::CollectionManager* manager = InitCollectionsForFuzzing();
  FUZZ_CHECK(manager->GetCollection(7001)->IsLoaded() == (size > 20), "loaded or not against the file's length");
  for (const bool reload : {false, true}) {
    if (reload)
      manager->ReLoadCollection();
    for (int32_t id = 7001; id <= 7003; ++id) {
      for (const int member : manager->GetCollection(id)->OwnItems())
        FUZZ_CHECK(member >= 1 && member <= 7999, "a member without kind");
    }
  }
  return 0;
}
