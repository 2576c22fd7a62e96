/*
 * Exercises the two steps that turn a received packet, a mark followed by a payload, into a file
 * on disk and, on request, into content in memory. Each test builds a packet with the fixture's
 * helpers, hands it to UnpackUpdatePacket or UnpackTableUpdatePacket with target and zip paths in
 * the temp folder, then checks the result, the files and the log. Mark 0 carries the file itself
 * and 0x20 an archive of it. The two steps differ in which marks they take, whether they make
 * folders and whether the zip file stays, so an expectation for one does not carry over to the
 * other.
 */
#include "driver/engine/PacketUnpack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "driver/tests/HttpTestSupport.h"
#include "driver/tests/LittleEndian.h"
#include "driver/tests/ZipWriter.h"

namespace {

using namespace Qn::Drive::Engine;
using Qn::Drive::Mem::MemSlice;

// The log and the arena of the HTTP tests; no request is made.
class PacketUnpackTest : public HttpTest {
 protected:
  MemSlice Packet(int32_t mark, const std::string& payload) const {
    const std::string bytes = PacketBytes(mark, payload);
    return MemSlice(BytesOf(bytes), static_cast<unsigned>(bytes.size()));
  }
  // The bytes of an archive holding one file.
  std::string Archive(const std::string& content) const {
    // The entry is named 30007/1.dat while the tests unpack to other paths, so a file found at the
    // target shows that the target path decides the place, not the name inside the archive.
    return ZipBytes(temp.Linux("made.zip"), {{"30007/1.dat", content}});
  }
  static std::string Text(const MemSlice& slice) {
    return slice.IsEmpty() ? std::string() : std::string(reinterpret_cast<const char*>(slice.DataPtr()), slice.Size());
  }
  bool Exists(const std::string& relative) const { return std::filesystem::exists(temp.Linux(relative)); }
  // Whatever the outcome, no temporary file beside a target is left over.
  void ExpectNoLeftovers() const {
    // Looks through subfolders too, since the table-update tests write below stock. made.zip may
    // lie in the same tree without failing this, as its name has no ".~" in it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.Linux("")))
      EXPECT_EQ(entry.path().filename().string().find(".~"), std::string::npos) << entry.path();
  }
};

TEST_F(PacketUnpackTest, APlainPacketBecomesTheTargetFile) {
  MemSlice content;
  ASSERT_TRUE(UnpackUpdatePacket(Packet(0, "RECORDS"), temp.Windows(u"1.dat"), temp.Windows(u"1.zip"), &content));
  EXPECT_EQ(temp.ReadFile("1.dat"), "RECORDS");
  EXPECT_EQ(Text(content), "RECORDS");
  // The second round replaces a file that already exists, and passes null for both the zip path
  // and the content: a plain packet needs neither.
  temp.WriteFile("2.dat", "OLD");
  ASSERT_TRUE(UnpackUpdatePacket(Packet(0, "NEW"), temp.Windows(u"2.dat"), nullptr, nullptr));
  EXPECT_EQ(temp.ReadFile("2.dat"), "NEW");
  ExpectNoLeftovers();
}

TEST_F(PacketUnpackTest, APlainPacketThatCannotBeWrittenStillGivesItsContent) {
  // The folder "missing" is never created, and this step does not create it, so the save fails
  // both times. Whether that fails the call depends on the content pointer: a caller that gets the
  // bytes still succeeds.
  const CString target = temp.Windows(u"missing\\1.dat");
  MemSlice content;
  EXPECT_TRUE(UnpackUpdatePacket(Packet(0, "INDEX"), target, nullptr, &content));
  EXPECT_EQ(Text(content), "INDEX");
  EXPECT_FALSE(UnpackUpdatePacket(Packet(0, "INDEX"), target, nullptr, nullptr));
  // Two lines for two calls: the failed save is logged even when the call returns true.
  EXPECT_EQ(Logged(u"fail to save file.(" + std::u16string(target.GetString()) + u")"), 2);
}

TEST_F(PacketUnpackTest, AZippedPacketIsExtractedThroughItsZipFileWhichIsThenDeleted) {
  MemSlice content;
  ASSERT_TRUE(UnpackUpdatePacket(Packet(0x20, Archive("WHOLE FILE")), temp.Windows(u"1.dat"),
                                 temp.Windows(u"1.zip"), &content));
  EXPECT_EQ(temp.ReadFile("1.dat"), "WHOLE FILE");
  EXPECT_EQ(Text(content), "WHOLE FILE");
  EXPECT_FALSE(Exists("1.zip"));
  ExpectNoLeftovers();
}

TEST_F(PacketUnpackTest, AZippedPacketIsExtractedFromMemoryWithoutTouchingItsZipPath) {
  // The archive once went through a file at its .zip path, so a folder
  // there failed the step with "fail to save zipfile to disk.(...)".
  std::filesystem::create_directories(temp.Linux("1.zip"));
  ASSERT_TRUE(UnpackUpdatePacket(Packet(0x20, Archive("WHOLE FILE")), temp.Windows(u"1.dat"),
                                 temp.Windows(u"1.zip"), nullptr));
  EXPECT_EQ(temp.ReadFile("1.dat"), "WHOLE FILE");
  EXPECT_TRUE(std::filesystem::is_directory(temp.Linux("1.zip")));
  EXPECT_TRUE(LogMessages().empty());
  ExpectNoLeftovers();
}

TEST_F(PacketUnpackTest, AZippedPacketFailsWithoutZipPathOrWithADamagedArchive) {
  const CString zip = temp.Windows(u"1.zip");
  // The archive itself is good here; the null zip path alone makes the call fail, and the line
  // logged is the one for saving the zip file.
  EXPECT_FALSE(UnpackUpdatePacket(Packet(0x20, Archive("X")), temp.Windows(u"1.dat"), nullptr, nullptr));
  EXPECT_EQ(Logged(u"fail to save zipfile to disk.("), 1);

  // An old target is put in place first to show that a damaged archive leaves it as it was, rather
  // than emptied or removed.
  temp.WriteFile("1.dat", "OLD");
  EXPECT_FALSE(UnpackUpdatePacket(Packet(0x20, "PK not an archive"), temp.Windows(u"1.dat"), zip, nullptr));
  EXPECT_EQ(Logged(u"fail to unzip(" + std::u16string(zip.GetString()) + u")"), 1);
  EXPECT_EQ(temp.ReadFile("1.dat"), "OLD");
  EXPECT_FALSE(Exists("1.zip"));
  ExpectNoLeftovers();
}

TEST_F(PacketUnpackTest, AnArchivedFileThatCannotBeReadBackFailsWhenItsContentIsWanted) {
  const CString target = temp.Windows(u"1.dat");
  MemSlice content;
  // The archive holds one entry of no bytes, so the target has nothing to read back. Because the
  // content pointer is given, that counts as a failure and the slice stays empty.
  EXPECT_FALSE(UnpackUpdatePacket(Packet(0x20, Archive("")), target, temp.Windows(u"1.zip"), &content));
  EXPECT_EQ(Logged(u"fail to read file from disk: " + std::u16string(target.GetString())), 1);
  EXPECT_TRUE(content.IsEmpty());
}

TEST_F(PacketUnpackTest, AnEmptyOrUncheckedPacketFailsWithoutALogLine) {
  EXPECT_FALSE(UnpackUpdatePacket(MemSlice(), temp.Windows(u"1.dat"), nullptr, nullptr));
  // 0x21 is 0x20 with the lowest bit set as well, a combination this step refuses before it
  // touches the disk.
  EXPECT_FALSE(UnpackUpdatePacket(Packet(0x21, "x"), temp.Windows(u"1.dat"), nullptr, nullptr));
  EXPECT_FALSE(UnpackTableUpdatePacket(MemSlice(), temp.Windows(u"1.dat"), nullptr, nullptr));
  // The packet has a mark but no payload, which is refused just like a slice without any bytes.
  EXPECT_FALSE(UnpackTableUpdatePacket(Packet(0, ""), temp.Windows(u"1.dat"), nullptr, nullptr));
  EXPECT_TRUE(LogMessages().empty());
  EXPECT_FALSE(Exists("1.dat"));
}

TEST_F(PacketUnpackTest, TheTableUpdateStepMakesTheFoldersAndKeepsItsZipFile) {
  MemSlice content;
  // Neither stock nor stock\8 exists yet; unlike UnpackUpdatePacket, this step creates the folders
  // on the way to its target.
  ASSERT_TRUE(UnpackTableUpdatePacket(Packet(0, "PIECE"), temp.Windows(u"stock\\8\\30001.dat"), nullptr, &content));
  EXPECT_EQ(temp.ReadFile("stock/8/30001.dat"), "PIECE");
  EXPECT_EQ(Text(content), "PIECE");

  ASSERT_TRUE(UnpackTableUpdatePacket(Packet(32, Archive("ZIPPED PIECE")), temp.Windows(u"stock\\9\\30002.dat"),
                                      temp.Windows(u"stock\\9\\30002.zip"), nullptr));
  EXPECT_EQ(temp.ReadFile("stock/9/30002.dat"), "ZIPPED PIECE");
  EXPECT_TRUE(Exists("stock/9/30002.zip"));
  ExpectNoLeftovers();
}

TEST_F(PacketUnpackTest, TheTableUpdateStepReportsItsFailures) {
  // A regular file takes the name of the folder, so stock\8 cannot be made and both the plain file
  // and the zip file fail to save.
  temp.WriteFile("stock", "a file where the folder should be");
  const CString blocked = temp.Windows(u"stock\\8\\30001.dat");
  // Mark 1 gets as far as the save here, so this step handles it as a plain payload.
  EXPECT_FALSE(UnpackTableUpdatePacket(Packet(1, "TAIL"), blocked, nullptr, nullptr));
  EXPECT_EQ(Logged(u"fail to save pf-file: " + std::u16string(blocked.GetString()) + u"."), 1);
  EXPECT_FALSE(UnpackTableUpdatePacket(Packet(32, Archive("X")), blocked, temp.Windows(u"stock\\8\\30001.zip"),
                                       nullptr));
  EXPECT_EQ(Logged(u"fail to save pf-zip: "), 1);

  const CString target = temp.Windows(u"t\\1.dat");
  EXPECT_FALSE(UnpackTableUpdatePacket(Packet(32, "not an archive"), target, temp.Windows(u"t\\1.zip"), nullptr));
  EXPECT_EQ(Logged(u"fail to unzip pf-zip to " + std::u16string(target.GetString()) + u"."), 1);
  // With the content wanted the step succeeds with what the target holds: nothing here.
  MemSlice content;
  EXPECT_TRUE(UnpackTableUpdatePacket(Packet(32, "not an archive"), target, temp.Windows(u"t\\1.zip"), &content));
  EXPECT_EQ(Text(content), "");
}

}  // namespace
