/*
 * Converts UTF-16 text by running iconv until it stops at a character it cannot convert, writing
 * that character as a hexadecimal reference, and resuming behind it. iconv itself advances the
 * input pointer and the remaining byte count, so each round continues where the last one ended.
 * The result is empty when the converter cannot be opened.
 */
#include "portfolio/ledger/datamanage/Gb2312Text.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstdio>

namespace Qn::AM::DataManage {
namespace gb2312text {

constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// The code point at the start of the text and its length in units.
char32_t CodePointAt(std::u16string_view text, size_t& units) {
  const char16_t first = text[0];
  if (first >= 0xD800 && first <= 0xDBFF && text.size() > 1 && text[1] >= 0xDC00 && text[1] <= 0xDFFF) {
    units = 2;
    // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    return 0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10) + (text[1] - 0xDC00);
  }
  units = 1;
  return first >= 0xD800 && first <= 0xDFFF ? 0xFFFD : first;
}

}  // namespace gb2312text

std::string XmlToGb2312(std::u16string_view xml) {
  using namespace gb2312text;
  std::string out;
  iconv_t cd = iconv_open("GB2312", kUtf16);
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  out.reserve(xml.size() * 2);
  char* in = reinterpret_cast<char*>(const_cast<char16_t*>(xml.data()));
  size_t inLeft = xml.size() * sizeof(char16_t);
  char buffer[8192];
  while (inLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    const size_t result = iconv(cd, &in, &inLeft, &dst, &dstLeft);
    // Saved at once, because the append below may change errno.
    const int error = errno;
    out.append(buffer, static_cast<size_t>(dst - buffer));
    // E2BIG only means that the buffer is full: its bytes are already appended and the next round
    // goes on.
    if (result != static_cast<size_t>(-1) || error == E2BIG) continue;
    // A character GB2312 lacks (or a broken surrogate): its reference.
    const std::u16string_view rest(reinterpret_cast<const char16_t*>(in), inLeft / sizeof(char16_t));
    if (rest.empty()) break;
    size_t units = 1;
    const char32_t code = CodePointAt(rest, units);
    char reference[16];
    const int length = std::snprintf(reference, sizeof reference, "&#x%X;", static_cast<unsigned>(code));
    out.append(reference, static_cast<size_t>(length));
    in += units * sizeof(char16_t);
    inLeft -= units * sizeof(char16_t);
  }
  iconv_close(cd);
  return out;
}

}  // namespace Qn::AM::DataManage
