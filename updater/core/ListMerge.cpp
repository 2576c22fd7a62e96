#include "updater/core/ListMerge.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "app/common/DataFileList.h"
#include "updater/core/ManifestDocument.h"

namespace Qn::Updater {

namespace {

constexpr size_t kListHeadSize = 9;

// A head with a count of 0 or less and no entries: nothing to merge.
bool IsEmptyList(std::string_view bytes) {
  if (bytes.size() != kListHeadSize)
    return false;
  uint32_t count = 0;
  for (size_t i = 0; i < 4; ++i)
    count |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[1 + i])) << (8 * i);
  return static_cast<int32_t>(count) <= 0;
}

// `apply` sets the list's fields of an entry read from the manifest.
template <class Apply>
HRESULT Merge(std::string_view bytes, ManifestDocument& manifest, Apply apply) {
  if (IsEmptyList(bytes))
    return S_OK;
  const std::optional<std::vector<App::DataFileListEntry>> entries = App::ParseDataFileList(bytes);
  if (!entries)
    return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
  for (const App::DataFileListEntry& listed : *entries) {
    FileEntry entry;
    const HRESULT found = manifest.FindFile(listed.id, entry);
    if (FAILED(found))
      return found;
    if (found == S_FALSE) {
      entry.id = listed.id;
      entry.name = listed.name;
    }
    apply(listed, entry);
    if (listed.version <= 0)
      continue;
    if (const HRESULT written = manifest.WriteFile(entry); FAILED(written))
      return written;
  }
  return S_OK;
}

}  // namespace

HRESULT MergeInstalledList(std::string_view bytes, ManifestDocument& manifest) {
  return Merge(bytes, manifest, [](const App::DataFileListEntry& listed, FileEntry& entry) {
    entry.version = listed.version;
    entry.size = listed.size;
  });
}

HRESULT MergeServerList(std::string_view bytes, ManifestDocument& manifest, const ArchiveDigests& digests) {
  return Merge(bytes, manifest, [&](const App::DataFileListEntry& listed, FileEntry& entry) {
    entry.availableVersion = listed.version;
    entry.requiredVersion = listed.version;
    entry.updateSize = listed.size;
    const auto digest = digests.find(listed.id);
    entry.digestValue = digest == digests.end() ? CString() : digest->second;
  });
}

}  // namespace Qn::Updater
