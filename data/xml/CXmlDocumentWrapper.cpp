/*
 * Holds an XML document through a shared handle and moves it between files, text and node handles.
 * Load and LoadXML both parse into a new tree and hand it to Take, which swaps it into the held
 * document; Save turns the tree back into bytes. Copied wrappers share one document, so content
 * loaded through one shows in the others, while Clone gives an independent tree.
 */
#include "data/xml/CXmlDocumentWrapper.h"

#include <vector>

#include "data/xml/XmlError.h"
#include "data/xml/XmlTree.h"
#include "platform/base/FileContent.h"
#include "platform/base/TextConvert.h"

namespace Qn::Data {

CXmlDocumentWrapper::CXmlDocumentWrapper() {
  auto document = std::make_shared<XmlDomDocument>();
  // Without a libxml2 document the handle stays null, and IsValid then answers 0.
  if (document->tree->Doc()) m_xmldoc = std::move(document);
}

CXmlDocumentWrapper::CXmlDocumentWrapper(IXMLDOMDocumentPtr document) : m_xmldoc(std::move(document)) {}

CXmlDocumentWrapper::~CXmlDocumentWrapper() = default;

int CXmlDocumentWrapper::IsValid() const {
  return m_xmldoc ? 1 : 0;
}

IXMLDOMDocumentPtr CXmlDocumentWrapper::Detach() {
  return std::move(m_xmldoc);
}

IXMLDOMDocumentPtr CXmlDocumentWrapper::Clone() {
  if (!m_xmldoc) return nullptr;
  xmlDocPtr copy = xmlCopyDoc(m_xmldoc->tree->Doc(), 1);
  if (!copy) ThrowXmlError(XmlCode::Fail);
  return std::make_shared<XmlDomDocument>(std::make_shared<XmlTree>(copy));
}

int CXmlDocumentWrapper::Load(const WCHAR* path) {
  if (!m_xmldoc || !path) return 0;
  std::vector<BYTE> content;
  // A failed read returns before Take, which is why the old content survives it; a parse failure
  // goes on to Take and empties the document.
  if (!ReadFileContent(path, content)) return 0;
  const std::string url = ToUtf8(path);
  auto tree = XmlTree::Parse(std::string(content.begin(), content.end()), url.c_str(), false);
  if (tree) tree->url = path;
  return Take(std::move(tree));
}

int CXmlDocumentWrapper::LoadXML(const WCHAR* text) {
  if (!m_xmldoc) return 0;
  return Take(XmlTree::Parse(XmlOps::ToXml(text), nullptr, true));
}

int CXmlDocumentWrapper::Take(std::shared_ptr<XmlTree> parsed) {
  // A failed parse leaves the document empty, as the DOM does.
  const int loaded = parsed ? 1 : 0;
  // The flag is worked out first because the move leaves `parsed` null. Only the tree pointer
  // changes, so node handles taken earlier keep the old tree.
  m_xmldoc->tree = parsed ? std::move(parsed) : std::make_shared<XmlTree>();
  return loaded;
}

int CXmlDocumentWrapper::Save(const WCHAR* path) {
  if (!m_xmldoc) return 0;
  try {
    const CString target = path && *path ? CString(path) : m_xmldoc->tree->url;
    std::string bytes;
    // The bytes are complete before the target is touched, so a failed conversion leaves the old
    // file alone. A document with neither a given path nor a stored one ends here with 0.
    if (target.IsEmpty() || !XmlOps::DocumentBytes(m_xmldoc->tree->Doc(), bytes)) return 0;
    return ReplaceFileContent(target, bytes.data(), bytes.size()) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

IXMLDOMNodePtr CXmlDocumentWrapper::AsNode() {
  if (!m_xmldoc) return nullptr;
  return IXMLDOMNodePtr(m_xmldoc->tree, xmlDocGetRootElement(m_xmldoc->tree->Doc()));
}

CString CXmlDocumentWrapper::GetXML() {
  if (!m_xmldoc) return CString();
  // libxml2 lays out the start of a document like that of a node, which is what allows this cast.
  return XmlOps::NodeXml(reinterpret_cast<xmlNodePtr>(m_xmldoc->tree->Doc()));
}

CString CXmlDocumentWrapper::GetUrl() {
  if (!m_xmldoc) ThrowXmlError(XmlCode::Pointer);
  return m_xmldoc->tree->url;
}

}  // namespace Qn::Data
