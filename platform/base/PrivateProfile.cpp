/*
 * Reads and writes INI settings along two separate routes. Reads convert the path and take the
 * shared parsed file from ProfileCache, using its text for name lists and its settings for single
 * values. Writes go around the cache: under one lock they load the file afresh, edit it as
 * ProfileText, replace it whole and then drop the cached copy.
 */
#include "platform/base/PrivateProfile.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/FileContent.h"
#include "platform/base/PathConvert.h"
#include "platform/base/ProfileCache.h"
#include "platform/base/ProfileText.h"

namespace {

// One lock for every writer of the process: a write reads, changes and
// replaces the whole file. Never destroyed, since records save at exit.
std::mutex& WriteLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

ProfileText ReadProfile(LPCWSTR path) {
  std::vector<BYTE> content;
  ReadFileContent(path, content);
  return ProfileText(content);
}

DWORD CopyValue(std::u16string_view value, LPWSTR buffer, DWORD size) {
  // Needs a size of at least 1, which GetPrivateProfileString checks first; with 0 the subtraction
  // would wrap.
  const size_t count = std::min<size_t>(value.size(), size - 1);
  std::copy_n(value.begin(), count, buffer);
  buffer[count] = 0;
  return static_cast<DWORD>(count);
}

DWORD CopyList(const std::vector<std::u16string>& names, LPWSTR buffer, DWORD size) {
  std::u16string list;
  for (const std::u16string& name : names) {
    list += name;
    list += u'\0';
  }
  // The strict comparison leaves room for the closing zero: "a" and "bc" make 5 units and need a
  // size of 6. With a size of 5 the buffer gets "a", a zero, "b" and two zeros, and 3 is returned.
  if (list.size() < size) {
    std::copy(list.begin(), list.end(), buffer);
    buffer[list.size()] = 0;
    return static_cast<DWORD>(list.size());
  }
  if (size < 2) {
    buffer[0] = 0;
    return 0;
  }
  std::copy_n(list.begin(), size - 2, buffer);
  buffer[size - 2] = buffer[size - 1] = 0;
  return size - 2;
}

}  // namespace

DWORD GetPrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                              LPCWSTR path) {
  if (!buffer || size == 0)
    return 0;
  if (!path)
    return CopyValue(ViewOf(defaultValue), buffer, size);
  // Holding the shared pointer keeps the parsed file alive while it is used, even if another
  // thread's write drops it from the cache.
  const auto profile = ProfileCache::Read(ToLinuxPath(path));
  if (!section)
    return CopyList(profile->text.SectionNames(), buffer, size);
  if (!key)
    return CopyList(profile->text.KeyNames(section), buffer, size);
  const std::u16string* value = profile->settings.Value(section, key);
  return CopyValue(value ? std::u16string_view(*value) : ViewOf(defaultValue), buffer, size);
}

DWORD GetPrivateProfileSectionNames(LPWSTR buffer, DWORD size, LPCWSTR path) {
  return GetPrivateProfileString(nullptr, nullptr, nullptr, buffer, size, path);
}

UINT GetPrivateProfileInt(LPCWSTR section, LPCWSTR key, int32_t defaultValue, LPCWSTR path) {
  if (!section || !key || !path)
    return static_cast<UINT>(defaultValue);
  const auto profile = ProfileCache::Read(ToLinuxPath(path));
  const std::u16string* value = profile->settings.Value(section, key);
  if (!value)
    return static_cast<UINT>(defaultValue);
  const bool negative = !value->empty() && value->front() == u'-';
  // Unsigned arithmetic lets long numbers wrap modulo 2^32, and "-5" comes back as 4294967291.
  UINT number = 0;
  for (size_t i = negative || (!value->empty() && value->front() == u'+') ? 1 : 0;
       i < value->size() && (*value)[i] >= u'0' && (*value)[i] <= u'9'; ++i)
    number = number * 10 + static_cast<UINT>((*value)[i] - u'0');
  return negative ? 0u - number : number;
}

BOOL WritePrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR path) {
  if (!section || !path)
    return FALSE;
  // Taken before the read, so that two writers cannot both edit the same old content and lose one
  // change.
  const std::lock_guard<std::mutex> lock(WriteLock());
  ProfileText profile = ReadProfile(path);
  if (!key) {
    if (!profile.RemoveSection(section))
      return TRUE;
  } else if (!value) {
    if (!profile.RemoveKey(section, key))
      return TRUE;
  } else {
    profile.SetValue(section, key, value);
  }
  const std::vector<BYTE> content = profile.Content();
  const BOOL written = ReplaceFileContent(path, content.data(), content.size());
  // Comes after the replacement, since a read in between could cache the old content again, and
  // uses the same converted path that reads use as their key.
  ProfileCache::Forget(ToLinuxPath(path));
  return written;
}
