#include "updater/core/xml/CXMLNode.h"

#include <libxml/tree.h>

#include <string>

#include "platform/base/TextConvert.h"

namespace Qn::Updater {
namespace {

CString FromXml(const xmlChar* text) {
  return text ? FromUtf8(reinterpret_cast<const char*>(text)) : CString();
}

const xmlChar* AsXml(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

// Whether the UTF-8 name is the UTF-16 one, without converting either.
bool SameName(const xmlChar* utf8, std::u16string_view name) {
  size_t i = 0;
  for (; utf8[i] && i < name.size(); ++i)
    if (name[i] >= 0x80 || utf8[i] != name[i])
      return false;
  return !utf8[i] && i == name.size();
}

// The attribute of that name without a namespace, as xmlSetProp finds it.
// The check reads every attribute of every file: no text is converted.
xmlAttrPtr FindAttribute(xmlNodePtr element, std::u16string_view name) {
  for (xmlAttrPtr attribute = element->properties; attribute; attribute = attribute->next)
    if (!attribute->ns && SameName(attribute->name, name))
      return attribute;
  return nullptr;
}

bool IsElement(const xmlNode* node) { return node && node->type == XML_ELEMENT_NODE; }

}  // namespace

bool IsXmlText(std::u16string_view text) {
  for (const char16_t unit : text) {
    if (unit < 0x20 && unit != u'\t' && unit != u'\n' && unit != u'\r')
      return false;
    if (unit == 0xFFFE || unit == 0xFFFF)
      return false;
  }
  return true;
}

CString CXMLNode::Name() const { return m_node ? FromXml(m_node->name) : CString(); }

bool CXMLNode::HasNamespace() const {
  return m_node && (m_node->type == XML_ELEMENT_NODE || m_node->type == XML_ATTRIBUTE_NODE) && m_node->ns;
}

CString CXMLNode::GetText() const {
  if (!m_node)
    return CString();
  xmlChar* content = xmlNodeGetContent(m_node);
  CString text = FromXml(content);
  xmlFree(content);
  return text;
}

HRESULT CXMLNode::SetText(const CString& text) {
  if (!m_node)
    return E_POINTER;
  if (!IsElement(m_node))
    return E_FAIL;
  if (!IsXmlText(text.View()))
    return E_INVALIDARG;
  // Built by hand: xmlNodeSetContent would read '&' in the text as the start
  // of an entity reference.
  xmlNodePtr textNode = nullptr;
  if (!text.IsEmpty()) {
    textNode = xmlNewDocText(m_node->doc, AsXml(ToUtf8(text.View())));
    if (!textNode)
      return E_FAIL;
  }
  while (xmlNodePtr child = m_node->children) {
    xmlUnlinkNode(child);
    xmlFreeNode(child);
  }
  if (textNode)
    xmlAddChild(m_node, textNode);
  return S_OK;
}

HRESULT CXMLNode::GetAttribute(const char16_t* name, CString& value) const {
  if (!m_node)
    return E_POINTER;
  if (!IsElement(m_node))
    return S_FALSE;
  xmlAttrPtr attribute = FindAttribute(m_node, ViewOf(name));
  if (!attribute)
    return S_FALSE;
  const xmlNode* text = attribute->children;
  if (text && !text->next && text->type == XML_TEXT_NODE) {
    value = FromXml(text->content);  // the usual one text, read in place
    return S_OK;
  }
  xmlChar* content = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(attribute));
  value = FromXml(content);
  xmlFree(content);
  return S_OK;
}

HRESULT CXMLNode::SetAttribute(const char16_t* name, const CString& value) {
  if (!m_node)
    return E_POINTER;
  if (!IsElement(m_node))
    return E_FAIL;
  if (!IsXmlText(value.View()))
    return E_INVALIDARG;
  // xmlSetProp keeps the value as it is (no entity references) and an
  // existing attribute in its place.
  const std::string utf8Name = ToUtf8(ViewOf(name));
  return xmlSetProp(m_node, AsXml(utf8Name), AsXml(ToUtf8(value.View()))) ? S_OK : E_FAIL;
}

HRESULT CXMLNode::AppendElement(const char16_t* name, CXMLNode& element) {
  element = CXMLNode();
  if (!m_node)
    return E_POINTER;
  if (!IsElement(m_node))
    return E_FAIL;
  const std::string utf8Name = ToUtf8(ViewOf(name));
  xmlNodePtr child = xmlNewDocNode(m_node->doc, nullptr, AsXml(utf8Name), nullptr);
  if (!child)
    return E_FAIL;
  xmlAddChild(m_node, child);
  element = CXMLNode(child);
  return S_OK;
}

}  // namespace Qn::Updater
