/*
 * Encodes bytes in groups of three and decodes through a small bit buffer. The decoder keeps its
 * bits, padding count and failure between calls, so a group may be cut anywhere. Finish has to
 * follow the last Feed, because only then can a cut-off end be told from a piece still to come.
 */
#include "app/common/Base64.h"

#include <cstdint>

namespace Qn::App {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z')
    return c - 'A';
  if (c >= 'a' && c <= 'z')
    return c - 'a' + 26;
  if (c >= '0' && c <= '9')
    return c - '0' + 52;
  if (c == '+')
    return 62;
  if (c == '/')
    return 63;
  return -1;
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t group = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16;
    if (i + 1 < bytes.size())
      group |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
    if (i + 2 < bytes.size())
      group |= static_cast<uint8_t>(bytes[i + 2]);
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(group >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
  }
  return out;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  Base64Decoder decoder;
  std::string out;
  out.reserve(text.size() / 4 * 3 + 2);
  if (!decoder.Feed(text, out) || !decoder.Finish())
    return std::nullopt;
  return out;
}

bool Base64Decoder::Feed(std::string_view piece, std::string& out) {
  if (m_failed)
    return false;
  for (const char c : piece) {
    if (c == ' ' || c == '\r' || c == '\n' || c == '\t')
      continue;
    if (c == '=') {
      ++m_padding;
      continue;
    }
    const int value = Base64Value(c);
    if (value < 0 || m_padding > 0) {
      m_failed = true;
      return false;
    }
    // Only the low m_held bits still count; older ones shift out at the top. For "TW", 19 and 22
    // make 12 bits: 1238 >> 4 gives 77, "M", and 4 bits stay.
    m_bits = (m_bits << 6) | static_cast<uint32_t>(value);
    m_held += 6;
    if (m_held >= 8) {
      m_held -= 8;
      out += static_cast<char>((m_bits >> m_held) & 0xFF);
    }
  }
  return true;
}

// Whole groups leave 0 bits, and ends of two or three characters leave 4 or 2. A lone character
// leaves 6, too few for a byte.
bool Base64Decoder::Finish() const { return !m_failed && m_padding <= 2 && m_held < 6; }

}  // namespace Qn::App
