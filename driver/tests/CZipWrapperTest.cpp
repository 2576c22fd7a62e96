/*
 * Tests compression in memory and the extraction of archives, read from a file or from memory,
 * into a folder or a single target file. The extraction tests put an archive together, run
 * CZipWrapper and then look at the files on disk as well as at the result. Paths for the wrapper
 * come from temp.Windows, while fixtures and checks reach the same places through temp.Linux.
 * Failing input gets as much attention as good input: what was there before must survive, and
 * nothing may land outside the target folder.
 */
#include "driver/io/CZipWrapper.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <filesystem>
#include <string>
#include <vector>

#include "driver/tests/ZipWriter.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"

namespace {

using Qn::Drive::IO::Zip::CZipWrapper;
namespace fs = std::filesystem;

TEST(CZipWrapperTest, MemZipRoundTripsAndRespectsTheCapacity) {
  const std::string text(1000, 'q');
  std::vector<uint8_t> packed(CZipWrapper::CompressBound(1000));
  // Goes in as the capacity of the buffer and comes back as the packed size, which the unpacking
  // below needs as its source length.
  unsigned packedLength = static_cast<unsigned>(packed.size());
  const auto* source = reinterpret_cast<const uint8_t*>(text.data());
  ASSERT_TRUE(CZipWrapper::MemZip(packed.data(), packedLength, source, 1000));
  EXPECT_LT(packedLength, 100u);

  std::vector<uint8_t> unpacked(1000);
  unsigned unpackedLength = 1000;
  ASSERT_TRUE(CZipWrapper::MemUnZip(unpacked.data(), unpackedLength, packed.data(), packedLength));
  EXPECT_EQ(std::string(unpacked.begin(), unpacked.end()), text);

  // One byte short in each direction: the packed size less one, then 999 for 1000 bytes. Both
  // calls must fail rather than deliver a cut result.
  unsigned tooSmall = packedLength - 1;
  EXPECT_FALSE(CZipWrapper::MemZip(packed.data(), tooSmall, source, 1000));
  unpackedLength = 999;
  EXPECT_FALSE(CZipWrapper::MemUnZip(unpacked.data(), unpackedLength, packed.data(), packedLength));
}

TEST(CZipWrapperTest, UnZipToDirMakesFoldersAndFilesWithFullNames) {
  const TempFolder temp;
  // The entry name has 4 + 150 + 4 = 158 characters, enough to show a name cut off by a short
  // buffer.
  const std::string longName = "dir/" + std::string(150, 'n') + ".dat";
  // The last two entries carry the same word, once in GBK and once in UTF-8 with the flag set, so
  // the name has to be decoded entry by entry.
  WriteZip(temp.Linux("a.zip"), {
                                    {"dir/", ""},
                                    {"dir/a.txt", "alpha"},
                                    {longName, "long"},
                                    {"\xBB\xF9\xBD\xF0.dat", "gbk"},
                                    {"\xE5\x9F\xBA\xE9\x87\x91.txt", "utf8", true},
                                });
  // The folder is taken with or without its closing separator.
  ASSERT_TRUE(CZipWrapper::UnZipToDir(temp.Windows(u"a.zip"), temp.Windows(u"out")));
  EXPECT_EQ(temp.ReadFile("out/dir/a.txt"), "alpha");
  EXPECT_EQ(temp.ReadFile("out/" + longName), "long");
  EXPECT_EQ(temp.ReadFile("out/基金.dat"), "gbk");
  EXPECT_EQ(temp.ReadFile("out/基金.txt"), "utf8");
}

TEST(CZipWrapperTest, UnZipToDirRefusesNamesThatLeaveTheFolder) {
  for (const char* name : {"../evil.txt", "dir/../../evil.txt", "/evil.txt", "\\evil.txt", "C:/evil.txt",
                           "C:evil.txt", "..\\evil.txt"}) {
    SCOPED_TRACE(name);
    const TempFolder temp;
    // The bad name stands between two good ones. With first.txt present and last.txt missing, the
    // checks show that entries are taken in order, that the first refusal ends the run and that
    // earlier files stay.
    WriteZip(temp.Linux("a.zip"), {{"first.txt", "1"}, {name, "evil"}, {"last.txt", "3"}});
    EXPECT_FALSE(CZipWrapper::UnZipToDir(temp.Windows(u"a.zip"), temp.Windows(u"deep\\out\\")));
    EXPECT_TRUE(fs::exists(temp.Linux("deep/out/first.txt")));
    EXPECT_FALSE(fs::exists(temp.Linux("deep/out/last.txt")));
    // The target lies two levels down so that an escaped file would still fall inside the
    // temporary folder: both "../evil.txt" and "dir/../../evil.txt" would end up here.
    EXPECT_FALSE(fs::exists(temp.Linux("deep/evil.txt")));
    EXPECT_FALSE(fs::exists(temp.Linux("evil.txt")));
  }
}

TEST(CZipWrapperTest, UnZipToDirRefusesWaysOutInUtf8Names) {
  // UTF-8 names pass the same checks; backslashes separate folders too.
  for (const char* name : {"..\\evil.txt", "sub\\..\\..\\evil.txt", "\\evil.txt", "C:\\evil.txt"}) {
    SCOPED_TRACE(name);
    const TempFolder temp;
    // The third field marks the name as UTF-8. The names themselves are plain ASCII, so the flag
    // alone selects the other way of decoding.
    WriteZip(temp.Linux("a.zip"), {{name, "evil", true}});
    EXPECT_FALSE(CZipWrapper::UnZipToDir(temp.Windows(u"a.zip"), temp.Windows(u"deep\\out")));
    EXPECT_FALSE(fs::exists(temp.Linux("deep/evil.txt")));
    EXPECT_FALSE(fs::exists(temp.Linux("evil.txt")));
  }
}

TEST(CZipWrapperTest, ADamagedEntryLeavesTheTargetAsItWas) {
  // Extraction wrote into the target while inflating and checked the CRC
  // only at the end, so an entry whose CRC is wrong replaced "OLD" and still
  // reported failure. The entry is stored (raw) with the CRC 0.
  const TempFolder temp;
  zipFile zip = zipOpen64(temp.Linux("bad.zip").c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  const zip_fileinfo info{};
  ASSERT_EQ(zipOpenNewFileInZip2(zip, "a.txt", &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 1), ZIP_OK);
  zipWriteInFileInZip(zip, "NEW BYTES", 9);
  // An entry opened raw gets its uncompressed size and CRC from the caller: 9 is the length of the
  // text, and 0 is not its CRC.
  zipCloseFileInZipRaw(zip, 9, 0);
  zipClose(zip, nullptr);

  temp.WriteFile("out/a.txt", "OLD");
  temp.WriteFile("file.txt", "OLD");
  EXPECT_FALSE(CZipWrapper::UnZipToDir(temp.Windows(u"bad.zip"), temp.Windows(u"out")));
  EXPECT_FALSE(CZipWrapper::UnZipToFile(temp.Windows(u"bad.zip"), temp.Windows(u"file.txt")));
  // There is no new.txt beforehand and none may appear: the 3 entries counted below are bad.zip,
  // file.txt and the folder out.
  EXPECT_FALSE(CZipWrapper::UnZipToFile(temp.Windows(u"bad.zip"), temp.Windows(u"new.txt")));
  EXPECT_EQ(temp.ReadFile("out/a.txt"), "OLD");
  EXPECT_EQ(temp.ReadFile("file.txt"), "OLD");
  // Nothing is left beside the targets.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.Linux("")), fs::directory_iterator()), 3);
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.Linux("out")), fs::directory_iterator()), 1);
}

TEST(CZipWrapperTest, UnZipToDirFailsOnAnEntryItCannotMake) {
  const TempFolder temp;
  // The entry "d/" makes a folder, so the later file "d" cannot be created in its place. The file
  // extracted between them stays although the call fails.
  WriteZip(temp.Linux("a.zip"), {{"d/", ""}, {"a.txt", "a"}, {"d", "file over a folder"}});
  EXPECT_FALSE(CZipWrapper::UnZipToDir(temp.Windows(u"a.zip"), temp.Windows(u"out")));
  EXPECT_EQ(temp.ReadFile("out/a.txt"), "a");

  WriteZip(temp.Linux("empty.zip"), {});
  // An archive without entries counts as a failure, just like a missing file or one that is no
  // archive.
  EXPECT_FALSE(CZipWrapper::UnZipToDir(temp.Windows(u"empty.zip"), temp.Windows(u"out")));
  EXPECT_FALSE(CZipWrapper::UnZipToDir(temp.Windows(u"missing.zip"), temp.Windows(u"out")));
  temp.WriteFile("plain.zip", "no archive");
  EXPECT_FALSE(CZipWrapper::UnZipToDir(temp.Windows(u"plain.zip"), temp.Windows(u"out")));
}

TEST(CZipWrapperTest, UnZipToFileTakesTheFirstEntry) {
  const TempFolder temp;
  WriteZip(temp.Linux("a.zip"), {{"x/first.dat", "one"}, {"second.dat", "two"}});
  // The target path alone decides where the data goes; the folder "x/" and the name inside the
  // archive play no part.
  ASSERT_TRUE(CZipWrapper::UnZipToFile(temp.Windows(u"a.zip"), temp.Windows(u"got.dat")));
  EXPECT_EQ(temp.ReadFile("got.dat"), "one");
  WriteZip(temp.Linux("empty.zip"), {});
  EXPECT_FALSE(CZipWrapper::UnZipToFile(temp.Windows(u"empty.zip"), temp.Windows(u"none.dat")));
  EXPECT_FALSE(fs::exists(temp.Linux("none.dat")));
}

TEST(CZipWrapperTest, UnZipToFileReadsAnArchiveHeldInMemory) {
  const TempFolder temp;
  // ZipBytes works through a scratch file; the count at the end of the test also shows that this
  // file is gone again.
  const std::string archive = ZipBytes(temp.Linux("scratch.zip"), {{"x/first.dat", "one"}, {"second.dat", "two"}});
  const std::string empty = ZipBytes(temp.Linux("scratch.zip"), {});
  // The flag gives both the expected result and whether the target is replaced. Cutting 10 bytes
  // damages the end record, which takes 22 bytes without a comment and which a reader needs to
  // find the entries.
  const struct {
    const char* name;
    std::string bytes;
    bool extracted;
  } cases[] = {
      {"whole archive", archive, true},
      {"no entries", empty, false},
      {"cut short", archive.substr(0, archive.size() - 10), false},
      {"no archive", "PK not an archive", false},
      {"nothing", "", false},
  };
  for (const auto& c : cases) {
    // Written anew for each case; otherwise the "one" left by the first case would still be there
    // when the failing cases expect "OLD".
    temp.WriteFile("got.dat", "OLD");
    const auto* bytes = reinterpret_cast<const uint8_t*>(c.bytes.data());
    EXPECT_EQ(CZipWrapper::UnZipToFile(bytes, static_cast<unsigned>(c.bytes.size()), temp.Windows(u"got.dat")) != 0,
              c.extracted)
        << c.name;
    EXPECT_EQ(temp.ReadFile("got.dat"), c.extracted ? "one" : "OLD") << c.name;
  }
  // A null pointer has to be refused even when the length claims 10 bytes.
  EXPECT_FALSE(CZipWrapper::UnZipToFile(nullptr, 10, temp.Windows(u"got.dat")));
  // Nothing but the target is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.Linux("")), fs::directory_iterator()), 1);
}

}  // namespace
