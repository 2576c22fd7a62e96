/*
 * Runs an XML text document through parsing, moving between elements, editing, entity and UTF-8
 * conversion and file access, on texts short enough to work out by hand. Parse tests check the
 * result message or a one-line dump of the element index. The insertion test compares that dump
 * with one from a second document that parses the edited text, so an offset left stale shows as a
 * difference. Navigation and editing calls work on positions left by earlier calls, so their order
 * matters.
 */
#include "widgets/panes/XmlTextDoc.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"

namespace {

using texttest::U8;

// Reaches the index to compare it with a fresh parse of the same text.
class IndexedDoc : public XmlTextDoc {
 public:
  using XmlTextDoc::ChildPos;
  using XmlTextDoc::ElementCount;
  using XmlTextDoc::MainPos;
  using XmlTextDoc::ParentPos;
  using XmlTextDoc::Record;

  bool Parse(std::u16string_view text) {
    SetDocText(text);
    return ParseText();
  }

  // Every element in document order: name, start, lengths, level, flags, depth-first.
  std::string Tree() const {
    std::string out;
    Walk(Record(0).firstChild, out);
    return out;
  }

 private:
  void Walk(int element, std::string& out) const {
    // Index 0 is the document's own record, so as a link it means none and ends the loop. The walk
    // follows nextSibling because a first child's prevSibling leads round to the last child.
    for (int e = element; e; e = Record(e).nextSibling) {
      const XmlElementRecord& r = Record(e);
      // In the first tree expected below, a@0+10(3,4)L1F0 says that a starts at 0, is 10 long with
      // tags of 3 and 4, and sits at level 1 without flags.
      out += U8(GetElementName(e)) + "@" + std::to_string(r.start) + "+" + std::to_string(r.length) + "(" +
             std::to_string(r.startTagLength) + "," + std::to_string(r.endTagLength) + ")L" + std::to_string(r.level) +
             "F" + std::to_string(r.flags);
      if (r.firstChild) {
        out += "[";
        Walk(r.firstChild, out);
        out += "]";
      }
      out += " ";
    }
  }
};

TEST(XmlTextDocTest, ParseReportsEveryMessageWithItsOffsets) {
  // Offsets count from 0 and name the tag's opening bracket, but a mismatched end tag is given by
  // the character after it: starting at 6, it is reported at 7. Two elements left open give the
  // sibling message, because the inner one moves up beside the outer at root level.
  struct Case {
    const char16_t* text;
    bool wellFormed;
    const char* result;
  } cases[] = {
      {u"<a><b x='1' y=\"/>\"/>text</a>", true, ""},
      {u"<?xml version=\"1.0\"?><!-- c --><a><![CDATA[<x>]]></a>", true, ""},
      {u"<!DOCTYPE a [<!ELEMENT a (#PCDATA)><!ATTLIST a x CDATA #IMPLIED>]><a/>", true, ""},
      {u"", false, "Empty document"},
      {u"  text only ", false, "No root element"},
      {u"<a><!x></a>", false, "Incorrect ! tag at offset 3"},
      {u"<a><!-x></a>", false, "Incorrect comment tag at offset 3"},
      {u"<a><![x></a>", false, "Incorrect tag at offset 3"},
      {u"<a>< </a>", false, "Incorrect tag name character at offset 3"},
      {u"<a>x<", false, "Incorrect tag name character at offset 4"},
      {u"<a><!-- x", false, "Comment at offset 3 unterminated"},
      {u"<a><![CDATA[ x", false, "CDATA Section at offset 3 unterminated"},
      {u"<a><? x", false, "Processing instruction at offset 3 unterminated"},
      {u"<a><!DOCTYPE x [<!ELEMENT a>", false, "Doctype at offset 3 unterminated"},
      {u"<a><!ENTITY x", false, "Doctype at offset 3 unterminated"},
      {u"<a></a", false, "Element end tag at offset 3 unterminated"},
      {u"<a><b x='>", false, "Element tag at offset 3 unterminated"},
      {u"<a></b></a>", false, "No start tag for end tag 'b' at offset 3"},
      {u"<a><b></a>", false, "End tag 'a' at offset 7 does not match start tag 'b' at offset 3"},
      {u"<a><b><c></a>", false, "End tag 'a' at offset 10 does not match start tag 'c' at offset 6"},
      {u"<a><b>", false, "Root element has sibling"},
      {u"<a>", false, "Element 'a' at offset 0 not ended"},
      {u"</x>", false, "No root element"},
      {u"<a/><b/>", false, "Root element has sibling"},
      {u"<A></a>", false, "No start tag for end tag 'a' at offset 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(std::u16string_view(c.text)));
    IndexedDoc doc;
    EXPECT_EQ(doc.Parse(c.text), c.wellFormed);
    EXPECT_EQ(U8(doc.GetResultText()), c.result);
  }
}

TEST(XmlTextDocTest, UnendedElementsKeepTheirStartTagAndHandTheirChildrenUp) {
  // An unended element shrinks to its start tag, so b has length 3 and end tag length 0. In the
  // last row a and b both stay open, and a, b and c end as siblings at level 2.
  struct Case {
    const char16_t* text;
    const char* tree;
  } cases[] = {
      {u"<a><b></a>", "a@0+10(3,4)L1F0[b@3+3(3,0)L2F0 ] "},
      // c and d were children of b; they now follow it under a.
      {u"<a><b><c/><d></d></a>", "a@0+21(3,4)L1F0[b@3+3(3,0)L2F0 c@6+4(4,0)L2F1 d@10+7(3,4)L2F0 ] "},
      {u"<a><b>", "a@0+3(3,0)L1F0 b@3+3(3,0)L1F0 "},
      // An ill-formed mark of an unended element passes to its parent.
      {u"<a><b><!x></a>", "a@0+14(3,4)L1F2[b@3+3(3,0)L2F2 ] "},
      {u"<r><a><b><c/></r>", "r@0+17(3,4)L1F0[a@3+3(3,0)L2F0 b@6+3(3,0)L2F0 c@9+4(4,0)L2F1 ] "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(std::u16string_view(c.text)));
    IndexedDoc doc;
    EXPECT_FALSE(doc.Parse(c.text));
    EXPECT_EQ(doc.Tree(), c.tree);
    // The document's record carries the mark even where no element does, as in the first row,
    // where a and b both have flags 0.
    EXPECT_TRUE(doc.Record(0).flags & XmlElementRecord::kIllFormed);
  }
}

TEST(XmlTextDocTest, NavigationMovesParentMainAndChildPositions) {
  IndexedDoc doc;
  ASSERT_TRUE(doc.Parse(u"<r><a i='1'/><b i='2'><c/><d>x</d></b><a i='&amp;3&#x41;'/></r>"));
  // Each row: the step, its answer, then the element names at parent, main and child.
  struct Step {
    const char* what;
    std::function<bool()> run;
    bool answer;
    const char* parent;
    const char* main;
    const char* child;
  } steps[] = {
      {"child before any main", [&] { return doc.FindChildElement(u"a"); }, true, "", "r", "a"},
      {"next a", [&] { return doc.FindChildElement(u"a"); }, true, "", "r", "a"},
      {"no third a", [&] { return doc.FindChildElement(u"a"); }, false, "", "r", "a"},
      {"enter r", [&] { return doc.EnterElement(); }, true, "r", "a", ""},
      {"no sibling after the last a", [&] { return doc.FindElement(); }, false, "r", "a", ""},
      {"leave", [&] { return doc.LeaveElement(); }, true, "", "r", "a"},
      {"leave at the top", [&] { return doc.LeaveElement(); }, false, "", "r", "a"},
      {"enter r again", [&] { return doc.EnterElement(); }, true, "r", "a", ""},
      {"enter the last a, no child", [&] { return doc.EnterElement(); }, true, "a", "", ""},
      {"leave to the a", [&] { return doc.LeaveElement(); }, true, "r", "a", ""},
  };
  // The rows form one walk, each starting from the positions the row before left, so they cannot
  // be reordered. The first search makes r the main element by itself. An empty name means an
  // unset position, and a refused step leaves the three positions as they were.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(s.run(), s.answer);
    EXPECT_EQ(U8(doc.GetElementName(doc.ParentPos())), s.parent);
    EXPECT_EQ(U8(doc.GetElementName(doc.MainPos())), s.main);
    EXPECT_EQ(U8(doc.GetElementName(doc.ChildPos())), s.child);
  }
  // The walk ends on the second a, so this reads its attribute, with both references decoded, and
  // not the 1 of the first.
  EXPECT_EQ(U8(doc.GetAttribute(u"i")), "&3A");
  EXPECT_EQ(U8(doc.GetAttribute(u"missing")), "");

  IndexedDoc fresh;
  ASSERT_TRUE(fresh.Parse(doc.GetDocText()));
  ASSERT_TRUE(fresh.FindElement(u"r"));
  ASSERT_TRUE(fresh.FindChildElement(u"b"));
  EXPECT_EQ(U8(fresh.GetChildAttribute(u"i")), "2");
  EXPECT_EQ(U8(fresh.GetChildText()), "") << "an element with children has no text";
  ASSERT_TRUE(fresh.EnterElement());
  ASSERT_TRUE(fresh.FindChildElement(u"d"));
  EXPECT_EQ(U8(fresh.GetChildText()), "x");
  // The search goes on from the current child without wrapping round, and its failure leaves d
  // chosen.
  EXPECT_FALSE(fresh.FindChildElement(u"c")) << "c precedes d";
  EXPECT_EQ(U8(fresh.GetElementName(fresh.ChildPos())), "d");
}

TEST(XmlTextDocTest, NamesIgnoreCaseOnlyUnderTheDocumentFlag) {
  IndexedDoc doc;
  ASSERT_TRUE(doc.Parse(u"<Pane><Control ID='7'/></Pane>"));
  EXPECT_FALSE(doc.FindElement(u"PANE"));
  // The flag takes effect on the index already built: the lookup that has just failed now succeeds
  // without a new parse.
  doc.SetDocFlags(XmlTextDoc::kNoCase);
  ASSERT_TRUE(doc.FindElement(u"PANE"));
  ASSERT_TRUE(doc.FindChildElement(u"control"));
  EXPECT_EQ(U8(doc.GetChildAttribute(u"id")), "7");
  EXPECT_TRUE(doc.Parse(u"<a></A>")) << "end tags match ignoring case too";
}

TEST(XmlTextDocTest, ElementTextJoinsTextAndCDataAndDropsOtherNodes) {
  // CDATA content comes back as written while references in plain text are decoded, so the second
  // row gets one ampersand from each.
  struct Case {
    const char16_t* text;
    const char* expected;
  } cases[] = {
      {u"<a>1 &lt; 2</a>", "1 < 2"},
      {u"<a>x<!-- c -->y<![CDATA[<&>]]>&amp;</a>", "xy<&>&"},
      {u"<a></a>", ""},
      {u"<a/>", ""},
      {u"<a><?pi?></a>", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(std::u16string_view(c.text)));
    IndexedDoc doc;
    ASSERT_TRUE(doc.Parse(c.text));
    ASSERT_TRUE(doc.FindElement());
    EXPECT_EQ(U8(doc.GetElementText()), c.expected);
  }
}

TEST(XmlTextDocTest, InsertionsWriteTheTextAndKeepTheIndexEqualToAFreshParse) {
  IndexedDoc doc;
  ASSERT_TRUE(doc.AppendElement(u"PANE"));
  ASSERT_TRUE(doc.SetAttribute(u"Width", u"100"));
  ASSERT_TRUE(doc.AppendChildElement(u"CONTROL"));
  ASSERT_TRUE(doc.SetChildAttribute(u"ID", u"1"));
  ASSERT_TRUE(doc.SetChildAttribute(u"Title", u"a\"b<c>&'"));
  ASSERT_TRUE(doc.AppendChildElement(u"CONTROL"));
  ASSERT_TRUE(doc.SetChildAttribute(u"ID", u"2"));
  ASSERT_TRUE(doc.EnterElement());
  // The second CONTROL was a self-closed tag until now; its first child makes it open into a start
  // and an end tag.
  ASSERT_TRUE(doc.AppendChildElement(u"Value", u"x<y"));
  ASSERT_TRUE(doc.LeaveElement());
  // The value grows from three characters to five, so the elements inside PANE move by two and
  // PANE itself gets longer.
  ASSERT_TRUE(doc.SetAttribute(u"Width", u"12345"));
  EXPECT_EQ(U8(doc.GetDocText()),
            "<PANE Width=\"12345\">\r\n"
            "<CONTROL ID=\"1\" Title=\"a&quot;b&lt;c&gt;&amp;&apos;\"/>\r\n"
            "<CONTROL ID=\"2\">\r\n<Value>x&lt;y</Value>\r\n</CONTROL>\r\n"
            "</PANE>\r\n");
  IndexedDoc fresh;
  ASSERT_TRUE(fresh.Parse(doc.GetDocText()));
  EXPECT_EQ(doc.Tree(), fresh.Tree());

  // Elements inserted before existing ones: every later offset moves.
  ASSERT_TRUE(fresh.FindElement(u"PANE"));
  // The search stops at the first CONTROL, and a new child goes in after the current one, so DATA
  // lands between the two controls.
  ASSERT_TRUE(fresh.FindChildElement(u"CONTROL"));
  ASSERT_EQ(U8(fresh.GetChildAttribute(u"ID")), "1");
  ASSERT_TRUE(fresh.AppendChildElement(u"DATA", u"", XmlTextDoc::kSpaceBeforeSlash));
  // Each appended element becomes the current child, so this one follows the first DATA and the
  // attribute set next lands on it.
  ASSERT_TRUE(fresh.AppendChildElement(u"DATA", u"q", XmlTextDoc::kNoLineBreak));
  ASSERT_TRUE(fresh.SetChildAttribute(u"k", u"v"));
  IndexedDoc again;
  ASSERT_TRUE(again.Parse(fresh.GetDocText()));
  EXPECT_EQ(fresh.Tree(), again.Tree());
  EXPECT_EQ(U8(fresh.GetDocText()),
            "<PANE Width=\"12345\">\r\n"
            "<CONTROL ID=\"1\" Title=\"a&quot;b&lt;c&gt;&amp;&apos;\"/>\r\n"
            "<DATA />\r\n<DATA k=\"v\">q</DATA>"
            "<CONTROL ID=\"2\">\r\n<Value>x&lt;y</Value>\r\n</CONTROL>\r\n"
            "</PANE>\r\n");
  EXPECT_EQ(U8(fresh.GetChildText()), "q");
}

TEST(XmlTextDocTest, AppendingRefusesWhatItCannotWrite) {
  IndexedDoc doc;
  EXPECT_FALSE(doc.AppendChildElement(u"x")) << "no main element";
  EXPECT_FALSE(doc.SetAttribute(u"a", u"1")) << "no main element";
  ASSERT_TRUE(doc.AppendElement(u"r"));
  // A start tag alone has no end tag to close off the text, so the call is refused. It must also
  // write nothing: the text checked below has no trace of x.
  EXPECT_FALSE(doc.AppendChildElement(u"x", u"text", XmlTextDoc::kStartTagOnly));
  ASSERT_TRUE(doc.AppendChildElement(u"open", u"", XmlTextDoc::kStartTagOnly));
  EXPECT_EQ(U8(doc.GetDocText()), "<r>\r\n<open>\r\n</r>\r\n");
}

TEST(XmlTextDocTest, CDataSplitsInsideTheClosingMarkerAndReadsBack) {
  IndexedDoc doc;
  // A CDATA section cannot contain its own closing marker, so the marker is cut after its two
  // brackets and its last character opens the next section.
  ASSERT_TRUE(doc.AppendElement(u"a", u"x]]>y", XmlTextDoc::kCData));
  EXPECT_EQ(U8(doc.GetDocText()), "<a><![CDATA[x]]]]><![CDATA[>y]]></a>\r\n");
  IndexedDoc fresh;
  ASSERT_TRUE(fresh.Parse(doc.GetDocText()));
  ASSERT_TRUE(fresh.FindElement(u"a"));
  EXPECT_EQ(U8(fresh.GetElementText()), "x]]>y");
}

TEST(XmlTextDocTest, EntityCodecs) {
  // What cannot be decoded stays as written: code 0, references without digits, unknown names, a
  // lone ampersand, a number above the last code point 1114111 and a capital X as hex mark. 1F600
  // does not fit 16 bits, so it takes a surrogate pair in UTF-16 and four bytes in UTF-8.
  struct Case {
    const char16_t* text;
    const char* decoded;
  } decodes[] = {
      {u"&#65;&#x41;", "AA"},
      {u"&#0;|&#;|&#x;|&foo;|&", "&#0;|&#;|&#x;|&foo;|&"},
      {u"&lt;&amp;&gt;&apos;&quot;", "<&>'\""},
      {u"&#x1F600;", "\xF0\x9F\x98\x80"},
      {u"&#12345678;&#X41;", "&#12345678;&#X41;"},
  };
  for (const Case& c : decodes) {
    SCOPED_TRACE(U8(std::u16string_view(c.text)));
    const std::u16string_view text(c.text);
    EXPECT_EQ(U8(XmlTextDoc::DecodeEntities(text.data(), static_cast<int>(text.size()))), c.decoded);
  }
  // With kKeepReferences an ampersand stays if what follows has the shape of a reference, known or
  // not, as x-y.z shows; an empty name or one starting with a digit gets it escaped. Without flags
  // an existing reference is escaped again.
  struct Encode {
    const char16_t* text;
    int flags;
    const char* encoded;
  } encodes[] = {
      {u"<a & 'b'>", 0, "&lt;a &amp; 'b'&gt;"},
      {u"'\"", XmlTextDoc::kEscapeQuotes, "&apos;&quot;"},
      {u"&amp; &#65; &x-y.z; &; &1; & a", XmlTextDoc::kKeepReferences, "&amp; &#65; &x-y.z; &amp;; &amp;1; &amp; a"},
      {u"&amp;", 0, "&amp;amp;"},
  };
  for (const Encode& c : encodes) {
    SCOPED_TRACE(U8(std::u16string_view(c.text)));
    EXPECT_EQ(U8(XmlTextDoc::EncodeEntities(c.text, c.flags)), c.encoded);
  }
}

TEST(XmlTextDocTest, Utf8Codecs) {
  // In the cut-off row the lead byte E4 gives its low four bits, 4, and B8 its low six, hex 38; 4
  // shifted left by six plus 38 is hex 138.
  struct Case {
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {"a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", u"a\u00E9\u4E2D\U0001F600"},
      {"\xFF", u"?"},
      {"\xE4x", u"?x"},        // broken by x, which is then read
      {"a\0b", u"a"},
      {"\xE4\xB8", u"\u0138"},  // cut off: decoded from the bytes there are
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const int size = static_cast<int>(c.bytes.size());
    // Without an output buffer the call returns the length needed; the second call then fills a
    // string of that size.
    std::u16string text(static_cast<size_t>(XmlTextDoc::Utf8ToUtf16(c.bytes.data(), nullptr, size)), u'\0');
    XmlTextDoc::Utf8ToUtf16(c.bytes.data(), text.data(), size);
    EXPECT_EQ(U8(text), U8(c.text));
  }
  const std::u16string lone = u"a\xD800";
  // Filled with x so that the terminator the string comparison relies on must come from the call.
  char out[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
  EXPECT_EQ(XmlTextDoc::Utf16ToUtf8(lone.data(), out, 2, 8), 2);
  EXPECT_STREQ(out, "a?");
  // The characters need 1 and 3 bytes, 4 together, against a limit of 3 in the call below.
  const std::u16string wide = u"a\u4E2D";
  EXPECT_EQ(XmlTextDoc::Utf16ToUtf8(wide.data(), out, 2, 3), 1) << "stops before a character that does not fit";
  EXPECT_STREQ(out, "a");
}

TEST(XmlTextDocTest, FilesReadAndWriteUtf8WithTheirResultTexts) {
  TempFolder folder;
  folder.WriteFile("empty.xml", "");
  // The tags take 6 and 7 characters, and the one between them is three bytes in UTF-8 but one
  // UTF-16 unit: 16 bytes, 14 wide characters.
  folder.WriteFile("pane.xml", "<PANE>\xE4\xB8\xAD</PANE>");
  IndexedDoc doc;
  // Reading succeeds and parsing fails, so the answer is false and the message joins both parts.
  EXPECT_FALSE(doc.LoadFile(folder.Windows(u"empty.xml")));
  EXPECT_EQ(U8(doc.GetResultText()), "0 bytes to 0 wide chars, Empty document");

  ASSERT_TRUE(doc.LoadFile(folder.Windows(u"pane.xml")));
  EXPECT_EQ(U8(doc.GetResultText()), "16 bytes to 14 wide chars");
  const std::string tree = doc.Tree();

  EXPECT_FALSE(doc.LoadFile(folder.Windows(u"missing.xml")));
  EXPECT_EQ(U8(doc.GetResultText()), "No such file or directory");
  EXPECT_EQ(doc.Tree(), tree) << "a failed read keeps the text and the index";
  ASSERT_TRUE(doc.FindElement(u"PANE"));
  EXPECT_EQ(U8(doc.GetElementText()), "\xE4\xB8\xAD");

  ASSERT_TRUE(doc.SaveFile(folder.Windows(u"copy.xml")));
  EXPECT_EQ(U8(doc.GetResultText()), "14 wide chars to 16 bytes");
  EXPECT_EQ(folder.ReadFile("copy.xml"), "<PANE>\xE4\xB8\xAD</PANE>");
  EXPECT_FALSE(doc.SaveFile(folder.Windows(u"no\\such\\folder.xml")));
  EXPECT_EQ(U8(doc.GetResultText()), "No such file or directory");
}

TEST(XmlTextDocTest, TheIndexGrowsAcrossSegmentsWithoutLosingRecords) {
  // Enough elements for a second segment of records, and capacity growth by half.
  std::u16string text = u"<r>";
  for (int i = 0; i < XmlTextDoc::kSegmentRecords + 100; ++i) text += u"<e/>";
  text += u"</r>";
  IndexedDoc doc;
  ASSERT_TRUE(doc.Parse(text));
  // The document's record 0 and r's record 1 come on top of the e elements, hence 102 and not 100.
  ASSERT_EQ(doc.ElementCount(), XmlTextDoc::kSegmentRecords + 102);
  const XmlElementRecord& last = doc.Record(doc.ElementCount() - 1);
  // Each e takes 4 characters after the 3 of r's start tag, and kSegmentRecords + 99 others
  // precede the last.
  EXPECT_EQ(last.start, 3 + 4 * (XmlTextDoc::kSegmentRecords + 99));
  EXPECT_EQ(last.parent, 1);
  // The first child's prevSibling holds the last child, so the end of the list is found without
  // walking it.
  EXPECT_EQ(doc.Record(doc.Record(1).firstChild).prevSibling, doc.ElementCount() - 1);
}

}  // namespace
