#pragma once
// The data-file list and the start-up files it names, fetched at logon from
// the data-file service of the server list's [Update] "Program" address:
// "<Program>Service.asmx/GetFile?iSeq=N", whose reply is an XML text with
// the Base64 of the file. File kDataFileListSeq is the list: a head of 9
// bytes (the count at offset 1) and 268-byte entries (id, a 256-byte ANSI
// name relative to the program folder, version, size). A file is fetched
// when the local list ("DataFileList.dat") has another version for its id
// or the file is missing or of another size; the list is kept once every
// file came. Names that would leave the program folder refuse the list.
#include <cstdint>
#include <functional>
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
// The decoded Base64 between the first ">" that does not end the XML
// declaration and the last "</"; none when that is not Base64.
std::optional<std::string> ExtractBase64Content(std::string_view xml);
// A relative name that stays inside its folder: not empty, no drive or root,
// no "." or ".." part, no control characters.
bool IsSafeRelativeName(const CString& name);

class DataFileUpdater {
 public:
  DataFileUpdater(const CString& programAddress, const CString& programFolder, int timeoutMs);

  // Fetches the list and every changed file; progress(done, total) after each
  // file. False, with the user's message, at the first failure; the files
  // already written stay, and the local list stays as it was.
  bool Update(const std::function<void(int done, int total)>& progress, CString& error);

 private:
  std::optional<std::string> Fetch(int32_t seq) const;

  std::string m_address;
  CString m_folder;
  int m_timeoutMs;
};

}  // namespace Qn::App
