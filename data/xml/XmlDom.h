#pragma once
// The handles the XML wrapper classes pass around, in place of the DOM's
// counted interface pointers: a document, a node of a document, and a list of
// nodes a query selected. Each handle shares ownership of the tree it points
// into, so a node stays valid for as long as any handle holds it, also after
// it was removed from its document or the document loaded something else.
//
// A tree and its handles are used by one thread at a time; different trees
// may be used on different threads at once.
#include <cstddef>
#include <memory>
#include <vector>

struct _xmlNode;

namespace Qn::Data {

class XmlTree;

// One node; null when it holds none.
class IXMLDOMNodePtr {
 public:
  IXMLDOMNodePtr() = default;
  IXMLDOMNodePtr(std::nullptr_t) {}
  IXMLDOMNodePtr(std::shared_ptr<XmlTree> tree, _xmlNode* node);

  explicit operator bool() const { return m_node != nullptr; }
  _xmlNode* Get() const { return m_node; }
  const std::shared_ptr<XmlTree>& Tree() const { return m_tree; }
  friend bool operator==(const IXMLDOMNodePtr& a, const IXMLDOMNodePtr& b) { return a.m_node == b.m_node; }

 private:
  std::shared_ptr<XmlTree> m_tree;
  _xmlNode* m_node = nullptr;
};

// One document. Loading gives it a new tree; the nodes of the old one stay
// valid in the handles that hold them.
class XmlDomDocument {
 public:
  // A new document with no content.
  XmlDomDocument();
  explicit XmlDomDocument(std::shared_ptr<XmlTree> tree) : tree(std::move(tree)) {}

  std::shared_ptr<XmlTree> tree;
};
using IXMLDOMDocumentPtr = std::shared_ptr<XmlDomDocument>;

// The nodes a query selected, in document order, as they were when selected,
// with a cursor for walking them.
class XmlDomNodeList {
 public:
  XmlDomNodeList(std::shared_ptr<XmlTree> tree, std::vector<_xmlNode*> nodes)
      : tree(std::move(tree)), nodes(std::move(nodes)) {}

  std::shared_ptr<XmlTree> tree;
  std::vector<_xmlNode*> nodes;
  size_t next = 0;
};
using IXMLDOMNodeListPtr = std::shared_ptr<XmlDomNodeList>;

}  // namespace Qn::Data
