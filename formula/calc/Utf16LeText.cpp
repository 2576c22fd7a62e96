#include "formula/calc/Utf16LeText.h"

#include <string_view>

#include "platform/base/TextConvert.h"

namespace {

// Calls `take` with each code unit before the first zero.
template <class Take>
void ForEachUtf16LeUnit(const uint8_t* bytes, size_t size, Take take) {
  for (size_t i = 0; bytes && i + 1 < size; i += 2) {
    const auto unit = static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
    if (unit == 0) return;
    take(unit);
  }
}

constexpr size_t kUtf8Piece = 64 * 1024;  // code units converted at a time

}  // namespace

std::string ToUtf16LeBytes(const CString& text) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(text.GetLength()) * 2);
  for (const char16_t unit : text.View()) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

CString FromUtf16LeBytes(const uint8_t* bytes, size_t size) {
  std::u16string text;
  text.reserve(size / 2);
  ForEachUtf16LeUnit(bytes, size, [&text](char16_t unit) { text.push_back(unit); });
  return CString(std::move(text));
}

std::string Utf8FromUtf16LeBytes(const uint8_t* bytes, size_t size) {
  std::string utf8;
  utf8.reserve(size / 2);
  std::u16string piece;
  piece.reserve(kUtf8Piece + 1);
  ForEachUtf16LeUnit(bytes, size, [&](char16_t unit) {
    piece.push_back(unit);
    // A high surrogate stays for its pair.
    if (piece.size() >= kUtf8Piece && (unit < 0xD800 || unit > 0xDBFF)) {
      utf8 += ToUtf8(piece);
      piece.clear();
    }
  });
  utf8 += ToUtf8(piece);
  return utf8;
}
