/*
 * Writes archives with Zip and reads them back with Unzip inside a temporary folder, checking
 * contents, names, times, attributes and the refusals. Most tests build their input through
 * WriteArchive, which goes through the entry-by-entry calls, while the first two also use AddFile
 * on real files. Where a damaged or unusual archive is needed, a finished one is read as bytes,
 * patched in place and written back. Archives must be closed before they are read, and a reader
 * stands on its first entry after Open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/zip/Unzip.h"
#include "core/zip/Zip.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/tests/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using MorLib::Compress::Unzip;
using MorLib::Compress::Zip;

// A fixed pattern, so a failure repeats exactly: with seed 1 it starts 1, 132, 12, since 2 * 131 +
// 1 = 263 and 263 % 251 = 12. It recurs every 251 bytes and so deflates very well.
std::string Bytes(size_t size, int seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<char>((i * 131 + static_cast<size_t>(seed)) % 251);
  return bytes;
}

// Bytes that deflate to about three quarters of their size, as in the benchmark.
std::string HalfRandomZipBytes(size_t size, unsigned seed) {
  // The standard fixes the sequence of mt19937, so a seed gives the same bytes with any standard
  // library.
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  // Odd positions take a random byte and even ones a letter from 'a' to 'g', which is where the
  // compressible half comes from.
  for (size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<char>(i % 2 ? random() % 256 : 'a' + i % 7);
  return bytes;
}

// 2024-03-15 04:00:10 UTC, 12:00:10 in the simulated clock's UTC+8, and its DOS date and time.
void SetZipTestWriteTime(const std::string& linuxPath) {
  fs::last_write_time(linuxPath, fs::file_time_type::clock::from_sys(
                                     std::chrono::sys_seconds(std::chrono::seconds(1710475210))));
}
// The date goes in the high 16 bits and the time in the low 16. Years count from 1980, so 2024 is
// 44, and seconds count in twos, so 10 is stored as 5. The result is 0x586F6005.
constexpr uLong kZipTestDosDate = (((2024u - 1980) << 9 | 3 << 5 | 15) << 16) | (12 << 11 | 0 << 5 | 5);

// Writes entries with the given names and contents; level 0 stores them.
void WriteArchive(const CString& path, const std::vector<std::pair<std::u16string, std::string>>& entries,
                  int level = -1, uLong attributes = 0, uLong dosDate = 0) {
  // The ASSERT macros return from this helper only; the calling test records the failure but goes
  // on to its next line.
  Zip zip;
  ASSERT_TRUE(zip.Open(path));
  for (const auto& [name, content] : entries) {
    zip_fileinfo info = {};
    info.external_fa = attributes;
    info.dosDate = dosDate;
    // Negative window bits ask zlib for raw deflate data without its own header and trailer, which
    // is the form a zip entry holds.
    ASSERT_TRUE(zip.OpenNewFileInZip(name.c_str(), &info, nullptr, level, Z_DEFLATED, nullptr, 0, nullptr, 0, false,
                                     -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0));
    ASSERT_TRUE(zip.WriteNewFileInZip(content.data(), static_cast<uint32_t>(content.size())));
    ASSERT_TRUE(zip.CloseNewFileInZip());
  }
  zip.Close();
}

// Gives the name of the entry the reader stands on, and fills info when the caller passes one. The
// check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
CString CurrentName(Unzip& unzip, unz_file_info* info = nullptr) {
  char16_t name[300];
  unz_file_info scratch;
  EXPECT_TRUE(unzip.GetCurrentFileInfo(info ? info : &scratch, name, 300, nullptr, 0, nullptr, 0));
  return name;
}

TEST(ZipTest, AddedFilesComeBackWithTheirTimeAndAttributes) {
  const TempFolder temp;
  SimulatedClock clock({2024, 3, 0, 15, 12, 0, 0, 0});  // the time zone is UTC+8
  const std::vector<std::pair<std::string, std::string>> files = {
      {"small.txt", "0123456789"}, {"large.bin", Bytes(100000, 1)}, {"empty.txt", ""}, {"数据.xml", "<a/>"}};
  Zip zip;
  ASSERT_TRUE(zip.Open(temp.Windows(u"out.zip"), 0, u"unused", nullptr));
  for (const auto& [name, content] : files) {
    temp.WriteFile(name, content);
    SetZipTestWriteTime(temp.Linux(name));
    EXPECT_TRUE(zip.AddFile(temp.Windows(FromUtf8(name).Str()), FromUtf8("dir/" + name)));
  }
  // A source that does not exist makes AddFile fail without spoiling the archive: the count below
  // is still 4, not 5.
  EXPECT_FALSE(zip.AddFile(temp.Windows(u"missing"), u"missing"));
  zip.Close(u"说明");
  EXPECT_FALSE(zip.IsOpen());

  Unzip unzip;
  ASSERT_TRUE(unzip.Open(temp.Windows(u"out.zip")));
  ASSERT_EQ(unzip.GetGlobalCount(), 4);
  char comment[16] = {};
  EXPECT_TRUE(unzip.GetGlobalComment(comment, sizeof comment));
  // The closing comment is stored in GBK, two bytes for each of the two characters. The zeroed
  // buffer ends the string after those four bytes.
  EXPECT_STREQ(comment, "\xcb\xb5\xc3\xf7");
  for (const auto& [name, content] : files) {
    SCOPED_TRACE(name);
    unz_file_info info;
    // Entries come back in the order they were added, so the loop can walk both lists together.
    EXPECT_EQ(CurrentName(unzip, &info), FromUtf8("dir/" + name));
    EXPECT_EQ(info.compression_method, static_cast<uLong>(Z_DEFLATED));
    EXPECT_EQ(info.dosDate, kZipTestDosDate);
    EXPECT_EQ(info.external_fa, 0x20u);  // a regular file the owner may write
    // The same target is used for each entry, so a longer earlier copy must be replaced whole:
    // empty.txt follows the 100000 bytes of large.bin and has to leave an empty file.
    EXPECT_TRUE(unzip.ExtractCurrentFile(temp.Windows(u"copy")));
    EXPECT_EQ(temp.ReadFile("copy"), content);
    unzip.GoToNextFile();
  }
  // The walk has already gone past the last entry; ExtractFile finds its entry by name wherever
  // the reader stands.
  EXPECT_TRUE(unzip.ExtractFile(u"dir/large.bin", temp.Windows(u"again")));
  EXPECT_EQ(temp.ReadFile("again"), files[1].second);
  EXPECT_FALSE(unzip.ExtractFile(u"dir/none", temp.Windows(u"none")));
}

TEST(ZipTest, AddedFilesAreTheBytesMinizipDeflates) {
  // AddFile deflates through one stream reset for each entry and feeds it in
  // copy-buffer pieces (1 MiB here, sized by the first file); the archive is
  // still byte for byte the one minizip writes from the whole contents, down
  // to the text mark of the entry zlib takes for text.
  const TempFolder temp;
  SimulatedClock clock({2024, 3, 0, 15, 12, 0, 0, 0});
  // The first entry spans three pieces, two of 1048576 bytes and one of 402848. An empty, a short
  // and another larger entry follow, so anything left in the shared stream would show in their
  // bytes.
  const std::vector<std::pair<std::u16string, std::string>> entries = {{u"first.bin", HalfRandomZipBytes(2'500'000, 1)},
                                                                       {u"empty.txt", ""},
                                                                       {u"small.txt", "0123456789"},
                                                                       {u"second.bin", HalfRandomZipBytes(300'000, 2)}};
  Zip zip;
  ASSERT_TRUE(zip.Open(temp.Windows(u"added.zip")));
  for (const auto& [name, content] : entries) {
    temp.WriteFile(ToUtf8(name), content);
    SetZipTestWriteTime(temp.Linux(ToUtf8(name)));
    EXPECT_TRUE(zip.AddFile(temp.Windows(name), name.c_str()));
  }
  zip.Close();
  // The attributes and time are given here as AddFile takes them from the files; otherwise the
  // headers would differ even with equal deflated data.
  WriteArchive(temp.Windows(u"written.zip"), entries, -1, 0x20, kZipTestDosDate);
  const std::string added = temp.ReadFile("added.zip");
  // About 2.8 million bytes go in and roughly three quarters remain, so this rules out two equal
  // but nearly empty archives.
  EXPECT_GT(added.size(), 2'000'000u);
  // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of binary data.
  EXPECT_TRUE(added == temp.ReadFile("written.zip"));
}

TEST(ZipTest, LevelZeroStoresAndWritingNeedsAnEntry) {
  const TempFolder temp;
  WriteArchive(temp.Windows(u"stored.zip"), {{u"a.txt", "aaaa"}}, 0);
  Unzip unzip;
  ASSERT_TRUE(unzip.Open(temp.Windows(u"stored.zip")));
  unz_file_info info;
  CurrentName(unzip, &info);
  EXPECT_EQ(info.compression_method, 0u);

  Zip zip;
  // Writing is refused in both states: first with no archive open, then with an archive open but
  // no entry started.
  EXPECT_FALSE(zip.WriteNewFileInZip("x", 1));
  ASSERT_TRUE(zip.Open(temp.Windows(u"other.zip")));
  EXPECT_FALSE(zip.WriteNewFileInZip("x", 1));
}

TEST(ZipTest, ReaderWithoutAnArchive) {
  const TempFolder temp;
  Unzip unzip;
  EXPECT_FALSE(unzip.Open(temp.Windows(u"missing.zip")));
  // After the failed Open the reader must act as empty: no entries, no first file, nothing to
  // extract, and Close may still be called.
  EXPECT_EQ(unzip.GetGlobalCount(), 0);
  EXPECT_FALSE(unzip.GoToFirstFile());
  EXPECT_FALSE(unzip.ExTractWholeZip(temp.Windows(u"out\\")));
  unzip.Close();

  // minizip does not open an archive without entries.
  WriteArchive(temp.Windows(u"empty.zip"), {});
  EXPECT_FALSE(unzip.Open(temp.Windows(u"empty.zip")));
  EXPECT_FALSE(unzip.ExTractWholeZip(temp.Windows(u"out\\")));
}

TEST(ZipTest, InfoNamesAreCutToTheBuffer) {
  const TempFolder temp;
  WriteArchive(temp.Windows(u"a.zip"), {{u"基金数据.xml", "x"}});
  Unzip unzip;
  ASSERT_TRUE(unzip.Open(temp.Windows(u"a.zip")));
  // Room for two characters and the terminator. The question marks make a missing terminator
  // visible, since the comparison below reads up to the first zero.
  char16_t name[3] = {u'?', u'?', u'?'};
  unz_file_info info;
  EXPECT_TRUE(unzip.GetCurrentFileInfo(&info, name, 3, nullptr, 0, nullptr, 0));
  EXPECT_EQ(std::u16string(name), u"基金");
  // A null name buffer of size 0 means the name is not wanted; the rest of the information still
  // arrives.
  EXPECT_TRUE(unzip.GetCurrentFileInfo(&info, nullptr, 0, nullptr, 0, nullptr, 0));
  EXPECT_EQ(info.uncompressed_size, 1u);
}

TEST(ZipTest, InfoWithTheExtraField) {
  // Asking for the extra field crashed: minizip wrote the entry's information
  // through the null pointer it was given.
  const TempFolder temp;
  // One extra-field block: a two-byte id, a two-byte length of 4 with the low byte first, then the
  // four data bytes, 8 bytes in all.
  const char extra[] = {0x0a, 0x00, 0x04, 0x00, 'a', 'b', 'c', 'd'};
  Zip zip;
  ASSERT_TRUE(zip.Open(temp.Windows(u"a.zip")));
  ASSERT_TRUE(zip.OpenNewFileInZip(u"a.txt", nullptr, nullptr, -1, Z_DEFLATED, nullptr, 0, extra, sizeof extra, false,
                                   -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0));
  ASSERT_TRUE(zip.WriteNewFileInZip("text", 4));
  ASSERT_TRUE(zip.CloseNewFileInZip());
  zip.Close();

  Unzip unzip;
  ASSERT_TRUE(unzip.Open(temp.Windows(u"a.zip")));
  // A buffer of exactly the field's size, a larger one and one too small. The copied part is 8, 8
  // and 3 bytes, while size_file_extra reports the full 8 each time.
  for (const uint32_t size : {8u, 16u, 3u}) {
    SCOPED_TRACE(size);
    unz_file_info info = {};
    char16_t name[8] = {};
    char received[16] = {};
    ASSERT_TRUE(unzip.GetCurrentFileInfo(&info, name, 8, received, size, nullptr, 0));
    EXPECT_EQ(std::u16string(name), u"a.txt");
    EXPECT_EQ(info.uncompressed_size, 4u);
    EXPECT_EQ(info.size_file_extra, sizeof extra);
    EXPECT_EQ(std::string(received, std::min<size_t>(size, sizeof extra)),
              std::string(extra, std::min<size_t>(size, sizeof extra)));
    EXPECT_EQ(received[std::min<size_t>(size, sizeof extra)], 0) << "written past the field";
  }
  char received[8] = {};
  EXPECT_TRUE(unzip.GetCurrentFileInfo(nullptr, nullptr, 0, received, sizeof received, nullptr, 0));
  EXPECT_EQ(std::string(received, sizeof received), std::string(extra, sizeof extra));
}

TEST(ZipTest, InfoReadsOnlyWhatIsAskedFor) {
  // Found by fuzzing: the entry's comment was always read, so a comment length
  // running past the archive's end failed every information request, while
  // extraction, which asks for no comment, went ahead.
  const TempFolder temp;
  WriteArchive(temp.Windows(u"a.zip"), {{u"a.txt", "text"}});
  std::string bytes = temp.ReadFile("a.zip");
  // This signature starts an entry's record in the central directory. The local header before the
  // data has a different one, so the search passes over it.
  const size_t central = bytes.find("PK\x01\x02");
  ASSERT_NE(central, std::string::npos);
  // The length is stored low byte first, so 00 EF reads as 0xEF00, or 61184 bytes, far more than
  // the archive holds.
  bytes[central + 32] = 0x00;  // comment length 0xEF00
  bytes[central + 33] = static_cast<char>(0xEF);
  temp.WriteFile("a.zip", bytes);

  Unzip unzip;
  ASSERT_TRUE(unzip.Open(temp.Windows(u"a.zip")));
  EXPECT_EQ(CurrentName(unzip), u"a.txt");
  char16_t comment[8];
  EXPECT_FALSE(unzip.GetCurrentFileInfo(nullptr, nullptr, 0, nullptr, 0, comment, 8));
}

TEST(ZipTest, WholeArchiveIntoAFolder) {
  const TempFolder temp;
  const std::u16string longName = u"data/" + std::u16string(120, u'n') + u".xml";
  // The name ending in a slash is a folder entry and stands before the files that need it. The
  // long name has 129 characters.
  WriteArchive(temp.Windows(u"a.zip"), {{u"data/", ""}, {u"data/a.xml", "<a/>"}, {longName, "long"}});
  Unzip unzip;
  ASSERT_TRUE(unzip.Open(temp.Windows(u"a.zip")));
  EXPECT_TRUE(unzip.ExTractWholeZip(temp.Windows(u"out\\")));
  EXPECT_TRUE(fs::is_directory(temp.Linux("out/data")));
  EXPECT_EQ(temp.ReadFile("out/data/a.xml"), "<a/>");
  EXPECT_EQ(temp.ReadFile("out/" + ToUtf8(longName)), "long");

  // Without the folder entry the file has no folder to go to.
  WriteArchive(temp.Windows(u"b.zip"), {{u"data/a.xml", "<a/>"}});
  Unzip second;
  ASSERT_TRUE(second.Open(temp.Windows(u"b.zip")));
  EXPECT_FALSE(second.ExTractWholeZip(temp.Windows(u"other\\")));
}

TEST(ZipTest, EntryNamesNeverLeaveTheDestination) {
  const TempFolder temp;
  // Parent steps with either slash, a path hidden behind a folder, absolute paths and drive
  // letters. Below box/inner, "a/../../evil.txt" would climb from a to inner to box and land at
  // box/evil.txt, which is why that place is checked.
  const char16_t* names[] = {u"../evil.txt", u"a/../../evil.txt", u"..\\evil.txt", u"/evil.txt",
                             u"\\evil.txt",  u"C:evil.txt",       u"C:/evil.txt"};
  for (const char16_t* name : names) {
    SCOPED_TRACE(ToUtf8(name));
    // A good entry comes first, so the false result below shows that one bad name fails the whole
    // call.
    WriteArchive(temp.Windows(u"bad.zip"), {{u"ok.txt", "ok"}, {name, "evil"}});
    Unzip unzip;
    ASSERT_TRUE(unzip.Open(temp.Windows(u"bad.zip")));
    EXPECT_FALSE(unzip.ExTractWholeZip(temp.Windows(u"box\\inner\\")));
    EXPECT_FALSE(fs::exists(temp.Linux("box/evil.txt")));
    EXPECT_FALSE(fs::exists(temp.Linux("evil.txt")));
    EXPECT_FALSE(fs::exists("/evil.txt"));
  }
  // A zero in a stored name would end the Linux path early: "..\0x" is "..".
  WriteArchive(temp.Windows(u"zero.zip"), {{u"..Zevil.txt", "evil"}});
  std::string archive = temp.ReadFile("zero.zip");
  // The name is stored twice, in the local header and in the central directory, and both must be
  // patched alike. The length stays the same, so no offset moves, and a patched spot no longer
  // matches, so the search can resume from it.
  for (size_t at = archive.find("..Z"); at != std::string::npos; at = archive.find("..Z", at))
    archive[at + 2] = '\0';
  temp.WriteFile("zero.zip", archive);
  Unzip zero;
  ASSERT_TRUE(zero.Open(temp.Windows(u"zero.zip")));
  EXPECT_FALSE(zero.ExTractWholeZip(temp.Windows(u"box\\inner\\")));
  // The folder box still holds just inner, made by the loop above.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.Linux("box")), fs::directory_iterator()), 1);

  // ".." inside a name is no parent folder.
  WriteArchive(temp.Windows(u"fine.zip"), {{u"a..b.txt", "fine"}});
  Unzip unzip;
  ASSERT_TRUE(unzip.Open(temp.Windows(u"fine.zip")));
  EXPECT_TRUE(unzip.ExTractWholeZip(temp.Windows(u"box\\")));
  EXPECT_EQ(temp.ReadFile("box/a..b.txt"), "fine");
}

TEST(ZipTest, WholeArchiveMeetsNamesIgnoringCase) {
  // Each entry's path is resolved below the folder as any other path is:
  // an existing name, or one an earlier entry made, is taken whatever its case.
  const TempFolder temp;
  temp.WriteFile("Out/Old.TXT", "old");
  WriteArchive(temp.Windows(u"a.zip"),
               {{u"old.txt", "new"}, {u"Data/", ""}, {u"DATA/a.xml", "<a/>"}, {u"b.txt", "b"}, {u"B.TXT", "B"}});
  Unzip unzip;
  ASSERT_TRUE(unzip.Open(temp.Windows(u"a.zip")));
  EXPECT_TRUE(unzip.ExTractWholeZip(temp.Windows(u"out\\")));
  EXPECT_EQ(temp.ReadFile("Out/Old.TXT"), "new");
  EXPECT_EQ(temp.ReadFile("Out/Data/a.xml"), "<a/>");
  // "B.TXT" was written over the file that "b.txt" had made, so the later content stays under the
  // earlier name.
  EXPECT_EQ(temp.ReadFile("Out/b.txt"), "B");
  // Five entries end as three items: Old.TXT, Data and b.txt.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.Linux("Out")), fs::directory_iterator()), 3);
}

TEST(ZipTest, AFailedExtractionLeavesTheTargetAsItWas) {
  const TempFolder temp;
  const std::string content = "stored bytes that a flipped bit will spoil";
  WriteArchive(temp.Windows(u"a.zip"), {{u"a.txt", content}}, 0);
  std::string archive = temp.ReadFile("a.zip");
  // Level 0 keeps the content readable in the archive, so it can be found and changed: the 'r' of
  // "stored" becomes 's'. The sizes still agree and only the checksum tells.
  archive[archive.find(content) + 3] ^= 1;
  temp.WriteFile("bad.zip", archive);
  temp.WriteFile("existing.txt", "old");

  Unzip unzip;
  ASSERT_TRUE(unzip.Open(temp.Windows(u"bad.zip")));
  EXPECT_FALSE(unzip.ExtractCurrentFile(temp.Windows(u"existing.txt")));
  EXPECT_EQ(temp.ReadFile("existing.txt"), "old");
  EXPECT_FALSE(unzip.ExtractCurrentFile(temp.Windows(u"new.txt")));
  EXPECT_FALSE(fs::exists(temp.Linux("new.txt")));
  // Nothing is left beside the targets.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.Linux("")), fs::directory_iterator()), 3);
}

TEST(ZipTest, OnlyTheReadOnlyAttributeApplies) {
  const TempFolder temp;
  for (const uLong attributes : {0x01ul, 0x12ul, 0x81A40000ul}) {  // read-only; folder and hidden; Unix mode bits
    SCOPED_TRACE(attributes);
    WriteArchive(temp.Windows(u"a.zip"), {{u"a.txt", "x"}}, -1, attributes);
    Unzip unzip;
    ASSERT_TRUE(unzip.Open(temp.Windows(u"a.zip")));
    // The first pass leaves a read-only a.txt, which is cleared away so that each pass judges a
    // newly made file. Removing a file that is not there is no error.
    fs::remove(temp.Linux("a.txt"));
    ASSERT_TRUE(unzip.ExtractCurrentFile(temp.Windows(u"a.txt")));
    const fs::perms perms = fs::status(temp.Linux("a.txt")).permissions();
    // Only 0x01 has the lowest bit set, so the owner loses the write permission in that pass
    // alone.
    EXPECT_EQ((perms & fs::perms::owner_write) == fs::perms::none, (attributes & 1) != 0);
    EXPECT_EQ((perms & fs::perms::owner_exec), fs::perms::none);
  }
}

}  // namespace
