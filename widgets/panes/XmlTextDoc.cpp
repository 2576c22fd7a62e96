// XmlTextDoc: the element index, navigation and reading of names,
// attributes and element text.
#include "widgets/panes/XmlTextDoc.h"

#include <algorithm>
#include <cstring>

#include "widgets/panes/XmlNodeScanner.h"

// Parsing the empty text creates record 0, which the navigation and editing methods rely on; the
// result text starts as "Empty document".
XmlTextDoc::XmlTextDoc() { ParseText(); }

void XmlTextDoc::SetDocText(std::u16string_view text) {
  // The records still hold offsets into the former text until ParseText runs, so no name,
  // attribute or text may be read in between.
  m_text.assign(text);
  m_result.Empty();
}

void XmlTextDoc::ResetIndex(int capacity) {
  m_segments.clear();
  m_capacity = 0;
  m_freeIndex = 0;
  m_ordered = true;
  for (int first = 0; first < capacity; first += kSegmentRecords) {
    // Each segment but the last is full size: a capacity of 70000 gives segments of 65536 and 4464
    // records. Rec depends on this to find a record by division.
    m_segments.push_back(std::make_unique<XmlElementRecord[]>(static_cast<size_t>(std::min(kSegmentRecords, capacity - first))));
  }
  m_capacity = capacity;
}

// Grows by half; only the last, partly allocated segment is ever moved.
int XmlTextDoc::NewRecord() {
  // Growing can replace the last segment, which invalidates references into it. Callers therefore
  // take their Rec references after this call and hold indexes across it.
  if (m_freeIndex == m_capacity) {
    const int capacity = m_capacity + std::max(1, m_capacity / 2);
    const int lastFirst = static_cast<int>(m_segments.size() - 1) * kSegmentRecords;
    const int lastSize = m_capacity - lastFirst;
    if (lastSize < kSegmentRecords) {
      // With capacity 8 the new one is 12, and the 8 old records are copied into a segment of 12.
      // Once a segment has its full 65536 records it stays where it is.
      const int newSize = std::min(kSegmentRecords, capacity - lastFirst);
      auto grown = std::make_unique<XmlElementRecord[]>(static_cast<size_t>(newSize));
      std::copy_n(m_segments.back().get(), lastSize, grown.get());
      m_segments.back() = std::move(grown);
    }
    for (int first = lastFirst + kSegmentRecords; first < capacity; first += kSegmentRecords) {
      m_segments.push_back(std::make_unique<XmlElementRecord[]>(static_cast<size_t>(std::min(kSegmentRecords, capacity - first))));
    }
    m_capacity = capacity;
  }
  const int index = m_freeIndex++;
  Rec(index) = XmlElementRecord{};
  return index;
}

void XmlTextDoc::LinkLastChild(int parent, int element) {
  // The first child's prevSibling holds the last child, so appending needs no walk along the list.
  // With children 3 and 5, adding 8 sets 5's next to 8, 8's previous to 5 and 3's previous to 8.
  XmlElementRecord& p = Rec(parent);
  XmlElementRecord& e = Rec(element);
  e.parent = parent;
  e.nextSibling = 0;
  if (!p.firstChild) {
    p.firstChild = element;
    // An only child is its own last child.
    e.prevSibling = element;
    return;
  }
  XmlElementRecord& first = Rec(p.firstChild);
  const int last = first.prevSibling;
  Rec(last).nextSibling = element;
  e.prevSibling = last;
  first.prevSibling = element;
}

void XmlTextDoc::LinkAfter(int previous, int element) {
  XmlElementRecord& prev = Rec(previous);
  XmlElementRecord& e = Rec(element);
  e.parent = prev.parent;
  e.prevSibling = previous;
  // Read before prev.nextSibling is overwritten at the end.
  e.nextSibling = prev.nextSibling;
  XmlElementRecord& first = Rec(Rec(prev.parent).firstChild);
  // When `previous` was the last child, the new element takes over that role in the first child's
  // prevSibling.
  if (prev.nextSibling) Rec(prev.nextSibling).prevSibling = element;
  else first.prevSibling = element;
  prev.nextSibling = element;
}

std::u16string_view XmlTextDoc::NameAt(int offset) const {
  // The offset must not lie past the end of the text. The result is a view into m_text and holds
  // only until the text changes.
  size_t end = static_cast<size_t>(offset);
  while (end < m_text.size() && !IsXmlNameEnd(m_text[end])) ++end;
  return std::u16string_view(m_text).substr(static_cast<size_t>(offset), end - static_cast<size_t>(offset));
}

CString XmlTextDoc::GetElementName(int index) const {
  if (index <= 0 || index >= m_freeIndex) return CString();
  return CString(NameAt(Record(index).start + 1));
}

bool XmlTextDoc::NameMatches(int element, const CString& name) const {
  return XmlNamesEqual(NameAt(Record(element).start + 1), name.View(), m_docFlags & kNoCase);
}

int XmlTextDoc::NextMatching(int first, const CString& name) const {
  // Index 0 ends a sibling list, since record 0 is the document and has no siblings. `first`
  // itself is tested too.
  for (int e = first; e; e = Record(e).nextSibling) {
    if (name.IsEmpty() || NameMatches(e, name)) return e;
  }
  return 0;
}

bool XmlTextDoc::FindElement(const CString& name) {
  if (m_freeIndex == 0) return false;
  // With no main element the search starts at the parent's first child, otherwise after the
  // current one, so repeated calls walk through all matches.
  const int found = NextMatching(m_main ? Record(m_main).nextSibling : Record(m_parent).firstChild, name);
  if (!found) return false;
  m_main = found;
  m_child = 0;
  return true;
}

bool XmlTextDoc::FindChildElement(const CString& name) {
  // Without a main element, the first one under the parent is taken.
  if (!m_main && !FindElement()) return false;
  const int found = NextMatching(m_child ? Record(m_child).nextSibling : Record(m_main).firstChild, name);
  if (!found) return false;
  m_child = found;
  return true;
}

bool XmlTextDoc::EnterElement() {
  if (!m_main) return false;
  // Positions (parent 0, main 1, child 2) become (1, 2, 0). With no child selected main becomes 0,
  // and the next FindElement starts at the first child.
  m_parent = m_main;
  m_main = m_child;
  m_child = 0;
  return true;
}

bool XmlTextDoc::LeaveElement() {
  if (!m_parent) return false;
  // Each position is read before it is overwritten, so this order matters. It undoes EnterElement:
  // (1, 2, 0) goes back to (0, 1, 2).
  m_child = m_main;
  m_main = m_parent;
  m_parent = Record(m_parent).parent;
  return true;
}

CString XmlTextDoc::AttributeOf(int element, const CString& name) const {
  if (element <= 0 || element >= m_freeIndex) return CString();
  const XmlElementRecord& r = Record(element);
  const std::u16string_view tag = std::u16string_view(m_text).substr(static_cast<size_t>(r.start), static_cast<size_t>(r.startTagLength));
  const XmlAttributeSpan found = FindXmlAttribute(tag, name.View(), m_docFlags & kNoCase);
  if (found.valueStart < 0) return CString();
  const char16_t first = tag[static_cast<size_t>(found.valueStart)];
  // The span includes the quotes, so "x" with its quotes has length 3 and one unit is decoded. An
  // unquoted value is decoded whole.
  const int skip = found.valueLength >= 2 && (first == u'"' || first == u'\'') ? 1 : 0;
  return DecodeEntities(tag.data() + found.valueStart + skip, found.valueLength - 2 * skip);
}

// The content between the tags: decoded text, or the text nodes and CDATA
// insides joined when the content holds markup other than elements.
CString XmlTextDoc::TextOf(int element) const {
  if (element <= 0 || element >= m_freeIndex) return CString();
  const XmlElementRecord& r = Record(element);
  // Only elements without child elements have text here; one with children gives an empty string
  // even if text stands between them.
  if (r.firstChild || r.endTagLength == 0) return CString();
  // For "<a>hi</a>" the content runs from 3 to 9 - 4 = 5.
  const int from = r.start + r.startTagLength;
  const int to = r.start + r.length - r.endTagLength;
  if (to <= from) return CString();
  const std::u16string_view content = std::u16string_view(m_text).substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
  if (content.find(u'<') == std::u16string_view::npos) return DecodeEntities(content.data(), static_cast<int>(content.size()));
  CString joined;
  for (int at = 0; at < static_cast<int>(content.size());) {
    const XmlNode node = ScanXmlNode(content, at);
    const char16_t* p = content.data() + node.start;
    // Text is decoded, while the inside of a CDATA section is copied raw, without its 9 opening
    // and 3 closing units. Comments and instructions add nothing.
    if (node.kind == XmlNodeKind::Text || node.kind == XmlNodeKind::Whitespace) joined += DecodeEntities(p, node.end - node.start);
    else if (node.kind == XmlNodeKind::CData && content.substr(static_cast<size_t>(node.start)).starts_with(u"<![CDATA[") &&
             node.end - node.start >= 12)
      joined.Append(p + 9, node.end - node.start - 12);
    at = node.end;
  }
  return joined;
}
