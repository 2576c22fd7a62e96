/*
 * Turns the raw bytes of a loaded file into text with uniform line ends. ReadImportTextFile reads
 * the whole file, DecodeImportText picks the encoding once for all of it, and SplitImportText cuts
 * the result so that it can be joined again with "\r\n".
 */
#include "portfolio/windows/import/ImportTextFile.h"

#include <vector>

#include "platform/base/FileContent.h"
#include "platform/base/TextConvert.h"
#include "portfolio/windows/import/RecordImport.h"

namespace Qn::AM::UI::DLG {

bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      value = lead & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the bytes makes the whole text count as not UTF-8.
    if (i + length > bytes.size()) return false;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      value = (value << 6) | (next & 0x3F);
    }
    // The least value for the length refuses overlong forms: E0 9F BF gives 0x7FF, below 0x800.
    // Two-byte ones were already refused by the lead starting at C2.
    const char32_t least = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

CString DecodeImportText(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return FromUtf8(bytes.substr(3));
  return IsValidUtf8(bytes) ? FromUtf8(bytes) : FromAnsi(bytes);
}

bool ReadImportTextFile(const CString& path, CString& text) {
  std::vector<BYTE> content;
  if (!ReadFileContent(path, content)) return false;
  text.Empty();
  const std::string_view bytes(reinterpret_cast<const char*>(content.data()), content.size());
  // The last line gains a line end even when the file had none.
  for (const CString& line : SplitImportText(DecodeImportText(bytes))) text += line + u"\r\n";
  return true;
}

}  // namespace Qn::AM::UI::DLG
