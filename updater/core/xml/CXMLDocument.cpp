/*
 * Wraps a libxml2 document that the object owns through m_doc. Load and CreateNew build a tree and
 * hand it to Reset, which frees the one before; Save writes the tree out, and the select methods
 * run XPath on it. The CXMLNode values handed out point into that tree, so they are usable only
 * until the next Load, CreateNew or Clear, or until the wrapper is destroyed. Failures come back
 * as HRESULTs, and Load also records its reason in m_parseError.
 */
#include "updater/core/xml/CXMLDocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>

#include <cerrno>
#include <climits>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/ErrorText.h"
#include "platform/base/FileContent.h"
#include "platform/base/TextConvert.h"

namespace Qn::Updater {
namespace {

constexpr char16_t kNotWellFormed[] = u"the file is not well-formed XML";

// Query errors are answered by results; nothing is printed.
void IgnoreError(void*, xmlErrorPtr) {}

// Keeps the parser's first error, the one that names the fault (later ones
// follow from it), in the XmlParseError the context's _private points to;
// 1 for a line or position it does not give.
void KeepFirstError(void* userData, xmlErrorPtr error) {
  auto* context = static_cast<xmlParserCtxtPtr>(userData);
  auto* first = static_cast<XmlParseError*>(context->_private);
  if (!error || error->level < XML_ERR_ERROR || !first->reason.IsEmpty())
    return;
  // A reason that is not empty marks the error as taken, so an error without a message gets a
  // general text. libxml2 ends its messages with a newline, which the trim removes.
  first->reason = error->message ? FromUtf8(error->message) : CString(kNotWellFormed);
  first->reason.TrimRight();
  first->line = error->line > 0 ? error->line : 1;
  first->position = error->int2 > 0 ? error->int2 : 1;
}

void InitLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

// Only nodes that CXMLNode can stand for; namespace nodes are no xmlNode.
bool IsSelectable(xmlNodePtr node) {
  switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_PI_NODE:
    case XML_COMMENT_NODE:
      return true;
    default:
      return false;
  }
}

}  // namespace

CXMLDocument::CXMLDocument() { InitLibrary(); }

CXMLDocument::~CXMLDocument() { Reset(nullptr); }

// Takes ownership of `doc`, which may be null.
void CXMLDocument::Reset(xmlDocPtr doc) {
  if (m_doc)
    xmlFreeDoc(m_doc);
  m_doc = doc;
}

void CXMLDocument::Clear() { Reset(nullptr); }

HRESULT CXMLDocument::Load(const CString& path) {
  // Dropped before anything can fail, so no failure below leaves the earlier document in place.
  Reset(nullptr);
  m_parseError = XmlParseError{};
  std::vector<BYTE> bytes;
  // Cleared so that a value left by an earlier call is not taken for the reason; if it is still 0
  // after a failed read, the result is E_FAIL.
  errno = 0;
  if (!ReadFileContent(path, bytes)) {
    const int error = errno;
    m_parseError = {error ? GetSystemErrorText(static_cast<DWORD>(error)) : CString(u"the file cannot be read"), 1, 1};
    return error ? HResultFromErrno(error) : E_FAIL;
  }
  // The parser takes the size as an int, so a larger file is refused before the cast.
  if (bytes.size() > INT_MAX) {
    m_parseError = {u"the file is too large", 1, 1};
    return S_FALSE;
  }

  xmlParserCtxtPtr context = xmlNewParserCtxt();
  if (!context) {
    m_parseError = {u"out of memory", 1, 1};
    return E_FAIL;
  }
  XmlParseError firstError;
  // Lets the error handler reach `firstError`, which must outlive the parsing call.
  context->_private = &firstError;
  context->sax->serror = KeepFirstError;
  // No XML_PARSE_NOENT, XML_PARSE_DTDLOAD or XML_PARSE_HUGE: entities stay
  // references, nothing outside the file is read, and the default limits hold.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  xmlDocPtr doc = xmlCtxtReadMemory(context, reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<int>(bytes.size()), nullptr, nullptr, options);
  // A tree can exist although the text was faulty, so the flag is tested too, and before the
  // context that holds it is freed. xmlFreeDoc accepts null.
  if (!doc || !context->wellFormed) {
    m_parseError = firstError.reason.IsEmpty() ? XmlParseError{kNotWellFormed, 1, 1} : firstError;
    xmlFreeDoc(doc);
    xmlFreeParserCtxt(context);
    return S_FALSE;
  }
  xmlFreeParserCtxt(context);
  // A document type could declare entities and defaults that change what the
  // elements say; the updater's files never have one.
  if (doc->intSubset || doc->extSubset) {
    m_parseError = {u"a document type declaration is not allowed", 1, 1};
    xmlFreeDoc(doc);
    return S_FALSE;
  }
  Reset(doc);
  return S_OK;
}

CXMLNode CXMLDocument::CreateNew(const char16_t* rootName) {
  xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
  // Duplicated with libxml2's own allocator, because xmlFreeDoc later frees the encoding.
  doc->encoding = xmlStrdup(BAD_CAST "utf-8");
  doc->standalone = 1;
  const std::string name = ToUtf8(ViewOf(rootName));
  xmlNodePtr root = xmlNewDocNode(doc, nullptr, reinterpret_cast<const xmlChar*>(name.c_str()), nullptr);
  xmlDocSetRootElement(doc, root);
  // The old document goes only now, once the new one has its root.
  Reset(doc);
  m_parseError = XmlParseError{};
  return CXMLNode(root);
}

HRESULT CXMLDocument::Save(const CString& path) const {
  if (path.IsEmpty())
    return E_INVALIDARG;
  if (!m_doc)
    return E_POINTER;
  xmlChar* bytes = nullptr;
  int size = 0;
  // Format 0 adds no indentation, so whitespace kept from loading is written back as it was.
  xmlDocDumpFormatMemoryEnc(m_doc, &bytes, &size, "utf-8", 0);
  if (!bytes)
    return E_FAIL;
  errno = 0;
  const BOOL written = ReplaceFileContent(path, bytes, static_cast<size_t>(size));
  // Saved before xmlFree, which could change errno.
  const int error = errno;
  xmlFree(bytes);
  if (written)
    return S_OK;
  return error ? HResultFromErrno(error) : E_FAIL;
}

CXMLNode CXMLDocument::Root() const { return CXMLNode(m_doc ? xmlDocGetRootElement(m_doc) : nullptr); }

HRESULT CXMLDocument::SelectNodes(const char16_t* query, std::vector<CXMLNode>& nodes) const {
  nodes.clear();
  if (!m_doc)
    return E_POINTER;
  // Counted before the query runs, so one that fails to parse counts too.
  ++m_queries;
  xmlXPathContextPtr xpath = xmlXPathNewContext(m_doc);
  if (!xpath)
    return E_FAIL;
  // Relative queries start at the document itself, so "a/b" selects the same nodes as "/a/b".
  xpath->node = reinterpret_cast<xmlNodePtr>(m_doc);
  xpath->error = IgnoreError;
  const std::string text = ToUtf8(ViewOf(query));
  xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(text.c_str()), xpath);
  xmlXPathFreeContext(xpath);
  // A query such as "count(//a)" is valid but yields a number, and fails here like one that does
  // not parse.
  if (!result || result->type != XPATH_NODESET) {
    xmlXPathFreeObject(result);
    return E_FAIL;
  }
  // The set may be null when nothing matched; that is still S_OK with an empty vector.
  if (const xmlNodeSetPtr set = result->nodesetval) {
    for (int i = 0; i < set->nodeNr; ++i)
      if (IsSelectable(set->nodeTab[i]))
        nodes.emplace_back(set->nodeTab[i]);
  }
  // Frees the result and its node table; the selected nodes belong to the document and stay valid.
  xmlXPathFreeObject(result);
  return S_OK;
}

HRESULT CXMLDocument::SelectSingleNode(const char16_t* query, CXMLNode& node) const {
  node = CXMLNode();
  // Collects all matches and keeps the first, so it costs as much as SelectNodes with the same
  // query.
  std::vector<CXMLNode> nodes;
  const HRESULT result = SelectNodes(query, nodes);
  if (FAILED(result))
    return result;
  if (nodes.empty())
    return S_FALSE;
  node = nodes.front();
  return S_OK;
}

}  // namespace Qn::Updater
