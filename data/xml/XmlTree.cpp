/*
 * Parses XML into libxml2 trees and edits, queries and writes them for the DOM handles. XmlTree
 * owns one document plus the set of nodes that edits took out or have not yet placed; the XmlOps
 * functions add nodes to that set through Keep instead of freeing them. Place runs its checks
 * before it moves anything, so a refused edit leaves the tree's structure as it was. A node placed
 * again keeps its entry in the set, and the destructor tells the two states apart by the parent
 * pointer.
 */
#include "data/xml/XmlTree.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>

#include <climits>
#include <mutex>
#include <string_view>

#include "data/xml/XmlError.h"
#include "platform/base/TextConvert.h"

namespace Qn::Data {
namespace {

// Parse and query errors are answered by results; nothing is printed.
void IgnoreError(void*, xmlErrorPtr) {}

bool CanHoldChildren(xmlNodePtr node) {
  return node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE || node->type == XML_DOCUMENT_FRAG_NODE;
}

bool CanBeChild(xmlNodePtr node) {
  switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_ENTITY_REF_NODE:
    case XML_PI_NODE:
    case XML_COMMENT_NODE:
      return true;
    default:
      return false;
  }
}

// The kinds of node a caller is given; the others (DTD parts, namespaces)
// stay inside libxml2.
bool IsDomNode(xmlNodePtr node) {
  return CanBeChild(node) || node->type == XML_ATTRIBUTE_NODE || node->type == XML_DOCUMENT_NODE;
}

// The node about to be placed is left out of the search, so a document's root can be moved among
// its comments without counting as a second root.
bool HasOtherElement(xmlNodePtr document, xmlNodePtr node) {
  for (xmlNodePtr child = document->children; child; child = child->next)
    if (child->type == XML_ELEMENT_NODE && child != node) return true;
  return false;
}

// `node` must already be unlinked, and `before` must be null or a child of `parent`. With children
// a and c, linking b before c finds a through c->prev; with null, b goes after parent->last.
void Link(xmlNodePtr parent, xmlNodePtr node, xmlNodePtr before) {
  node->parent = parent;
  node->next = before;
  node->prev = before ? before->prev : parent->last;
  if (node->prev)
    node->prev->next = node;
  else
    parent->children = node;
  if (before)
    before->prev = node;
  else
    parent->last = node;
}

// Unlinking makes the next sibling the first child, so the loop ends when none is left. It also
// clears the parent pointer, by which the destructor knows a loose node.
void KeepChildren(XmlTree& tree, xmlNodePtr node) {
  while (xmlNodePtr child = node->children) {
    xmlUnlinkNode(child);
    tree.Keep(child);
  }
}

// The encoding named by the declaration at the start of well-formed text;
// empty without one.
std::string_view DeclaredEncoding(std::string_view text) {
  if (!text.starts_with("<?xml")) return {};
  const std::string_view declaration = text.substr(0, text.find("?>"));
  size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return {};
  // The value ends at the same kind of quote that opened it: encoding='GBK' gives GBK, as a view
  // into `text`.
  at = declaration.find_first_of("\"'", at);
  if (at == std::string_view::npos) return {};
  const size_t end = declaration.find(declaration[at], at + 1);
  if (end == std::string_view::npos) return {};
  return declaration.substr(at + 1, end - at - 1);
}

bool DumpDocument(xmlDocPtr doc, const char* encoding, std::string& bytes) {
  xmlChar* memory = nullptr;
  int size = 0;
  xmlDocDumpFormatMemoryEnc(doc, &memory, &size, encoding, 1);
  if (!memory) return false;
  bytes.assign(reinterpret_cast<const char*>(memory), static_cast<size_t>(size));
  xmlFree(memory);
  return true;
}

}  // namespace

XmlTree::XmlTree() : m_doc(nullptr) {
  XmlOps::InitLibrary();
  m_doc = xmlNewDoc(BAD_CAST "1.0");
}

XmlTree::~XmlTree() {
  // Only the tops of loose subtrees are freed; a kept node placed again
  // goes with whatever holds it now.
  std::vector<xmlNodePtr> loose;
  for (xmlNodePtr node : m_kept)
    if (!node->parent) loose.push_back(node);
  // Freeing a subtree also frees kept nodes placed inside it, so the parents are all read before
  // the first free. The document goes last because xmlFreeNode looks in its dictionary to tell
  // shared names from allocated ones.
  for (xmlNodePtr node : loose) xmlFreeNode(node);
  xmlFreeDoc(m_doc);
}

std::shared_ptr<XmlTree> XmlTree::Parse(const std::string& bytes, const char* url, bool utf8Text) {
  XmlOps::InitLibrary();
  if (bytes.size() > INT_MAX) return nullptr;
  xmlParserCtxtPtr context = xmlNewParserCtxt();
  if (!context) return nullptr;
  context->sax->serror = IgnoreError;
  int options = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  if (utf8Text) options |= XML_PARSE_IGNORE_ENC;
  xmlDocPtr doc = xmlCtxtReadMemory(context, bytes.data(), static_cast<int>(bytes.size()), url,
                                    utf8Text ? "UTF-8" : nullptr, options);
  const bool wellFormed = doc && context->wellFormed;
  xmlFreeParserCtxt(context);
  if (!wellFormed) {
    xmlFreeDoc(doc);
    return nullptr;
  }
  if (utf8Text) {
    // The text was read as UTF-8 whatever it declares; another declared
    // encoding still decides how the document is saved, as the DOM keeps it.
    const std::string_view declared = DeclaredEncoding(bytes);
    const bool utf8 = declared.size() == 5 && xmlStrncasecmp(reinterpret_cast<const xmlChar*>(declared.data()),
                                                             reinterpret_cast<const xmlChar*>("utf-8"), 5) == 0;
    if (!declared.empty() && !utf8) {
      // The document frees this string with itself, so the old one is released and the new one is
      // a copy that outlives `bytes`.
      if (doc->encoding) xmlFree(const_cast<xmlChar*>(doc->encoding));
      doc->encoding = xmlStrndup(reinterpret_cast<const xmlChar*>(declared.data()), static_cast<int>(declared.size()));
    }
  }
  return std::make_shared<XmlTree>(doc);
}

namespace XmlOps {

void InitLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

CString FromXml(const xmlChar* text) {
  return text ? FromUtf8(reinterpret_cast<const char*>(text)) : CString();
}

std::string ToXml(const char16_t* text) {
  return text ? ToUtf8(text) : std::string();
}

xmlNodePtr DomParent(xmlNodePtr node) {
  return node->type == XML_ATTRIBUTE_NODE ? nullptr : node->parent;
}

xmlDocPtr OwnerDocument(xmlNodePtr node) {
  return node->type == XML_DOCUMENT_NODE ? nullptr : node->doc;
}

xmlNodePtr FirstChild(xmlNodePtr node) {
  return CanHoldChildren(node) || node->type == XML_ATTRIBUTE_NODE ? node->children : nullptr;
}

xmlAttrPtr Attributes(xmlNodePtr node) {
  return node->type == XML_ELEMENT_NODE ? node->properties : nullptr;
}

CString QualifiedName(xmlAttrPtr attribute) {
  CString name = FromXml(attribute->name);
  if (attribute->ns && attribute->ns->prefix) name = FromXml(attribute->ns->prefix) + u':' + name;
  return name;
}

xmlAttrPtr FindAttribute(xmlNodePtr element, const std::string& name) {
  // Compared as UTF-8, without converting each name: the stream reader
  // looks attributes up for every element of a large reply.
  for (xmlAttrPtr attribute = Attributes(element); attribute; attribute = attribute->next) {
    std::string_view local = name;
    // With the attribute prefix xl, the name xl:href loses three characters and href is compared,
    // while xlink:href is passed over because no colon follows xl. An attribute without a prefix
    // is compared with the whole name.
    if (attribute->ns && attribute->ns->prefix) {
      const std::string_view prefix = reinterpret_cast<const char*>(attribute->ns->prefix);
      if (!local.starts_with(prefix) || local.size() <= prefix.size() || local[prefix.size()] != ':') continue;
      local.remove_prefix(prefix.size() + 1);
    }
    if (local == reinterpret_cast<const char*>(attribute->name)) return attribute;
  }
  return nullptr;
}

std::vector<xmlNodePtr> Select(xmlNodePtr context, const char16_t* query) {
  const std::string text = ToXml(query);
  xmlXPathContextPtr xpath = xmlXPathNewContext(context->doc);
  if (!xpath) ThrowXmlError(XmlCode::Fail);
  xpath->node = context;
  xpath->error = IgnoreError;
  xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST text.c_str(), xpath);
  xmlXPathFreeContext(xpath);
  // An expression such as count(//a) gives a number and is refused like a broken one; an empty
  // node-set gives an empty list.
  if (!result || result->type != XPATH_NODESET) {
    xmlXPathFreeObject(result);
    ThrowXmlError(XmlCode::Fail);
  }
  std::vector<xmlNodePtr> nodes;
  // The tree's nodes stay usable after the result is freed. Namespace entries are copies that go
  // with the result, so returning one would leave a dangling pointer.
  if (xmlNodeSetPtr set = result->nodesetval) {
    for (int i = 0; i < set->nodeNr; ++i)
      if (IsDomNode(set->nodeTab[i])) nodes.push_back(set->nodeTab[i]);
  }
  xmlXPathFreeObject(result);
  return nodes;
}

xmlNodePtr NewElement(XmlTree& tree, const char16_t* name) {
  const std::string text = ToXml(name);
  // xmlNewDocNode does not check names itself. A colon passes this test, and a:b then becomes the
  // whole name, without a namespace.
  if (xmlValidateName(BAD_CAST text.c_str(), 0) != 0) ThrowXmlError(XmlCode::Fail);
  xmlNodePtr element = xmlNewDocNode(tree.Doc(), nullptr, BAD_CAST text.c_str(), nullptr);
  if (!element) ThrowXmlError(XmlCode::Fail);
  tree.Keep(element);
  return element;
}

xmlNodePtr DeepCopy(XmlTree& tree, xmlNodePtr node) {
  if (!IsDomNode(node) || node->type == XML_DOCUMENT_NODE) return nullptr;
  xmlNodePtr copy = xmlDocCopyNode(node, tree.Doc(), 1);
  if (copy) tree.Keep(copy);
  return copy;
}

xmlNodePtr Place(XmlTree& tree, xmlNodePtr parent, const IXMLDOMNodePtr& handle, xmlNodePtr before) {
  if (!handle) ThrowXmlError(XmlCode::Pointer);
  if (before && (before->type == XML_ATTRIBUTE_NODE || before->parent != parent))
    ThrowXmlError(XmlCode::InvalidArgument);
  if (!CanHoldChildren(parent) || !CanBeChild(handle.Get())) ThrowXmlError(XmlCode::Fail);
  xmlNodePtr node = handle.Get();
  // A foreign node belongs to another document, so a copy goes in and the original stays where it
  // was. Callers must go on with the returned node, not the handle's.
  if (handle.Tree().get() != &tree) {
    node = DeepCopy(tree, node);
    if (!node) ThrowXmlError(XmlCode::Fail);
  }
  // Hanging a node below itself would close a ring. The walk starts at `parent`, so placing a node
  // under itself is refused too.
  for (xmlNodePtr above = parent; above; above = above->parent)
    if (above == node) ThrowXmlError(XmlCode::Fail);
  if (parent->type == XML_DOCUMENT_NODE &&
      (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE || node->type == XML_ENTITY_REF_NODE ||
       (node->type == XML_ELEMENT_NODE && HasOtherElement(parent, node))))
    ThrowXmlError(XmlCode::Fail);
  if (node == before) return node;
  // Must come before Link reads before->prev: moving b before c in a, b, c first makes a the
  // neighbour of c. Linking first would make b its own predecessor.
  xmlUnlinkNode(node);
  Link(parent, node, before);
  return node;
}

void Remove(XmlTree& tree, xmlNodePtr parent, xmlNodePtr child) {
  if (!child) ThrowXmlError(XmlCode::Pointer);
  // libxml2 stores the owning element as an attribute's parent, so the parent test alone would let
  // an attribute through.
  if (child->type == XML_ATTRIBUTE_NODE || child->parent != parent) ThrowXmlError(XmlCode::InvalidArgument);
  xmlUnlinkNode(child);
  tree.Keep(child);
}

void SetText(XmlTree& tree, xmlNodePtr node, const char16_t* text) {
  const std::string content = ToXml(text);
  switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
    case XML_DOCUMENT_FRAG_NODE: {
      // The old children are kept rather than freed, as handles may point at them. An element's
      // attributes are not touched.
      KeepChildren(tree, node);
      if (content.empty()) return;
      xmlNodePtr textNode = xmlNewDocText(node->doc, BAD_CAST content.c_str());
      if (!textNode) ThrowXmlError(XmlCode::Fail);
      Link(node, textNode, nullptr);
      return;
    }
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
      xmlNodeSetContent(node, BAD_CAST content.c_str());
      return;
    default:
      return;
  }
}

CString NodeXml(xmlNodePtr node) {
  if (node->type == XML_DOCUMENT_NODE) {
    // As the DOM shows a document: a plain declaration (the text is no
    // longer in the file's encoding), then each top-level node on its line.
    CString text = u"<?xml version=\"1.0\"?>\n";
    for (xmlNodePtr child = node->children; child; child = child->next) text += NodeXml(child) + u'\n';
    return text;
  }
  xmlBufferPtr buffer = xmlBufferCreate();
  if (!buffer) return CString();
  xmlNodeDump(buffer, node->doc, node, 0, 0);
  CString text = FromXml(xmlBufferContent(buffer));
  xmlBufferFree(buffer);
  if (node->type == XML_ATTRIBUTE_NODE) text.TrimLeft();
  return text;
}

// Tries the declared encoding first and reads the result back with utf8Text false, so that the
// parser follows the declaration just written. If either step fails, the second dump replaces
// `bytes`; the tree's own encoding field stays as it was.
bool DocumentBytes(xmlDocPtr doc, std::string& bytes) {
  // Some declared encodings cannot write a document that reads back: UTF-7
  // writes even its own declaration in its code, and an 8-bit one can hold
  // no name outside its characters. A saved file must load again.
  if (doc->encoding && DumpDocument(doc, reinterpret_cast<const char*>(doc->encoding), bytes) &&
      XmlTree::Parse(bytes, nullptr, false))
    return true;
  return DumpDocument(doc, "UTF-8", bytes);
}

}  // namespace XmlOps
}  // namespace Qn::Data
