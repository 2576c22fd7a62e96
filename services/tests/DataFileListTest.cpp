// The stand-in's data-file service: the list's layout, the files by their
// sequence numbers in Base64, a changed file's new version, links leading out
// of the folder, hidden files, and the refusals.
#include <httplib.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "services/Base64.h"
#include "services/StandInServer.h"

namespace {

namespace fs = std::filesystem;
using Qn::Services::kDataFileListSeq;

// Copies instead of casting a pointer, because the list's fields start at odd offsets such as 1
// and 9. It reads in the host's byte order and does not check the range, so the size has to be
// checked by the caller.
int32_t Int32At(const std::string& bytes, size_t offset) {
  int32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

// Runs a real server on a fresh folder for each test and talks to it over HTTP, so the tests see
// what a client sees.
class DataFileListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's folder.
    folder = fs::temp_directory_path() / ("datafilelist-" + std::to_string(::getpid()));
    fs::create_directories(folder / "sub");
    // These are 10 bytes, the size the list test expects. The file is written before a.dat, so
    // creation order and name order differ.
    Write("b.ini", "[s]\r\nk=1\r\n");
    // The explicit length is needed because the literal starts with a zero byte and would
    // otherwise give an empty string.
    Write("a.dat", std::string("\0\1\2\3", 4));
    Write("sub/ignored.dat", "not a start-up file");
    Write(".universe", "a hidden note of the folder, not a start-up file");
    server = std::make_unique<Qn::Services::StandInServer>(Qn::Services::ServerConfig::Serving(folder.string()));
    // The client below takes its port from the server, so the start has to come first.
    ASSERT_NE(server->Start(), 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
  }
  void TearDown() override {
    // The server stops before its folder is deleted. Removing the folder deletes links but not
    // their targets, so the outside file needs its own removal, which does nothing when no test
    // made it.
    server->Stop();
    fs::remove_all(folder);
    fs::remove(Outside());
  }
  // A file beside the folder, for links that lead out of it.
  fs::path Outside() const { return folder.string() + "-outside.txt"; }
  // Binary mode keeps the line ends as given, and the temporary stream closes at the end of the
  // statement, so a request that follows finds the whole file.
  void Write(const std::string& name, const std::string& bytes) { std::ofstream(folder / name, std::ios::binary) << bytes; }
  // The decoded bytes of a file number; the status otherwise.
  std::string Get(int seq, int* status = nullptr) {
    const auto reply = client->Get("/update/Service.asmx/GetFile?iSeq=" + std::to_string(seq));
    if (status)
      *status = reply ? reply->status : 0;
    // A refusal and an empty file both come back as an empty string; the status tells them apart,
    // with 0 for no reply at all.
    if (!reply || reply->status != 200)
      return {};
    const size_t open = reply->body.find("<base64Binary>");
    const size_t close = reply->body.rfind("</base64Binary>");
    EXPECT_NE(open, std::string::npos);
    // The opening tag is 14 characters long. Text that does not decode becomes a marker string,
    // which matches none of the expected contents.
    return Qn::Services::Base64Decode(reply->body.substr(open + 14, close - open - 14)).value_or("bad base64");
  }

  fs::path folder;
  std::unique_ptr<Qn::Services::StandInServer> server;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(DataFileListTest, TheListNamesTheTopLevelFilesButHiddenOnesInNameOrder) {
  const std::string list = Get(kDataFileListSeq);
  // A 9-byte head with the count at offset 1, then 268 bytes per file: number at 0, name at 4,
  // version at 260, size at 264. Two files make 545 bytes.
  ASSERT_EQ(list.size(), 9u + 2 * 268u);
  EXPECT_EQ(list[0], '\0');
  EXPECT_EQ(Int32At(list, 1), 2);
  const char* names[] = {"System\\a.dat", "System\\b.ini"};
  const int32_t sizes[] = {4, 10};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(names[i]);
    const size_t at = 9 + 268 * static_cast<size_t>(i);
    EXPECT_EQ(Int32At(list, at), i + 1);
    EXPECT_STREQ(list.data() + at + 4, names[i]);
    EXPECT_GT(Int32At(list, at + 260), 0) << "version";
    EXPECT_EQ(Int32At(list, at + 264), sizes[i]);
  }
  EXPECT_EQ(Get(1), std::string("\0\1\2\3", 4));
  EXPECT_EQ(Get(2), "[s]\r\nk=1\r\n");
}

TEST_F(DataFileListTest, AChangedFileGetsANewVersion) {
  // The first entry starts at 9, so the version of a.dat is at 269 and its size at 273. The server
  // keeps running between the two requests, so the change must show without a restart.
  const int32_t before = Int32At(Get(kDataFileListSeq), 9 + 260);
  Write("a.dat", "changed");
  const std::string list = Get(kDataFileListSeq);
  EXPECT_NE(Int32At(list, 9 + 260), before);
  EXPECT_EQ(Int32At(list, 9 + 264), 7);
}

// The file route refuses a link that leads out of the folder, so the list
// neither numbers nor serves one; a link to a file inside stays.
TEST_F(DataFileListTest, OnlyFilesInsideTheFolderAreListed) {
  std::ofstream(Outside(), std::ios::binary) << "outside";
  // The name sorts between a.dat and b.ini, so a link wrongly counted would also push b.ini from
  // number 2 to 3.
  fs::create_symlink(Outside(), folder / "ab.link");
  fs::create_symlink(folder / "b.ini", folder / "c.link");
  const std::string list = Get(kDataFileListSeq);
  ASSERT_EQ(list.size(), 9u + 3 * 268u);
  const char* names[] = {"System\\a.dat", "System\\b.ini", "System\\c.link"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(Int32At(list, 9 + 268 * static_cast<size_t>(i)), i + 1);
    EXPECT_STREQ(list.data() + 9 + 268 * static_cast<size_t>(i) + 4, names[i]);
  }
  EXPECT_EQ(Get(2), "[s]\r\nk=1\r\n");
  EXPECT_EQ(Get(3), "[s]\r\nk=1\r\n");
  int status = 0;
  // One past the last entry, so the refused link is not reachable under a spare number either.
  Get(4, &status);
  EXPECT_EQ(status, 404);
}

TEST_F(DataFileListTest, UnknownOrBadNumbersAreRefused) {
  struct Row {
    const char* query;
    int status;
  };
  // An integer that numbers no listed file gives 404, and a value that is no number or is missing
  // gives 400. With two files in the folder, 3 is the first number past the end.
  const Row rows[] = {{"iSeq=3", 404}, {"iSeq=0", 404}, {"iSeq=-1", 404}, {"iSeq=x", 400}, {"", 400}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.query);
    const auto reply = client->Get(std::string("/update/Service.asmx/GetFile?") + row.query);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, row.status);
  }
}

}  // namespace
