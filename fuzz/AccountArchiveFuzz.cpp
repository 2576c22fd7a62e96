// An account archive on outside bytes, checked as the import checks it before
// unpacking. An accepted archive names only flat table files of the six
// prefixes, within the limits; unpacked, it writes those files and nothing
// else into its folder.
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/zip/Unzip.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "portfolio/ledger/datamanage/AccountArchive.h"

namespace {

const TempFolder& Folder() {
  static const TempFolder folder;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Qn::AM::DataManage;
  Folder().WriteFile("a.zip", std::string(reinterpret_cast<const char*>(data), size));
  std::vector<CString> names;
  if (!CheckAccountArchive(Folder().Windows(u"a.zip"), names)) return 0;
  FUZZ_CHECK(!names.empty() && static_cast<int>(names.size()) <= kMaxArchiveEntries, "entry count out of limits");
  std::set<std::string> accepted;
  for (const CString& name : names) {
    FUZZ_CHECK(IsAccountEntryName(name), "an accepted entry name an export never writes");
    accepted.insert(ToUtf8(name.View()));
  }
  // Unpacking writes the accepted names only, and only inside the folder.
  const std::filesystem::path root = Folder().Linux("unpack");
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "inside");
  MorLib::Compress::Unzip archive;
  if (archive.Open(Folder().Windows(u"a.zip"))) archive.ExTractWholeZip(Folder().Windows(u"unpack\\inside\\"));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string relative = std::filesystem::relative(entry.path(), root).string();
    if (relative == "inside") continue;
    FUZZ_CHECK(relative.rfind("inside/", 0) == 0, "an entry written outside its folder");
    FUZZ_CHECK(accepted.count(relative.substr(7)) == 1, "a file the check did not accept");
  }
  return 0;
}
