// The private-profile functions on an outside file, UTF-16LE with its mark or
// 8-bit: writing one key reads back as written and leaves every other line of
// the file byte for byte.
#include <algorithm>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/tests/TempFolder.h"

namespace {

const TempFolder& Folder() {
  static const TempFolder folder;
  return folder;
}

bool IsUtf16(const std::string& content) { return content.size() >= 2 && content[0] == '\xFF' && content[1] == '\xFE'; }

// Whether the bytes that differ between the two contents lie inside one line
// of the old content: no line break (CR, LF or a zero unit) among them. The
// odd last byte of a UTF-16 file belongs to no line and is not kept.
bool OneLineChanged(std::string before, const std::string& after) {
  if (IsUtf16(before) && before.size() % 2) before.pop_back();
  const size_t shorter = std::min(before.size(), after.size());
  size_t prefix = std::mismatch(before.begin(), before.begin() + shorter, after.begin()).first - before.begin();
  size_t suffix = 0;
  while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) ++suffix;
  size_t begin = prefix;
  size_t end = before.size() - suffix;
  const size_t unit = IsUtf16(before) ? 2 : 1;
  begin -= begin % unit;
  end = std::min(before.size() - before.size() % unit, end + (unit - end % unit) % unit);
  for (size_t i = begin; i < end; i += unit) {
    const unsigned code = static_cast<unsigned char>(before[i]) | (unit == 2 ? static_cast<unsigned char>(before[i + 1]) << 8 : 0);
    if (code == u'\r' || code == u'\n' || code == 0) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte picks the value, so that 8-bit files also get text that
  // needs two bytes a character.
  if (size == 0) return 0;
  const char16_t* value = data[0] % 2 ? u"净值" : u"1.25";
  const std::string before(reinterpret_cast<const char*>(data + 1), size - 1);
  Folder().WriteFile("Setting.ini", before);
  const CString path = Folder().Windows(u"Setting.ini");
  FUZZ_CHECK(WritePrivateProfileString(u"Fund", u"Nav", value, path), "the key could not be written");
  char16_t read[16] = {};
  GetPrivateProfileString(u"Fund", u"Nav", u"", read, 16, path);
  FUZZ_CHECK(std::u16string_view(read) == std::u16string_view(value), "the key reads back as another value");
  FUZZ_CHECK(OneLineChanged(before, Folder().ReadFile("Setting.ini")), "writing the key changed another line");
  return 0;
}
