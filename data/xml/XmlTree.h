#pragma once
// The libxml2 tree behind the wrapper's handles, and the DOM operations the
// three wrapper classes share. Only data/xml includes this header.
//
// Nodes are never freed while their tree lives: a node taken out of the tree,
// or made and not yet placed, is kept by the tree and freed with it, so a
// handle to it can never dangle. Children are linked by hand rather than by
// libxml2's add functions, which merge neighbouring text nodes and free one.
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "data/xml/XmlDom.h"
#include "platform/base/CString.h"

namespace Qn::Data {

class XmlTree {
 public:
  // An empty document.
  XmlTree();
  // Takes the document.
  explicit XmlTree(xmlDocPtr doc) : m_doc(doc) {}
  ~XmlTree();
  XmlTree(const XmlTree&) = delete;
  XmlTree& operator=(const XmlTree&) = delete;

  // Parses outside bytes without network access, without substituting
  // entities and without loading external DTDs; blank text between elements
  // is dropped. Null when the bytes are not well-formed XML.
  static std::shared_ptr<XmlTree> Parse(const std::string& bytes, const char* url, bool utf8Text);

  xmlDocPtr Doc() const { return m_doc; }
  // Keeps a node that is not (or no longer) in the document until the tree goes.
  void Keep(xmlNodePtr node) { m_kept.insert(node); }

  // The path the document was loaded from; empty for parsed text.
  CString url;

 private:
  xmlDocPtr m_doc;
  std::unordered_set<xmlNodePtr> m_kept;
};

namespace XmlOps {

// Starts libxml2 once per process, for whichever thread comes first.
void InitLibrary();

CString FromXml(const xmlChar* text);
std::string ToXml(const char16_t* text);

// The node's parent as the DOM sees it: none for an attribute.
xmlNodePtr DomParent(xmlNodePtr node);
// The document that makes nodes for this one; none for a document node.
xmlDocPtr OwnerDocument(xmlNodePtr node);
// The children a caller may walk: none for an entity reference, whose
// children belong to the entity and are shared by all its references.
xmlNodePtr FirstChild(xmlNodePtr node);
xmlAttrPtr Attributes(xmlNodePtr node);
// The attribute of that qualified name; null when absent.
xmlAttrPtr FindAttribute(xmlNodePtr element, const std::string& name);
CString QualifiedName(xmlAttrPtr attribute);

// The nodes an XPath query selects from the node, in document order. Raises
// XmlCode::Fail for a query that does not parse or selects no node-set.
std::vector<xmlNodePtr> Select(xmlNodePtr context, const char16_t* query);

// A new element of that name with no namespace, kept by the tree; raises
// XmlCode::Fail for a name that is not an XML name.
xmlNodePtr NewElement(XmlTree& tree, const char16_t* name);
// A deep copy into the tree; null when the node cannot be copied.
xmlNodePtr DeepCopy(XmlTree& tree, xmlNodePtr node);
// Places `node` under `parent` before `before` (appended when null), moving
// it from wherever it was; a node of another tree is copied in instead.
// Returns the node placed. Raises XmlCode::Fail when the parent cannot hold
// such a child or the node is the parent or above it, InvalidArgument when
// `before` is not a child of `parent`.
xmlNodePtr Place(XmlTree& tree, xmlNodePtr parent, const IXMLDOMNodePtr& node, xmlNodePtr before);
// Takes a child out of its parent and keeps it; raises InvalidArgument when
// it is not a child of `parent`.
void Remove(XmlTree& tree, xmlNodePtr parent, xmlNodePtr child);
// Replaces the content of the node by the text.
void SetText(XmlTree& tree, xmlNodePtr node, const char16_t* text);

// The node and its subtree as XML text.
CString NodeXml(xmlNodePtr node);
// The document as the bytes of a file, in its declared encoding (UTF-8 when
// it declares none, or when the bytes in that encoding would not read back);
// false when it cannot be written.
bool DocumentBytes(xmlDocPtr doc, std::string& bytes);

}  // namespace XmlOps
}  // namespace Qn::Data
