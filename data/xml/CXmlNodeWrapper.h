#pragma once
// One node of an XML document: reach children by index or XPath query, read
// and write attributes and text, insert and remove elements. A wrapper that
// holds no node answers 0, null or empty; the operations that need a node
// to change say so and raise XmlCode::Pointer (data/xml/XmlError.h).
//
// The release flag is kept and copied for callers that pass it; ownership of
// the node is shared by the handles themselves, so the flag frees nothing.
#include <cstdint>

#include "data/xml/XmlDom.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

namespace Qn::Data {

class CXmlNodeWrapper {
 public:
  CXmlNodeWrapper() = default;
  explicit CXmlNodeWrapper(IXMLDOMNodePtr node, BOOL release = TRUE);
  CXmlNodeWrapper(const CXmlNodeWrapper&) = default;
  CXmlNodeWrapper& operator=(const CXmlNodeWrapper&) = default;
  // Takes the node; the release flag stays.
  CXmlNodeWrapper& operator=(IXMLDOMNodePtr node);
  virtual ~CXmlNodeWrapper();

  int IsValid() const;
  IXMLDOMNodePtr Interface() const { return m_xmlnode; }
  IXMLDOMNodePtr Detach();
  BOOL IsAutoRelease() const { return m_bAutoRelease; }

  // Child `index` (from 0); null out of range.
  IXMLDOMNodePtr GetNode(int index);
  // The first node the XPath query selects from this node; null when none
  // does or the query is broken.
  IXMLDOMNodePtr GetNode(const WCHAR* query);
  IXMLDOMNodePtr FindNode(const WCHAR* query);
  // Every node the query selects, in document order; null when the query is broken.
  IXMLDOMNodeListPtr FindNodes(const WCHAR* query);
  LONG NumNodes();
  IXMLDOMNodePtr GetPrevSibling();
  IXMLDOMNodePtr GetNextSibling();
  // None for the document node and for an attribute.
  IXMLDOMNodePtr Parent();
  // The document the node belongs to; null for the document node itself.
  // Raises XmlCode::Pointer without a node.
  IXMLDOMDocumentPtr ParentDocument();

  // The local name without prefix; empty for text, comment and document nodes.
  CString Name();
  // "element", "attribute", "text", "cdatasection", "entityreference",
  // "processinginstruction", "comment" or "document".
  CString NodeType();
  // The text of the node and all below it, as written.
  CString GetText();
  void SetText(const WCHAR* text);
  CString GetXML();

  // The attribute's text; empty when absent. Raises XmlCode::Pointer for a
  // node that has no attributes (a text or document node).
  CString GetValue(const WCHAR* name);
  // Sets the attribute, replacing one of that name. Raise XmlCode::Pointer
  // without a node; do nothing on a node that cannot have attributes.
  void SetValue(const WCHAR* name, const WCHAR* value);
  void SetValue(const WCHAR* name, int value);     // "%ld"
  void SetValue(const WCHAR* name, short value);   // "%hd"
  void SetValue(const WCHAR* name, double value);  // "%f"
  void SetValue(const WCHAR* name, float value);   // "%f" of the value widened
  void SetValue(const WCHAR* name, bool value);    // "True" / "False"
  // Namespace declarations are not attributes here.
  int NumAttributes();
  CString GetAttribName(int index);  // with its prefix
  CString GetAttribVal(int index);

  // A new element `name` before child `index`, appended when there is no
  // such child; null on the document node. Raises XmlCode::Pointer without
  // a node, XmlCode::Fail for a name that is no XML name or a node that
  // cannot hold elements.
  IXMLDOMNodePtr InsertNode(int index, const WCHAR* name);
  // A deep copy of `node` placed the same way; null when it cannot be copied.
  // Raises XmlCode::Pointer when `node` is null.
  IXMLDOMNodePtr InsertNode(int index, IXMLDOMNodePtr node);
  // A new element before the child `ref` (appended when `ref` is null).
  IXMLDOMNodePtr InsertBefore(IXMLDOMNodePtr ref, const WCHAR* name);
  // A new element, or `node` itself moved here, after the child `ref`.
  // Raises XmlCode::Pointer for a null `ref`, XmlCode::InvalidArgument when
  // `ref` is no child of this node. A node of another document is copied in.
  IXMLDOMNodePtr InsertAfter(IXMLDOMNodePtr ref, const WCHAR* name);
  IXMLDOMNodePtr InsertAfter(IXMLDOMNodePtr ref, IXMLDOMNodePtr node);
  // Takes the child out; raises XmlCode::InvalidArgument when it is no child.
  IXMLDOMNodePtr RemoveNode(IXMLDOMNodePtr child);
  // Takes every node the query selects out of its parent. A node that
  // cannot be removed is logged with the text of its failure code and
  // passed over; a broken query raises XmlCode::Fail.
  void RemoveNodes(const WCHAR* query);
  // Puts `newChild` in the place of `oldChild`.
  void ReplaceNode(IXMLDOMNodePtr oldChild, IXMLDOMNodePtr newChild);

 private:
  // A new element for this node; null on the document node.
  IXMLDOMNodePtr NewElementHere(const WCHAR* name);
  IXMLDOMNodePtr Wrap(_xmlNode* node) const;
  // The child `index`; null out of range.
  _xmlNode* Child(int index) const;

  IXMLDOMNodePtr m_xmlnode;
  BOOL m_bAutoRelease = TRUE;
};

}  // namespace Qn::Data
