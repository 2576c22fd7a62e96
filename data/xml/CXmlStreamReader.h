#pragma once
// Outside XML text read element by element, without building a tree: for
// replies too large to hold as a document. Parsed like the document
// wrapper's text (no network access, no entity substitution, no external
// DTDs; a declared encoding is ignored, the bytes are UTF-8). Only start
// tags are reported; text, comments and end tags are passed over.
//
// A well-formed text gives the elements, depths, names and attributes that
// CXmlDocumentWrapper::LoadXML and CXmlNodeWrapper show for it, in document
// order; an element behind an entity reference is not reached there either.
// Elements come before the text is known to be whole, so a caller trusts
// what it read only when Failed() is still false after the last element.
#include <memory>
#include <string>

#include "platform/base/CString.h"

namespace Qn::Data {

class CXmlStreamReader {
 public:
  // Reads `utf8`, which must outlive the reader.
  explicit CXmlStreamReader(const std::string& utf8);
  ~CXmlStreamReader();
  CXmlStreamReader(const CXmlStreamReader&) = delete;
  CXmlStreamReader& operator=(const CXmlStreamReader&) = delete;

  // Moves to the next start tag (an empty element counts as one). False at
  // the end of the text and on the first error, after which it stays false.
  bool NextElement();
  // Of the current element: the root has depth 0; -1 when on no element
  // (before the first, after the last).
  int Depth() const;
  // The local name, without prefix, as CXmlNodeWrapper::Name; empty when
  // on no element.
  CString Name() const;
  // The attribute's text by its qualified UTF-8 name, as
  // CXmlNodeWrapper::GetValue finds it (a namespace declaration is no
  // attribute); empty when absent or on no element.
  CString Attribute(const char* name) const;
  // True once the text proved not well-formed or could not be read at all
  // (larger than INT_MAX); a text without a root element (empty, only a
  // declaration or a comment) fails too. A text that ended well leaves it
  // false.
  bool Failed() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace Qn::Data
