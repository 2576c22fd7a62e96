#pragma once
// The records of the code tables (ex-file kind 30118, id the table number):
// an id with a name (204 bytes) or an id with an integer value (8 bytes),
// keyed by the id. Names are CP936 text, NUL-terminated inside their field
// unless they fill it.
#include <cstddef>
#include <cstdint>

namespace Qn::Data {

#pragma pack(push, 1)
struct DataFileListITS {
  static constexpr size_t kKeyOffset = 0;
  static constexpr size_t kNameSize = 200;

  int32_t id;
  char name[kNameSize];
};

struct DataFileListITI {
  static constexpr size_t kKeyOffset = 0;

  int32_t id;
  int32_t value;
};
#pragma pack(pop)

static_assert(sizeof(DataFileListITS) == 204 && offsetof(DataFileListITS, name) == 4);
static_assert(sizeof(DataFileListITI) == 8 && offsetof(DataFileListITI, value) == 4);

}  // namespace Qn::Data
