/*
 * Cuts XML text into nodes, one per call, and finds attributes inside a tag. ScanXmlNode looks at
 * the characters after a "<" to choose the kind, then searches for that kind's closer; anything
 * else is text up to the next "<". A node is a range whose end is one past its last character, so
 * the next node can start there. Failures come back as nodes too, with a word from which
 * XmlNodeMessage builds its text. No state is kept between calls.
 */
#include "widgets/panes/XmlNodeScanner.h"

#include <algorithm>

#include "platform/base/CaseMap.h"

namespace {

bool IsSpace(char16_t ch) { return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n'; }

int FindFrom(std::u16string_view text, std::u16string_view what, size_t from) {
  const size_t at = text.find(what, from);
  return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

// The word is kept as a pointer, so it has to outlive the node; the callers here pass literals.
XmlNode Fail(XmlNodeKind kind, int start, int end, const char16_t* word) { return {kind, start, end, false, word}; }

// The end lies past the closer: in "<!--a-->" the closer is found at 5 and the end is 8. `from`
// must lie beyond the opening characters so that they cannot serve as the closer.
XmlNode Closed(XmlNodeKind kind, int start, std::u16string_view text, std::u16string_view closer, size_t from,
               const char16_t* word) {
  const int at = FindFrom(text, closer, from);
  if (at < 0) return Fail(XmlNodeKind::Unterminated, start, static_cast<int>(text.size()), word);
  return {kind, start, at + static_cast<int>(closer.size()), false, nullptr};
}

// A ">" inside quotes does not close the tag: <a b="x>y"/> runs to its last character, giving end
// 12. The slash just before that ">" sets the flag.
XmlNode StartTag(std::u16string_view text, int start) {
  char16_t quote = 0;
  for (size_t i = static_cast<size_t>(start) + 1; i < text.size(); ++i) {
    const char16_t ch = text[i];
    if (quote) {
      if (ch == quote) quote = 0;
    } else if (ch == u'"' || ch == u'\'') {
      quote = ch;
    } else if (ch == u'>') {
      return {XmlNodeKind::StartTag, start, static_cast<int>(i) + 1, text[i - 1] == u'/', nullptr};
    }
  }
  return Fail(XmlNodeKind::Unterminated, start, static_cast<int>(text.size()), u"Element tag");
}

// A document type closes at the ">" outside its internal subset; inside the
// subset each declaration starting with E, A or N closes at its own ">".
XmlNode Doctype(std::u16string_view text, int start) {
  bool inSubset = false;
  for (size_t i = static_cast<size_t>(start) + 2; i < text.size(); ++i) {
    const char16_t ch = text[i];
    if (!inSubset) {
      if (ch == u'[') inSubset = true;
      else if (ch == u'>') return {XmlNodeKind::Doctype, start, static_cast<int>(i) + 1, false, nullptr};
    } else if (ch == u']') {
      inSubset = false;
    } else if (ch == u'<' && i + 2 < text.size() && text[i + 1] == u'!' &&
               (text[i + 2] == u'E' || text[i + 2] == u'A' || text[i + 2] == u'N')) {
      // Jumping to the declaration's end keeps a "]" inside it from closing the subset.
      const int close = FindFrom(text, u">", i);
      if (close < 0) break;
      i = static_cast<size_t>(close);
    }
  }
  return Fail(XmlNodeKind::Unterminated, start, static_cast<int>(text.size()), u"Doctype");
}

// Everything above the backquote passes, which takes in lower-case letters and all non-ASCII
// characters.
bool StartsName(char16_t ch) { return (ch >= u'A' && ch <= u'Z') || ch == u'_' || ch == u':' || ch > u'`'; }

}  // namespace

bool IsXmlNameEnd(char16_t ch) {
  switch (ch) {
    case u' ': case u'\t': case u'\r': case u'\n': case u'<': case u'>': case u'=': case u'\\': case u'/':
    case u'?': case u'!':
      return true;
    default:
      return false;
  }
}

// The offset must lie inside the text, as the first character is read unchecked. Every node covers
// at least one character, failed ones included, so a loop that continues at the node's end moves
// forward.
XmlNode ScanXmlNode(std::u16string_view text, int offset) {
  const size_t at = static_cast<size_t>(offset);
  // Reads past the end give a zero character, which matches no case below, so a lone "<" at the
  // end of the text becomes Incorrect.
  const auto charAt = [&](size_t i) -> char16_t { return i < text.size() ? text[i] : u'\0'; };
  if (text[at] != u'<') {
    const int next = FindFrom(text, u"<", at);
    const int end = next < 0 ? static_cast<int>(text.size()) : next;
    bool blank = true;
    for (int i = offset; i < end && blank; ++i) {
      blank = IsSpace(text[static_cast<size_t>(i)]);
    }
    return {blank ? XmlNodeKind::Whitespace : XmlNodeKind::Text, offset, end, false, nullptr};
  }
  const char16_t second = charAt(at + 1);
  if (StartsName(second)) return StartTag(text, offset);
  if (second == u'/') return Closed(XmlNodeKind::EndTag, offset, text, u">", at + 2, u"Element end tag");
  if (second == u'?') return Closed(XmlNodeKind::Instruction, offset, text, u"?>", at + 2, u"Processing instruction");
  if (second != u'!') return Fail(XmlNodeKind::Incorrect, offset, offset + 1, u"tag name character");
  const char16_t third = charAt(at + 2);
  if (third == u'-') {
    if (charAt(at + 3) != u'-') return Fail(XmlNodeKind::Incorrect, offset, offset + 3, u"comment tag");
    // The search starts after the opening dashes, so "<!-->" is not a finished comment.
    return Closed(XmlNodeKind::Comment, offset, text, u"-->", at + 4, u"Comment");
  }
  if (third == u'[') {
    if (charAt(at + 3) != u'C') return Fail(XmlNodeKind::Incorrect, offset, offset + 3, u"tag");
    return Closed(XmlNodeKind::CData, offset, text, u"]]>", at + 3, u"CDATA Section");
  }
  if (third == u'D') return Doctype(text, offset);
  // A declaration standing outside a document type gets the same kind and closes at its first ">".
  if (third == u'E' || third == u'A' || third == u'N') {
    return Closed(XmlNodeKind::Doctype, offset, text, u">", at + 2, u"Doctype");
  }
  return Fail(XmlNodeKind::Incorrect, offset, offset + 2, u"! tag");
}

// Meant for failed nodes, since the others carry a null word. Examples are "Incorrect ! tag at
// offset 5" and "Comment at offset 12 unterminated".
CString XmlNodeMessage(const XmlNode& node) {
  CString message;
  if (node.kind == XmlNodeKind::Incorrect) message.Format(u"Incorrect %s at offset %d", node.word, node.start);
  else message.Format(u"%s at offset %d unterminated", node.word, node.start);
  return message;
}

bool XmlNamesEqual(std::u16string_view a, std::u16string_view b, bool ignoreCase) {
  // Equal sizes are needed by std::equal below, which takes no end for the second range.
  if (a.size() != b.size()) return false;
  if (!ignoreCase) return a == b;
  return std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return ToLowerUnit(x) == ToLowerUnit(y); });
}

// The tag must start with its "<". The value's span includes its quotes, and `end` is where the
// last complete attribute stops, or the element name if there is none. For b in <a b="1" c='2'>
// the value starts at 5 with length 3, and `end` is 14.
XmlAttributeSpan FindXmlAttribute(std::u16string_view tag, std::u16string_view name, bool ignoreCase) {
  XmlAttributeSpan span;
  size_t i = 1;
  while (i < tag.size() && !IsXmlNameEnd(tag[i])) ++i;
  span.end = static_cast<int>(i);
  while (i < tag.size()) {
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    const size_t nameStart = i;
    while (i < tag.size() && !IsXmlNameEnd(tag[i])) ++i;
    // An empty name means that ">", "/" or another name-ending character was reached.
    if (i == nameStart) break;
    const std::u16string_view own = tag.substr(nameStart, i - nameStart);
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != u'=') break;
    ++i;
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    const size_t valueStart = i;
    if (i < tag.size() && (tag[i] == u'"' || tag[i] == u'\'')) {
      const size_t close = tag.find(tag[i], i + 1);
      // An unclosed quote ends the scan, leaving `end` after the attribute before it.
      if (close == std::u16string_view::npos) break;
      i = close + 1;
    } else {
      while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != u'>' && tag[i] != u'/') ++i;
    }
    span.end = static_cast<int>(i);
    // The first of several equal names wins, and the scan still goes on so that `end` covers the
    // later attributes.
    if (span.valueStart < 0 && XmlNamesEqual(own, name, ignoreCase)) {
      span.valueStart = static_cast<int>(valueStart);
      span.valueLength = static_cast<int>(i - valueStart);
    }
  }
  return span;
}
