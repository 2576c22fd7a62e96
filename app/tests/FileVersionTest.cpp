// The version note of a program file: found in a running program, refused in
// damaged or foreign files, and the failures of unreadable ones.
#include <gtest/gtest.h>

#include <fstream>

#include "app/common/FileVersion.h"
#include "app/tests/ElfFiles.h"
#include "driver/tests/EngineHome.h"
#include "platform/base/TextConvert.h"

// Reads version notes back out of program files, both real ones and images built in memory. The
// macro puts the note 1, 2, 3, 4 into this test program, and the first test finds it by opening
// its own executable through GetFileVersion. The table test hands byte strings straight to
// FindVersionNote, so each kind of damage is tried without a file on disk. The last test goes
// through GetFileVersion again, for the error codes and the cleared outputs.
QN_PROGRAM_VERSION_NOTE(1, 2, 3, 4);

namespace {

using namespace Qn::App;

using namespace elffiles;

// The length is given because the bytes hold zeros, at which a plain C string would end. Each
// number is two bytes, low one first: 08 01 gives 0x108, which shows that the high byte counts
// too.
const std::string kVersion("\x05\x00\x06\x00\x07\x00\x08\x01", 8);

TEST(FileVersionTest, TheRunningProgramCarriesItsVersion) {
  uint16_t major = 9, minor = 9, build = 9, revision = 9;
  ASSERT_EQ(GetFileVersion(u"/proc/self/exe", &major, &minor, &build, &revision), S_OK);
  EXPECT_EQ(major, 1);
  EXPECT_EQ(minor, 2);
  EXPECT_EQ(build, 3);
  EXPECT_EQ(revision, 4);
}

TEST(FileVersionTest, OnlyAWholeNoteOfOurOwnGivesAVersion) {
  const std::string vantor("Vantor\0", 7);
  const std::string good = Elf(Note("GNU\0", 3, "abcd") + Note(vantor, kVersionNoteType, kVersion));
  // The section table ends the image, so one byte less already leaves it incomplete.
  std::string cutTable = good.substr(0, good.size() - 1);
  std::string thirtyTwoBit = good;
  // Byte 4 of an ELF file is its class; 1 means 32-bit.
  thirtyTwoBit[4] = 1;
  std::string noteTooLong = Elf(Note(vantor, kVersionNoteType, kVersion));
  // The note follows the 64-byte ELF header, and its second 4-byte word is the description size,
  // here 4000 and far past the section's end.
  Put(noteTooLong, 64 + 4, 4000, 4);
  const struct {
    const char* name;
    std::string file;
    bool found;
  } rows[] = {
      {"after another note", good, true},
      {"no note of ours", Elf(Note("GNU\0", 3, "abcd")), false},
      {"another owner", Elf(Note(std::string("Vantar\0", 7), kVersionNoteType, kVersion)), false},
      {"a short description", Elf(Note(vantor, kVersionNoteType, "abcd")), false},
      {"a note past its section", noteTooLong, false},
      {"the section table cut short", cutTable, false},
      {"a 32-bit file", thirtyTwoBit, false},
      {"no ELF file", "#!/bin/sh\n", false},
      {"empty", "", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    FileVersion version;
    EXPECT_EQ(FindVersionNote(row.file, version), row.found);
    if (row.found) {
      EXPECT_EQ(version.major, 5);
      EXPECT_EQ(version.revision, 0x108);
    }
  }
}

TEST(FileVersionTest, AFileWithoutVersionOrNoFileFails) {
  const std::string text = EngineHome().Linux("notes.txt");
  std::ofstream(text) << "no program";
  // Starting at 9 makes the zero sum below prove that a failed call clears all four outputs.
  uint16_t major = 9, minor = 9, build = 9, revision = 9;
  EXPECT_EQ(GetFileVersion(FromUtf8(text), &major, &minor, &build, &revision),
            HRESULT_FROM_WIN32(ERROR_RESOURCE_TYPE_NOT_FOUND));
  EXPECT_EQ(major + minor + build + revision, 0);
  EXPECT_EQ(GetFileVersion(FromUtf8(EngineHome().Linux("missing.exe")), &major, &minor, &build, &revision),
            HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
}

}  // namespace
