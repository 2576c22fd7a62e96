#pragma once
// Reads one node of XML text from an offset: a tag, a comment, a CDATA
// section, a processing instruction, a document type, text, or the error of
// a construct that is incorrect or unterminated. Used by XmlTextDoc's parse
// and by its reading of element text.
#include <string_view>

#include "platform/base/CString.h"

enum class XmlNodeKind { StartTag, EndTag, Instruction, Comment, CData, Doctype, Text, Whitespace, Incorrect, Unterminated };

struct XmlNode {
  XmlNodeKind kind = XmlNodeKind::Text;
  int start = 0;
  int end = 0;                    // one past the node; scanning goes on here
  bool selfClosing = false;       // start tag ending in "/>"
  const char16_t* word = nullptr; // the construct an error names
};

// Names equal unit by unit, or by lower-case units when ignoring case.
bool XmlNamesEqual(std::u16string_view a, std::u16string_view b, bool ignoreCase);
// Whether a character ends an element or attribute name.
bool IsXmlNameEnd(char16_t ch);
XmlNode ScanXmlNode(std::u16string_view text, int offset);
// "Incorrect %s at offset %d" or "%s at offset %d unterminated".
CString XmlNodeMessage(const XmlNode& node);

// Where an attribute's value (with its quotes) lies in a start tag; -1 when
// the tag has no such attribute. `end` is just past the last attribute (or
// the name), where a new attribute goes.
struct XmlAttributeSpan {
  int valueStart = -1;
  int valueLength = 0;
  int end = 0;
};
XmlAttributeSpan FindXmlAttribute(std::u16string_view tag, std::u16string_view name, bool ignoreCase);
