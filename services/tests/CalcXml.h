#pragma once
// The stand-in's calculation files read back with libxml2 as the terminal's
// reader sees them: blanks between elements dropped, every child node
// counted whatever its kind.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <vector>

class CalcXml {
 public:
  explicit CalcXml(const std::string& bytes)
      : m_doc(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                            XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
              xmlFreeDoc) {}
  xmlNodePtr Root() const { return m_doc ? xmlDocGetRootElement(m_doc.get()) : nullptr; }

 private:
  std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> m_doc;
};

inline std::vector<xmlNodePtr> CalcXmlChildren(xmlNodePtr node) {
  std::vector<xmlNodePtr> children;
  for (xmlNodePtr child = node ? node->children : nullptr; child; child = child->next)
    children.push_back(child);
  return children;
}

inline std::string CalcXmlAttribute(xmlNodePtr node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  const std::string text = value ? reinterpret_cast<const char*>(value) : "";
  xmlFree(value);
  return text;
}

inline std::string CalcXmlName(xmlNodePtr node) { return reinterpret_cast<const char*>(node->name); }
