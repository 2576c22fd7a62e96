#include "data/xml/CXmlStreamReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/xml/CXmlDocumentWrapper.h"
#include "data/xml/CXmlNodeWrapper.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"

using Qn::Data::CXmlDocumentWrapper;
using Qn::Data::CXmlNodeWrapper;
using Qn::Data::CXmlStreamReader;

namespace {

struct StreamDomElement {
  int depth;
  CXmlNodeWrapper node;
};

void CollectStreamDomElements(CXmlNodeWrapper node, int depth, std::vector<StreamDomElement>& out) {
  out.push_back({depth, node});
  for (int i = 0; i < node.NumNodes(); ++i) {
    CXmlNodeWrapper child(node.GetNode(i));
    if (child.NodeType() == u"element") CollectStreamDomElements(child, depth + 1, out);
  }
}

// Asked of every element besides its own attributes: names the reader must
// not find where the document shows nothing.
const char* const kStreamProbeNames[] = {"x", "xmlns", "xmlns:p", "p:x", "q:y", "名"};

}  // namespace

// The reader against the document wrapper on one table of texts: what
// LoadXML takes comes out as the same elements, what it refuses fails.
TEST(CXmlStreamReaderTest, ReadsWhatTheDocumentHoldsAndFailsWhereItFails) {
  TempFolder temp;
  temp.WriteFile("leak.xml", "<leak/>");
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"nested elements, text and comments",
       "<?xml version=\"1.0\"?>\n<r a=\"1\"><b x=\"2\" y='q&amp;&#20013;'/><!-- c --><c>t<d/></c>\n  <e/></r>"},
      {"CJK names and values", "<数据 名=\"值\"><行 名=\"基金\" x=\"净值\"/></数据>"},
      {"a declaration claiming utf-16 over UTF-8 bytes", "<?xml version=\"1.0\" encoding=\"utf-16\"?><根 名=\"中\"/>"},
      {"a declaration claiming GB2312 over UTF-8 bytes", "<?xml version=\"1.0\" encoding=\"GB2312\"?><根 名=\"中\"/>"},
      {"namespaces, an undeclared prefix and a DTD default",
       "<!DOCTYPE r [<!ATTLIST r x CDATA \"d\">]><r xmlns=\"u\" xmlns:p=\"v\"><p:b p:x=\"1\"/><c q:y=\"2\"/></r>"},
      {"an external entity, not loaded",
       "<!DOCTYPE r [<!ENTITY e SYSTEM \"" + temp.Linux("leak.xml") + "\">]><r>&e;<b/></r>"},
      {"an internal entity holding an element", "<!DOCTYPE r [<!ENTITY e \"<x/>\">]><r>&e;<b/></r>"},
      {"truncated", "<r><b x=\"1\"/><c>"},
      {"two roots", "<r/><s/>"},
      {"an undefined entity", "<r><b/>&nope;</r>"},
      {"an unquoted attribute", "<r x=1/>"},
      {"mismatched attribute quotes", "<r x=\"1'/>"},
      {"a mismatched end tag", "<r><b></r>"},
      {"empty", ""},
      {"only a declaration", "<?xml version=\"1.0\"?>"},
      {"only a comment", "<!-- c -->"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CXmlDocumentWrapper doc;
    const bool loaded = doc.LoadXML(FromUtf8(c.text)) == 1;
    std::vector<StreamDomElement> expected;
    if (loaded) CollectStreamDomElements(CXmlNodeWrapper(doc.AsNode()), 0, expected);

    CXmlStreamReader reader(c.text);
    size_t index = 0;
    for (; reader.NextElement(); ++index) {
      EXPECT_NE(reader.Name(), u"leak");
      if (!loaded) continue;
      ASSERT_LT(index, expected.size());
      CXmlNodeWrapper& node = expected[index].node;
      SCOPED_TRACE(ToUtf8(node.Name().Str()));
      EXPECT_EQ(reader.Depth(), expected[index].depth);
      EXPECT_EQ(reader.Name(), node.Name());
      for (int i = 0; i < node.NumAttributes(); ++i)
        EXPECT_EQ(reader.Attribute(ToUtf8(node.GetAttribName(i).Str()).c_str()), node.GetAttribVal(i));
      for (const char* name : kStreamProbeNames) EXPECT_EQ(reader.Attribute(name), node.GetValue(FromUtf8(name)));
    }
    EXPECT_EQ(reader.Failed(), !loaded);
    if (loaded) {
      EXPECT_EQ(index, expected.size());
    }
  }
}

// After reporting the error in a truncated text, libxml2's reader reads on
// and brings the root back, one level deeper each time round; the stream
// must stay at its end.
TEST(CXmlStreamReaderTest, StaysAtTheEndAfterAnError) {
  const std::string text = "<r><b x=\"1\">";
  CXmlStreamReader reader(text);
  EXPECT_EQ(reader.Depth(), -1);
  EXPECT_EQ(reader.Attribute("x"), u"");
  ASSERT_TRUE(reader.NextElement());
  ASSERT_TRUE(reader.NextElement());
  EXPECT_EQ(reader.Attribute("x"), u"1");
  for (int call = 0; call < 3; ++call) {
    EXPECT_FALSE(reader.NextElement());
    EXPECT_TRUE(reader.Failed());
  }
  EXPECT_EQ(reader.Depth(), -1);
  EXPECT_EQ(reader.Name(), u"");
  EXPECT_EQ(reader.Attribute("x"), u"");
}

// Read as UCS-4 for the zeros of its first bytes, such a text had libxml2
// print conversion errors on stderr; a zero byte fails the text at once.
TEST(CXmlStreamReaderTest, ATextWithAZeroByteFailsSilently) {
  const std::string texts[] = {std::string("<\0\0\0<r/>", 8), std::string("<r/>\0", 5)};
  for (const std::string& text : texts) {
    testing::internal::CaptureStderr();
    CXmlStreamReader reader(text);
    EXPECT_FALSE(reader.NextElement());
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
}
