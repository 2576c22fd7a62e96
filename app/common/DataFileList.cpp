/*
 * Turns the published list into entries, checking the total length before any entry is read. A
 * single bad entry refuses the whole list, so callers never get part of one.
 */
#include "app/common/DataFileList.h"

#include "platform/base/TextConvert.h"

namespace Qn::App {

namespace {

// The caller ensures that four bytes follow the offset. Bytes 01 02 00 00 give 0x0201, 513.
int32_t Int32At(std::string_view bytes, size_t offset) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i)
    value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + i])) << (8 * i);
  return static_cast<int32_t>(value);
}

}  // namespace

bool IsSafeRelativeName(const CString& name) {
  if (name.IsEmpty() || name[0] == u'\\' || name[0] == u'/' || name.Find(u':') >= 0)
    return false;
  for (const char16_t unit : name.View())
    if (unit < 0x20)
      return false;
  CString normal = name;
  normal.Replace(u"/", u"\\");
  int start = 0;
  // Running up to and including the length makes a trailing separator yield an empty part, so "a\"
  // is refused.
  while (start <= normal.GetLength()) {
    int end = normal.Find(u'\\', start);
    if (end < 0)
      end = normal.GetLength();
    const CString part = normal.Mid(start, end - start);
    if (part.IsEmpty() || part == u"." || part == u"..")
      return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::vector<DataFileListEntry>> ParseDataFileList(std::string_view bytes) {
  if (bytes.size() <= 8 || bytes.size() < 9)
    return std::nullopt;
  const int32_t count = Int32At(bytes, 1);
  // Two entries need exactly 9 + 2 * 268 = 545 bytes. A count of 0 with 9 bytes passes and gives
  // an empty list, which differs from no list.
  if (count < 0 || (bytes.size() - 9) % kDataFileEntrySize != 0 ||
      (bytes.size() - 9) / kDataFileEntrySize != static_cast<size_t>(count))
    return std::nullopt;
  std::vector<DataFileListEntry> entries;
  for (int32_t i = 0; i < count; ++i) {
    const std::string_view entry = bytes.substr(9 + kDataFileEntrySize * static_cast<size_t>(i), kDataFileEntrySize);
    const std::string_view field = entry.substr(4, 256);
    const size_t zero = field.find('\0');
    // The name must end inside its 256-byte field.
    if (zero == std::string_view::npos)
      return std::nullopt;
    DataFileListEntry parsed{Int32At(entry, 0), FromAnsi(field.substr(0, zero)), Int32At(entry, 260),
                             Int32At(entry, 264)};
    if (!IsSafeRelativeName(parsed.name) || parsed.size < 0)
      return std::nullopt;
    entries.push_back(std::move(parsed));
  }
  return entries;
}

}  // namespace Qn::App
