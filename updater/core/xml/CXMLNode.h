#pragma once
// One node of a CXMLDocument: read and write an element's attributes and
// text, and append child elements. A handle only: it stays valid while its
// document holds the same tree (the wrapper never removes a node), and a null
// handle answers E_POINTER or empty texts.
//
// Names are XML names the program gives, without a namespace. Texts must be
// characters XML can hold; a control character other than tab, line feed or
// carriage return would make a file that does not load again, so it is
// refused.
#include <string_view>

#include "platform/base/CString.h"
#include "platform/base/HResult.h"

struct _xmlNode;

namespace Qn::Updater {

// True when XML 1.0 can hold every character of the text.
bool IsXmlText(std::u16string_view text);

class CXMLNode {
 public:
  CXMLNode() = default;
  explicit CXMLNode(_xmlNode* node) : m_node(node) {}

  bool IsNull() const { return m_node == nullptr; }
  // The node's name without prefix; empty for a null handle.
  CString Name() const;
  // True for an element or attribute in a namespace, default or prefixed.
  bool HasNamespace() const;

  // The text of the node and everything below it.
  CString GetText() const;
  // Replaces the element's content by the text; what was below it is freed,
  // so handles to it dangle. E_FAIL on a node that is no element,
  // E_INVALIDARG for a text XML cannot hold.
  HRESULT SetText(const CString& text);

  // S_OK with the attribute's text, or S_FALSE (value untouched) when the
  // node is no element or has no attribute of that name.
  HRESULT GetAttribute(const char16_t* name, CString& value) const;
  // Sets the attribute in its place, or adds it after the element's last
  // attribute. E_FAIL on a node that is no element, E_INVALIDARG for a text
  // XML cannot hold.
  HRESULT SetAttribute(const char16_t* name, const CString& value);

  // A new element of that name, appended as the element's last child;
  // E_FAIL on a node that is no element.
  HRESULT AppendElement(const char16_t* name, CXMLNode& element);

 private:
  _xmlNode* m_node = nullptr;
};

}  // namespace Qn::Updater
