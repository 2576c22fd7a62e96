#pragma once
// The content of a reply that brings a file as Base64 in XML: the text
// between the first ">" that does not end the XML declaration and the last
// "</", decoded. The reader takes the reply in pieces as they come, so that
// only the decoded bytes are held, and no more of them than the caller keeps.
#include <optional>
#include <string>
#include <string_view>

#include "app/common/Base64.h"

namespace Qn::App {

class Base64ContentReader {
 public:
  // Appends the bytes the piece completes to `out`. Once the reply cannot
  // have such content, nothing more is appended.
  void Feed(std::string_view piece, std::string& out);
  // Whether the whole reply had Base64 content: all that was appended.
  bool Finish() const;

 private:
  enum class Stage { kHead, kContent, kClosing, kTail, kNone };

  Stage m_stage = Stage::kHead;
  char m_previous = '\0';  // the last character of the head or the tail
  Base64Decoder m_decoder;
};

// The content of a whole reply; none when it has no Base64 content.
std::optional<std::string> ExtractBase64Content(std::string_view xml);

}  // namespace Qn::App
