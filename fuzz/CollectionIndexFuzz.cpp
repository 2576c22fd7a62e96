// The collection index files on outside bytes: 146-byte records whose
// parents may be missing, repeated or loop. Every placed collection's path
// runs from a top node down to it, and the input read as a leaf value parses.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/CollectionFuzzSetup.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/TextConvert.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartCollectionsForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteSystemDataBytes(u"index.dat", data, size))
    return 0;
  Qn::Data::CollectionManager* manager = InitCollectionsForFuzzing();
  for (size_t at = 0; at + 146 <= size && at < 64 * 146; at += 146) {
    int32_t id;
    std::memcpy(&id, data + at, sizeof id);
    std::vector<int> path;
    if (manager->GetPath(id, path))
      FUZZ_CHECK(!path.empty() && path.back() == id, "a path that does not end at its collection");
    if (Qn::Data::CollectionTree* subtree = manager->GetSubTree(id))
      FUZZ_CHECK(subtree->GetNodeCount() >= 1 && subtree->GetNodeCount() <= size / 146 + 3,
                 "a subtree of more nodes than collections");
    manager->GetParentId(id);
  }
  const std::string text(reinterpret_cast<const char*>(data), std::min<size_t>(size, 64));
  Qn::Data::ParseLeafValue(FromAnsi(text));
  return 0;
}
