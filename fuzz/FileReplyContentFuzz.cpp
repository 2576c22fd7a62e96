// A file reply read in pieces as the downloader reads it: the first byte sets
// the pieces' length, the rest is the reply. The content read in pieces is
// the one the rule gives for the whole reply (the text between the first ">"
// that does not end the declaration and the last "</", decoded), found here
// by searching the whole text instead.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/common/Base64.h"
#include "app/common/Base64Content.h"
#include "fuzz/FuzzCheck.h"

namespace {

std::optional<std::string> ContentOfWholeReply(std::string_view xml) {
  size_t start = 0;
  while ((start = xml.find('>', start)) != std::string_view::npos && start > 0 && xml[start - 1] == '?')
    ++start;
  const size_t end = xml.rfind("</");
  if (start == std::string_view::npos || end == std::string_view::npos || end <= start)
    return std::nullopt;
  return Qn::App::DecodeBase64(xml.substr(start + 1, end - start - 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  const size_t piece = size_t{data[0]} + 1;
  const std::string_view reply(reinterpret_cast<const char*>(data) + 1, size - 1);
  Qn::App::Base64ContentReader reader;
  std::string content;
  for (size_t at = 0; at < reply.size(); at += piece)
    reader.Feed(reply.substr(at, piece), content);
  const std::optional<std::string> whole = ContentOfWholeReply(reply);
  FUZZ_CHECK(reader.Finish() == whole.has_value(), "pieces and the whole reply disagree on the content");
  FUZZ_CHECK(!whole || content == *whole, "pieces give another content than the whole reply");
  FUZZ_CHECK(content.size() <= reply.size(), "more decoded bytes than the reply holds");
  return 0;
}
