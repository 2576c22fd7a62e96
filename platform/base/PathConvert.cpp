#include "platform/base/PathConvert.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/base/TextConvert.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

std::optional<std::string> FindNoCase(const std::string& folder, std::string_view name) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir)
    return std::nullopt;
  const CString wanted = FromUtf8(name);
  std::optional<std::string> found;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view entryName = entry->d_name;
    // The smallest match, so that the choice does not depend on readdir order.
    if (FromUtf8(entryName).CompareNoCase(wanted) == 0 && (!found || entryName < *found))
      found = entryName;
  }
  return found;
}

}  // namespace

std::string ToLinuxPath(std::u16string_view windowsPath) {
  std::string path = ToUtf8(windowsPath);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty() || Exists(path))
    return path;

  std::string resolved;
  bool searching = true;
  size_t pos = 0;
  for (;;) {
    const size_t slash = std::min(path.find('/', pos), path.size());
    const std::string_view component(path.data() + pos, slash - pos);
    const size_t folderLength = resolved.size();
    resolved += component;
    if (searching && !component.empty() && !Exists(resolved)) {
      const std::string folder = folderLength == 0 ? "." : resolved.substr(0, folderLength);
      if (const auto match = FindNoCase(folder, component))
        resolved.replace(folderLength, std::string::npos, *match);
      else
        searching = false;
    }
    if (slash == path.size())
      return resolved;
    resolved += '/';
    pos = slash + 1;
  }
}

std::string ToLinuxPath(const char16_t* windowsPath) {
  return ToLinuxPath(ViewOf(windowsPath));
}
