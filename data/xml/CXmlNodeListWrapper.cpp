/*
 * Walks a selected list of nodes by position or index and can copy them into a new document. The
 * position is kept in the shared list, not in the wrapper, so copies of a wrapper advance together
 * and Start rewinds them all.
 */
#include "data/xml/CXmlNodeListWrapper.h"

#include "data/xml/XmlError.h"
#include "data/xml/XmlTree.h"

namespace Qn::Data {

CXmlNodeListWrapper& CXmlNodeListWrapper::operator=(IXMLDOMNodeListPtr list) {
  m_xmlnodelist = std::move(list);
  return *this;
}

CXmlNodeListWrapper::~CXmlNodeListWrapper() = default;

int CXmlNodeListWrapper::Count() const {
  return m_xmlnodelist ? static_cast<int>(m_xmlnodelist->nodes.size()) : 0;
}

void CXmlNodeListWrapper::Start() {
  if (m_xmlnodelist) m_xmlnodelist->next = 0;
}

IXMLDOMNodePtr CXmlNodeListWrapper::Next() {
  if (!m_xmlnodelist || m_xmlnodelist->next >= m_xmlnodelist->nodes.size()) return nullptr;
  // The handle gets the tree along with the node, so the node can outlive the list. The position
  // moves on only when a node is returned.
  return IXMLDOMNodePtr(m_xmlnodelist->tree, m_xmlnodelist->nodes[m_xmlnodelist->next++]);
}

IXMLDOMNodePtr CXmlNodeListWrapper::Node(int index) {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (!m_xmlnodelist || index < 0 || static_cast<size_t>(index) >= m_xmlnodelist->nodes.size()) return nullptr;
  return IXMLDOMNodePtr(m_xmlnodelist->tree, m_xmlnodelist->nodes[static_cast<size_t>(index)]);
}

IXMLDOMDocumentPtr CXmlNodeListWrapper::AsDocument() {
  if (!m_xmlnodelist) return nullptr;
  auto tree = XmlTree::Parse("<NodeList></NodeList>", nullptr, true);
  if (!tree) ThrowXmlError(XmlCode::Pointer);
  xmlNodePtr root = xmlDocGetRootElement(tree->Doc());
  for (xmlNodePtr node : m_xmlnodelist->nodes) {
    xmlNodePtr copy = XmlOps::DeepCopy(*tree, node);
    if (!copy) ThrowXmlError(XmlCode::Fail);
    // The null position appends, which keeps the list's order under the root.
    XmlOps::Place(*tree, root, IXMLDOMNodePtr(tree, copy), nullptr);
  }
  return std::make_shared<XmlDomDocument>(tree);
}

}  // namespace Qn::Data
