#include "app/common/Base64Content.h"

#include <algorithm>

namespace Qn::App {

// Base64 has no "<": the first one after the content's start has to open the
// last "</" for the content to be Base64, so a "<" that opens anything else
// and a "</" after it both mean none.
void Base64ContentReader::Feed(std::string_view piece, std::string& out) {
  size_t at = 0;
  while (at < piece.size() && m_stage != Stage::kNone) {
    const char c = piece[at];
    switch (m_stage) {
      case Stage::kHead:
        if (c == '>' && m_previous != '?')
          m_stage = Stage::kContent;
        m_previous = c;
        ++at;
        break;
      case Stage::kContent: {
        const size_t end = std::min(piece.find('<', at), piece.size());
        if (!m_decoder.Feed(piece.substr(at, end - at), out))
          m_stage = Stage::kNone;
        else if (end < piece.size())
          m_stage = Stage::kClosing;
        at = end + 1;
        break;
      }
      case Stage::kClosing:
        m_stage = c == '/' ? Stage::kTail : Stage::kNone;
        m_previous = c;
        ++at;
        break;
      case Stage::kTail:
        if (m_previous == '<' && c == '/')
          m_stage = Stage::kNone;
        m_previous = c;
        ++at;
        break;
      case Stage::kNone:
        break;
    }
  }
}

bool Base64ContentReader::Finish() const { return m_stage == Stage::kTail && m_decoder.Finish(); }

std::optional<std::string> ExtractBase64Content(std::string_view xml) {
  Base64ContentReader reader;
  std::string content;
  reader.Feed(xml, content);
  if (!reader.Finish())
    return std::nullopt;
  return content;
}

}  // namespace Qn::App
