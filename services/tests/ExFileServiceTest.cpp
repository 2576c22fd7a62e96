#include "services/ExFileService.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/base/tests/TempFolder.h"
#include "services/DataFormats.h"
#include "services/StandInServer.h"
#include "services/tests/ExpectStatuses.h"
#include "services/tests/ZipReader.h"

namespace {

using namespace Qn::Services;

// The queries below spell these numbers out as text, so a change here has to be made there too.
// The other kind is the smaller number and therefore comes first in the index, although it is
// written last.
constexpr int32_t kKind = 30281;
constexpr int32_t kOtherKind = 30007;
constexpr int32_t kStructId = 77;

// Only the records, back to back at four bytes each; the file head is not included and comes from
// WriteExFile().
std::string Records(std::initializer_list<int32_t> values) {
  std::string bytes(values.size() * 4, '\0');
  size_t offset = 0;
  for (const int32_t value : values) {
    PutInt32(bytes, offset, value);
    offset += 4;
  }
  return bytes;
}

// The entries of an index, each of `fields` int32 values.
std::vector<std::vector<int32_t>> IndexEntries(const std::string& index, size_t fields) {
  std::vector<std::vector<int32_t>> entries;
  // An entry cut off at the end is left out, and an index no longer than its head gives no
  // entries. With two fields an entry takes 8 bytes, with four 16.
  for (size_t at = kIndexHeadSize; at + fields * 4 <= index.size(); at += fields * 4) {
    entries.emplace_back();
    for (size_t field = 0; field < fields; ++field)
      entries.back().push_back(GetInt32(index, at + field * 4));
  }
  return entries;
}

class ExFileServiceTest : public testing::Test {
 protected:
  // Every test starts from the same tree: file 1 with two records and file 2 with one under kKind,
  // and a file without records under kOtherKind.
  void SetUp() override {
    Write(kKind, 1, kStructId, Records({20200102, 20200103}));
    Write(kKind, 2, kStructId, Records({5}));
    Write(kOtherKind, 9, 3, "");
    ASSERT_NE(server.Start(), 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
  }

  void Write(int32_t kind, int32_t id, int32_t structId, const std::string& records) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(WriteExFile(temp.Linux("data"), kind, id, structId, records));
  }

  // Hands back the raw result for tests that expect an error status, an empty body or no answer at
  // all, which Packet() would report as failures.
  httplib::Result Get(const std::string& query) { return client->Get("/PIEFile?t=5&" + query); }

  // The body of a sound answer; its packet head is checked.
  std::string Packet(const std::string& query, uint8_t flags) {
    const auto result = Get(query);
    if (!result || result->status != 200 || result->body.size() < kPacketHeadSize) {
      // ASSERT macros need a function returning void, so the failure is recorded by hand and an
      // empty body returned.
      ADD_FAILURE() << "no packet for " << query;
      return {};
    }
    // The length in the head counts the whole packet, head included.
    EXPECT_EQ(GetInt32(result->body, 0), static_cast<int32_t>(result->body.size())) << query;
    EXPECT_EQ(static_cast<uint8_t>(result->body[8]), flags) << query;
    return result->body.substr(kPacketHeadSize);
  }

  std::string Unzipped(const std::string& archive, const std::string& expectedName) {
    // The archive goes through a file because the zip reader takes a path; each call overwrites
    // the last one.
    temp.WriteFile("answer.zip", archive);
    std::string name;
    std::string content = ReadOnlyEntry(temp.Linux("answer.zip"), name);
    EXPECT_EQ(name, expectedName);
    return content;
  }

  std::string WholeFile(int32_t kind, int32_t id) {
    // With s=0 the client claims to hold nothing, and without zip=1 the answer must be a plain
    // whole packet.
    return Packet("st=2&fnid=" + std::to_string(kind) + "&fid=" + std::to_string(id) + "&s=0", kPacketWhole);
  }

  TempFolder temp;
  StandInServer server{ServerConfig{temp.Linux("data"), false, {}}};
  std::unique_ptr<httplib::Client> client;
};

TEST_F(ExFileServiceTest, IndexesListTheTreeAndTheirVersionsMoveWhenAFileChanges) {
  const std::string index = Packet("st=0&mf=0", kPacketWhole);
  // An index head holds its total length at 0, the number of entries at 4 and its version at 8.
  ASSERT_EQ(GetInt32(index, 4), 2);
  const auto kinds = IndexEntries(index, 2);
  ASSERT_EQ(kinds.size(), 2u);
  EXPECT_EQ(kinds[0][0], kOtherKind);
  EXPECT_EQ(kinds[1][0], kKind);

  // The per-kind index carries the version the ex-file index gives its kind,
  // and entries equal to the heads of the files served.
  const std::string kindIndex = Unzipped(Packet("st=1&fnid=30281&zip=1", kPacketZip), "30281.tat");
  ASSERT_GE(kindIndex.size(), kIndexHeadSize);
  EXPECT_EQ(GetInt32(kindIndex, 0), static_cast<int32_t>(kindIndex.size()));
  EXPECT_EQ(GetInt32(kindIndex, 8), kinds[1][1]);
  const auto files = IndexEntries(kindIndex, 4);
  ASSERT_EQ(files.size(), 2u);
  for (const auto& file : files) {
    SCOPED_TRACE(file[0]);
    const std::string whole = WholeFile(kKind, file[0]);
    ASSERT_GE(whole.size(), kExFileHeadSize);
    // An index entry is the file's id followed by the first three values of its head, the last of
    // them the structure id.
    EXPECT_EQ(file, (std::vector<int32_t>{file[0], GetInt32(whole, 0), GetInt32(whole, 4), GetInt32(whole, 8)}));
    EXPECT_EQ(file[3], kStructId);
  }

  // Current: an empty body. A changed file moves every version above it.
  const std::string current = "st=0&mf=" + std::to_string(GetInt32(index, 8));
  // Uses Get() because an answer for a current client has no packet head either, which Packet()
  // would reject.
  const auto same = Get(current);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->status, 200);
  EXPECT_EQ(same->body, "");
  Write(kKind, 2, kStructId, Records({5, 6}));
  const std::string moved = Packet(current, kPacketWhole);
  EXPECT_NE(GetInt32(moved, 8), GetInt32(index, 8));
  EXPECT_NE(IndexEntries(moved, 2)[1][1], kinds[1][1]);
  // The change stays within its own branch: the other kind keeps its version.
  EXPECT_EQ(IndexEntries(moved, 2)[0], kinds[0]);
}

TEST_F(ExFileServiceTest, WholeFilesComeZippedOnlyWhenAskedAndAllowed) {
  const std::string plain = WholeFile(kKind, 1);
  EXPECT_EQ(plain.substr(kExFileHeadSize), Records({20200102, 20200103}));
  // The archive's one entry is named after the file id and holds the same bytes as the plain
  // answer, head included.
  EXPECT_EQ(Unzipped(Packet("st=2&fnid=30281&fid=1&s=0&zip=1", kPacketZip), "1.dat"), plain);
  // With zipping off, the server ignores zip=1 and sends plain packets, for files and for the
  // per-kind index alike.
  server.ExFiles().SetZip(false);
  EXPECT_EQ(Packet("st=2&fnid=30281&fid=1&s=0&zip=1", kPacketWhole), plain);
  EXPECT_EQ(GetInt32(Packet("st=1&fnid=30281&zip=1", kPacketWhole), 4), 2);
}

TEST_F(ExFileServiceTest, AZippedFileFollowsItsContentWhenItChanges) {
  // Zipped answers are kept per file; a changed file must not get the old archive.
  const std::string query = "st=2&fnid=30281&fid=2&s=0&zip=1";
  EXPECT_EQ(Unzipped(Packet(query, kPacketZip), "2.dat").substr(kExFileHeadSize), Records({5}));
  // Asked twice before the write, so that an archive already kept is there to be replaced.
  EXPECT_EQ(Unzipped(Packet(query, kPacketZip), "2.dat").substr(kExFileHeadSize), Records({5}));
  Write(kKind, 2, kStructId, Records({7, 8}));
  EXPECT_EQ(Unzipped(Packet(query, kPacketZip), "2.dat").substr(kExFileHeadSize), Records({7, 8}));
}

TEST_F(ExFileServiceTest, TailsComeOnlyFromALengthTheFileGrewFrom) {
  // This request matters beyond its result: a tail can only be cut for a length whose content the
  // server has noted.
  const std::string before = WholeFile(kKind, 1);  // the stand-in notes this content
  Write(kKind, 1, kStructId, Records({20200102, 20200103, 20200106}));
  const std::string s = "st=2&fnid=30281&fid=1&zip=1&s=";
  // The length sent counts the file head too. Only the four bytes of the new record come back, and
  // unzipped although zip=1 was asked.
  const std::string tail = Packet(s + std::to_string(before.size()), kPacketAppend);
  EXPECT_EQ(tail, Records({20200106}));
  // The client's old bytes, stamped from the new entry, plus the tail are the new file.
  const std::string after = WholeFile(kKind, 1);
  // The first two values of the head change with the file, and a tail does not carry them, so they
  // are patched in before comparing.
  std::string joined = before + tail;
  PutInt32(joined, 0, GetInt32(after, 0));
  PutInt32(joined, 4, GetInt32(after, 4));
  EXPECT_EQ(joined, after);

  struct Case {
    const char* name;
    int32_t structId;
    std::string records;
    size_t from;
  };
  // The cases run in order on the same file, each writing over what the one before left. With a
  // head of H bytes, before is H + 8 long and after is H + 12, so the first case asks from H + 7,
  // a length that was never served.
  const Case cases[] = {
      {"a length it never had", kStructId, Records({20200102, 20200103, 20200106}), before.size() - 1},
      {"a record before the old length changed", kStructId, Records({20200102, 20200104, 20200106, 20200107}),
       before.size()},
      {"the structure changed", kStructId + 1, Records({20200102, 20200104, 20200106, 20200107, 20200108}),
       after.size()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(kKind, 1, c.structId, c.records);
    // Falling back means the whole file, zipped because the query asks for it.
    const std::string whole = Unzipped(Packet(s + std::to_string(c.from), kPacketZip), "1.dat");
    EXPECT_EQ(whole.substr(kExFileHeadSize), c.records);
  }
}

TEST_F(ExFileServiceTest, NamesCountInAnyCase) {
  // Written by hand, head included, to get a file name with a capital extension.
  temp.WriteFile("data/QnExFile/30281/7.DAT", EncodeExFileHead({1, 2, kStructId}) + Records({9}));
  // The path differs as well: the parameters pick the service here, not the path.
  const auto result = client->Get("/other?T=5&ST=2&FNID=30281&FID=7&S=0");
  ASSERT_TRUE(result);
  ASSERT_EQ(result->status, 200);
  EXPECT_EQ(result->body.substr(kPacketHeadSize + kExFileHeadSize), Records({9}));
  // Files 1 and 2 from SetUp() and the one with the capital extension.
  EXPECT_EQ(IndexEntries(Packet("sT=1&Fnid=30281", kPacketWhole), 4).size(), 3u);
}

TEST_F(ExFileServiceTest, UnknownAndMalformedQueriesAreRefused) {
  // A missing or malformed parameter gives 400, while a well-formed query for something that does
  // not exist gives 404. So st=1 alone is 400, but st=1 with the unknown kind 30282 is 404.
  const std::pair<const char*, int> cases[] = {
      {"mf=0", 400},          {"st=3", 404},       {"st=1&fnid=30282", 404}, {"st=1", 400},
      {"st=2&fnid=30281&fid=3&s=0", 404}, {"st=2&fnid=30281&fid=1&s=-1", 400}, {"st=2&fnid=x&fid=1", 400},
      {"st=0&mf=1.5", 400},
  };
  for (const auto& [query, status] : cases) {
    SCOPED_TRACE(query);
    const auto result = Get(query);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, status);
  }
  const auto otherService = client->Get("/PIEFile?t=6&st=0&mf=0");
  ASSERT_TRUE(otherService);
  EXPECT_EQ(otherService->status, 404);
}

TEST_F(ExFileServiceTest, FaultsSpoilTheirQueryAsScriptedAndThenStop) {
  // Each row pairs a fault with a request of the query type it is set for; a request of another
  // type would come back unspoilt.
  struct Case {
    const char* name;
    ExFileQuery query;
    ExFileFault fault;
    const char* request;
    int status;        // -1: no answer
    int flags;         // -1: no packet
    // How far the length in the packet head is from the real size of the body.
    int lengthOffBy;
  };
  const Case cases[] = {
      {"zip and append", ExFileQuery::kFile, ExFileFault::kZipAndAppend, "st=2&fnid=30281&fid=1&s=0", 200, 0x21, 0},
      {"unknown flag", ExFileQuery::kKindIndex, ExFileFault::kUnknownFlag, "st=1&fnid=30281&zip=1", 200, 0x02, 0},
      {"length one off", ExFileQuery::kIndex, ExFileFault::kLengthOneOff, "st=0&mf=0", 200, 0x00, 1},
      {"not found", ExFileQuery::kIndex, ExFileFault::kNotFound, "st=0&mf=0", 404, -1, 0},
      {"no answer", ExFileQuery::kFile, ExFileFault::kNoAnswer, "st=2&fnid=30281&fid=1&s=0", -1, -1, 0},
      {"empty per-kind index", ExFileQuery::kKindIndex, ExFileFault::kEmptyBody, "st=1&fnid=30281", 200, -1, 0},
      {"empty file", ExFileQuery::kFile, ExFileFault::kEmptyBody, "st=2&fnid=30281&fid=1&s=0", 200, -1, 0},
      {"tail for a missing file", ExFileQuery::kFile, ExFileFault::kTailWithoutFile,
       "st=2&fnid=30281&fid=1&s=0&zip=1", 200, 0x01, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The 1 limits the fault to one answer, so the same request right after it must be sound
    // again.
    server.ExFiles().SetFault(c.query, c.fault, 1);
    ExpectSpoiltPacket(Get(c.request), c.status, c.flags, c.lengthOffBy);
    const auto sound = Get(c.request);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->status, 200);
    ASSERT_GE(sound->body.size(), kPacketHeadSize);
    EXPECT_EQ(GetInt32(sound->body, 0), static_cast<int32_t>(sound->body.size()));
    // The low four bits hold the append flag 0x01 and the unknown flag 0x02, and must be clear.
    // The zip flag 0x20 lies above them and may be set, since some of the requests ask for zip.
    EXPECT_EQ(sound->body[8] & 0x0F, 0);
  }
  // A tail for a missing file is the file from offset 0 as a tail.
  const std::string whole = WholeFile(kKind, 2);
  server.ExFiles().SetFault(ExFileQuery::kFile, ExFileFault::kTailWithoutFile);
  EXPECT_EQ(Packet("st=2&fnid=30281&fid=2&s=0", kPacketAppend), whole);
}

// The readers' cases of a cut or a lengthened file: the head is the whole
// file's either way, so the engine would take the spoilt copy as current.
TEST_F(ExFileServiceTest, AShortFileOrAnOddLengthSpoilsTheFileItself) {
  Write(kKind, 3, kStructId, Records({1, 2, 3}));
  const std::string whole = WholeFile(kKind, 3);
  // Three records of four bytes after the head. The short file loses two bytes and ends in half a
  // record; the odd one gains a byte and ends in 13.
  ASSERT_EQ(whole.size(), kExFileHeadSize + 12);
  const struct {
    ExFileFault fault;
    std::string expected;
  } cases[] = {
      {ExFileFault::kShortFile, whole.substr(0, whole.size() - 2)},
      {ExFileFault::kOddLength, whole + std::string(1, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected.size());
    // Two plays cover one plain and one zipped answer. Packet() still checks the length in the
    // packet head, so the packet itself is sound and only the file inside is spoilt.
    server.ExFiles().SetFault(ExFileQuery::kFile, c.fault, 2);
    EXPECT_EQ(WholeFile(kKind, 3), c.expected);
    EXPECT_EQ(Unzipped(Packet("st=2&fnid=30281&fid=3&s=0&zip=1", kPacketZip), "3.dat"), c.expected);
    EXPECT_EQ(WholeFile(kKind, 3), whole) << "two plays, then the file again";
  }
  // A file shorter than a record loses nothing of its head.
  Write(kKind, 4, kStructId, "");
  server.ExFiles().SetFault(ExFileQuery::kFile, ExFileFault::kShortFile, 1);
  // There is no record to cut, so the head must come through whole.
  EXPECT_EQ(WholeFile(kKind, 4).size(), kExFileHeadSize);
}

TEST_F(ExFileServiceTest, HiddenKindsAndFilesAreLeftOutOfTheirIndexes) {
  const int32_t version = GetInt32(Packet("st=0&mf=0", kPacketWhole), 8);
  server.ExFiles().HideKind(kOtherKind);
  server.ExFiles().HideFile(kKind, 2);
  // Asks with the version from before the hiding. Getting a packet and not an empty body shows
  // that hiding moves the version.
  const std::string index = Packet("st=0&mf=" + std::to_string(version), kPacketWhole);
  EXPECT_EQ(IndexEntries(index, 2).size(), 1u);
  EXPECT_EQ(IndexEntries(index, 2)[0][0], kKind);
  const auto files = IndexEntries(Packet("st=1&fnid=30281", kPacketWhole), 4);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0][0], 1);
  // What is hidden cannot be reached directly either: not the kind's index, nor a file of that
  // kind, nor the single hidden file.
  for (const char* query : {"st=1&fnid=30007", "st=2&fnid=30007&fid=9&s=0", "st=2&fnid=30281&fid=2&s=0"}) {
    SCOPED_TRACE(query);
    const auto result = Get(query);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404);
  }
  server.ExFiles().Clear();
  // Once everything is shown again the version returns to its old value, so it follows from what
  // is listed and is not a running count.
  EXPECT_EQ(GetInt32(Packet("st=0&mf=0", kPacketWhole), 8), version);
}

TEST_F(ExFileServiceTest, TheControlEndpointSetsFaultsAndResetClearsThem) {
  // 204 means accepted, 400 refused. The accepted rows add up and together make the state checked
  // after the loop, so their order and content matter there. Some faults fit only certain queries:
  // short is taken for st=2 but refused for st=1 and when no st is given.
  const std::pair<const char*, int> controls[] = {
      {"st=1&fault=404&times=1", 204}, {"st=0&fault=drop", 204}, {"hide_file=30281:2&zip=0", 204},
      {"st=1&fault=tail", 400},         {"st=0&fault=bogus", 400}, {"fault=empty", 400},
      {"hide_file=30281", 400},         {"zip=2", 400},            {"st=1&fault=short", 400},
      {"st=0&fault=odd", 400},          {"fault=short", 400},      {"st=2&fault=short&times=1", 204},
      {"st=2&fault=odd", 204},
  };
  for (const auto& [query, status] : controls) {
    SCOPED_TRACE(query);
    const auto result = client->Post(std::string("/_control/exfile?") + query, "", "text/plain");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, status);
  }
  EXPECT_EQ(Get("st=1&fnid=30281&zip=1")->status, 404);
  // The single 404 was used up by the line before. This answer is plain because of zip=0 and lists
  // one file because file 2 is hidden.
  EXPECT_EQ(IndexEntries(Packet("st=1&fnid=30281&zip=1", kPacketWhole), 4).size(), 1u);
  EXPECT_FALSE(Get("st=0&mf=0"));
  ASSERT_TRUE(client->Post("/_control/reset", "", "text/plain"));
  // The result is dropped on purpose: Packet() itself fails the test if the dropped answers have
  // not ended.
  Packet("st=0&mf=0", kPacketWhole);
  // Both the zipped form and the second entry are back, so the reset also undoes zip=0 and
  // hide_file.
  EXPECT_EQ(IndexEntries(Unzipped(Packet("st=1&fnid=30281&zip=1", kPacketZip), "30281.tat"), 4).size(), 2u);
}

}  // namespace
