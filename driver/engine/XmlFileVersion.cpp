#include "driver/engine/XmlFileVersion.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/base/FileContent.h"

namespace Qn::Drive::Engine {

namespace {

constexpr size_t kLinePiece = 511;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

int32_t ReadDecimal(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && IsBlank(text[at]))
    ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+'))
    negative = text[at++] == '-';
  int64_t value = 0;
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    value = std::min(value * 10 + (text[at] - '0'), kLimit);
  value = negative ? -value : std::min<int64_t>(value, std::numeric_limits<int32_t>::max());
  return static_cast<int32_t>(value);
}

// The version when this piece holds "<!--"; nothing when it does not.
bool VersionOfPiece(std::string_view piece, int32_t& version) {
  piece = piece.substr(0, piece.find('\0'));
  const size_t open = piece.find("<!--");
  if (open == std::string_view::npos)
    return false;
  const std::string_view rest = piece.substr(open + 4);
  const size_t close = rest.find("-->");
  version = close == std::string_view::npos ? kNoXmlVersion : ReadDecimal(rest.substr(0, close));
  return true;
}

}  // namespace

int32_t XmlVersionOfText(std::string_view text) {
  std::string piece;
  piece.reserve(kLinePiece);
  for (size_t at = 0; at < text.size();) {
    piece.clear();
    while (at < text.size() && piece.size() < kLinePiece) {
      if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
        ++at;  // text mode reads CR LF as LF
      piece.push_back(text[at++]);
      if (piece.back() == '\n')
        break;
    }
    int32_t version;
    if (VersionOfPiece(piece, version))
      return version;
  }
  return kNoXmlVersion;
}

int32_t ReadXmlFileVersion(const WCHAR* path) {
  std::vector<BYTE> content;
  if (!path || !ReadFileContent(path, content))
    return kNoXmlVersion;
  return XmlVersionOfText(std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
}

}  // namespace Qn::Drive::Engine
