// XmlTextDoc::ParseText: one pass over the text builds the element index.
#include <algorithm>
#include <vector>

#include "widgets/panes/XmlNodeScanner.h"
#include "widgets/panes/XmlTextDoc.h"

// An element without an end tag keeps only its start tag; its children move
// up to follow it under its parent, and its ill-formed mark goes up too.
void XmlTextDoc::EndUnended(int element) {
  XmlElementRecord& e = Rec(element);
  // Only the start tag is left, so later content no longer lies within this element.
  e.length = e.startTagLength;
  e.endTagLength = 0;
  if (e.flags & XmlElementRecord::kIllFormed) Rec(e.parent).flags |= XmlElementRecord::kIllFormed;
  Rec(0).flags |= XmlElementRecord::kIllFormed;
  int previous = element;
  for (int child = e.firstChild; child;) {
    // Read first, because LinkAfter overwrites the child's nextSibling. Advancing `previous` keeps
    // the children in text order: in "<a><b><c/></a>" c ends up right after b, under a.
    const int next = Rec(child).nextSibling;
    LinkAfter(previous, child);
    previous = child;
    child = next;
  }
  Rec(element).firstChild = 0;
}

bool XmlTextDoc::ParseText() {
  // After LoadFile this holds the byte counts, which are put back in front of the report at the
  // end.
  const CString setAside = m_result;
  m_result.Empty();
  const int textLength = static_cast<int>(m_text.size());
  // A first guess of one record per 64 units plus 8, so 6400 units start with 108; NewRecord grows
  // the index if there are more elements.
  ResetIndex(textLength / 64 + 8);
  const int document = NewRecord();
  Rec(document).length = textLength;
  CString report;
  // Only the first problem found is kept.
  const auto reportOnce = [&report](const CString& text) {
    if (report.IsEmpty()) report = text;
  };
  bool moved = false;  // levels need a pass when children moved up
  std::vector<int> open;
  open.reserve(6);
  // Outermost first, so that each moved child lands under a surviving element.
  const auto endUnended = [&](size_t from) {
    for (size_t i = from; i < open.size(); ++i) {
      // Tested before EndUnended clears firstChild.
      if (Rec(open[i]).firstChild) moved = true;
      EndUnended(open[i]);
    }
    open.resize(from);
  };
  const std::u16string_view text(m_text);
  for (int at = 0; at < textLength;) {
    const XmlNode node = ScanXmlNode(text, at);
    at = node.end;
    // Held as an index, because NewRecord may move the records.
    const int innermost = open.empty() ? document : open.back();
    switch (node.kind) {
      case XmlNodeKind::StartTag: {
        const int element = NewRecord();
        XmlElementRecord& e = Rec(element);
        e.start = node.start;
        e.startTagLength = node.end - node.start;
        e.level = Rec(innermost).level + 1;
        LinkLastChild(innermost, element);
        if (node.selfClosing) {
          e.flags |= XmlElementRecord::kSelfClosing;
          // An element left open has length 0 until its end tag is met or EndUnended closes it.
          e.length = e.startTagLength;
        } else {
          open.push_back(element);
        }
        break;
      }
      case XmlNodeKind::EndTag: {
        const CString name(NameAt(node.start + 2));
        // Searched from the innermost open element outwards, so the nearest one of that name is
        // closed.
        size_t match = open.size();
        while (match > 0 && !NameMatches(open[match - 1], name)) --match;
        // An end tag that matches nothing is passed over and the open elements stay open.
        if (match == 0) {
          Rec(document).flags |= XmlElementRecord::kIllFormed;
          CString message;
          message.Format(u"No start tag for end tag '%s' at offset %d", name, node.start);
          reportOnce(message);
          break;
        }
        const int element = open[match - 1];
        // Elements opened inside the match were never ended: in "<a><b></a>" b is closed as
        // unended before a gets its end. The message names the innermost one.
        if (match < open.size()) {
          CString message;
          message.Format(u"End tag '%s' at offset %d does not match start tag '%s' at offset %d", name, node.start + 1,
                         GetElementName(open.back()), Rec(open.back()).start);
          reportOnce(message);
          endUnended(match);
        }
        XmlElementRecord& e = Rec(element);
        e.length = node.end - e.start;
        e.endTagLength = node.end - node.start;
        // endUnended has dropped everything above the match, so the last entry is the matched
        // element.
        open.pop_back();
        break;
      }
      case XmlNodeKind::Incorrect:
      case XmlNodeKind::Unterminated:
        Rec(document).flags |= XmlElementRecord::kIllFormed;
        // The mark on the enclosing element moves to its parent if that element turns out to be
        // unended.
        Rec(innermost).flags |= XmlElementRecord::kIllFormed;
        reportOnce(XmlNodeMessage(node));
        break;
      default:
        break;
    }
  }
  if (!open.empty()) {
    CString message;
    message.Format(u"Element '%s' at offset %d not ended", GetElementName(open.back()), Rec(open.back()).start);
    reportOnce(message);
    // For "<a><b>" a is ended first and b moves up beside it, so the document then has two top
    // elements.
    endUnended(0);
  }
  if (moved) {
    // A parent's record always precedes its children's.
    for (int i = 1; i < m_freeIndex; ++i) Rec(i).level = Rec(Rec(i).parent).level + 1;
  }
  const int root = Rec(document).firstChild;
  // These findings about the whole document replace a problem reported earlier.
  if (textLength == 0) report = u"Empty document";
  else if (!root) report = u"No root element";
  else if (Rec(root).nextSibling) report = u"Root element has sibling";
  // The old positions were indexes into the former records.
  m_parent = m_main = m_child = 0;
  m_result = setAside;
  if (!setAside.IsEmpty() && !report.IsEmpty()) m_result += u", ";
  m_result += report;
  // Well-formed means no ill-formed mark and exactly one top element, so a second root fails even
  // when every tag matches.
  return !(Rec(document).flags & XmlElementRecord::kIllFormed) && root && !Rec(root).nextSibling;
}
