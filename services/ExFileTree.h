#pragma once
// The ex-files that the stand-in serves, kept in its data folder as
// QnExFile/{kind}/{id}.dat (folder and file names in decimal; ".dat" in any
// case): a 20-byte head, then records. The stand-in stamps the files itself:
// `version` is a checksum of everything from offset 8 on and `revision` the
// length, so both move whenever a file changes, whatever its head says.
//
// Every look at a file reads it again. The tree remembers the content it last
// saw of each file and the lengths of the earlier contents that the current one
// extends (bytes 8 on, so `structId` included): only from those lengths may a
// tail be sent, since only there are the first bytes known to be unchanged.
// Thread-safe.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Qn::Services {

// A stamp of bytes that is neither 0 nor -1, which the clients read as "none".
int32_t Stamp(std::string_view bytes);

// Writes the stand-in's `version` and `revision` into the head of an ex-file
// of at least 20 bytes.
void StampExFile(std::string& content);

// Writes an ex-file into a data folder's tree: a head with `structId` (stamped
// as the stand-in serves it) and the records, through a temporary file renamed
// over it, so that the service never reads half a file. False when the file
// cannot be written.
bool WriteExFile(const std::string& dataFolder, int32_t kind, int32_t id, int32_t structId,
                 std::string_view records);

// Writes one ex-file of the kind per id that has records; `records` gives them
// encoded. False when a file cannot be written.
bool WritePerSecurity(const std::string& dataFolder, int32_t kind, const std::vector<int32_t>& ids,
                      const std::function<std::string(int32_t)>& records);

// Writes a divided file: one block {id, n, records} per id that has records.
bool WriteDivided(const std::string& dataFolder, int32_t kind, int32_t fileId, const std::vector<int32_t>& ids,
                  size_t recordSize, const std::function<std::string(int32_t)>& records);

// One file of a per-kind index.
struct ExFileEntry {
  int32_t id = 0;
  int32_t version = 0;
  int32_t revision = 0;
  int32_t structId = 0;
};

class ExFileTree {
 public:
  // The tree of a data folder, which need not exist; empty: no files.
  explicit ExFileTree(const std::string& dataFolder);

  // The kinds that have a folder, in ascending order.
  std::vector<int32_t> Kinds() const;
  // The files of a kind with a head, by ascending id; empty for an unknown kind.
  std::vector<ExFileEntry> Entries(int32_t kind);

  struct File {
    ExFileEntry entry;
    std::string content;  // stamped
    std::set<size_t> tailFrom;
  };
  // One file, read again; none when it is missing or shorter than a head.
  std::optional<File> Read(int32_t kind, int32_t id);

 private:
  struct Known {
    std::string content;
    std::set<size_t> tailFrom;
  };
  // Notes the file's current content (none: the file is gone).
  const Known* Note(int32_t kind, int32_t id, std::optional<std::string> content);

  const std::string m_folder;
  std::mutex m_lock;
  std::map<std::pair<int32_t, int32_t>, Known> m_known;
};

}  // namespace Qn::Services
