#pragma once
// One XML document, as every module reads and writes XML: load a file or a
// server's text, reach the root with AsNode, save back. Failures that mean
// "not there" answer 0, null or empty; `GetUrl` on an empty wrapper raises
// the COM error XmlCode::Pointer (data/xml/XmlError.h).
//
// Outside XML is parsed without network access, without substituting
// entities and without loading external DTDs, so a downloaded page can
// neither read local files nor reach the network. Blank text between
// elements is dropped, so a node's children are its elements, texts and
// comments as written.
#include "data/xml/XmlDom.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

namespace Qn::Data {

class CXmlDocumentWrapper {
 public:
  // A new empty document; an empty wrapper when none can be made.
  CXmlDocumentWrapper();
  // Shares the document.
  explicit CXmlDocumentWrapper(IXMLDOMDocumentPtr document);
  CXmlDocumentWrapper(const CXmlDocumentWrapper&) = default;
  CXmlDocumentWrapper& operator=(const CXmlDocumentWrapper&) = default;
  virtual ~CXmlDocumentWrapper();

  // 1 when a document is held.
  int IsValid() const;
  // The document; the wrapper is empty afterwards.
  IXMLDOMDocumentPtr Detach();
  // A new document holding a copy of this one; null for an empty wrapper.
  IXMLDOMDocumentPtr Clone();

  // 1 when the file was read and is well-formed, with its root then at
  // AsNode. A file that cannot be read gives 0 and keeps the content; a
  // malformed one gives 0 and leaves the document empty.
  int Load(const WCHAR* path);
  // The same for XML text. The text is UTF-16 whatever it declares; the
  // declared encoding is kept for Save.
  int LoadXML(const WCHAR* text);
  // Writes the document in its declared encoding (UTF-8 when none, or when
  // the file would not load again in that encoding) through a new file
  // renamed over the target; an empty path means the file it was loaded
  // from. 1 on success; every failure gives 0.
  int Save(const WCHAR* path = u"");

  // The root element; null when there is none.
  IXMLDOMNodePtr AsNode();
  // The whole document as text, with a plain declaration.
  CString GetXML();
  // The path of the loaded file; empty for text. Raises XmlCode::Pointer
  // when no document is held.
  CString GetUrl();

 private:
  // Puts a parsed tree in place (an empty one when parsing failed); 1 when parsed.
  int Take(std::shared_ptr<XmlTree> parsed);

  IXMLDOMDocumentPtr m_xmldoc;
};

}  // namespace Qn::Data
