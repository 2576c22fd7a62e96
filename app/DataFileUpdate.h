#pragma once
// The data-file list and the start-up files it names, fetched at logon from
// the data-file service of the server list's [Update] "Program" address:
// "<Program>Service.asmx/GetFile?iSeq=N", whose reply is an XML text with
// the Base64 of the file. File kDataFileListSeq is the list
// (app/common/DataFileList.h). A file is fetched
// when the local list ("DataFileList.dat") has another version for its id
// or the file is missing or of another size; the list is kept once every
// file came. Names that would leave the program folder refuse the list.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/common/DataFileList.h"
#include "platform/base/CString.h"

namespace Qn::App {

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
