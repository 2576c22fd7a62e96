/*
 * Makes free text fit for an XML document. XmlElementName puts an underscore in place of each
 * unfit character, while XmlText escapes markup characters and drops what XML can't hold. Both
 * walk UTF-16 units and copy a surrogate pair in one step.
 */
#include "widgets/grid/GridXml.h"

namespace {

bool IsNameStart(char16_t c) {
  // The colon is left out although XML allows it, so a title can't bring in a namespace prefix.
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || (c >= 0xC0 && c <= 0xD6) ||
         (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
         (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
         (c >= 0xFDF0 && c <= 0xFFFD);
}

bool IsNameChar(char16_t c) {
  return IsNameStart(c) || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

CString XmlElementName(const CString& title) {
  std::u16string name;
  const std::u16string& s = title.Str();
  for (size_t i = 0; i < s.size(); ++i) {
    // Characters beyond the basic plane are name characters; keep the pair.
    if (IsHighSurrogate(s[i]) && i + 1 < s.size() && IsLowSurrogate(s[i + 1])) {
      // The extra i++ steps over the pair's second half.
      name += s.substr(i++, 2);
      continue;
    }
    name += IsNameChar(s[i]) ? s[i] : u'_';
  }
  // The title "2nd col" becomes _2nd_col, and an empty one a single underscore. A high surrogate
  // in front belongs to a whole pair, since a lone one has already been replaced.
  if (name.empty() || !(IsNameStart(name[0]) || IsHighSurrogate(name[0]))) name.insert(name.begin(), u'_');
  return CString(name);
}

CString XmlText(const CString& text) {
  std::u16string out;
  const std::u16string& s = text.Str();
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    switch (c) {
      // Here continue moves the for loop on, past the copying below.
      case u'<': out += u"&lt;"; continue;
      case u'>': out += u"&gt;"; continue;
      case u'&': out += u"&amp;"; continue;
      case u'"': out += u"&quot;"; continue;
      case u'\'': out += u"&apos;"; continue;
    }
    if (IsHighSurrogate(c) && i + 1 < s.size() && IsLowSurrogate(s[i + 1])) {
      out += s.substr(i++, 2);
      continue;
    }
    // Lone surrogates and control characters other than tab, line feed and carriage return fail
    // this test and are dropped.
    const bool allowed = c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c <= 0xD7FF) ||
                         (c >= 0xE000 && c <= 0xFFFD);
    if (allowed) out += c;
  }
  return CString(out);
}
