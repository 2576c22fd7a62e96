/*
 * Exercises node and node-list wrappers on the tree of settings.xml: children by index, XPath
 * queries, attributes, text, and inserting, moving and removing nodes. The fixture loads a copy
 * before each test and keeps the document and its root, which the tests change in place and then
 * compare by child names or serialized XML. Misuse shows in two ways, which the cases keep apart:
 * a null or empty answer, or a raised code that RaisedCode returns, with 0 for none.
 */
#include <gtest/gtest.h>

#include "data/tests/XmlTestSupport.h"
#include "data/xml/CXmlDocumentWrapper.h"
#include "data/xml/CXmlNodeListWrapper.h"
#include "data/xml/CXmlNodeWrapper.h"

using Qn::Data::CXmlDocumentWrapper;
using Qn::Data::CXmlNodeListWrapper;
using Qn::Data::CXmlNodeWrapper;
using Qn::Data::IXMLDOMNodePtr;

namespace {

class XmlNodeTest : public XmlTest {
 protected:
  // The base set-up runs before Copy uses the fixture. In GoogleTest a fatal failure in SetUp
  // skips the test body, so no test runs on a document that did not load.
  void SetUp() override {
    XmlTest::SetUp();
    ASSERT_EQ(doc.Load(Copy("settings.xml")), 1);
    root = doc.AsNode();
  }
  // The names of the root's children, comma-separated.
  CString ChildNames() {
    CString names;
    for (int i = 0; i < root.NumNodes(); ++i) {
      CXmlNodeWrapper child(root.GetNode(i));
      // Comments and text nodes have no name, so their node type stands in: a comment shows up as
      // "comment" in the expected lists.
      names += (names.IsEmpty() ? u"" : u",") + (child.Name().IsEmpty() ? child.NodeType() : child.Name());
    }
    return names;
  }

  CXmlDocumentWrapper doc;
  // A handle into the tree of doc. It does not follow a reload, so a test that loads doc again
  // must take the root anew.
  CXmlNodeWrapper root;
};

}  // namespace

// The valid indexes are 0 to 3, and both 4 and -1 answer null. Blank text between the elements is
// not counted, so indexes do not depend on how the file is indented.
TEST_F(XmlNodeTest, ChildrenAreTheNodesAsWrittenWithoutBlankText) {
  EXPECT_EQ(ChildNames(), u"warning,warning,comment,param");
  EXPECT_FALSE(root.GetNode(4));
  EXPECT_FALSE(root.GetNode(-1));
  CXmlNodeWrapper param(root.GetNode(3));
  EXPECT_EQ(param.GetText(), u"plain & simple");
  EXPECT_EQ(param.GetXML(), u"<param>plain &amp; simple</param>");
  CXmlNodeWrapper text(param.GetNode(0));
  EXPECT_EQ(text.NodeType(), u"text");
  EXPECT_EQ(text.Name(), u"");
  EXPECT_EQ(CXmlNodeWrapper(text.Parent()).Name(), u"param");
  EXPECT_EQ(CXmlNodeWrapper(param.GetPrevSibling()).NodeType(), u"comment");
  EXPECT_FALSE(param.GetNextSibling());
  CXmlNodeWrapper document(root.Parent());
  EXPECT_EQ(document.NodeType(), u"document");
  // For a document node this is null. Other nodes, such as root in the next check, answer the
  // document they belong to.
  EXPECT_FALSE(document.ParentDocument());
  EXPECT_EQ(CXmlNodeWrapper(CXmlDocumentWrapper(root.ParentDocument()).AsNode()).Name(), u"settings");
}

TEST_F(XmlNodeTest, QueriesAnswerNullForNothingAndForBrokenQueries) {
  struct Case {
    const char16_t* query;
    const char16_t* found;  // the id attribute of the node found; null for none
  };
  // The first row matches two elements and gets the first in document order. The null rows are no
  // match, a syntax error, a result that is a number instead of nodes, an undeclared prefix and an
  // empty query; the caller cannot tell them apart.
  const Case cases[] = {{u"warning", u"1"},     {u"warning[@name='second']", u"2"}, {u"missing", nullptr},
                        {u"warning[", nullptr}, {u"count(warning)", nullptr},        {u"x:warning", nullptr},
                        {u"", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.query));
    CXmlNodeWrapper found(root.FindNode(c.query));
    EXPECT_EQ(found.IsValid(), c.found != nullptr);
    if (c.found) EXPECT_EQ(found.GetValue(u"id"), c.found);
  }
  EXPECT_FALSE(root.FindNodes(u"warning["));
  CXmlNodeWrapper attribute(root.GetNode(u"warning/@name"));
  EXPECT_EQ(attribute.NodeType(), u"attribute");
  EXPECT_EQ(attribute.GetText(), u"first");
  // In the DOM an attribute has no parent node. RemoveNodes depends on a parent, so it cannot
  // remove attributes.
  EXPECT_FALSE(attribute.Parent());
}

TEST_F(XmlNodeTest, AttributesAreReadReplacedAndFormatted) {
  CXmlNodeWrapper warning(root.GetNode(0));
  EXPECT_EQ(warning.GetValue(u"absent"), u"");
  warning.SetValue(u"name", u"renamed");
  EXPECT_EQ(warning.NumAttributes(), 2);  // replaced, not added
  EXPECT_EQ(warning.GetAttribName(1), u"name");
  EXPECT_EQ(warning.GetAttribVal(1), u"renamed");
  EXPECT_EQ(warning.GetAttribName(2), u"");
  EXPECT_EQ(warning.GetAttribVal(-1), u"");

  // Each row is a lambda so that the compiler picks the SetValue overload from the argument's
  // type. All rows write the same attribute v, each replacing the last.
  struct Case {
    const char* row;
    std::function<void(CXmlNodeWrapper&)> set;
    const char16_t* text;
  };
  // Floating values are written with six decimals, so 3.5 becomes 3.500000, and bools as True or
  // False. The smallest int is written as a subtraction because 2147483648 does not fit an int and
  // its negation would have a wider type.
  const Case cases[] = {
      {"double", [](CXmlNodeWrapper& n) { n.SetValue(u"v", 3.5); }, u"3.500000"},
      {"float", [](CXmlNodeWrapper& n) { n.SetValue(u"v", 0.25f); }, u"0.250000"},
      {"true", [](CXmlNodeWrapper& n) { n.SetValue(u"v", true); }, u"True"},
      {"false", [](CXmlNodeWrapper& n) { n.SetValue(u"v", false); }, u"False"},
      {"int", [](CXmlNodeWrapper& n) { n.SetValue(u"v", -2147483647 - 1); }, u"-2147483648"},
      {"short", [](CXmlNodeWrapper& n) { n.SetValue(u"v", short{-32768}); }, u"-32768"},
      {"markup", [](CXmlNodeWrapper& n) { n.SetValue(u"v", u"a<b & \"c\""); }, u"a<b & \"c\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    c.set(warning);
    EXPECT_EQ(warning.GetValue(u"v"), c.text);
  }
  // GetValue answers the plain text, so it cannot show whether the markup was escaped. Parsing the
  // serialized element again does.
  CXmlDocumentWrapper reread;
  ASSERT_EQ(reread.LoadXML(warning.GetXML()), 1);
  EXPECT_EQ(CXmlNodeWrapper(reread.AsNode()).GetValue(u"v"), u"a<b & \"c\"");
  // An XML name cannot contain a blank.
  EXPECT_EQ(RaisedCode([&] { warning.SetValue(u"bad name", 1); }), XmlCode::Fail);
}

TEST_F(XmlNodeTest, NodesWithoutAttributesRaiseOrIgnoreAsTheDomDoes) {
  CXmlNodeWrapper comment(root.GetNode(2));
  // On a comment, reading an attribute raises but setting one is ignored. The null wrapper below
  // is the other way round: reading answers empty text and setting raises.
  EXPECT_EQ(RaisedCode([&] { comment.GetValue(u"a"); }), XmlCode::Pointer);
  comment.SetValue(u"a", 1);  // nothing to set it on
  EXPECT_EQ(comment.NumAttributes(), 0);

  CXmlNodeWrapper none;
  EXPECT_EQ(none.IsValid(), 0);
  EXPECT_EQ(none.NumNodes(), 0);
  EXPECT_EQ(none.GetValue(u"a"), u"");
  EXPECT_FALSE(none.GetNode(u"a"));
  none.RemoveNodes(u"a");
  EXPECT_EQ(RaisedCode([&] { none.SetValue(u"a", 1); }), XmlCode::Pointer);
  EXPECT_EQ(RaisedCode([&] { none.InsertNode(0, u"a"); }), XmlCode::Pointer);
  EXPECT_EQ(RaisedCode([&] { none.ParentDocument(); }), XmlCode::Pointer);
}

TEST_F(XmlNodeTest, InsertNodePlacesBeforeTheIndexOrAppends) {
  struct Case {
    int index;
    const char16_t* names;
  };
  // With two children, index 0 and 1 place the new element before that child, and 5 lies past the
  // end, so it is appended.
  const Case cases[] = {{0, u"new,warning,warning"}, {1, u"warning,new,warning"}, {5, u"warning,warning,new"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    ASSERT_EQ(doc.LoadXML(u"<r><warning/><warning/></r>"), 1);
    // The old handle still refers to the tree before the reload, and ChildNames reads through
    // root.
    root = doc.AsNode();
    CXmlNodeWrapper added(root.InsertNode(c.index, u"new"));
    EXPECT_EQ(added.NumAttributes(), 0);
    EXPECT_EQ(added.GetText(), u"");
    EXPECT_EQ(ChildNames(), c.names);
  }
  // A document can have only one root element. This attempt answers null, whereas the name
  // starting with a digit below raises.
  EXPECT_FALSE(CXmlNodeWrapper(root.Parent()).InsertNode(0, u"second-root"));
  EXPECT_EQ(RaisedCode([&] { CXmlNodeWrapper(root.GetNode(0)).InsertNode(0, u"1st"); }), XmlCode::Fail);
}

TEST_F(XmlNodeTest, InsertedCopiesAndMovedNodesKeepTheTreeWhole) {
  CXmlDocumentWrapper other;
  ASSERT_EQ(other.LoadXML(u"<o><item k=\"1\"><sub/></item></o>"), 1);
  CXmlNodeWrapper item(CXmlNodeWrapper(other.AsNode()).GetNode(0));
  // A node from another document is inserted as a copy, and index 9 is past the end, so it lands
  // last.
  CXmlNodeWrapper copy(root.InsertNode(9, item.Interface()));
  EXPECT_EQ(copy.GetXML(), u"<item k=\"1\"><sub/></item>");
  EXPECT_EQ(CXmlNodeWrapper(other.AsNode()).NumNodes(), 1);  // the original stays

  CXmlNodeWrapper first(root.GetNode(0));
  // A node already in this tree is moved, not copied: param leaves index 3 for index 1.
  root.InsertAfter(first.Interface(), root.GetNode(u"param"));
  EXPECT_EQ(ChildNames(), u"warning,param,warning,comment,item");
  root.InsertBefore(root.GetNode(0), u"head");
  // With head in front, index 4 is now the comment.
  root.InsertAfter(root.GetNode(4), u"after-comment");
  EXPECT_EQ(ChildNames(), u"head,warning,param,warning,comment,after-comment,item");
  // The first argument is the node to be replaced. As item comes from the same tree, it leaves the
  // end and takes the place of head.
  root.ReplaceNode(root.GetNode(u"head"), root.GetNode(u"item"));
  EXPECT_EQ(ChildNames(), u"item,warning,param,warning,comment,after-comment");

  // limit is a grandchild of root, so below it serves as a node that is real but not a child of
  // root. That gives InvalidArgument, while a null reference node gives Pointer.
  CXmlNodeWrapper limit(root.GetNode(u"warning/limit"));
  EXPECT_EQ(RaisedCode([&] { limit.InsertAfter(IXMLDOMNodePtr(), u"x"); }), XmlCode::Pointer);
  EXPECT_EQ(RaisedCode([&] { root.InsertAfter(limit.Interface(), u"x"); }), XmlCode::InvalidArgument);
  EXPECT_EQ(RaisedCode([&] { root.RemoveNode(limit.Interface()); }), XmlCode::InvalidArgument);
  // A node cannot go below itself.
  EXPECT_EQ(RaisedCode([&] { limit.InsertAfter(IXMLDOMNodePtr(), root.Interface()); }), XmlCode::Pointer);
  CXmlNodeWrapper limitParent(limit.Parent());
  // InsertBefore with a null reference appends, as in the DOM, so the code expected here comes
  // from ReplaceNode.
  EXPECT_EQ(RaisedCode([&] { limit.InsertBefore(nullptr, u"x"), limit.ReplaceNode(nullptr, nullptr); }),
            XmlCode::Pointer);
  // Code 0 means nothing was raised: the new holder now has y as its child, which the next step
  // uses as its reference node.
  EXPECT_EQ(RaisedCode([&] { CXmlNodeWrapper(limitParent.InsertNode(0, u"holder")).InsertBefore(nullptr, u"y"); }),
            0u);
  CXmlNodeWrapper holder(limitParent.GetNode(0));
  // The reference node is valid this time, so the call gets as far as the cycle: root is an
  // ancestor of holder and cannot go inside it.
  EXPECT_EQ(RaisedCode([&] { holder.InsertAfter(holder.GetNode(0), root.Interface()); }), XmlCode::Fail);
  EXPECT_EQ(RaisedCode([&] { root.InsertNode(0, IXMLDOMNodePtr()); }), XmlCode::Pointer);
}

TEST_F(XmlNodeTest, RemoveNodesLogsWhatItCannotRemoveAndGoesOn) {
  // Five nodes match: two attributes, the comment and two elements. Failing on the attributes must
  // not stop the others from going, so only param is left.
  root.RemoveNodes(u"warning/@id | comment() | warning");
  EXPECT_EQ(ChildNames(), u"param");
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 2u);  // the two attributes, which have no parent node
  EXPECT_NE(messages[0].find("XML: RemoveNodes"), std::string::npos) << messages[0];
  // Unlike FindNode, which answers null for a broken query, RemoveNodes raises.
  EXPECT_EQ(RaisedCode([&] { root.RemoveNodes(u"warning["); }), XmlCode::Fail);
}

TEST_F(XmlNodeTest, SetTextReplacesTheChildren) {
  CXmlNodeWrapper warning(root.GetNode(1));
  CXmlNodeWrapper limit(warning.GetNode(0));
  // Only the children are replaced: both attributes stay, and limit leaves the tree but remains
  // readable through its handle.
  warning.SetText(u"a < b");
  EXPECT_EQ(warning.GetXML(), u"<warning id=\"2\" name=\"second\">a &lt; b</warning>");
  EXPECT_EQ(limit.GetValue(u"value"), u"3.5");
  warning.SetText(u"");
  // Empty text leaves no child at all, not an empty text node.
  EXPECT_EQ(warning.NumNodes(), 0);
  CXmlNodeWrapper comment(root.GetNode(2));
  comment.SetText(u"new comment");
  EXPECT_EQ(comment.GetXML(), u"<!--new comment-->");
}

TEST_F(XmlNodeTest, NodeListsWalkAndBecomeDocuments) {
  // A union comes back in document order, so both warnings precede param, and the comment between
  // them is not matched.
  CXmlNodeListWrapper list(root.FindNodes(u"warning | param"));
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(CXmlNodeWrapper(list.Next()).GetValue(u"id"), u"1");
  EXPECT_EQ(CXmlNodeWrapper(list.Next()).GetValue(u"id"), u"2");
  EXPECT_EQ(CXmlNodeWrapper(list.Next()).Name(), u"param");
  EXPECT_FALSE(list.Next());
  list.Start();
  EXPECT_EQ(CXmlNodeWrapper(list.Next()).GetValue(u"id"), u"1");
  // Node counts from 0, so 2 is the last of three. Past the end it answers null, as Next does.
  EXPECT_FALSE(list.Node(3));
  EXPECT_EQ(CXmlNodeWrapper(list.Node(2)).Name(), u"param");

  CXmlDocumentWrapper copies(list.AsDocument());
  EXPECT_EQ(copies.GetXML(),
            u"<?xml version=\"1.0\"?>\n<NodeList><warning id=\"1\" name=\"first\"/><warning id=\"2\" "
            u"name=\"second\"><limit value=\"3.5\"/></warning><param>plain &amp; simple</param></NodeList>\n");
  // A query without a match still gives a usable list, which becomes a bare NodeList element. Only
  // a broken query gives a null one.
  CXmlDocumentWrapper none(CXmlNodeListWrapper(root.FindNodes(u"missing")).AsDocument());
  EXPECT_EQ(CXmlNodeWrapper(none.AsNode()).Name(), u"NodeList");
  EXPECT_EQ(CXmlNodeWrapper(none.AsNode()).NumNodes(), 0);
  // An attribute cannot be a child of the NodeList element.
  EXPECT_EQ(RaisedCode([&] { CXmlNodeListWrapper(root.FindNodes(u"@version")).AsDocument(); }), XmlCode::Fail);

  CXmlNodeListWrapper empty;
  EXPECT_EQ(empty.IsValid(), 0);
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_FALSE(empty.Next());
  EXPECT_FALSE(empty.AsDocument());
}
