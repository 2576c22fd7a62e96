#pragma once
// One file element of the update manifest in memory: what is installed, what
// the update service offers and what lies downloaded. A new entry is all zero
// with empty texts.
#include <cstdint>

#include "platform/base/CString.h"

namespace Qn::Updater {

struct FileEntry {
  int32_t id = 0;             // the key of the element and the service's sequence number
  CString name;               // path relative to the program folder
  int32_t version = 0;        // installed version, 0 when not installed
  int32_t size = 0;           // installed file's size in bytes
  CString digestValue;        // carried unchanged, never computed
  int32_t availableVersion = 0;  // offered by the service, 0 when none
  int32_t requiredVersion = 0;   // installed versions below it make the update important
  int32_t updatedVersion = 0;    // version whose archive lies complete in the download cache
  int32_t updateSize = 0;        // size in bytes of the offered version's archive

  bool operator==(const FileEntry&) const = default;
};

}  // namespace Qn::Updater
