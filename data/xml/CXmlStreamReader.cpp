#include "data/xml/CXmlStreamReader.h"

#include <libxml/xmlreader.h>

#include <climits>

#include "data/xml/XmlTree.h"

namespace Qn::Data {

struct CXmlStreamReader::Impl {
  xmlTextReaderPtr reader = nullptr;
  bool onElement = false;
  bool failed = false;
};

CXmlStreamReader::CXmlStreamReader(const std::string& utf8) : m_impl(std::make_unique<Impl>()) {
  XmlOps::InitLibrary();
  // No XML holds a zero byte. libxml2 would take one among the first four
  // for the mark of a UCS-4 text and print its conversion errors.
  if (utf8.size() > INT_MAX || utf8.find('\0') != std::string::npos) {
    m_impl->failed = true;
    return;
  }
  // The same options as the document's parse of text: no network, no
  // entity substitution, no DTD loading, the declared encoding ignored.
  m_impl->reader = xmlReaderForMemory(utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8",
                                      XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR |
                                          XML_PARSE_NOWARNING | XML_PARSE_IGNORE_ENC);
  if (!m_impl->reader) {
    m_impl->failed = true;
    return;
  }
  // Errors are answered by Failed; nothing is printed.
  xmlTextReaderSetStructuredErrorHandler(m_impl->reader, [](void*, xmlErrorPtr) {}, nullptr);
}

CXmlStreamReader::~CXmlStreamReader() {
  if (m_impl->reader) xmlFreeTextReader(m_impl->reader);
}

bool CXmlStreamReader::NextElement() {
  m_impl->onElement = false;
  if (!m_impl->reader) return false;
  int read;
  while ((read = xmlTextReaderRead(m_impl->reader)) == 1) {
    if (xmlTextReaderNodeType(m_impl->reader) == XML_READER_TYPE_ELEMENT) {
      m_impl->onElement = true;
      return true;
    }
  }
  // libxml2 may read on after an error, so the reader goes now. A text
  // without a root element ends in an error too.
  m_impl->failed = read < 0;
  xmlFreeTextReader(m_impl->reader);
  m_impl->reader = nullptr;
  return false;
}

int CXmlStreamReader::Depth() const {
  return m_impl->onElement ? xmlTextReaderDepth(m_impl->reader) : -1;
}

CString CXmlStreamReader::Name() const {
  return m_impl->onElement ? XmlOps::FromXml(xmlTextReaderConstLocalName(m_impl->reader)) : CString();
}

CString CXmlStreamReader::Attribute(const char* name) const {
  if (!m_impl->onElement || !name) return CString();
  // Looked up in the element as the document's nodes look it up; the
  // reader's own lookup would also answer namespace declarations and
  // defaults declared in the DTD, and miss a name of an undeclared prefix.
  xmlAttrPtr attribute = XmlOps::FindAttribute(xmlTextReaderCurrentNode(m_impl->reader), name);
  if (!attribute) return CString();
  xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(attribute));
  CString text = XmlOps::FromXml(value);
  xmlFree(value);
  return text;
}

bool CXmlStreamReader::Failed() const {
  return m_impl->failed;
}

}  // namespace Qn::Data
