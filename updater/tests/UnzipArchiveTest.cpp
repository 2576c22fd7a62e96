// Unpacking the service's archives: folders kept, a chosen few entries, and
// no entry written outside the destination.
#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "updater/core/UnzipArchive.h"

namespace {

using Qn::Updater::UnzipArchive;

// An ASSERT here returns only from this helper: the test is marked failed, but its body goes on
// with whatever file is there. Names are stored just as given, which lets a test make an archive
// with an entry that climbs out.
void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  for (const auto& [name, bytes] : entries) {
    zip_fileinfo info{};
    // The order is second, minute, hour, day, month, year, and months count from 0, so 2 is March.
    info.tmz_date = {7, 9, 9, 5, 2, 2014};  // 2014-03-05 09:09:07
    ASSERT_EQ(zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6), ZIP_OK);
    zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
}

TEST(UnzipArchiveTest, EntriesKeepTheirFoldersAndAFilterTakesOnlyItsOwn) {
  const TempFolder folder;
  // The name ending in a slash, with no bytes, is an entry for the folder itself.
  WriteZip(folder.Linux("a.zip"), {{"20021.dat", std::string(3000, 'd')}, {"Help/", ""}, {"Help/read.txt", "text"}});
  ASSERT_TRUE(UnzipArchive(FromUtf8(folder.Linux("a.zip")), FromUtf8(folder.Linux("out/all"))));
  EXPECT_EQ(folder.ReadFile("out/all/20021.dat"), std::string(3000, 'd'));
  EXPECT_EQ(folder.ReadFile("out/all/Help/read.txt"), "text");

  // The filter is handed the name with a backslash, although the archive stores "Help/read.txt".
  ASSERT_TRUE(UnzipArchive(FromUtf8(folder.Linux("a.zip")), FromUtf8(folder.Linux("out/one")),
                           [](const CString& name) { return name == u"Help\\read.txt"; }));
  EXPECT_FALSE(std::filesystem::exists(folder.Linux("out/one/20021.dat")));
  EXPECT_EQ(folder.ReadFile("out/one/Help/read.txt"), "text");
}

TEST(UnzipArchiveTest, ANameLeavingTheFolderOrNoArchiveFails) {
  const TempFolder folder;
  const std::string tooLong = std::string(300, 'a') + ".txt";
  // "Help/../../evil.txt" goes down one folder and up two, so from "out" it lands beside it, where
  // the check below looks. The last name has 304 characters, above the 255 bytes that common Linux
  // file systems allow.
  for (const char* name : {"../evil.txt", "/evil.txt", "Help/../../evil.txt", "C:evil.txt", tooLong.c_str()}) {
    SCOPED_TRACE(name);
    // The bad entry comes second, so a valid first entry must not make the whole call succeed.
    WriteZip(folder.Linux("bad.zip"), {{"good.txt", "g"}, {name, "evil"}});
    EXPECT_FALSE(UnzipArchive(FromUtf8(folder.Linux("bad.zip")), FromUtf8(folder.Linux("out"))));
    EXPECT_FALSE(std::filesystem::exists(folder.Linux("evil.txt")));
    std::filesystem::remove(folder.Linux("bad.zip"));
  }
  folder.WriteFile("not.zip", "not an archive");
  EXPECT_FALSE(UnzipArchive(FromUtf8(folder.Linux("not.zip")), FromUtf8(folder.Linux("out"))));
  EXPECT_FALSE(UnzipArchive(FromUtf8(folder.Linux("missing.zip")), FromUtf8(folder.Linux("out"))));
}

}  // namespace
