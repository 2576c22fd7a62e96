// The XML update service against the stand-in's scripted answers: the index
// at start and on the timer, menu indexes and documents on request.
#include "driver/engine/XmlSvr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "driver/engine/SysConfig.h"
#include "driver/tests/HttpTestSupport.h"
#include "driver/tests/LittleEndian.h"
#include "driver/tests/ServedIds.h"
#include "driver/tests/ZipWriter.h"

namespace {

using Qn::Drive::Engine::SysConfig;
using Qn::Drive::Engine::FileSvr::XmlSvr;

constexpr int32_t kCode = 7;

// An XML index or menu index: head, then {key, version} entries.
std::string XmlIndex(int32_t version, std::initializer_list<std::pair<int32_t, int32_t>> entries) {
  std::string bytes = Int32s({static_cast<int32_t>(12 + 8 * entries.size()), static_cast<int32_t>(entries.size()),
                              version});
  for (const auto& [key, entryVersion] : entries)
    bytes += Int32s({key, entryVersion});
  return bytes;
}

std::string Document(int32_t version) {
  return "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<!-- " + std::to_string(version) + " -->\n<page/>\n";
}

class XmlSvrTest : public HttpTest {
 protected:
  void SetUp() override {
    HttpTest::SetUp();
    SysConfig& config = *SysConfig::GetInstance();
    config.SetAt(SysConfig::XmlPath, temp.Windows(u"xml"));
    config.SetAt(SysConfig::XmlUrl, Url("/file"));
  }
  void TearDown() override {
    service.Stop();
    HttpTest::TearDown();
  }

  // xml.dat listing the menu's index version, the menu index listing the
  // document's version, and the document itself when it has a version.
  void WriteTree(int32_t menuVersion, int32_t listedDocument, std::optional<int32_t> document) {
    temp.WriteFile("xml/xml.dat", XmlIndex(5, {{kMenu, menuVersion}, {102, 1}}));
    temp.WriteFile("xml/101/101.dat", XmlIndex(3, {{kCode, listedDocument}}));
    if (document)
      temp.WriteFile("xml/101/7.xml", Document(*document));
  }
  void Answer(const std::string& body, int status = 200) { server.Answer("/file", ReplyOnce(status, body)); }
  std::string Zipped(const std::string& name, const std::string& content) const {
    return PacketBytes(0x20, ZipBytes(temp.Linux("made.zip"), {{name, content}}));
  }
  // XmlFile's answer as UTF-8, for readable failures.
  std::string File(int32_t code, int32_t menuId) const { return ToUtf8(service.XmlFile(code, menuId).GetString()); }
  // A path of the tree as the service spells it: '\' throughout.
  std::string InTree(const std::u16string& relative) const {
    std::string path = ToUtf8(temp.Windows(u"xml\\" + relative).GetString());
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  }
  std::string DocumentPath() const { return InTree(u"101\\7.xml"); }
  // Whatever the outcome, no file staged beside a target or .zip is left over.
  void ExpectNoLeftovers() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.Linux("xml"))) {
      EXPECT_EQ(entry.path().filename().string().find(".~"), std::string::npos) << entry.path();
      EXPECT_NE(entry.path().extension(), ".zip") << entry.path();
    }
  }

  XmlSvr& service = *XmlSvr::GetInstance();
};

TEST_F(XmlSvrTest, ACurrentDocumentIsAnsweredFromDiskWithoutARequest) {
  WriteTree(3, 12, 12);
  ASSERT_TRUE(service.Start());
  EXPECT_EQ(File(kCode, kMenu), DocumentPath());
  EXPECT_TRUE(RequestTargets(server).empty());
}

TEST_F(XmlSvrTest, AStaleDocumentIsFetchedOnceWithItsLocalVersion) {
  WriteTree(3, 12, 11);
  ASSERT_TRUE(service.Start());
  Answer(Zipped("7.xml", Document(12)));
  EXPECT_EQ(File(kCode, kMenu), DocumentPath());
  EXPECT_EQ(temp.ReadFile("xml/101/7.xml"), Document(12));
  EXPECT_EQ(File(kCode, kMenu), DocumentPath());
  EXPECT_EQ(RequestTargets(server), std::vector<std::string>{"/file?t=1&st=2&mid=101&code=7&mf=11&zip=1"});
  ExpectNoLeftovers();
}

TEST_F(XmlSvrTest, WithoutXmlDatTheStartFetchesTheIndexAndARequestTheMenuIndex) {
  const std::string index = XmlIndex(5, {{kMenu, 3}});
  const std::string menu = XmlIndex(3, {{kCode, 12}});
  Answer(PacketBytes(0, index));
  Answer(Zipped("101.dat", menu));
  Answer(PacketBytes(0, Document(12)));
  Answer("");
  ASSERT_TRUE(service.Start());
  EXPECT_EQ(temp.ReadFile("xml/xml.dat"), index);

  EXPECT_EQ(File(kCode, kMenu), DocumentPath());
  EXPECT_EQ(temp.ReadFile("xml/101/101.dat"), menu);
  EXPECT_EQ(temp.ReadFile("xml/101/7.xml"), Document(12));
  service.RefreshIndex();
  EXPECT_EQ(Logged(u"xml-index is up-to-date."), 1);
  EXPECT_EQ(RequestTargets(server), (std::vector<std::string>{"/file?t=1&st=0&mf=0", "/file?t=1&st=1&mid=101&mf=0",
                                                 "/file?t=1&st=2&mid=101&code=7&mf=-1&zip=1",
                                                 "/file?t=1&st=0&mf=5"}));
  ExpectNoLeftovers();
}

// An index answer that did not parse used to be written over xml.dat (or the
// menu index) and to empty the index in memory, so every document failed
// until a later refresh brought a sound one.
TEST_F(XmlSvrTest, AnInvalidNewIndexKeepsThePreviousIndexAndItsFile) {
  WriteTree(3, 12, 12);
  const std::string held = temp.ReadFile("xml/xml.dat");
  ASSERT_TRUE(service.Start());
  const std::string invalid = Int32s({12 + 8, 2, 6, kMenu, 4});  // count says 2, holds 1
  const struct {
    const char* name;
    std::string answer;
  } cases[] = {{"plain", PacketBytes(0, invalid)}, {"zipped", Zipped("xml.dat", invalid)}};
  int refused = 0;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Answer(row.answer);
    service.RefreshIndex();
    EXPECT_EQ(Logged(u"fail to parse xml-index data."), ++refused);
    EXPECT_EQ(temp.ReadFile("xml/xml.dat"), held);
    EXPECT_EQ(File(kCode, kMenu), DocumentPath());
    EXPECT_EQ(RequestTargets(server).size(), static_cast<size_t>(refused)) << "the held index still says the menu is current";
  }
  ExpectNoLeftovers();

  // The same for a menu index: xml.dat now lists another version of it.
  temp.WriteFile("xml/xml.dat", XmlIndex(9, {{kMenu, 4}}));
  const std::string menu = temp.ReadFile("xml/101/101.dat");
  service.Stop();
  ASSERT_TRUE(service.Start());
  Answer(PacketBytes(0, invalid));
  EXPECT_EQ(File(kCode, kMenu), DocumentPath()) << "the older document is still there";
  EXPECT_EQ(Logged(u"fail to parse menu-index(xml)."), 1);
  EXPECT_EQ(Logged(u"fail to check xml(101, 7)."), 1);
  EXPECT_EQ(temp.ReadFile("xml/101/101.dat"), menu);
}

TEST_F(XmlSvrTest, AppendAnswersAreRefusedAtEveryLevel) {
  WriteTree(4, 13, 12);  // the menu index and the document are stale
  ASSERT_TRUE(service.Start());
  const std::string append = PacketBytes(0x01, "tail");
  Answer(append);
  service.RefreshIndex();
  EXPECT_EQ(Logged(u"fail to unpacket xml-index."), 1);
  Answer(append);
  EXPECT_EQ(File(kCode, kMenu), DocumentPath());
  EXPECT_EQ(Logged(u"fail to unpacket xml-menuIndex."), 1);

  temp.WriteFile("xml/101/101.dat", XmlIndex(4, {{kCode, 13}}));
  service.Stop();
  ASSERT_TRUE(service.Start());
  Answer(append);
  EXPECT_EQ(File(kCode, kMenu), DocumentPath());
  EXPECT_EQ(Logged(u"fail to unpacket xml."), 1);
  EXPECT_EQ(Logged(u"error: should be re-trans."), 3);
  EXPECT_EQ(temp.ReadFile("xml/101/7.xml"), Document(12));
}

TEST_F(XmlSvrTest, ADocumentWithoutCommentIsFetchedEachTime) {
  WriteTree(3, 12, std::nullopt);
  ASSERT_TRUE(service.Start());
  const std::string bare = "<?xml version=\"1.0\"?>\n<page/>\n";
  Answer(PacketBytes(0, bare));
  Answer(PacketBytes(0, bare));
  EXPECT_EQ(File(kCode, kMenu), DocumentPath());
  EXPECT_EQ(File(kCode, kMenu), DocumentPath());
  EXPECT_EQ(temp.ReadFile("xml/101/7.xml"), bare);
  EXPECT_EQ(RequestTargets(server), std::vector<std::string>(2, "/file?t=1&st=2&mid=101&code=7&mf=-1&zip=1"));
}

TEST_F(XmlSvrTest, AMenuIndexOfAnotherVersionIsLoggedAndUsed) {
  WriteTree(4, 12, 12);
  ASSERT_TRUE(service.Start());
  Answer(PacketBytes(0, XmlIndex(6, {{kCode, 12}})));
  Answer(PacketBytes(0, XmlIndex(6, {{kCode, 12}})));
  EXPECT_EQ(File(kCode, kMenu), DocumentPath());
  EXPECT_EQ(Logged(u"error(xml): flag of 101 is 6, but 4 in main-index."), 1);
  EXPECT_EQ(Logged(u"fail to check xml("), 0);
  // Still not what xml.dat lists, so the next request asks again.
  EXPECT_EQ(File(kCode, kMenu), DocumentPath());
  EXPECT_EQ(RequestTargets(server), (std::vector<std::string>{"/file?t=1&st=1&mid=101&mf=3", "/file?t=1&st=1&mid=101&mf=6"}));
}

TEST_F(XmlSvrTest, AFailedCheckGivesTheOlderDocumentOrNothing) {
  WriteTree(3, 12, 11);
  ASSERT_TRUE(service.Start());
  server.Answer("/file", Reply(404, ""));
  EXPECT_EQ(File(kCode, kMenu), DocumentPath());
  EXPECT_EQ(Logged(u"fail to dnload xml."), 1);

  EXPECT_EQ(File(kCode, 103), "") << "a menu xml.dat does not list";
  EXPECT_EQ(Logged(u"fail to find menu in xml-index: 103"), 1);
  temp.WriteFile("xml/103/7.xml", Document(1));
  EXPECT_EQ(File(kCode, 103), InTree(u"103\\7.xml"));
  EXPECT_EQ(File(8, kMenu), "") << "a code the menu index does not list";
  EXPECT_EQ(Logged(u"fail to find file-id in menu."), 1);
  EXPECT_EQ(Logged(u"fail to check xml("), 4);
}

// The refresh read the address and the index's version without the lock
// while a Start on another thread wrote them: a data race that
// ThreadSanitizer reports whichever thread comes first, since nothing else
// orders the two (xml.dat is there, so the start sends no request).
TEST_F(XmlSvrTest, ARefreshRunsWhileTheServiceStartsAgain) {
  WriteTree(3, 12, 12);
  ASSERT_TRUE(service.Start());
  server.Answer("/file", Reply(200, ""));
  std::thread refresh([&] { service.RefreshIndex(); });
  EXPECT_TRUE(service.Start());
  refresh.join();
  EXPECT_EQ(File(kCode, kMenu), DocumentPath());
  EXPECT_EQ(RequestTargets(server), std::vector<std::string>{"/file?t=1&st=0&mf=5"});
}

// A refresh took its answer whenever it came, and read the folder, address
// and version without the lock: an answer asked before a restart, or
// overtaken by another refresh, put back an older index, over xml.dat too.
// The first refresh's answer waits at the stand-in until the other step is
// over; it no longer lists the menu.
TEST_F(XmlSvrTest, AnAnswerToAnIndexNoLongerHeldIsNotTaken) {
  const std::string newer = XmlIndex(7, {{kMenu, 3}, {102, 1}});
  const struct {
    const char* name;
    std::function<bool()> meanwhile;
    std::vector<std::string> answers;  // the indexes answered after the held one
    std::optional<std::string> kept;   // xml.dat afterwards; none: the tree's
  } rows[] = {
      {"a restart", [&] { service.Stop(); return service.Start(); }, {}, std::nullopt},
      {"another refresh", [&] { service.RefreshIndex(); return true; }, {newer}, newer},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    server.Reset();
    service.Stop();
    WriteTree(3, 12, 12);
    const std::string tree = temp.ReadFile("xml/xml.dat");
    ASSERT_TRUE(service.Start());
    ScriptedAnswer stale = ReplyOnce(200, PacketBytes(0, XmlIndex(6, {{102, 1}})));
    stale.hold = true;
    server.Answer("/file", stale);
    for (const std::string& answer : row.answers)
      Answer(PacketBytes(0, answer));
    ASSERT_TRUE(WhileAnswerHeld(server, [&] { service.RefreshIndex(); }, row.meanwhile));
    EXPECT_EQ(temp.ReadFile("xml/xml.dat"), row.kept.value_or(tree));
    EXPECT_EQ(File(kCode, kMenu), DocumentPath());
    EXPECT_EQ(Logged(u"fail to find menu in xml-index: 101"), 0) << "the menu is listed";
  }
}

}  // namespace
