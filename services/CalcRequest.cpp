/*
 * Turns the body of a calculation request into a list of columns. The bytes are converted to
 * UTF-8, parsed by libxml2 into a tree, and the tree is walked through the helpers above the
 * reader, which copy attributes out before the tree is freed.
 */
#include "services/CalcRequest.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <memory>

#include "services/PieceFiles.h"
#include "services/Text.h"

namespace Qn::Services {

namespace {

bool Named(xmlNodePtr node, const char* name) {
  return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// Keeps a missing attribute (no value) apart from an empty one (empty text). libxml2 hands over an
// allocated copy, which is released here once the string holds it.
std::optional<std::string> Attribute(xmlNodePtr node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!value)
    return std::nullopt;
  std::string text = reinterpret_cast<const char*>(value);
  xmlFree(value);
  return text;
}

std::optional<int32_t> IntegerAttribute(xmlNodePtr node, const char* name) {
  int32_t number = 0;
  const auto text = Attribute(node, name);
  if (!text || !ReadInteger(*text, number))
    return std::nullopt;
  return number;
}

}  // namespace

std::optional<std::vector<CalcColumnRequest>> ReadCalcRequest(std::string_view body) {
  // The casts matter where char is signed: a plain 0xFF byte would compare as -1.
  if (body.size() >= 2 && static_cast<uint8_t>(body[0]) == 0xFF && static_cast<uint8_t>(body[1]) == 0xFE)
    body.remove_prefix(2);
  // Read as UTF-8 whatever the declaration says: the text came as UTF-16LE.
  const std::string text = Utf8Of(body);
  // xmlReadMemory takes its length as an int.
  if (text.size() > static_cast<size_t>(INT_MAX))
    return std::nullopt;
  const std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
      xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
      xmlFreeDoc);
  const xmlNodePtr root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
  if (!root || !Named(root, "data"))
    return std::nullopt;
  std::vector<CalcColumnRequest> columns;
  for (xmlNodePtr node = root->children; node; node = node->next) {
    // Blanks between elements are nodes too and are passed over here.
    if (!Named(node, "indicator"))
      continue;
    const auto indicator = IntegerAttribute(node, "value");
    if (!indicator)
      return std::nullopt;
    // An unreadable result type becomes 0, while an unreadable id above refuses the whole request.
    CalcColumnRequest column{*indicator, IntegerAttribute(node, "return").value_or(0), {}};
    // A parameter without a value is kept as empty text, so that later ones hold their positions.
    for (xmlNodePtr parameter = node->children; parameter; parameter = parameter->next)
      if (Named(parameter, "parameter"))
        column.parameters.push_back(Attribute(parameter, "value").value_or(""));
    columns.push_back(std::move(column));
  }
  return columns;
}

}  // namespace Qn::Services
