#pragma once
// Base64 (RFC 4648, with padding) of the program's settings and replies.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Qn::App {

std::string EncodeBase64(std::string_view bytes);
// Blanks and line ends are skipped; nullopt for any other stray character,
// a character after the padding, or a cut-off last group.
std::optional<std::string> DecodeBase64(std::string_view text);

// DecodeBase64 over a text that comes in pieces, cut anywhere.
class Base64Decoder {
 public:
  // Appends the bytes the piece completes to `out`; false, from then on,
  // once the text so far cannot be Base64.
  bool Feed(std::string_view piece, std::string& out);
  // Whether all the text fed is Base64 that ends whole.
  bool Finish() const;

 private:
  uint32_t m_bits = 0;
  int m_held = 0;  // bits in m_bits not yet given out
  int m_padding = 0;
  bool m_failed = false;
};

}  // namespace Qn::App
