/*
 * Checks the INI strategy, where the table's first two columns say which entries to use and the
 * third carries their values. Load looks up each row's entry and Save writes each row. A missing
 * file counts as a successful load of empty values, whereas a write that fails is reported.
 */
#include "profile/IniMethod.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/table/Table_ADO.h"
#include "platform/base/tests/Utf16File.h"
#include "profile/tests/ProfileTestUtil.h"

namespace {

using namespace Qn::Core;

// The INI table: section, key, value per row.
void MakeIniTable(Table_ADO& table, std::initializer_list<std::pair<const char16_t*, const char16_t*>> rows) {
  for (int col = 0; col < 3; ++col)
    table.AddCol(dtype_val_string, CString());
  table.AddRow(static_cast<uint32_t>(rows.size()));
  uint32_t row = 0;
  for (const auto& [section, key] : rows) {
    table.SetCell(0, row, CString(section));
    table.SetCell(1, row++, CString(key));
  }
}

CString Value(const Table_ADO& table, uint32_t row) {
  CString value;
  table.GetCell(2, row, value);
  return value;
}

TEST(IniMethodTest, MissingFileLoadsEmptyValuesAndSavingWritesEveryRow) {
  const TempFolder temp;
  IniMethod method;
  method.SetPath(temp.Windows(u"a.ini"));
  Table_ADO table(nullptr);
  MakeIniTable(table, {{u"S", u"a"}, {u"T", u"b"}, {u"S", u"c"}});
  // The old value shows that Load clears a cell whose entry is not found.
  table.SetCell(2, 0, CString(u"old"));

  EXPECT_TRUE(method.Load(&table));
  EXPECT_EQ(Value(table, 0), u"");
  EXPECT_FALSE(std::filesystem::exists(temp.Linux("a.ini")));

  table.SetCell(2, 0, CString(u"1"));
  table.SetCell(2, 1, CString(u"值"));
  EXPECT_TRUE(method.Save(&table));
  // Entries are grouped by section, so c from the third row joins a under [S], ahead of [T].
  EXPECT_EQ(temp.ReadFile("a.ini"), Utf16File(u"[S]\r\na=1\r\nc=\r\n[T]\r\nb=值\r\n"));

  Table_ADO reread(nullptr);
  // Different case and a swapped row order show that entries are found by name, ignoring case, and
  // not by position.
  MakeIniTable(reread, {{u"t", u"B"}, {u"s", u"A"}});
  EXPECT_TRUE(method.Load(&reread));
  EXPECT_EQ(Value(reread, 0), u"值");
  EXPECT_EQ(Value(reread, 1), u"1");
  EXPECT_FALSE(method.Load(nullptr));
  EXPECT_FALSE(method.Save(nullptr));
}

TEST(IniMethodTest, LongValuesAreCutAndFailedWritesAreReported) {
  const TempFolder temp;
  temp.WriteFile("a.ini", "[S]\r\nk=" + std::string(1500, 'x') + "\r\n");
  IniMethod method;
  method.SetPath(temp.Windows(u"a.ini"));
  Table_ADO table(nullptr);
  MakeIniTable(table, {{u"S", u"k"}});
  EXPECT_TRUE(method.Load(&table));
  // Of the 1500 characters in the file, the first 1023 are kept.
  EXPECT_EQ(Value(table, 0), CString(std::u16string(1023, u'x')));

  method.SetPath(temp.Windows(u"missing\\a.ini"));
  EXPECT_FALSE(method.Save(&table));
}

}  // namespace
