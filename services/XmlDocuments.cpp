/*
 * Keeps XML documents as files and finds the version in a document's text. The folder and file
 * names are the keys: what WriteXmlDocument stores as Xml/7/12.xml comes back from ReadXmlTree
 * under menu 7, code 12. Nothing is cached, so each read of the tree shows the files as they are
 * then.
 */
#include "services/XmlDocuments.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "services/FileStore.h"

namespace Qn::Services {

namespace {

namespace fs = std::filesystem;

constexpr const char* kXmlFolder = "Xml";
constexpr const char* kXmlExtension = ".xml";

// The leading number of the text after blanks, as atoi reads it.
int32_t LeadingNumber(std::string_view text) {
  size_t at = text.find_first_not_of(" \t");
  if (at == std::string_view::npos)
    return 0;
  const bool negative = text[at] == '-';
  if (text[at] == '-' || text[at] == '+')
    ++at;
  int64_t value = 0;
  // Stops once the value passes INT32_MAX, so the 64-bit sum cannot overflow: "99999999999" stops
  // at 9999999999 and is then cut to 2147483647.
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && value <= INT32_MAX; ++at)
    value = value * 10 + (text[at] - '0');
  value = std::min<int64_t>(value, INT32_MAX);
  return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace

std::optional<int32_t> XmlDocumentVersion(std::string_view text) {
  constexpr std::string_view kOpen = "<!--", kClose = "-->";
  for (size_t start = 0; start < text.size();) {
    // A last line without a line break ends at the end of the text.
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    if (const size_t open = line.find(kOpen); open != std::string_view::npos) {
      const std::string_view rest = line.substr(open + kOpen.size());
      const size_t close = rest.find(kClose);
      if (close == std::string_view::npos)
        return std::nullopt;
      // "<!-- 12 b -->" gives 12; a comment that does not begin with a number gives version 0, not
      // none.
      return LeadingNumber(rest.substr(0, close));
    }
    start = end + 1;
  }
  return std::nullopt;
}

bool WriteXmlDocument(const std::string& dataFolder, int32_t menuId, int32_t code, std::string_view text) {
  return WriteWholeFile(
      fs::path(dataFolder) / kXmlFolder / std::to_string(menuId) / (std::to_string(code) + kXmlExtension), text);
}

std::map<int32_t, XmlMenu> ReadXmlTree(const std::string& dataFolder) {
  std::map<int32_t, XmlMenu> tree;
  std::error_code error;
  // With the error argument, a missing folder gives an empty tree instead of an exception.
  for (const auto& menu : fs::directory_iterator(fs::path(dataFolder) / kXmlFolder, error)) {
    const auto menuId = NameNumber(menu.path().filename().string());
    if (!menuId || !menu.is_directory(error))
      continue;
    // Makes the entry before any file is read, so a menu folder without documents is still listed.
    XmlMenu& documents = tree[*menuId];
    for (const auto& item : fs::directory_iterator(menu.path(), error)) {
      const auto code = NameNumber(item.path().stem().string());
      if (!code || item.path().extension() != kXmlExtension)
        continue;
      if (auto content = ReadWholeFile(item.path()))
        documents.emplace(*code, std::move(*content));
    }
  }
  return tree;
}

}  // namespace Qn::Services
