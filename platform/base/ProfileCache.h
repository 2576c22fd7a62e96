#pragma once
// Parsed private-profile files of this process, so that reading a setting
// does not read and parse its whole file again. A parsed file is used again
// only while the file's status is the same (device, inode, size, and the
// modification and change times in nanoseconds), so a change by another
// process is always seen. A change within one timestamp tick of a read can
// leave that status as it was, so a file changed less than kTimestampTick
// before it was read is compared byte for byte on each read until it is
// older. The cache holds at most kMaxFiles files of at most kMaxFileSize
// bytes and may be used from any thread.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/ProfileSettings.h"
#include "platform/base/ProfileText.h"
#include "platform/base/Types.h"

struct ParsedProfile {
  explicit ParsedProfile(const std::vector<BYTE>& content) : text(content), settings(text) {}
  const ProfileText text;
  const ProfileSettings settings;
};

namespace ProfileCache {

// The coarsest timestamp tick allowed for: FAT keeps times in 2 s steps, the
// Linux file systems in clock ticks of a few milliseconds.
constexpr int64_t kTimestampTickNs = 2'000'000'000;
constexpr size_t kMaxFiles = 16;
constexpr size_t kMaxFileSize = 1 << 20;

// The file at the Linux path, parsed; a missing or unreadable file is an
// empty profile. Never null.
std::shared_ptr<const ParsedProfile> Read(const std::string& linuxPath);
// Drops the file after this process has written it.
void Forget(const std::string& linuxPath);

}  // namespace ProfileCache
