#pragma once
// The updater's XML document: load a file, make a new document, select nodes
// by XPath, save. Files are parsed without network access, without
// substituting entities and without loading external DTDs; a document type
// declaration is refused altogether, and libxml2's default limits on depth
// and sizes stay on. Whitespace text is kept as it was read.
//
// Every operation on a wrapper that holds no document (before Load or
// CreateNew, or after a failed Load) gives E_POINTER, null or empty.
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/HResult.h"
#include "updater/core/xml/CXMLNode.h"

struct _xmlDoc;

namespace Qn::Updater {

// Why the last Load failed; line and position count from 1, and are 1 where
// the parser names no place.
struct XmlParseError {
  CString reason;
  int line = 0;
  int position = 0;
};

class CXMLDocument {
 public:
  CXMLDocument();
  ~CXMLDocument();
  CXMLDocument(const CXMLDocument&) = delete;
  CXMLDocument& operator=(const CXMLDocument&) = delete;

  // Loads the file at the Windows-form path, replacing the document. S_OK;
  // S_FALSE when the file was read but is not well-formed XML (or declares
  // a document type); a failure HRESULT when it cannot be read. On both the
  // wrapper holds no document and ParseError says why.
  HRESULT Load(const CString& path);
  // Replaces the document by one with the declaration version "1.0",
  // encoding "utf-8", standalone "yes" and an empty root element.
  CXMLNode CreateNew(const char16_t* rootName);
  // Drops the document; ParseError stays.
  void Clear();
  // Writes the document in UTF-8 to a new file beside the path and renames
  // it over the path, so the file is never seen half-written. E_INVALIDARG
  // for an empty path; the system's failure when the file cannot be written.
  HRESULT Save(const CString& path) const;

  bool HasDocument() const { return m_doc != nullptr; }
  const XmlParseError& ParseError() const { return m_parseError; }
  // The root element; null when there is none.
  CXMLNode Root() const;

  // Every node the query selects from the document, in document order. S_OK
  // (also for none), E_FAIL for a query that does not parse or selects no
  // node-set.
  HRESULT SelectNodes(const char16_t* query, std::vector<CXMLNode>& nodes) const;
  // The first node the query selects; S_FALSE (and a null node) when none.
  HRESULT SelectSingleNode(const char16_t* query, CXMLNode& node) const;
  // How many XPath queries this wrapper has run.
  unsigned QueryCount() const { return m_queries; }

 private:
  void Reset(_xmlDoc* doc);

  _xmlDoc* m_doc = nullptr;
  XmlParseError m_parseError;
  mutable unsigned m_queries = 0;
};

}  // namespace Qn::Updater
