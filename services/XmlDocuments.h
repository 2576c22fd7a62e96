#pragma once
// The XML documents that the stand-in serves, kept in its data folder as
// Xml/{menuId}/{code}.xml (names in decimal). A document's version is the
// number in its first comment: the first line holding "<!--", read after it
// up to "-->" on that line, leading blanks skipped, as far as it is a number.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Qn::Services {

// The version a document carries; none without a "<!--" line, or when that
// line has no "-->".
std::optional<int32_t> XmlDocumentVersion(std::string_view text);

// Writes a document with its menu folder. False when it cannot be written.
bool WriteXmlDocument(const std::string& dataFolder, int32_t menuId, int32_t code, std::string_view text);

// The menus (folders) of the tree, each with its documents' codes and
// contents, by ascending menu id and code.
using XmlMenu = std::map<int32_t, std::string>;
std::map<int32_t, XmlMenu> ReadXmlTree(const std::string& dataFolder);

}  // namespace Qn::Services
