#include "services/XmlService.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/base/tests/TempFolder.h"
#include "services/DataFormats.h"
#include "services/StandInServer.h"
#include "services/XmlDocuments.h"
#include "services/tests/ExpectStatuses.h"
#include "services/tests/ZipReader.h"

namespace {

using namespace Qn::Services;

using TwoFieldEntries = std::vector<std::pair<int32_t, int32_t>>;

// The number is read after leading blanks and stops at the first character that is not a digit: a
// tab and then -3x gives -3. A number too large for 32 bits ends at INT32_MAX instead of wrapping.
// A document without a closed comment line has no version at all, which differs from version 0.
TEST(XmlDocumentVersionTest, TheFirstCommentLineGivesTheVersion) {
  const std::pair<const char*, std::optional<int32_t>> cases[] = {
      {"<?xml version=\"1.0\"?>\n<!-- 12 -->\n<a/>", 12},
      {"<!--7--><!-- 8 -->", 7},
      {"<a/><!--\t-3x -->", -3},
      {"<!-- 2 -->\r\n", 2},
      {"<!-- none -->", 0},                         // read as far as it is a number
      {"<a/>\n", std::nullopt},                     // no comment
      {"<!-- 7\n-->\n<!-- 8 -->", std::nullopt},    // the first comment line is not closed
      {"", std::nullopt},
      {"<!-- 99999999999 -->", INT32_MAX},
  };
  for (const auto& [text, version] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(XmlDocumentVersion(text), version);
  }
}

// Each test gets its own folder and server, so faults, skews and extra documents set in one test
// do not reach the next.
class XmlServiceTest : public testing::Test {
 protected:
  // Menu 101 gets one document with a version and two without: the second has no comment, and the
  // third does not close its comment on the first line. Menu 102 has a single document of version
  // 1.
  void SetUp() override {
    Write(101, 1, "<?xml version=\"1.0\"?>\n<!-- 3 -->\n<a/>\n");
    Write(101, 2, "<a/>\n");
    Write(101, 3, "<!-- 5\n-->\n<a/>\n");
    Write(102, 1, "<!--1--><b/>");
    ASSERT_NE(server.Start(), 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
  }

  // A failed ASSERT leaves only this helper. The test is marked as failed, but its caller goes on.
  void Write(int32_t menu, int32_t code, const std::string& text) {
    ASSERT_TRUE(WriteXmlDocument(temp.Linux("data"), menu, code, text));
  }

  httplib::Result Get(const std::string& query) { return client->Get("/xml?t=1&" + query); }

  // Returns what follows the packet head. The integer at offset 0 must equal the size of the whole
  // body, head included, and the byte at offset 8 must equal the expected flags. A missing,
  // refused or too short answer is recorded as a failure and gives an empty string, so callers
  // must cope with empty content.
  std::string Packet(const std::string& query, uint8_t flags) {
    const auto result = Get(query);
    if (!result || result->status != 200 || result->body.size() < kPacketHeadSize) {
      ADD_FAILURE() << "no packet for " << query;
      return {};
    }
    EXPECT_EQ(GetInt32(result->body, 0), static_cast<int32_t>(result->body.size())) << query;
    EXPECT_EQ(static_cast<uint8_t>(result->body[8]), flags) << query;
    return result->body.substr(kPacketHeadSize);
  }

  // The index's entries; its version in `version`.
  TwoFieldEntries Index(const std::string& query, int32_t& version) {
    const std::string index = Packet(query, kPacketWhole);
    TwoFieldEntries entries;
    // The index repeats its own size in its first four bytes, counted without the packet head that
    // Packet has removed. On a mismatch `version` keeps the caller's value.
    if (index.size() < kIndexHeadSize || GetInt32(index, 0) != static_cast<int32_t>(index.size())) {
      ADD_FAILURE() << "bad index for " << query;
      return entries;
    }
    version = GetInt32(index, 8);
    // Entries are two 32-bit integers, 8 bytes each, so three documents take 24 bytes after the
    // index head. The bound keeps a cut last entry from being read.
    for (size_t at = kIndexHeadSize; at + 8 <= index.size(); at += 8)
      entries.emplace_back(GetInt32(index, at), GetInt32(index, at + 4));
    return entries;
  }

  // The order of these members matters: the server's configuration needs the folder's path, and
  // destruction runs backwards, so the client and the server go before the folder.
  TempFolder temp;
  StandInServer server{ServerConfig{temp.Linux("data"), false, {}}};
  std::unique_ptr<httplib::Client> client;
};

TEST_F(XmlServiceTest, IndexesCarryTheVersionsOfTheLevelBelow) {
  int32_t version = 0, menu101 = 0, menu102 = 0;
  const TwoFieldEntries menus = Index("st=0&mf=0", version);
  const TwoFieldEntries documents = Index("st=1&mid=101&mf=0", menu101);
  const TwoFieldEntries other = Index("st=1&mid=102&mf=5", menu102);
  // The version listed for a menu must be the one that the menu's own index carries. This also
  // fixes the order by menu number, which the [1] further down relies on.
  EXPECT_EQ(menus, (TwoFieldEntries{{101, menu101}, {102, menu102}}));
  ASSERT_EQ(documents.size(), 3u);
  EXPECT_EQ(documents[0], std::make_pair(1, 3));
  // Without a version of their own, listed with a stamp the client never reads (-1).
  EXPECT_EQ(documents[1].first, 2);
  EXPECT_EQ(documents[2].first, 3);
  for (const int32_t stamp : {documents[1].second, documents[2].second})
    EXPECT_TRUE(stamp != -1 && stamp != 0);
  EXPECT_EQ(other, (TwoFieldEntries{{1, 1}}));

  // A client that sends the version it already holds gets status and headers but an empty body,
  // not even a packet head, so Packet cannot be used here.
  const auto current = Get("st=0&mf=" + std::to_string(version));
  ASSERT_TRUE(current);
  EXPECT_EQ(current->body, "");
  // The document is added while the server runs. The change must show in the version of menu 102
  // and, one level up, in the version of the menu list, or a client would not learn of it.
  Write(102, 2, "<!-- 4 --><b/>");
  int32_t moved = 0;
  EXPECT_NE(Index("st=0&mf=" + std::to_string(version), moved)[1].second, menu102);
  EXPECT_NE(moved, version);
}

TEST_F(XmlServiceTest, DocumentsComeWholeAndZippedOnlyWhenAskedAndAllowed) {
  const std::string text = "<?xml version=\"1.0\"?>\n<!-- 3 -->\n<a/>\n";
  EXPECT_EQ(Packet("st=2&mid=101&code=1&mf=-1", kPacketWhole), text);
  // The request names version 3, which the document already has, and still gets a packet: unlike
  // an index, a document is not held back as current. The zip goes through a file because the
  // reader opens archives by path.
  temp.WriteFile("answer.zip", Packet("st=2&mid=101&code=1&mf=3&zip=1", kPacketZip));
  std::string name;
  EXPECT_EQ(ReadOnlyEntry(temp.Linux("answer.zip"), name), text);
  EXPECT_EQ(name, "1.xml");
  // With zipping switched off at the server, zip=1 is no error; the document comes whole.
  server.Xml().SetZip(false);
  EXPECT_EQ(Packet("st=2&mid=101&code=1&mf=-1&zip=1", kPacketWhole), text);
}

TEST_F(XmlServiceTest, ASkewedMenuIsListedWithAVersionItsIndexDoesNotCarry) {
  int32_t version = 0, menuVersion = 0;
  Index("st=1&mid=101&mf=0", menuVersion);
  server.Xml().SkewMenu(101);
  const TwoFieldEntries menus = Index("st=0&mf=0", version);
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_NE(menus[0].second, menuVersion);
  int32_t after = 0;
  // Asking for the menu's index again shows that the skew changes only the version in the list,
  // not the one in the index.
  Index("st=1&mid=101&mf=0", after);
  EXPECT_EQ(after, menuVersion);
}

TEST_F(XmlServiceTest, UnknownQueriesAndFaults) {
  // Menus, documents and query kinds that do not exist give 404, while a query that lacks a needed
  // parameter gives 400.
  ExpectGetStatuses(*client, "/xml?t=1&",
                    {{"st=1&mid=103&mf=0", 404},
                     {"st=2&mid=101&code=9&mf=0", 404},
                     {"st=3", 404},
                     {"st=1&mf=0", 400},
                     {"st=2&mid=101&mf=0", 400},
                     {"mf=0", 400}});
  struct Case {
    const char* name;
    XmlQuery query;
    XmlFault fault;
    const char* request;
    int status;  // -1: no answer
    int flags;   // -1: no body
  };
  const Case cases[] = {
      {"append index", XmlQuery::kIndex, XmlFault::kAppend, "st=0&mf=0", 200, kPacketAppend},
      {"append menu index", XmlQuery::kMenuIndex, XmlFault::kAppend, "st=1&mid=101&mf=0", 200, kPacketAppend},
      {"append document", XmlQuery::kDocument, XmlFault::kAppend, "st=2&mid=101&code=2&mf=-1", 200, kPacketAppend},
      {"empty menu index", XmlQuery::kMenuIndex, XmlFault::kEmptyBody, "st=1&mid=101&mf=0", 200, -1},
      {"not found", XmlQuery::kDocument, XmlFault::kNotFound, "st=2&mid=101&code=2&mf=-1", 404, -1},
      {"no answer", XmlQuery::kIndex, XmlFault::kNoAnswer, "st=0&mf=0", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fault is set for one answer. The first request must come back spoilt, and the same
    // request right after it must come back whole, which shows that the fault was used up.
    server.Xml().SetFault(c.query, c.fault, 1);
    ExpectSpoiltPacket(Get(c.request), c.status, c.flags);
    Packet(c.request, kPacketWhole);
  }
}

TEST_F(XmlServiceTest, TheControlEndpointSetsFaultsAndResetClearsThem) {
  ExpectControlStatuses(*client, "xml",
                        {{"st=2&fault=append", 204},
                         {"skew_menu=102&zip=0", 204},
                         {"st=3&fault=404", 400},
                         {"skew_menu=x", 400},
                         {"fault=drop", 400},
                         {"st=0&fault=bogus", 400}});
  // The append flag must appear although the request asks for a zip.
  EXPECT_EQ(Get("st=2&mid=101&code=2&mf=-1&zip=1")->body[8], kPacketAppend);
  ASSERT_TRUE(client->Post("/_control/reset", "", "text/plain"));
  // The same request now comes zipped, so the reset has undone zip=0 as well as the fault. The
  // check on menu 102 at the end shows the same for the skew.
  Packet("st=2&mid=101&code=2&mf=-1&zip=1", kPacketZip);
  int32_t version = 0, menuVersion = 0;
  Index("st=1&mid=102&mf=0", menuVersion);
  EXPECT_EQ(Index("st=0&mf=0", version)[1].second, menuVersion);
}

}  // namespace
