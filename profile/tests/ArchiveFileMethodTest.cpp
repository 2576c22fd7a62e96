/*
 * Checks the single-row archive strategy both ways: the exact bytes it writes, and how it treats
 * files built byte by byte. Text and integer columns are stored in column order, while a double
 * column is passed over. A load that succeeds consumes the file; a refused one leaves the file in
 * place.
 */
#include "profile/ArchiveFileMethod.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/table/Table_ADO.h"
#include "profile/tests/ProfileTestUtil.h"

namespace {

using namespace Qn::Core;

// Columns of types 18, 5 and 10: a text, an integer, and a column that the
// file does not hold.
void MakeThreeColumnTable(Table_ADO& table, uint32_t rows) {
  for (tagDataType type : {dtype_val_string, dtype_int4, dtype_double})
    table.AddCol(type, CString());
  table.AddRow(rows);
}

struct ArchiveFileFixture {
  TempFolder temp;
  ArchiveFileMethod method;
  // The method gets the Windows form of the path, while the checks open the same file through its
  // Linux form.
  ArchiveFileFixture() { method.SetPath(temp.Windows(u"one.bin")); }
  bool Exists() const { return std::filesystem::exists(temp.Linux("one.bin")); }
};

TEST(ArchiveFileMethodTest, StoresTextsAndIntegersOfRowZeroOwnerOnly) {
  ArchiveFileFixture f;
  Table_ADO table(nullptr);
  MakeThreeColumnTable(table, 1);
  table.SetCell(0, 0, CString(u"ab"));
  table.SetCell(1, 0, int32_t{7});
  table.SetCell(2, 0, 2.5);
  ASSERT_TRUE(f.method.Save(&table));
  // The 2.5 in column 2 adds no bytes to the file.
  EXPECT_EQ(f.temp.ReadFile("one.bin"), ArchiveBytes().Text(u"ab").Int(7).Str());
  struct stat st;
  ASSERT_EQ(stat(f.temp.Linux("one.bin").c_str(), &st), 0);
  // The mask drops the file-type bits, so just the permission bits are compared.
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  Table_ADO empty(nullptr);
  MakeThreeColumnTable(empty, 0);
  ASSERT_TRUE(f.method.Save(&empty));
  // Without a row to read, each stored column still gets a field: "--" for the text and INT32_MIN
  // for the integer.
  EXPECT_EQ(f.temp.ReadFile("one.bin"), ArchiveBytes().Text(u"--").Int(INT32_MIN).Str());

  f.method.SetPath(f.temp.Windows(u"missing\\one.bin"));
  EXPECT_FALSE(f.method.Save(&table));
}

TEST(ArchiveFileMethodTest, ReadsOnceInEitherTextFormAndThenDeletesTheFile) {
  ArchiveFileFixture f;
  // The 8-bit form of 张三 (CP936), then an integer.
  f.temp.WriteFile("one.bin", ArchiveBytes().AnsiText("\xD5\xC5\xC8\xFD").Int(-5).Str());
  // Load refuses a file that the group or others may write, so the mode is set here and not left
  // to the umask.
  chmod(f.temp.Linux("one.bin").c_str(), 0600);
  Table_ADO table(nullptr);
  MakeThreeColumnTable(table, 1);
  // A preset value shows that Load leaves the unstored column alone.
  table.SetCell(2, 0, 2.5);
  ASSERT_TRUE(f.method.Load(&table));
  CString text;
  int32_t number = 0;
  double untouched = 0;
  table.GetCell(0, 0, text);
  table.GetCell(1, 0, number);
  table.GetCell(2, 0, untouched);
  EXPECT_EQ(text, u"张三");
  EXPECT_EQ(number, -5);
  EXPECT_EQ(untouched, 2.5);
  EXPECT_FALSE(f.Exists());
  EXPECT_FALSE(f.method.Load(&table));
}

TEST(ArchiveFileMethodTest, RefusesDamagedOrForeignFilesAndKeepsThem) {
  struct Case {
    const char* what;
    std::string bytes;
    mode_t mode;
  };
  // The last two cases hold valid bytes and fail on their mode alone. In the text case the literal
  // is split because "\x09a" would be read as one hex escape.
  const Case cases[] = {
      {"ends inside the second field", ArchiveBytes().Text(u"ab").Str() + "\x07\x00", 0600},
      {"ends before the second field", ArchiveBytes().Text(u"ab").Str(), 0600},
      {"text longer than the file", "\xFF\xFE\xFF\x09" "a", 0600},
      {"writable by the group", ArchiveBytes().Text(u"ab").Int(7).Str(), 0620},
      {"writable by anyone", ArchiveBytes().Text(u"ab").Int(7).Str(), 0666},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ArchiveFileFixture f;
    f.temp.WriteFile("one.bin", c.bytes);
    chmod(f.temp.Linux("one.bin").c_str(), c.mode);
    Table_ADO table(nullptr);
    MakeThreeColumnTable(table, 1);
    EXPECT_FALSE(f.method.Load(&table));
    EXPECT_TRUE(f.Exists());
  }
}

TEST(ArchiveFileMethodTest, AFileThatEndsEarlyLeavesTheTableAsItWas) {
  // A file that ended after its text used to leave that text in the table:
  // a damaged hand-over half replaced the record it failed to load.
  ArchiveFileFixture f;
  // The text can be read and the integer cannot, so Load must hold "ab" back until the remaining
  // field has been read.
  f.temp.WriteFile("one.bin", ArchiveBytes().Text(u"ab").Str());
  chmod(f.temp.Linux("one.bin").c_str(), 0600);
  Table_ADO table(nullptr);
  MakeThreeColumnTable(table, 1);
  table.SetCell(0, 0, CString(u"old"));
  table.SetCell(1, 0, int32_t{3});
  EXPECT_FALSE(f.method.Load(&table));
  CString text;
  int32_t number = 0;
  table.GetCell(0, 0, text);
  table.GetCell(1, 0, number);
  EXPECT_EQ(text, u"old");
  EXPECT_EQ(number, 3);
}

}  // namespace
