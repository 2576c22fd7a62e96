// XmlTextDoc editing: new elements and attribute values go into the text in
// place, and the index is shifted to match.
#include <algorithm>

#include "widgets/panes/XmlNodeScanner.h"
#include "widgets/panes/XmlTextDoc.h"

// Replaces text, moves every element starting at or after `offset` and
// grows `innermost` and the elements enclosing it. While records are in text
// order only the tail of the index can start after the offset.
void XmlTextDoc::Splice(int offset, int oldLength, std::u16string_view text, int innermost) {
  // `text` must not be a view into m_text, because reserve may move the buffer before the
  // replacement.
  const size_t needed = m_text.size() - static_cast<size_t>(oldLength) + text.size();
  // The spare half lets a run of insertions go by without a reallocation each time: 1000 needed
  // units reserve 1628.
  if (needed > m_text.capacity()) m_text.reserve(needed * 3 / 2 + 128);
  m_text.replace(static_cast<size_t>(offset), static_cast<size_t>(oldLength), text);
  const int delta = static_cast<int>(text.size()) - oldLength;
  int first = 1;
  if (m_ordered) {
    // Finds the first record whose start is at or after the offset, or m_freeIndex when there is
    // none. Record 0 is left out, as the document stays at 0.
    int low = 1, high = m_freeIndex;
    while (low < high) {
      const int mid = low + (high - low) / 2;
      if (Rec(mid).start < offset) low = mid + 1;
      else high = mid;
    }
    first = low;
  }
  for (int i = first; i < m_freeIndex; ++i) {
    XmlElementRecord& r = Rec(i);
    // Still tested for each record, because an unordered index is scanned from 1. An element
    // starting exactly at the offset moves, since new text goes in front of it.
    if (r.start >= offset) r.start += delta;
  }
  // The climb ends at record 0, whose length thus stays equal to that of the text.
  for (int e = innermost;; e = Rec(e).parent) {
    Rec(e).length += delta;
    if (e == 0) break;
  }
}

// "<p/>" becomes "<p>", a line break, the element and "</p>"; returns where
// the element now starts.
int XmlTextDoc::OpenSelfClosing(int parent, std::u16string_view element) {
  // Offset of the "/". For "<p/>" at 0 it is 2, and the two units "/>" give way to the new
  // content.
  const int slash = Rec(parent).start + Rec(parent).startTagLength - 2;
  const std::u16string closing = u"</" + GetElementName(parent).Str() + u">";
  const std::u16string rewritten = u">\r\n" + std::u16string(element) + closing;
  Splice(slash, 2, rewritten, parent);
  XmlElementRecord& p = Rec(parent);
  // The tag lost its "/": "<p/>" with 4 units is now "<p>" with 3. Splice has already adjusted the
  // whole length.
  p.startTagLength -= 1;
  p.endTagLength = static_cast<int>(closing.size());
  p.flags &= ~XmlElementRecord::kSelfClosing;
  // Past ">", CR and LF: in the example the element starts at 5.
  return slash + 3;
}

bool XmlTextDoc::InsertElement(int parent, int previous, const CString& name, const CString& text, int options) {
  if (m_freeIndex == 0 || name.IsEmpty()) return false;
  // Text needs an end tag, which this option leaves out.
  if ((options & kStartTagOnly) && !text.IsEmpty()) return false;
  std::u16string element = u"<" + name.Str();
  int startTag = 0;
  bool selfClosing = false;
  if (!text.IsEmpty()) {
    element += u">";
    startTag = static_cast<int>(element.size());
    element += (options & kCData) ? EncodeCData(text.View()).Str() : EncodeEntities(text.View()).Str();
    element += u"</" + name.Str() + u">";
  } else if (options & kStartTagOnly) {
    element += u">";
    startTag = static_cast<int>(element.size());
  } else {
    element += (options & kSpaceBeforeSlash) ? u" />" : u"/>";
    startTag = static_cast<int>(element.size());
    selfClosing = true;
  }
  // Measured before the line break is added, so the break belongs to the parent's content and not
  // to the element.
  const int length = static_cast<int>(element.size());
  // "</" and ">" add 3 units to the name, so "item" has an end tag of 7.
  const int endTag = text.IsEmpty() ? 0 : static_cast<int>(name.GetLength()) + 3;
  if (!(options & kNoLineBreak)) element += u"\r\n";

  int at = 0;
  if (previous) {
    // The new element goes after the previous one and after a line break that directly follows it,
    // so it starts on the next line.
    at = Rec(previous).start + Rec(previous).length;
    if (m_text.compare(static_cast<size_t>(at), 2, u"\r\n") == 0) at += 2;
    else if (at < static_cast<int>(m_text.size()) && m_text[static_cast<size_t>(at)] == u'\n') at += 1;
  } else if (parent == 0) {
    at = static_cast<int>(m_text.size());
  } else {
    // Just before the parent's end tag, or at the parent's end if it has none.
    at = Rec(parent).start + Rec(parent).length - Rec(parent).endTagLength;
  }
  if (!previous && parent && (Rec(parent).flags & XmlElementRecord::kSelfClosing)) at = OpenSelfClosing(parent, element);
  else Splice(at, 0, element, parent);
  // Taken only after the text has changed: a fresh record has start 0, which would upset the
  // binary search in Splice.
  const int index = NewRecord();
  // In an ordered index the last record has the greatest start, so comparing with it alone shows
  // whether the new element lies before an existing one. The flag stays false until the index is
  // rebuilt.
  if (m_ordered && index > 1 && Rec(index - 1).start > at) m_ordered = false;
  XmlElementRecord& r = Rec(index);
  r.start = at;
  r.length = length;
  r.startTagLength = startTag;
  r.endTagLength = endTag;
  r.level = Rec(parent).level + 1;
  r.flags = selfClosing ? XmlElementRecord::kSelfClosing : 0;
  if (previous) LinkAfter(previous, index);
  else LinkLastChild(parent, index);
  return true;
}

bool XmlTextDoc::AppendElement(const CString& name, const CString& text, int options) {
  // The new element follows the main one, or the parent's last child if there is no main element.
  // A 0 here means the parent is still empty.
  const int previous = m_main ? m_main : LastChild(m_parent);
  if (!InsertElement(m_parent, previous, name, text, options)) return false;
  // InsertElement puts the new element in the last record used.
  m_main = m_freeIndex - 1;
  m_child = 0;
  return true;
}

bool XmlTextDoc::AppendChildElement(const CString& name, const CString& text, int options) {
  if (!m_main) return false;
  const int previous = m_child ? m_child : LastChild(m_main);
  if (!InsertElement(m_main, previous, name, text, options)) return false;
  m_child = m_freeIndex - 1;
  return true;
}

int XmlTextDoc::LastChild(int parent) {
  const int first = Rec(parent).firstChild;
  // The first child's prevSibling is the last child.
  return first ? Rec(first).prevSibling : 0;
}

bool XmlTextDoc::SetAttributeOf(int element, const CString& name, const CString& value) {
  if (element <= 0 || element >= m_freeIndex || name.IsEmpty()) return false;
  const XmlElementRecord& r = Rec(element);
  const std::u16string_view tag = std::u16string_view(m_text).substr(static_cast<size_t>(r.start), static_cast<size_t>(r.startTagLength));
  const XmlAttributeSpan span = FindXmlAttribute(tag, name.View(), m_docFlags & kNoCase);
  // Built before the splice, as is the span, because `tag` views m_text and is no longer valid
  // once the text changes.
  const std::u16string quoted = u"\"" + EncodeEntities(value.View(), kEscapeQuotes).Str() + u"\"";
  const int start = r.start;
  const int oldSize = static_cast<int>(m_text.size());
  // An existing value is replaced together with its quotes; a new attribute goes behind the last
  // one.
  if (span.valueStart >= 0) Splice(start + span.valueStart, span.valueLength, quoted, element);
  else Splice(start + span.end, 0, u" " + name.Str() + u"=" + quoted, element);
  // Splice grows the element's length but not that of its start tag. Changing 1 to 22 in <p
  // a="1"/> takes the start tag from 10 to 11 units.
  Rec(element).startTagLength += static_cast<int>(m_text.size()) - oldSize;
  return true;
}
