#pragma once
// The list of files a service offers, as the data-file service and the update
// service publish it: a head of 9 bytes (the count at offset 1) and 268-byte
// entries (id, a 256-byte ANSI name relative to the program folder, version,
// size), little-endian. Files come as Base64 in an XML reply.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/CString.h"

namespace Qn::App {

inline constexpr int32_t kDataFileListSeq = 20023;
inline constexpr size_t kDataFileEntrySize = 268;
inline constexpr size_t kMaxDataFileBytes = 64 * 1024 * 1024;

struct DataFileListEntry {
  int32_t id = 0;
  CString name;  // relative to the program folder, "\" between folders
  int32_t version = 0;
  int32_t size = 0;
};

// The entries; none unless the length is greater than 8 and exactly 9 + 268 x
// count, and every name is safe.
std::optional<std::vector<DataFileListEntry>> ParseDataFileList(std::string_view bytes);
// A relative name that stays inside its folder: not empty, no drive or root,
// no "." or ".." part, no control characters.
bool IsSafeRelativeName(const CString& name);

}  // namespace Qn::App
