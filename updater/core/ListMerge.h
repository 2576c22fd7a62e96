#pragma once
// Merging an update list (app/common/DataFileList.h) into the manifest: the
// installed lists beside the program give the installed versions and sizes,
// the service's lists the offered versions, archive sizes and digests. A new
// id enters with its name; an entry of version 0 or less changes nothing.
#include <string_view>

#include "platform/base/HResult.h"
#include "updater/core/SignedList.h"

namespace Qn::Updater {

class ManifestDocument;

// S_OK; the invalid-data result for a list of the wrong length or with an
// unsafe name (nothing of it is merged); or the first failing write.
HRESULT MergeInstalledList(std::string_view bytes, ManifestDocument& manifest);
// As above; each entry's digest comes from `digests` (empty when it has none,
// so that no archive without one is offered).
HRESULT MergeServerList(std::string_view bytes, ManifestDocument& manifest, const ArchiveDigests& digests);

}  // namespace Qn::Updater
