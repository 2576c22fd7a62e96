/*
 * Checks loading, saving, cloning and detaching of XML documents, reading the results back through
 * node wrappers taken from AsNode. Most cases put a file into the temporary folder or parse a
 * literal, change the tree, and then look at the reloaded document or at the raw bytes on disk.
 * Failed calls are expected to answer 0, and the cases also pin down what such a call leaves in
 * the document. Later cases cover handles that outlive their tree, documents used in parallel
 * threads, and byte-exact GB2312 files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "data/tests/XmlTestSupport.h"
#include "data/xml/CXmlDocumentWrapper.h"
#include "data/xml/CXmlNodeWrapper.h"

using Qn::Data::CXmlDocumentWrapper;
using Qn::Data::CXmlNodeWrapper;

TEST_F(XmlTest, LoadAnswersOneOnlyForAReadableWellFormedFile) {
  struct Case {
    const char* file;
    int loaded;
    const char16_t* root;
  };
  const Case cases[] = {{"settings.xml", 1, u"settings"}, {"malformed.xml", 0, u""}, {"gb2312.xml", 1, u"menu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CXmlDocumentWrapper doc;
    // Gives the document a root first. The empty name expected after malformed.xml then shows that
    // the failed parse dropped the old tree, not that there never was one.
    ASSERT_EQ(doc.LoadXML(u"<earlier/>"), 1);
    EXPECT_EQ(doc.Load(Copy(c.file)), c.loaded);
    CXmlNodeWrapper root(doc.AsNode());
    EXPECT_EQ(root.IsValid(), c.loaded);
    EXPECT_EQ(root.Name(), c.root);  // a malformed file leaves the document empty
  }
  CXmlDocumentWrapper doc;
  ASSERT_EQ(doc.LoadXML(u"<earlier/>"), 1);
  EXPECT_EQ(doc.Load(temp.Windows(u"missing.xml")), 0);
  EXPECT_EQ(CXmlNodeWrapper(doc.AsNode()).Name(), u"earlier");  // a missing file changes nothing
}

// An empty path makes Save go back to the path that Load remembered, which GetUrl returns.
TEST_F(XmlTest, SaveWithAnEmptyPathWritesBackInTheDeclaredEncoding) {
  const CString path = Copy("gb2312.xml");
  CXmlDocumentWrapper doc;
  ASSERT_EQ(doc.Load(path), 1);
  EXPECT_EQ(doc.GetUrl(), path);
  CXmlNodeWrapper root(doc.AsNode());
  EXPECT_EQ(root.GetValue(u"name"), u"中文");
  // Swapping the two characters makes the new value differ from the old one in its bytes, so a
  // Save that wrote nothing would be noticed below.
  root.SetValue(u"name", u"文中");
  EXPECT_EQ(doc.Save(u""), 1);

  const std::string bytes = temp.ReadFile("gb2312.xml");
  EXPECT_NE(bytes.find("encoding=\"GB2312\""), std::string::npos) << bytes;
  // These bytes are 文中 in GB2312. A file that merely kept the declaration but held UTF-8 would
  // fail here.
  EXPECT_NE(bytes.find("\xce\xc4\xd6\xd0"), std::string::npos) << bytes;
  CXmlDocumentWrapper again;
  ASSERT_EQ(again.Load(path), 1);
  EXPECT_EQ(CXmlNodeWrapper(again.AsNode()).GetValue(u"name"), u"文中");
  EXPECT_TRUE(Messages().empty());
}

// A file that was saved must load again: when the declared encoding cannot
// write the document so that it reads back, the file becomes UTF-8.
TEST_F(XmlTest, SaveFallsBackToUtf8WhenTheDeclaredEncodingWouldNotReadBack) {
  struct Case {
    const char* what;
    const char* declaration;
    const char16_t* child;
  };
  const Case cases[] = {
      {"UTF-7 writes its own declaration in its code", "<?xml version=\"1.0\" encoding=\"UTF-7\"?>", u"b"},
      {"Latin-1 cannot hold a new element's name", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", u"中文"},
  };
  // XML allows character references in attribute values but not in element names. In the Latin-1
  // row it is therefore the inserted element 中文, not the value 文中, that the encoding cannot carry.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CString path = Write("declared.xml", std::string(c.declaration) + "<a name=\"x\"/>");
    CXmlDocumentWrapper doc;
    ASSERT_EQ(doc.Load(path), 1);
    CXmlNodeWrapper root(doc.AsNode());
    root.SetValue(u"name", u"文中");
    root.InsertNode(0, c.child);
    // Changing the encoding still counts as success, so Save answers 1 and only the written
    // declaration shows the change.
    ASSERT_EQ(doc.Save(u""), 1);

    EXPECT_NE(temp.ReadFile("declared.xml").find("encoding=\"UTF-8\""), std::string::npos);
    CXmlDocumentWrapper again;
    ASSERT_EQ(again.Load(path), 1);
    CXmlNodeWrapper reread(again.AsNode());
    EXPECT_EQ(reread.GetValue(u"name"), u"文中");
    EXPECT_EQ(CXmlNodeWrapper(reread.GetNode(0)).Name(), c.child);
  }
}

TEST_F(XmlTest, SaveFailsWithoutATargetAndLeavesNoStrayFile) {
  CXmlDocumentWrapper doc;
  ASSERT_EQ(doc.LoadXML(u"<a/>"), 1);
  EXPECT_EQ(doc.GetUrl(), u"");
  EXPECT_EQ(doc.Save(u""), 0);  // text has no file to go back to
  EXPECT_EQ(doc.Save(temp.Windows(u"no-folder\\a.xml")), 0);
  EXPECT_EQ(doc.Save(temp.Windows(u"a.xml")), 1);
  // The parsed text had no declaration. The saved file gets one naming UTF-8, and a line end after
  // the root.
  EXPECT_EQ(temp.ReadFile("a.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a/>\n");
  // Lists the folder after two failed saves and one good one: only the target may remain, with no
  // partial or temporary file beside it. The log is left out of the comparison.
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(temp.Linux("")))
    if (entry.path().filename() != "data.log") files.push_back(entry.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"a.xml"});
}

TEST_F(XmlTest, OutsideXmlReadsNoLocalFileAndReachesNoNetwork) {
  // The file lies in the same folder that Copy puts the document in, so a relative reference could
  // reach it.
  temp.WriteFile("secret.txt", "SECRET");
  CXmlDocumentWrapper doc;
  ASSERT_EQ(doc.Load(Copy("external-entity.xml")), 1);
  CXmlNodeWrapper page(doc.AsNode());
  // The load succeeds and the text on both sides of the reference joins up, with nothing put in
  // between.
  EXPECT_EQ(page.GetText(), u"beforeafter");
  EXPECT_EQ(doc.GetXML().Find(u"SECRET"), -1);
}

TEST_F(XmlTest, NestedEntitiesAreRefusedRatherThanExpanded) {
  CXmlDocumentWrapper doc;
  // The result of Load is only printed, not checked: refusing the file and loading it with short
  // text both pass. What counts is that the text stays below a million units.
  const int loaded = doc.Load(Copy("entity-expansion.xml"));
  EXPECT_LT(CXmlNodeWrapper(doc.AsNode()).GetText().GetLength(), 1'000'000) << loaded;
}

TEST_F(XmlTest, LoadXmlTakesUtf16TextWhateverItsDeclarationSays) {
  CXmlDocumentWrapper doc;
  // The string is already UTF-16, so the declared GB2312 must not be used to decode it. GetXML
  // answers UTF-16 too and drops the encoding from the declaration.
  ASSERT_EQ(doc.LoadXML(u"<?xml version=\"1.0\" encoding=\"GB2312\"?><r a=\"中文\">时间</r>"), 1);
  CXmlNodeWrapper root(doc.AsNode());
  EXPECT_EQ(root.GetValue(u"a"), u"中文");
  EXPECT_EQ(root.GetText(), u"时间");
  EXPECT_EQ(doc.GetXML(), u"<?xml version=\"1.0\"?>\n<r a=\"中文\">时间</r>\n");
  // An unclosed element fails and empties the document, just as a malformed file does in Load.
  EXPECT_EQ(doc.LoadXML(u"<r>"), 0);
  EXPECT_FALSE(CXmlNodeWrapper(doc.AsNode()).IsValid());
}

TEST_F(XmlTest, AnEmptyDocumentWrapperAnswersEmptyAndGetUrlRaises) {
  CXmlDocumentWrapper doc;
  EXPECT_EQ(doc.IsValid(), 1);
  EXPECT_FALSE(doc.AsNode());  // a new document has no root
  // Detach takes the DOM document out of the wrapper, so a second Detach has nothing to give. From
  // here on the calls answer 0, null or empty text, except GetUrl, which raises.
  ASSERT_TRUE(doc.Detach());
  EXPECT_EQ(doc.IsValid(), 0);
  EXPECT_FALSE(doc.Detach());
  EXPECT_FALSE(doc.Clone());
  EXPECT_FALSE(doc.AsNode());
  EXPECT_EQ(doc.GetXML(), u"");
  EXPECT_EQ(doc.Load(Copy("settings.xml")), 0);
  EXPECT_EQ(doc.LoadXML(u"<a/>"), 0);
  EXPECT_EQ(doc.Save(temp.Windows(u"x.xml")), 0);
  EXPECT_EQ(RaisedCode([&] { doc.GetUrl(); }), XmlCode::Pointer);
}

TEST_F(XmlTest, CloneAndCopiesShareOrSeparateAsTheDomDoes) {
  CXmlDocumentWrapper doc;
  ASSERT_EQ(doc.LoadXML(u"<a x=\"1\"/>"), 1);
  // Copying the wrapper shares one tree, while Clone makes a second one. After x goes from 1 to 2
  // through doc, shared reads 2 and clone still reads 1.
  CXmlDocumentWrapper shared(doc);
  CXmlDocumentWrapper clone(doc.Clone());
  CXmlNodeWrapper(doc.AsNode()).SetValue(u"x", 2);
  EXPECT_EQ(CXmlNodeWrapper(shared.AsNode()).GetValue(u"x"), u"2");
  EXPECT_EQ(CXmlNodeWrapper(clone.AsNode()).GetValue(u"x"), u"1");
}

TEST_F(XmlTest, NodesOutliveTheirRemovalAndTheNextLoad) {
  // A node handle kept across a reload once pointed into a freed tree.
  CXmlDocumentWrapper doc;
  ASSERT_EQ(doc.Load(Copy("settings.xml")), 1);
  CXmlNodeWrapper root(doc.AsNode());
  CXmlNodeWrapper warning(root.GetNode(u"warning[@id='2']"));
  CXmlNodeWrapper limit(warning.GetNode(0));
  root.RemoveNode(warning.Interface());
  // Setting the text replaces the children of the removed element, which cuts limit off from it.
  // That is why limit has no parent at the end, although its own attribute is still readable.
  warning.SetText(u"replaced");
  ASSERT_EQ(doc.LoadXML(u"<other/>"), 1);
  EXPECT_EQ(limit.GetValue(u"value"), u"3.5");
  EXPECT_EQ(warning.GetText(), u"replaced");
  EXPECT_FALSE(limit.Parent());
}

TEST_F(XmlTest, WorkerThreadsParseAndQueryTheirOwnDocuments) {
  const CString path = Copy("settings.xml");
  std::vector<std::thread> workers;
  std::vector<CString> names(4);
  // The vector has its full size before the first thread starts and does not grow, so each worker
  // writes its own element without a lock.
  for (size_t t = 0; t < names.size(); ++t)
    workers.emplace_back([&, t] {
      for (int round = 0; round < 50; ++round) {
        CXmlDocumentWrapper doc;
        if (doc.Load(path) != 1) return;
        CXmlNodeWrapper root(doc.AsNode());
        CXmlNodeWrapper(root.InsertNode(0, u"added")).SetValue(u"round", round);
        // XPath counts from 1 and counts only warning elements here, so the element inserted at
        // the front does not shift the result: it remains the one named "second".
        names[t] = CXmlNodeWrapper(root.GetNode(u"warning[2]")).GetValue(u"name");
      }
    });
  for (std::thread& worker : workers) worker.join();
  for (const CString& name : names) EXPECT_EQ(name, u"second");
}

// The portfolio writes its import definitions from a text declaring "gb2312"
// and reads them back: the file must keep that encoding, and a file loaded
// and saved unchanged must keep every byte.
TEST_F(XmlTest, Gb2312FilesRoundTripByteForByte) {
  CXmlDocumentWrapper made;
  ASSERT_EQ(made.LoadXML(u"<?xml version=\"1.0\" encoding=\"gb2312\"?><file name=\"中文\"/>"), 1);
  CXmlNodeWrapper root(made.AsNode());
  CXmlNodeWrapper import(root.InsertNode(0, u"import"));
  import.SetValue(u"seperator", u"2");
  // Builds import, defitem and dataformat inside one another, each InsertNode returning the new
  // element for the next call.
  CXmlNodeWrapper(CXmlNodeWrapper(import.InsertNode(0, u"defitem")).InsertNode(0, u"dataformat")).SetText(u"买入/卖出");
  ASSERT_EQ(made.Save(temp.Windows(u"made.xml")), 1);
  const std::string written = temp.ReadFile("made.xml");
  // Searching backwards from position 0 can match only at the start, so this tests that the file
  // begins with the declaration, its lower-case spelling kept.
  EXPECT_EQ(written.rfind("<?xml version=\"1.0\" encoding=\"gb2312\"?>\n", 0), 0u) << written;
  EXPECT_NE(written.find("\xd6\xd0\xce\xc4"), std::string::npos) << written;  // 中文 in GB2312
  EXPECT_NE(written.find("\xc2\xf2\xc8\xeb"), std::string::npos) << written;  // 买入

  for (const char* file : {"made.xml", "gb2312.xml"}) {
    SCOPED_TRACE(file);
    // made.xml was already written by the Save above, while gb2312.xml must first be copied in.
    // The path is therefore worked out before the file is read for its original bytes.
    const CString path = std::string(file) == "made.xml" ? temp.Windows(u"made.xml") : Copy(file);
    const std::string before = temp.ReadFile(file);
    CXmlDocumentWrapper doc;
    ASSERT_EQ(doc.Load(path), 1);
    ASSERT_EQ(doc.Save(temp.Windows(u"again.xml")), 1);
    EXPECT_EQ(temp.ReadFile("again.xml"), before);
  }
}
