#pragma once
// The nodes an XPath query selected (CXmlNodeWrapper::FindNodes), in
// document order as they were when selected: count them, walk them with
// Start and Next, or copy them all into a document of their own.
#include "data/xml/XmlDom.h"

namespace Qn::Data {

class CXmlNodeListWrapper {
 public:
  CXmlNodeListWrapper() = default;
  explicit CXmlNodeListWrapper(IXMLDOMNodeListPtr list) : m_xmlnodelist(std::move(list)) {}
  CXmlNodeListWrapper(const CXmlNodeListWrapper&) = default;
  CXmlNodeListWrapper& operator=(const CXmlNodeListWrapper&) = default;
  CXmlNodeListWrapper& operator=(IXMLDOMNodeListPtr list);
  virtual ~CXmlNodeListWrapper();

  int IsValid() const { return m_xmlnodelist ? 1 : 0; }
  int Count() const;
  // The next Next is the first node.
  void Start();
  // Null after the last node.
  IXMLDOMNodePtr Next();
  // Null out of range.
  IXMLDOMNodePtr Node(int index);
  // A new document whose root "NodeList" holds a deep copy of each node, in
  // list order; null for an empty wrapper. Raises XmlCode::Fail for a node
  // that cannot stand as an element's child (an attribute, a document).
  IXMLDOMDocumentPtr AsDocument();

 private:
  IXMLDOMNodeListPtr m_xmlnodelist;
};

}  // namespace Qn::Data
