/*
 * Turns Windows paths into Linux paths by swapping the separators and then, where a name is
 * missing, looking for an entry that differs only in case. Resolve walks the components and leaves
 * the search to a callback: ToLinuxPath and OpenWindowsPath pass FindNoCase, which reads the
 * folder anew for each missing name, while PathResolver::Below searches the names that Read keeps
 * for each folder. Those names are a snapshot, so a batch must report what it makes through
 * Created, or use MakeFolders, which reports for it.
 */
#include "platform/base/PathConvert.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/base/CaseMap.h"
#include "platform/base/TextConvert.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a link whose target is gone still counts as an existing name.
  return lstat(path.c_str(), &st) == 0;
}

// Calls visit with the name of each entry of the folder (none when it cannot be read).
template <class Visit>
void ReadFolder(const std::string& folder, Visit&& visit) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir)
    return;
  while (const dirent* entry = readdir(dir.get()))
    visit(std::string_view(entry->d_name));
}

std::optional<std::string> FindNoCase(const std::string& folder, std::string_view name) {
  const CString wanted = FromUtf8(name);
  std::optional<std::string> found;
  ReadFolder(folder, [&](std::string_view entryName) {
    // The smallest match, so that the choice does not depend on readdir order.
    if (FromUtf8(entryName).CompareNoCase(wanted) == 0 && (!found || entryName < *found))
      found = entryName;
  });
  return found;
}

// The key under which CString::CompareNoCase finds a name equal.
std::u16string LowerCase(std::string_view utf8Name) {
  std::u16string name = FromUtf8(utf8Name).Str();
  std::transform(name.begin(), name.end(), name.begin(), ToLowerUnit);
  return name;
}

std::string WithSlashes(std::u16string_view windowsPath) {
  std::string path = ToUtf8(windowsPath);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// Resolves the components of path from offset `from` on (the part before is
// taken as it is); find(folder, name) gives the entry of a folder that
// matches a missing name ignoring case.
template <class Find>
std::string Resolve(const std::string& path, size_t from, Find&& find) {
  std::string resolved = path.substr(0, from);
  bool searching = true;
  size_t pos = from;
  for (;;) {
    const size_t slash = std::min(path.find('/', pos), path.size());
    const std::string_view component(path.data() + pos, slash - pos);
    // Marks where this component starts, so that a match can replace it. With an entry "foo.txt"
    // in /data, "/data/Foo.TXT" reaches its last component with folderLength 6, and everything
    // from offset 6 on becomes "foo.txt".
    const size_t folderLength = resolved.size();
    resolved += component;
    if (searching && !component.empty() && !Exists(resolved)) {
      // A relative path's first component has no folder text before it, and opendir fails on an
      // empty name, so the current folder is named explicitly.
      const std::string folder = folderLength == 0 ? "." : resolved.substr(0, folderLength);
      if (const std::optional<std::string> match = find(folder, component))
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

}  // namespace

std::string ToLinuxPath(std::u16string_view windowsPath) {
  const std::string path = WithSlashes(windowsPath);
  if (path.empty() || Exists(path))
    return path;
  return Resolve(path, 0, FindNoCase);
}

std::string ToLinuxPath(const char16_t* windowsPath) {
  return ToLinuxPath(ViewOf(windowsPath));
}

int OpenWindowsPath(std::u16string_view windowsPath, int flags) {
  const std::string path = WithSlashes(windowsPath);
  if (path.empty()) {
    errno = ENOENT;
    return -1;
  }
  const int fd = ::open(path.c_str(), flags);
  const int cause = errno;
  if (fd != -1 || (cause != ENOENT && cause != ENOTDIR))
    return fd;
  const std::string resolved = Resolve(path, 0, FindNoCase);
  // Nothing resolved differently, so a second open would only repeat the first; the saved errno is
  // put back because the look-ups may have overwritten it.
  if (resolved == path) {
    errno = cause;
    return -1;
  }
  return ::open(resolved.c_str(), flags);
}

std::string PathResolver::Below(const std::string& folder, std::u16string_view relative) {
  const std::string below = WithSlashes(relative);
  const std::string path = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + below;
  if (Exists(path))
    return path;
  // The offset skips the folder and the slash added to it: "/out" with "A\b.txt" gives a path of
  // 12 units, 7 of them relative, so resolving starts at 5, on "A".
  return Resolve(path, path.size() - below.size(),
                 [this](const std::string& parent, std::string_view name) -> std::optional<std::string> {
                   const Names& names = Read(parent);
                   const auto found = names.find(LowerCase(name));
                   if (found == names.end())
                     return std::nullopt;
                   return found->second;
                 });
}

PathResolver::Names& PathResolver::Read(const std::string& folder) {
  // A folder that cannot be read keeps its empty entry, so it is not tried again.
  const auto [it, added] = m_folders.try_emplace(folder);
  if (added)
    ReadFolder(folder, [&names = it->second](std::string_view name) { AddName(names, name); });
  return it->second;
}

void PathResolver::Created(const std::string& linuxPath) {
  // Folders are keyed as Resolve names them: with their closing '/', "." for
  // the current one.
  for (size_t start = 0; start < linuxPath.size();) {
    // For "out/a.txt" this adds "out" to the names of "." and then "a.txt" to those of "out/".
    // Folders not read yet are skipped, since their first read will find the new entry on disk.
    const size_t end = std::min(linuxPath.find('/', start), linuxPath.size());
    const auto folder = m_folders.find(start == 0 ? std::string(".") : linuxPath.substr(0, start));
    if (end > start && folder != m_folders.end())
      AddName(folder->second, std::string_view(linuxPath).substr(start, end - start));
    start = end + 1;
  }
}

bool PathResolver::MakeFolders(const std::string& linuxPath) {
  std::error_code error;
  std::filesystem::create_directories(linuxPath, error);
  if (error)
    return false;
  Created(linuxPath);
  return true;
}

void PathResolver::AddName(Names& names, std::string_view name) {
  // The smallest name of each key, as FindNoCase chooses.
  const auto [entry, added] = names.try_emplace(LowerCase(name), name);
  if (!added && name < entry->second)
    entry->second = name;
}
