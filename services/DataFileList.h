#pragma once
// The stand-in's data-file service: the data-file list and the files it
// names, by sequence number, as GET "…/GetFile?iSeq=N" on any path that ends
// in "/GetFile". Number kDataFileListSeq is the list; numbers 1 to n are the
// start-up files of the data folder (its top-level files but hidden ones, in name order; a
// link only when it leads to a file inside the folder), named
// "System\<file>" in the list. A file's version is a checksum of its
// bytes, so a changed file gets a new version. The reply is an XML text whose
// element content is the Base64 of the bytes; an unknown number is a 404.
//
// The list: one byte (0), the count (int32), four bytes (0), then per file a
// 268-byte entry: id (int32), the name (256 bytes, zero-ended), the version
// and the size (int32 each). Little-endian.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/QueryAnswer.h"

namespace Qn::Services {

inline constexpr int32_t kDataFileListSeq = 20023;
inline constexpr size_t kDataFileEntrySize = 268;
inline constexpr size_t kDataFileListHeadSize = 9;

struct DataFileEntry {
  int32_t id = 0;
  std::string name;  // at most 255 bytes
  int32_t version = 0;
  int32_t size = 0;
};

std::string DataFileListBytes(const std::vector<DataFileEntry>& entries);
// The Base64 reply document of the bytes.
std::string Base64Reply(const std::string& bytes);

class DataFileListService {
 public:
  explicit DataFileListService(std::string dataFolder);

  // The answer to a GET of the path; none when the path is not this service's.
  std::optional<ScriptedAnswer> Answer(const std::string& path, const Query& query) const;
  // The entries of the data folder's start-up files, as the list names them.
  std::vector<DataFileEntry> Entries() const;

 private:
  std::string m_dataFolder;
};

}  // namespace Qn::Services
