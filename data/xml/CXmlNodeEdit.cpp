// The node wrapper's edits: inserting, removing and replacing children.
#include "data/xml/CXmlNodeWrapper.h"
#include "data/xml/XmlError.h"
#include "data/xml/XmlTree.h"
#include "driver/io/CLog.h"

namespace Qn::Data {
namespace {

// `ref` must be a child of `parent`.
void RequireChild(const IXMLDOMNodePtr& ref, xmlNodePtr parent) {
  if (!ref) ThrowXmlError(XmlCode::Pointer);
  // An attribute's parent pointer also names the element that carries it, so the parent test alone
  // would accept an attribute as a child.
  if (ref.Get()->type == XML_ATTRIBUTE_NODE || ref.Get()->parent != parent) ThrowXmlError(XmlCode::InvalidArgument);
}

}  // namespace

IXMLDOMNodePtr CXmlNodeWrapper::NewElementHere(const WCHAR* name) {
  // The document node has no owner document. Answering null here is what makes the insert methods
  // return null on it.
  if (!XmlOps::OwnerDocument(m_xmlnode.Get())) return nullptr;
  return Wrap(XmlOps::NewElement(*m_xmlnode.Tree(), name));
}

IXMLDOMNodePtr CXmlNodeWrapper::InsertNode(int index, const WCHAR* name) {
  if (!m_xmlnode) ThrowXmlError(XmlCode::Pointer);
  IXMLDOMNodePtr element = NewElementHere(name);
  if (!element) return nullptr;
  // Child gives null for a negative index or one past the end, and Place then appends: with two
  // children, index 1 inserts between them and index 5 adds a third at the end.
  return Wrap(XmlOps::Place(*m_xmlnode.Tree(), m_xmlnode.Get(), element, Child(index)));
}

IXMLDOMNodePtr CXmlNodeWrapper::InsertNode(int index, IXMLDOMNodePtr node) {
  if (!m_xmlnode || !node) ThrowXmlError(XmlCode::Pointer);
  // The copy is made in this node's tree, so the original stays where it is, even when it belongs
  // to another document.
  IXMLDOMNodePtr copy = Wrap(XmlOps::DeepCopy(*m_xmlnode.Tree(), node.Get()));
  if (!copy) return nullptr;
  return Wrap(XmlOps::Place(*m_xmlnode.Tree(), m_xmlnode.Get(), copy, Child(index)));
}

IXMLDOMNodePtr CXmlNodeWrapper::InsertBefore(IXMLDOMNodePtr ref, const WCHAR* name) {
  if (!m_xmlnode) ThrowXmlError(XmlCode::Pointer);
  IXMLDOMNodePtr element = NewElementHere(name);
  if (!element) return nullptr;
  return Wrap(XmlOps::Place(*m_xmlnode.Tree(), m_xmlnode.Get(), element, ref.Get()));
}

IXMLDOMNodePtr CXmlNodeWrapper::InsertAfter(IXMLDOMNodePtr ref, const WCHAR* name) {
  if (!m_xmlnode) ThrowXmlError(XmlCode::Pointer);
  // Checked before the element is created, so a bad `ref` leaves nothing half done.
  RequireChild(ref, m_xmlnode.Get());
  IXMLDOMNodePtr element = NewElementHere(name);
  if (!element) return nullptr;
  // Place inserts before a position, so "after" means before the next sibling. After the last
  // child that is null, which appends.
  return Wrap(XmlOps::Place(*m_xmlnode.Tree(), m_xmlnode.Get(), element, ref.Get()->next));
}

IXMLDOMNodePtr CXmlNodeWrapper::InsertAfter(IXMLDOMNodePtr ref, IXMLDOMNodePtr node) {
  if (!m_xmlnode) ThrowXmlError(XmlCode::Pointer);
  RequireChild(ref, m_xmlnode.Get());
  // Moving the node right after itself leaves it where it is.
  xmlNodePtr before = ref == node ? ref.Get() : ref.Get()->next;
  // With children a, b, c, moving c after a passes b as the position and gives a, c, b.
  return Wrap(XmlOps::Place(*m_xmlnode.Tree(), m_xmlnode.Get(), node, before));
}

IXMLDOMNodePtr CXmlNodeWrapper::RemoveNode(IXMLDOMNodePtr child) {
  if (!m_xmlnode) return nullptr;
  XmlOps::Remove(*m_xmlnode.Tree(), m_xmlnode.Get(), child.Get());
  return child;
}

void CXmlNodeWrapper::RemoveNodes(const WCHAR* query) {
  if (!m_xmlnode) return;
  // Select runs outside the try, so a broken query reaches the caller, while a failure on a single
  // node is logged below and the loop goes on.
  for (xmlNodePtr node : XmlOps::Select(m_xmlnode.Get(), query)) {
    try {
      // The query can select nodes at any depth, so each is removed from its own parent, not from
      // this node.
      xmlNodePtr parent = XmlOps::DomParent(node);
      // Attributes and the document node have no DOM parent; raising here sends them to the log.
      if (!parent) ThrowXmlError(XmlCode::Pointer);
      XmlOps::Remove(*m_xmlnode.Tree(), parent, node);
    } catch (const _com_error& error) {
      // This may run on a worker thread: the log, never a message box.
      Qn::Drive::IO::CLog::Write(u"XML: RemoveNodes %s", error.ErrorMessage());
    }
  }
}

void CXmlNodeWrapper::ReplaceNode(IXMLDOMNodePtr oldChild, IXMLDOMNodePtr newChild) {
  if (!m_xmlnode) return;
  RequireChild(oldChild, m_xmlnode.Get());
  if (!newChild) ThrowXmlError(XmlCode::Pointer);
  // Without this return, the Remove below would take out the very node that was to stay.
  if (oldChild == newChild) return;
  // The old child marks the position, so it must go last: replacing b by x in a, b, c passes
  // through a, x, b, c to a, x, c. If Place raises, the old child is still there.
  XmlOps::Place(*m_xmlnode.Tree(), m_xmlnode.Get(), newChild, oldChild.Get());
  XmlOps::Remove(*m_xmlnode.Tree(), m_xmlnode.Get(), oldChild.Get());
}

}  // namespace Qn::Data
