/*
 * Checks the XML wrapper against small files in a temporary folder: loading, XPath queries,
 * changes to a node and the saved bytes. A CXMLDocument loads a file, its queries hand out
 * CXMLNode handles, and a text set through a handle shows up in what Save writes. The HRESULT
 * tells a failure from a query that just matches nothing, which is S_FALSE.
 */
#include "updater/core/xml/CXMLDocument.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/tests/TempFolder.h"

namespace Qn::Updater {
namespace {

TEST(CXMLDocumentTest, AWrapperWithoutDocumentAnswersEPointer) {
  CXMLDocument xml;
  std::vector<CXMLNode> nodes;
  CXMLNode node;

  EXPECT_EQ(xml.SelectNodes(u"a", nodes), E_POINTER);
  EXPECT_EQ(xml.SelectSingleNode(u"a", node), E_POINTER);
  EXPECT_EQ(xml.Save(u"C:\\x.xml"), E_POINTER);
  // The path is checked before the document, so an empty one gives E_INVALIDARG even here.
  EXPECT_EQ(xml.Save(u""), E_INVALIDARG);
  EXPECT_TRUE(xml.Root().IsNull());
  EXPECT_EQ(node.SetAttribute(u"a", u"b"), E_POINTER);
}

TEST(CXMLDocumentTest, AFileThatCannotBeReadFailsWithTheSystemsReason) {
  const TempFolder folder;
  CXMLDocument xml;

  EXPECT_EQ(xml.Load(folder.Windows(u"missing.xml")), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(xml.HasDocument());
  EXPECT_FALSE(xml.ParseError().reason.IsEmpty());
}

TEST(CXMLDocumentTest, QueriesSelectInDocumentOrderAndSayWhenNothingMatches) {
  const TempFolder folder;
  folder.WriteFile("a.xml", "<r><e n=\"1\"/><x><e n=\"3\"/></x><e n=\"2\"/></r>");
  CXMLDocument xml;
  ASSERT_EQ(xml.Load(folder.Windows(u"a.xml")), S_OK);
  std::vector<CXMLNode> nodes;
  CXMLNode node;
  CString value;

  // Only the children of r match; the e with n = 3 lies below x, so the second node is the one
  // with n = 2.
  ASSERT_EQ(xml.SelectNodes(u"r/e", nodes), S_OK);
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[1].GetAttribute(u"n", value), S_OK);
  EXPECT_EQ(value, u"2");
  EXPECT_EQ(nodes[1].GetAttribute(u"m", value), S_FALSE);
  EXPECT_EQ(xml.SelectSingleNode(u"r/e[@n='2']", node), S_OK);
  EXPECT_EQ(xml.SelectSingleNode(u"r/e[@n='3']", node), S_FALSE);
  EXPECT_TRUE(node.IsNull());
  EXPECT_EQ(xml.SelectNodes(u"r/e[", nodes), E_FAIL);
  // A valid expression, but it gives a number and not nodes.
  EXPECT_EQ(xml.SelectNodes(u"count(r/e)", nodes), E_FAIL);
  // The failed queries and the one without a match count too: three SelectNodes and two
  // SelectSingleNode.
  EXPECT_EQ(xml.QueryCount(), 5u);
}

TEST(CXMLDocumentTest, TextsAreStoredLiterallyAndWhitespaceIsKept) {
  const TempFolder folder;
  folder.WriteFile("a.xml", "<r>\n  <t>old<b/></t>\n</r>");
  CXMLDocument xml;
  ASSERT_EQ(xml.Load(folder.Windows(u"a.xml")), S_OK);
  CXMLNode node;
  ASSERT_EQ(xml.SelectSingleNode(u"r/t", node), S_OK);

  EXPECT_EQ(node.SetText(u"&amp; <x>"), S_OK);
  EXPECT_EQ(node.SetText(u"bell\a"), E_INVALIDARG);
  ASSERT_EQ(xml.Save(folder.Windows(u"b.xml")), S_OK);

  // The refused text left the one before it in place.
  EXPECT_EQ(node.GetText(), u"&amp; <x>");
  EXPECT_EQ(folder.ReadFile("b.xml"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<r>\n  <t>&amp;amp; &lt;x&gt;</t>\n</r>\n");
}

}  // namespace
}  // namespace Qn::Updater
