// The stand-in's update service as the updater sees it over HTTP: the signed
// list archives and their layouts, the update archives whole and from an
// offset, each fault switch, the generic faults on its paths, and the
// data-file service's GetFile beside it. Digests and signatures are checked
// with OpenSSL directly, not with the service's own helpers.
#include "services/UpdateService.h"

#include <httplib.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "platform/base/tests/TempFolder.h"
#include "services/Base64.h"
#include "services/DataFileList.h"
#include "services/DemoUpdateSet.h"
#include "services/StandInServer.h"
#include "services/tests/Bytes.h"
#include "services/tests/Reply.h"
#include "services/tests/ZipReader.h"

namespace {

using Qn::Services::ScriptedAnswer;
using Qn::Services::StandInServer;
using Qn::Services::UpdateFaults;

// Prefix of both kinds of request: list archives lie under /Vantor/, the file service under
// /Service.asmx/.
const std::string kProvider = "/Update/LaunchServer";
// "Help\使用说明.txt" and "Help\版本说明.txt" in CP936, as iconv gives them.
const std::string kHelpName = "Help\\\xca\xb9\xd3\xc3\xcb\xb5\xc3\xf7.txt";
// The hex escape ends at the dot, which is no hex digit; a letter from a to f there would be read
// into the last byte. The folder part is five bytes long, which the archive test cuts off to get
// the bare name.
const std::string kNotesName = "Help\\\xb0\xe6\xb1\xbe\xcb\xb5\xc3\xf7.txt";

// Returns the 32 raw bytes, as the signed message needs them; the digest files hold the hex form.
std::string Sha256Of(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned size = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
  return std::string(reinterpret_cast<const char*>(digest), size);
}

std::string HexOf(const std::string& bytes) {
  std::string hex;
  char pair[3];
  // The byte has to be unsigned: a negative char would be widened and print as ffffff.. instead of
  // two digits. The leading zero is kept, so 10 gives "0a".
  for (const unsigned char byte : bytes) {
    std::snprintf(pair, sizeof pair, "%02x", byte);
    hex += pair;
  }
  return hex;
}

// Whether the signature of the list's files verifies with the PEM key.
bool Verifies(const std::string& pem, int32_t list, const std::map<std::string, std::string>& files) {
  // The signed message is a 17-byte title line, the list number with a newline, and the two raw
  // digests: 17 + 6 + 64 = 87 bytes for list 20021. With the number inside, a signature made for
  // one list does not fit another. at() throws if one of the three files is absent.
  const std::string stem = std::to_string(list);
  const std::string message = "VantorUpdateList\n" + stem + "\n" + Sha256Of(files.at(stem + ".dat")) +
                              Sha256Of(files.at(stem + ".digest"));
  const std::string& signature = files.at(stem + ".sig");
  // The BIO reads straight from `pem` without copying it, so the string has to outlive it.
  const std::unique_ptr<BIO, decltype(&BIO_free)> in(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                    BIO_free);
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      PEM_read_bio_PUBKEY(in.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  // Ed25519 does its own hashing, so no digest type is given and the message is verified in one
  // call. OpenSSL reports success as 1 and failures as 0 or a negative number, hence the
  // comparison. A key that could not be read stops the chain before it is used.
  return key && EVP_PKEY_get_id(key.get()) == EVP_PKEY_ED25519 &&
         EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
         EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                          reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

// A list entry written out by hand.
std::string Entry(int32_t id, const std::string& name, int32_t version, int32_t size) {
  // An entry is 268 bytes: id 4, name 256, version 4, size 4. The integers are copied in the
  // host's byte order.
  std::string entry(reinterpret_cast<const char*>(&id), 4);
  entry += name;
  // Pads the name with zeros up to offset 260, where the version begins.
  entry.resize(260, '\0');
  entry.append(reinterpret_cast<const char*>(&version), 4);
  entry.append(reinterpret_cast<const char*>(&size), 4);
  return entry;
}

// `temp` is declared before `server` because the server's config takes its path.
class UpdateServiceTest : public testing::Test {
 protected:
  void SetUp() override {
    // The one file in the data folder; the last test expects it in the data-file service's list
    // and under sequence number 1.
    temp.WriteFile("data/a.dat", "alpha");
    ASSERT_NE(server.Start(), 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
  }

  // The files of a list's archive by name, with their names in archive
  // order; nothing when the archive is not served or cannot be read.
  std::map<std::string, std::string> ListFiles(int32_t list, std::vector<std::string>* names = nullptr) {
    // The map sorts by name and loses the archive's order, so a caller that cares about it passes
    // `names`.
    const auto reply = client->Get(kProvider + "/Vantor/" + std::to_string(list) + ".zip");
    if (!reply || reply->status != 200)
      return {};
    temp.WriteFile("list.zip", reply->body);
    const auto entries = ReadEntries(temp.Linux("list.zip"));
    if (!entries)
      return {};
    std::map<std::string, std::string> files;
    for (const auto& [name, content] : *entries) {
      files[name] = content;
      if (names)
        names->push_back(name);
    }
    return files;
  }
  // The decoded bytes of a request of the file service ("GetFile?iSeq=101");
  // nothing unless it is answered 200 with a Base64 element.
  std::optional<std::string> Fetch(const std::string& request, const std::string& service = kProvider) {
    const auto reply = client->Get(service + "/Service.asmx/" + request);
    if (!reply || reply->status != 200)
      return std::nullopt;
    // Takes the first opening tag and the last closing one.
    const size_t open = reply->body.find("<base64Binary>");
    const size_t close = reply->body.rfind("</base64Binary>");
    if (open == std::string::npos || close == std::string::npos)
      return std::nullopt;
    // 14 is the length of the opening tag, so with the tags at 10 and 32 the text is the 8
    // characters from 24. An element with nothing in it gives an empty string, which differs from
    // the nullopt of a failed request.
    return Qn::Services::Base64Decode(reply->body.substr(open + 14, close - open - 14));
  }
  // 0 stands for no answer at all, as no HTTP status has that value.
  int Status(const std::string& path) {
    const auto reply = client->Get(path);
    return reply ? reply->status : 0;
  }
  std::string Pem() { return server.Update().PublicKeyPem(); }

  TempFolder temp;
  StandInServer server{Qn::Services::ServerConfig::Serving(temp.Linux("data"))};
  std::unique_ptr<httplib::Client> client;
};

// Rebuilds each list, digest file and signed message by hand from what the file service hands out
// and compares them with the archive's. List 20024 covers the empty case: a bare head, an empty
// digest file and still a valid signature.
TEST_F(UpdateServiceTest, ListArchivesHoldTheListItsDigestsAndAVerifiedSignature) {
  struct Row {
    int32_t list;
    std::vector<std::pair<int32_t, std::string>> entries;  // id and CP936 name, at version 2
  };
  const Row rows[] = {{20021, {{101, kHelpName}}}, {20022, {{201, kNotesName}}}, {20024, {}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.list);
    const std::string stem = std::to_string(row.list);
    std::vector<std::string> names;
    const auto files = ListFiles(row.list, &names);
    ASSERT_EQ(names, (std::vector<std::string>{stem + ".dat", stem + ".digest", stem + ".sig"}));
    const std::string& list = files.at(stem + ".dat");
    // A list is a 9-byte head and 268 bytes per entry, so list 20021 with one entry has 277. The
    // second byte of the head carries the number of entries.
    ASSERT_EQ(list.size(), 9 + 268 * row.entries.size());
    EXPECT_EQ(list.substr(0, 9), Bytes({0, static_cast<int>(row.entries.size()), 0, 0, 0, 0, 0, 0, 0}));
    std::string digest;
    for (size_t i = 0; i < row.entries.size(); ++i) {
      const auto [id, name] = row.entries[i];
      const size_t at = 9 + 268 * i;
      const auto archive = Fetch("GetFile?iSeq=" + std::to_string(id));
      ASSERT_TRUE(archive);
      // The size in the entry is that of the zip archive as served, not of the file inside it.
      EXPECT_EQ(list.substr(at, 268), Entry(id, name, 2, static_cast<int32_t>(archive->size())));
      // One line per entry in list order: the id, a space, 64 hex digits and a newline.
      digest += std::to_string(id) + " " + HexOf(Sha256Of(*archive)) + "\n";
    }
    EXPECT_EQ(files.at(stem + ".digest"), digest);
    // An Ed25519 signature is always 64 bytes, stored raw.
    EXPECT_EQ(files.at(stem + ".sig").size(), 64u);
    EXPECT_TRUE(Verifies(Pem(), row.list, files));
  }
  // Searching backwards from position 0 can match at the very start alone, so it works as a prefix
  // test.
  EXPECT_EQ(Pem().rfind("-----BEGIN PUBLIC KEY-----\n", 0), 0u);
}

// The installer unpacks an archive into the folder of the file it replaces,
// so the archive holds the new file under its bare name.
TEST_F(UpdateServiceTest, AnUpdateArchiveHoldsTheOfferedFileUnderItsName) {
  for (const auto& file : Qn::Services::DemoUpdateFiles()) {
    SCOPED_TRACE(file.id);
    const auto archive = Fetch("GetFile?iSeq=" + std::to_string(file.id));
    ASSERT_TRUE(archive);
    temp.WriteFile("file.zip", *archive);
    std::string name;
    EXPECT_EQ(ReadOnlyEntry(temp.Linux("file.zip"), name), file.offered);
    // If the two were equal, installing the update would change nothing that a test could see.
    EXPECT_NE(file.offered, file.installed);
    EXPECT_EQ(name, (file.id == 101 ? kHelpName : kNotesName).substr(5));
  }
}

// The installed lists say version 1 where the served ones say 2, which is what makes an update
// due. Their size field holds the plain file's size, while the served lists give the archive's.
TEST(DemoUpdateSetTest, TheInstalledListsNameVersionOneWithTheInstalledSizes) {
  const auto& files = Qn::Services::DemoUpdateFiles();
  ASSERT_EQ(files.size(), 2u);
  const auto size = [](const Qn::Services::DemoUpdateFile& file) {
    return static_cast<int32_t>(file.installed.size());
  };
  EXPECT_EQ(Qn::Services::DemoInstalledList(20021),
            Bytes({0, 1, 0, 0, 0, 0, 0, 0, 0}) + Entry(101, kHelpName, 1, size(files[0])));
  EXPECT_EQ(Qn::Services::DemoInstalledList(20022),
            Bytes({0, 1, 0, 0, 0, 0, 0, 0, 0}) + Entry(201, kNotesName, 1, size(files[1])));
  EXPECT_EQ(Qn::Services::DemoInstalledList(20024), Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(UpdateServiceTest, GetFileExGivesTheTailFromTheOffset) {
  const auto whole = Fetch("GetFile?iSeq=201");
  ASSERT_TRUE(whole);
  // Covers the whole archive, its last byte, the end itself and a point past it; the last two both
  // give an empty tail rather than an error.
  for (const size_t offset : {size_t{0}, size_t{1}, whole->size() - 1, whole->size(), whole->size() + 5}) {
    SCOPED_TRACE(offset);
    // The offset is capped at the size because substr throws when it starts past the end.
    EXPECT_EQ(Fetch("GetFileEx?iSeq=201&iOffset=" + std::to_string(offset)),
              whole->substr(std::min(offset, whole->size())));
  }
  struct Row {
    std::string path;
    int status;
  };
  // Unknown ids, lists and methods get 404; a missing or negative parameter gets 400.
  const Row refused[] = {{kProvider + "/Service.asmx/GetFile?iSeq=999", 404},
                         {kProvider + "/Service.asmx/GetFile", 400},
                         {kProvider + "/Service.asmx/GetFileEx?iSeq=201", 400},
                         {kProvider + "/Service.asmx/GetFileEx?iSeq=201&iOffset=-1", 400},
                         {kProvider + "/Vantor/20023.zip", 404},
                         {kProvider + "/Vantor/20021.dat", 404},
                         {kProvider + "/Service.asmx/Other?iSeq=201", 404}};
  for (const Row& row : refused)
    EXPECT_EQ(Status(row.path), row.status) << row.path;
}

// Each fault set over the control request, from a reset service.
TEST_F(UpdateServiceTest, EachFaultHasItsEffect) {
  // A list of one entry for a file of another list, at version 0, and a stray byte.
  const std::string replaced = Bytes({0, 1, 0, 0, 0, 0, 0, 0, 0}) + Entry(201, "x", 0, 5) + "!";
  // Fetched before any fault is set, as the sound copy the checks compare with.
  const std::string archive101 = Fetch("GetFile?iSeq=101").value_or("");
  const std::string digest101 = "101 " + HexOf(Sha256Of(archive101)) + "\n";
  ASSERT_FALSE(archive101.empty());
  // The checks capture the locals by reference, so they have to run inside this test.
  struct Row {
    std::string control;
    std::function<void()> check;
  };
  const Row rows[] = {
      {"missing=20022",
       [&] {
         EXPECT_EQ(Status(kProvider + "/Vantor/20022.zip"), 404);
         EXPECT_EQ(Status(kProvider + "/Vantor/20021.zip"), 200);
       }},
      {"list=20021:" + HexOf(replaced),
       [&] {
         // The service signs the replaced list as it stands, stray byte included, and builds the
         // digest file from the ids in it: entry 201 brings file 201's digest into list 20021.
         const auto files = ListFiles(20021);
         ASSERT_EQ(files.size(), 3u);
         EXPECT_EQ(files.at("20021.dat"), replaced);
         EXPECT_EQ(files.at("20021.digest"), "201 " + HexOf(Sha256Of(*Fetch("GetFile?iSeq=201"))) + "\n");
         EXPECT_TRUE(Verifies(Pem(), 20021, files));
       }},
      {"bad_signature=20021",
       [&] {
         // The list and its digests stay right and just this list's signature fails; list 20022
         // still verifies.
         const auto files = ListFiles(20021);
         ASSERT_EQ(files.size(), 3u);
         EXPECT_EQ(files.at("20021.digest"), digest101);
         EXPECT_FALSE(Verifies(Pem(), 20021, files));
         EXPECT_TRUE(Verifies(Pem(), 20022, ListFiles(20022)));
       }},
      {"no_digest=101",
       [&] {
         // The digest file stays in the archive but loses its line, and the signature covers the
         // emptied file.
         const auto files = ListFiles(20021);
         ASSERT_EQ(files.size(), 3u);
         EXPECT_EQ(files.at("20021.digest"), "");
         EXPECT_TRUE(Verifies(Pem(), 20021, files));
       }},
      {"tamper=101",
       [&] {
         // The length is kept, so a size check would not notice the change; the digest does.
         const auto served = Fetch("GetFile?iSeq=101");
         ASSERT_TRUE(served);
         EXPECT_EQ(served->size(), archive101.size());
         EXPECT_NE(HexOf(Sha256Of(*served)), HexOf(Sha256Of(archive101)));
       }},
      {"longer=101", [&] { EXPECT_EQ(Fetch("GetFile?iSeq=101"), archive101 + '\0'); }},
      {"shorter=101",
       [&] {
         // The tail is cut from the shortened archive: if 200 bytes are served as 199, offset 199
         // is already the end and gives nothing.
         EXPECT_EQ(Fetch("GetFile?iSeq=101"), archive101.substr(0, archive101.size() - 1));
         EXPECT_EQ(Fetch("GetFileEx?iSeq=101&iOffset=" + std::to_string(archive101.size() - 1)), "");
       }},
      {"wrong_digest=101",
       [&] {
         // Archive and signature are both good, so the mismatch shows when the archive is compared
         // with its digest.
         EXPECT_EQ(Fetch("GetFile?iSeq=101"), archive101);
         const auto files = ListFiles(20021);
         EXPECT_NE(files.at("20021.digest"), digest101);
         EXPECT_TRUE(Verifies(Pem(), 20021, files));
       }},
      {"climbing=101&bad_crc=201",
       [&] {
         // Both archives are spoilt before they are digested, so digest and download agree and the
         // fault lies inside the zip. The climbing name can be searched for in the raw bytes
         // because zip stores entry names uncompressed.
         for (const char* id : {"101", "201"}) {
           const std::string served = Fetch(std::string("GetFile?iSeq=") + id).value_or("");
           EXPECT_NE(served, archive101);
           const std::string list = id[0] == '1' ? "20021" : "20022";
           EXPECT_EQ(ListFiles(std::stoi(list)).at(list + ".digest"), std::string(id) + " " + HexOf(Sha256Of(served)) + "\n")
               << "digested as it goes out";
         }
         EXPECT_EQ(Fetch("GetFile?iSeq=101").value_or("").size(), archive101.size());
         EXPECT_NE(Fetch("GetFile?iSeq=101").value_or("").find("..\\x"), std::string::npos);
       }},
      {"empty=101",
       [&] {
         // The reply is empty whatever the offset, and the other file is not affected.
         EXPECT_EQ(Fetch("GetFile?iSeq=101"), "");
         EXPECT_EQ(Fetch("GetFileEx?iSeq=101&iOffset=3"), "");
         EXPECT_FALSE(Fetch("GetFile?iSeq=201").value_or("").empty());
       }},
  };
  for (const Row& row : rows) {
    // Cut to 40 characters because the replaced list alone is 556 hex digits.
    SCOPED_TRACE(row.control.substr(0, 40));
    // Without the reset, one row's faults would carry over into the next.
    ASSERT_EQ(client->Post("/_control/reset", "", "text/plain")->status, 204);
    const auto set = client->Post("/_control/update?" + row.control, "", "text/plain");
    ASSERT_TRUE(set);
    ASSERT_EQ(set->status, 204) << set->body;
    row.check();
  }
  // A list that is not served, a bad hex digit, a list without content, an id that is no number, a
  // bad clear value and an unknown name are each refused.
  for (const char* bad : {"missing=20023", "list=20021:0g", "list=20021", "tamper=x", "clear=2", "unknown=1"})
    EXPECT_EQ(client->Post(std::string("/_control/update?") + bad, "", "text/plain")->status, 400) << bad;
}

// Faults can be set on the service object as well as over HTTP, and both ways reach the same
// state: what the control request sets can be read back through Faults().
TEST_F(UpdateServiceTest, InProcessFaultsLastUntilAReset) {
  UpdateFaults faults;
  faults.missingLists = {20021};
  faults.emptyReplies = {201};
  server.Update().SetFaults(faults);
  EXPECT_EQ(Status(kProvider + "/Vantor/20021.zip"), 404);
  EXPECT_EQ(Fetch("GetFile?iSeq=201"), "");
  // Clearing comes before setting within one request, so the earlier faults go and list 20024
  // alone stays missing.
  ASSERT_EQ(client->Post("/_control/update?clear=1&missing=20024", "", "text/plain")->status, 204);
  EXPECT_EQ(server.Update().Faults().missingLists, std::set<int32_t>{20024});
  EXPECT_TRUE(server.Update().Faults().emptyReplies.empty());
  server.Reset();
  EXPECT_EQ(Status(kProvider + "/Vantor/20024.zip"), 200);
}

// The generic faults are the server's scripted answers, which come before
// every service, and its proxy mode.
TEST_F(UpdateServiceTest, ScriptedAnswersAndTheProxyPlayOnItsPaths) {
  // The scripted answer is registered for the bare path, yet it also meets requests with a query.
  const std::string file = kProvider + "/Service.asmx/GetFile";
  struct Row {
    int status;
    std::pair<std::string, std::string> header;  // sent and expected back; none without a name
    int delayMs;
    bool drop;  // no answer at all
  };
  const Row rows[] = {
      {404, {}, 0, false},
      {500, {}, 0, false},
      {302, {"Location", "/elsewhere"}, 0, false},
      {401, {"WWW-Authenticate", "Basic realm=\"update\""}, 0, false},
      {200, {"Connection", "close"}, 0, false},
      {200, {}, 20, false},
      {200, {}, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.status);
    ScriptedAnswer answer = Reply(row.status, "scripted");
    if (!row.header.first.empty())
      answer.headers.push_back(row.header);
    answer.delayMs = row.delayMs;
    answer.drop = row.drop;
    // Played once, so a row leaves nothing behind for the next one, and the plain request after
    // the loop reaches the service again.
    answer.times = 1;
    server.Answer(file, answer);
    const auto reply = client->Get(file + "?iSeq=101");
    // A dropped connection leaves no reply, which counts as 0.
    ASSERT_EQ(reply ? reply->status : 0, row.drop ? 0 : row.status);
    if (reply) {
      EXPECT_EQ(reply->body, "scripted");
      if (!row.header.first.empty()) {
        EXPECT_EQ(reply->get_header_value(row.header.first.c_str()), row.header.second);
      }
    }
  }
  EXPECT_TRUE(Fetch("GetFile?iSeq=101"));  // the service answers again

  Qn::Services::ServerConfig proxied;
  proxied.proxy = true;
  proxied.proxyAccount = {Qn::Services::ProxyAuth::kBasic, "ann", "secret"};
  StandInServer proxy(proxied);
  ASSERT_NE(proxy.Start(), 0);
  client->set_proxy("127.0.0.1", proxy.Port());
  EXPECT_EQ(Status(kProvider + "/Vantor/20021.zip"), 407);
  client->set_proxy_basic_auth("ann", "secret");
  EXPECT_EQ(Status(kProvider + "/Vantor/20021.zip"), 200);
}

// The data-file service takes any path ending in "/GetFile"; the update
// service's own come first.
TEST_F(UpdateServiceTest, TheDataFileServiceStillAnswersItsGetFile) {
  // Under another prefix, the special sequence number returns the data folder's own list: a 9-byte
  // head and one entry for a.dat.
  const auto list = Fetch("GetFile?iSeq=" + std::to_string(Qn::Services::kDataFileListSeq), "/update");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->size(), 9u + 268u);
  // This service sends the file's bytes as they are, not packed in an archive.
  EXPECT_EQ(Fetch("GetFile?iSeq=1", "/update"), "alpha");
  // Under the update service's prefix the same number is unknown, and the request does not fall
  // through to the data-file service.
  EXPECT_EQ(Status(kProvider + "/Service.asmx/GetFile?iSeq=" + std::to_string(Qn::Services::kDataFileListSeq)), 404);
}

}  // namespace
