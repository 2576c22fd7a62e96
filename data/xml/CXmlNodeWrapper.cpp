/*
 * Reads and changes one libxml2 node through a handle that also holds the node's tree. Results
 * that are nodes go through Wrap, so they share that tree and stay usable after this wrapper is
 * gone. Children and attributes are linked lists walked from the start on each indexed call. The
 * SetValue overloads turn their value into text and end in the text version, which alone touches
 * the attribute.
 */
#include "data/xml/CXmlNodeWrapper.h"

#include <utility>

#include "data/xml/XmlError.h"
#include "data/xml/XmlTree.h"

namespace Qn::Data {

namespace {

CString Content(xmlNodePtr node) {
  // libxml2 returns a newly allocated string here, so it is converted first and then released with
  // xmlFree.
  xmlChar* text = xmlNodeGetContent(node);
  CString result = XmlOps::FromXml(text);
  xmlFree(text);
  return result;
}

xmlAttrPtr AttributeAt(xmlNodePtr node, int index) {
  if (index < 0) return nullptr;
  xmlAttrPtr attribute = XmlOps::Attributes(node);
  // Follows the list `index` steps and stops early at its end, so an index equal to the number of
  // attributes gives null.
  for (; attribute && index > 0; --index) attribute = attribute->next;
  return attribute;
}

}  // namespace

CXmlNodeWrapper::CXmlNodeWrapper(IXMLDOMNodePtr node, BOOL release)
    : m_xmlnode(std::move(node)), m_bAutoRelease(release) {}

CXmlNodeWrapper& CXmlNodeWrapper::operator=(IXMLDOMNodePtr node) {
  m_xmlnode = std::move(node);
  return *this;
}

CXmlNodeWrapper::~CXmlNodeWrapper() = default;

int CXmlNodeWrapper::IsValid() const {
  return m_xmlnode ? 1 : 0;
}

IXMLDOMNodePtr CXmlNodeWrapper::Detach() {
  // Stores null explicitly, so IsValid answers 0 afterwards without relying on what a move leaves
  // in the handle.
  return std::exchange(m_xmlnode, nullptr);
}

IXMLDOMNodePtr CXmlNodeWrapper::Wrap(xmlNodePtr node) const {
  return IXMLDOMNodePtr(m_xmlnode.Tree(), node);
}

// Reads the held node without a check, so callers must test m_xmlnode first. Each call walks from
// the first child; going through a long list by index therefore costs quadratic time, which
// GetNextSibling avoids.
xmlNodePtr CXmlNodeWrapper::Child(int index) const {
  if (index < 0) return nullptr;
  xmlNodePtr child = XmlOps::FirstChild(m_xmlnode.Get());
  for (; child && index > 0; --index) child = child->next;
  return child;
}

IXMLDOMNodePtr CXmlNodeWrapper::GetNode(int index) {
  if (!m_xmlnode) return nullptr;
  return Wrap(Child(index));
}

IXMLDOMNodePtr CXmlNodeWrapper::GetNode(const WCHAR* query) {
  if (!m_xmlnode || !query) return nullptr;
  try {
    const auto nodes = XmlOps::Select(m_xmlnode.Get(), query);
    // The whole selection is built even though just its first node is used. No match and a broken
    // query both end as null here.
    return nodes.empty() ? nullptr : Wrap(nodes.front());
  } catch (const _com_error&) {
    return nullptr;
  }
}

IXMLDOMNodePtr CXmlNodeWrapper::FindNode(const WCHAR* query) {
  return GetNode(query);
}

IXMLDOMNodeListPtr CXmlNodeWrapper::FindNodes(const WCHAR* query) {
  if (!m_xmlnode || !query) return nullptr;
  try {
    // A query that matches nothing still gives a list, with a count of 0; null is left for a
    // missing node or query, or one that cannot be run.
    return std::make_shared<XmlDomNodeList>(m_xmlnode.Tree(), XmlOps::Select(m_xmlnode.Get(), query));
  } catch (const _com_error&) {
    return nullptr;
  }
}

LONG CXmlNodeWrapper::NumNodes() {
  if (!m_xmlnode) return 0;
  LONG count = 0;
  for (xmlNodePtr child = XmlOps::FirstChild(m_xmlnode.Get()); child; child = child->next) ++count;
  return count;
}

IXMLDOMNodePtr CXmlNodeWrapper::GetPrevSibling() {
  // libxml2 chains the attributes of an element through the same prev and next pointers. The
  // parent test keeps an attribute from reporting its neighbours as siblings.
  if (!m_xmlnode || !XmlOps::DomParent(m_xmlnode.Get())) return nullptr;
  return Wrap(m_xmlnode.Get()->prev);
}

IXMLDOMNodePtr CXmlNodeWrapper::GetNextSibling() {
  if (!m_xmlnode || !XmlOps::DomParent(m_xmlnode.Get())) return nullptr;
  return Wrap(m_xmlnode.Get()->next);
}

IXMLDOMNodePtr CXmlNodeWrapper::Parent() {
  if (!m_xmlnode) return nullptr;
  return Wrap(XmlOps::DomParent(m_xmlnode.Get()));
}

IXMLDOMDocumentPtr CXmlNodeWrapper::ParentDocument() {
  if (!m_xmlnode) ThrowXmlError(XmlCode::Pointer);
  if (!XmlOps::OwnerDocument(m_xmlnode.Get())) return nullptr;
  // This is a new document object over the same tree: edits to nodes are seen on both sides, but
  // loading other content into it replaces the tree of this object only.
  return std::make_shared<XmlDomDocument>(m_xmlnode.Tree());
}

CString CXmlNodeWrapper::Name() {
  if (!m_xmlnode) return CString();
  switch (m_xmlnode.Get()->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
    case XML_ENTITY_REF_NODE:
    case XML_PI_NODE:
      return XmlOps::FromXml(m_xmlnode.Get()->name);
    // libxml2 gives text and comment nodes internal names of its own; they are kept from the
    // caller by answering empty.
    default:
      return CString();
  }
}

CString CXmlNodeWrapper::NodeType() {
  if (!m_xmlnode) return CString();
  switch (m_xmlnode.Get()->type) {
    case XML_ELEMENT_NODE: return u"element";
    case XML_ATTRIBUTE_NODE: return u"attribute";
    case XML_TEXT_NODE: return u"text";
    case XML_CDATA_SECTION_NODE: return u"cdatasection";
    case XML_ENTITY_REF_NODE: return u"entityreference";
    case XML_PI_NODE: return u"processinginstruction";
    case XML_COMMENT_NODE: return u"comment";
    case XML_DOCUMENT_NODE: return u"document";
    default: return CString();
  }
}

CString CXmlNodeWrapper::GetText() {
  if (!m_xmlnode) return CString();
  return Content(m_xmlnode.Get());
}

void CXmlNodeWrapper::SetText(const WCHAR* text) {
  if (!m_xmlnode) return;
  XmlOps::SetText(*m_xmlnode.Tree(), m_xmlnode.Get(), text);
}

CString CXmlNodeWrapper::GetXML() {
  if (!m_xmlnode) return CString();
  return XmlOps::NodeXml(m_xmlnode.Get());
}

CString CXmlNodeWrapper::GetValue(const WCHAR* name) {
  if (!m_xmlnode) return CString();
  // Reading from a node that is no element raises, while SetValue silently does nothing on one.
  if (m_xmlnode.Get()->type != XML_ELEMENT_NODE) ThrowXmlError(XmlCode::Pointer);
  xmlAttrPtr attribute = XmlOps::FindAttribute(m_xmlnode.Get(), XmlOps::ToXml(name));
  // An absent attribute and one with an empty value look the same to the caller.
  return attribute ? Content(reinterpret_cast<xmlNodePtr>(attribute)) : CString();
}

void CXmlNodeWrapper::SetValue(const WCHAR* name, const WCHAR* value) {
  if (!m_xmlnode) ThrowXmlError(XmlCode::Pointer);
  xmlNodePtr element = m_xmlnode.Get();
  if (element->type != XML_ELEMENT_NODE) return;
  const std::string attributeName = XmlOps::ToXml(name);
  // xmlValidateName answers 0 for a valid name, and its second argument of 0 refuses blanks around
  // it. The test comes before any change, so a bad name leaves the element as it was.
  if (xmlValidateName(BAD_CAST attributeName.c_str(), 0) != 0) ThrowXmlError(XmlCode::Fail);
  xmlAttrPtr attribute = XmlOps::FindAttribute(element, attributeName);
  if (!attribute) {
    // The attribute is created without a value, so that new and existing ones are both filled by
    // the SetText call below.
    attribute = xmlNewProp(element, BAD_CAST attributeName.c_str(), nullptr);
    if (!attribute) ThrowXmlError(XmlCode::Fail);
  }
  XmlOps::SetText(*m_xmlnode.Tree(), reinterpret_cast<xmlNodePtr>(attribute), value);
}

void CXmlNodeWrapper::SetValue(const WCHAR* name, int value) {
  SetValue(name, FormatString(u"%ld", value).GetString());
}

void CXmlNodeWrapper::SetValue(const WCHAR* name, short value) {
  SetValue(name, FormatString(u"%hd", value).GetString());
}

void CXmlNodeWrapper::SetValue(const WCHAR* name, double value) {
  // Keeps six decimals: 2.5 is stored as 2.500000, and 0.0000001 becomes 0.000000.
  SetValue(name, FormatString(u"%f", value).GetString());
}

void CXmlNodeWrapper::SetValue(const WCHAR* name, float value) {
  SetValue(name, static_cast<double>(value));
}

void CXmlNodeWrapper::SetValue(const WCHAR* name, bool value) {
  // The conditional yields a character pointer, which selects the text overload; a bool passed on
  // here would call this method again without end.
  SetValue(name, value ? u"True" : u"False");
}

int CXmlNodeWrapper::NumAttributes() {
  if (!m_xmlnode) return 0;
  int count = 0;
  // libxml2 keeps namespace declarations in a separate list, so this walk does not meet them. The
  // count is the upper bound for the indexes of GetAttribName and GetAttribVal, which walk the
  // same list.
  for (xmlAttrPtr attribute = XmlOps::Attributes(m_xmlnode.Get()); attribute; attribute = attribute->next) ++count;
  return count;
}

CString CXmlNodeWrapper::GetAttribName(int index) {
  if (!m_xmlnode) return CString();
  xmlAttrPtr attribute = AttributeAt(m_xmlnode.Get(), index);
  // The name carries its prefix here, whereas Name gives an attribute node's local name. An index
  // out of range gives an empty string.
  return attribute ? XmlOps::QualifiedName(attribute) : CString();
}

CString CXmlNodeWrapper::GetAttribVal(int index) {
  if (!m_xmlnode) return CString();
  xmlAttrPtr attribute = AttributeAt(m_xmlnode.Get(), index);
  return attribute ? Content(reinterpret_cast<xmlNodePtr>(attribute)) : CString();
}

}  // namespace Qn::Data
