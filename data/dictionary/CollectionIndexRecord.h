#pragma once
// One collection of an index file of the data service (each "if<n>" file of
// "\data_collections.ini"): 146-byte records without head, packed and
// little-endian; a trailing partial record is ignored.
#include <cstddef>
#include <cstdint>

#include "platform/base/CString.h"

namespace Qn::Data {

#pragma pack(push, 1)

struct CollectionIndexRecord {
  static constexpr size_t kNameUsed = 49;  // the byte at offset 53 ends the name

  CString Name() const;

  int32_t id;
  char name[50];  // CP936
  uint8_t reserved[80];
  // Replaced on reading by the object kind of the id (kind 5 passed over):
  // the tree whose top holds the collection when its parent is 0.
  int32_t treeNumber;
  int32_t treeToUse;  // 0: the kind found above
  int32_t parentId;   // 0: the collection of the tree number to use
};

#pragma pack(pop)

static_assert(sizeof(CollectionIndexRecord) == 146);
static_assert(offsetof(CollectionIndexRecord, name) == 4 && offsetof(CollectionIndexRecord, treeNumber) == 134);
static_assert(offsetof(CollectionIndexRecord, treeToUse) == 138 && offsetof(CollectionIndexRecord, parentId) == 142);

}  // namespace Qn::Data
