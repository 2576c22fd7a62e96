// The update manifest on outside bytes, opened and changed as the updater's
// steps do. A file that does not load refuses every change and is left as it
// was; one that loads saves to a file that loads again, with the entry and
// the time written reading back as written.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/base/tests/TempFolder.h"
#include "updater/core/ManifestDocument.h"

namespace {

const TempFolder& Folder() {
  static const TempFolder folder;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Qn::Updater;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Folder().WriteFile("Update/DeploymentManifest.XML", bytes);
  const CString path = Folder().Windows(u"Update\\DeploymentManifest.XML");

  ManifestDocument manifest(path);
  std::vector<FileEntry> files;
  const HRESULT read = manifest.ReadFiles(files);
  if (!manifest.IsValid()) {
    FUZZ_CHECK(read == kManifestNotLoaded, "an empty document read files");
    FUZZ_CHECK(!manifest.LoadError().reason.IsEmpty(), "a manifest that did not load says no reason");
    FUZZ_CHECK(manifest.WriteFile(FileEntry{}) == kManifestNotLoaded, "an empty document took a file");
    FUZZ_CHECK(manifest.Save() == kManifestNotLoaded, "an empty document saved");
    FUZZ_CHECK(Folder().ReadFile("Update/DeploymentManifest.XML") == bytes, "a manifest that did not load changed");
    return 0;
  }
  FUZZ_CHECK(read == S_OK, "a loaded manifest could not list its files");

  for (size_t i = 0; i < files.size() && i < 16; ++i) {
    FileEntry found;
    FUZZ_CHECK(manifest.FindFile(files[i].id, found) == S_OK, "a listed id is not found");
  }
  for (const int32_t id : {0, 1, 20021}) {
    FileEntry probe;
    FUZZ_CHECK(SUCCEEDED(manifest.FindFile(id, probe)), "a look-up failed");
  }
  FileEntry entry;
  entry.id = files.empty() ? 20021 : files.front().id;
  manifest.FindFile(entry.id, entry);
  entry.name = u"bin\\青禾 & <Vantor>.exe";
  entry.updatedVersion = entry.availableVersion;
  entry.updateSize = -1;
  FUZZ_CHECK(manifest.WriteFile(entry) == S_OK, "an entry could not be written");
  const bool timed = manifest.SetUpdateCheckTime(SYSTEMTIME{2014, 3, 3, 5, 9, 7, 3, 0}) == S_OK;
  FUZZ_CHECK(manifest.Save() == S_OK, "a loaded manifest could not be saved");

  ManifestDocument saved(path);
  FUZZ_CHECK(saved.IsValid(), "a saved manifest does not load again");
  FileEntry again;
  FUZZ_CHECK(saved.FindFile(entry.id, again) == S_OK && again == entry,
             "the written entry did not read back");
  FUZZ_CHECK(!timed || saved.GetUpdateCheckTime() == u"2014-03-05 09:07:03", "the written time did not read back");
  return 0;
}
