/*
 * Converts between bytes and padded Base64, working through 24-bit groups that hold three bytes or
 * four 6-bit digits.
 */
#include "services/Base64.h"

#include <cstdint>

namespace Qn::Services {

namespace {

constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string text;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t count = std::min<size_t>(3, bytes.size() - i);
    uint32_t group = 0;
    for (size_t j = 0; j < 3; ++j)
      group = group << 8 | (j < count ? static_cast<uint8_t>(bytes[i + j]) : 0u);
    // A group of count bytes yields count + 1 digits, then padding: "M" is 0x4D, the group
    // 0x4D0000, its digits 19 and 16, the text "TQ==".
    for (size_t j = 0; j < 4; ++j)
      text += j <= count ? kDigits[group >> (18 - 6 * j) & 63] : '=';
  }
  return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0)
    return std::nullopt;
  std::string bytes;
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t group = 0;
    size_t padding = 0;
    for (size_t j = 0; j < 4; ++j) {
      const char c = text[i + j];
      const size_t digit = kDigits.find(c);
      // Padding only closes the last group, after at least two digits.
      if (c == '=' && i + 4 == text.size() && j >= 2)
        ++padding;
      else if (digit == std::string_view::npos || padding)
        return std::nullopt;
      // Padding shifts in zero bits, so the bytes before it keep their places in the group.
      group = group << 6 | (digit == std::string_view::npos ? 0u : static_cast<uint32_t>(digit));
    }
    // Each padding sign drops one byte: "TQ==" has two, so only the top byte, 0x4D, is kept.
    for (size_t j = 0; j < 3 - padding; ++j)
      bytes += static_cast<char>(group >> (16 - 8 * j) & 0xFF);
  }
  return bytes;
}

}  // namespace Qn::Services
