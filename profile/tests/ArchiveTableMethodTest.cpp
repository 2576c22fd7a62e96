/*
 * Checks the whole-table archive strategy, which stores column types, field names, row order and
 * cells, so a load rebuilds the layout and needs no matching table beforehand. Some tests compare
 * the written bytes, some save and reload, and others load hand-built files. A load that fails
 * must leave the target table as it was.
 */
#include "profile/ArchiveTableMethod.h"

#include <gtest/gtest.h>

#include "core/table/NoValue.h"
#include "core/table/Table_ADO.h"
#include "profile/tests/ProfileTestUtil.h"

namespace {

using namespace Qn::Core;

struct ArchiveTableFixture {
  TempFolder temp;
  ArchiveTableMethod method;
  ArchiveTableFixture() { method.SetPath(temp.Windows(u"table.dat")); }
};

// An integer column "id" and a text column "name" with the rows given.
void MakeIdNameTable(Table_ADO& table, std::initializer_list<std::pair<int32_t, const char16_t*>> rows) {
  table.AddCol(dtype_int4, CString(u"id"));
  table.AddCol(dtype_val_string, CString(u"name"));
  table.AddRow(static_cast<uint32_t>(rows.size()));
  uint32_t row = 0;
  for (const auto& [id, name] : rows) {
    table.SetCell(0, row, id);
    table.SetCell(1, row++, CString(name));
  }
}

// Reads column 0 in the table's current row order, so the result shows the effect of sorting,
// deleting and stored arrangements.
std::vector<int32_t> Ids(const Table_ADO& table) {
  std::vector<int32_t> ids;
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    int32_t id = 0;
    table.GetCell(0, row, id);
    ids.push_back(id);
  }
  return ids;
}

TEST(ArchiveTableMethodTest, WritesTheWholeTableLayout) {
  ArchiveTableFixture f;
  Table_ADO empty(nullptr);
  ASSERT_TRUE(f.method.Save(&empty));
  // An empty table is just two zero counts of four bytes each.
  EXPECT_EQ(f.temp.ReadFile("table.dat"), std::string(8, '\0'));

  Table_ADO table(nullptr);
  MakeIdNameTable(table, {{7, u"a"}, {-1, u""}});
  ASSERT_TRUE(f.method.Save(&table));
  // The column count and row count come first, then one arrangement entry per row, here 0 and 1.
  // Each column follows in full: type code, field name, then its cells from top to bottom.
  EXPECT_EQ(f.temp.ReadFile("table.dat"), ArchiveBytes()
                                              .Int(2).Int(2).Int(0).Int(1)
                                              .Int(5).Text(u"id").IntCell(7).IntCell(-1)
                                              .Int(18).Text(u"name").TextCell(u"a").TextCell(u"")
                                              .Str());
}

TEST(ArchiveTableMethodTest, ReloadGivesBackTheLayoutAndFieldNames) {
  ArchiveTableFixture f;
  Table_ADO table(nullptr);
  MakeIdNameTable(table, {{3, u"c"}, {1, u"a"}, {4, u"d"}, {2, u"b"}});
  // Sorting by id gives 1, 2, 3, 4, and deleting row 3 then removes the 4. Save has to respect
  // both, so the reload must show 1, 2, 3.
  table.Sort(0, true);
  table.DeleteRow(3, 1);  // pending, not arranged
  ASSERT_TRUE(f.method.Save(&table));

  Table_ADO loaded(nullptr);
  // The extra column shows that Load replaces the existing layout and does not add to it.
  loaded.AddCol(dtype_double, CString(u"old"));
  ASSERT_TRUE(f.method.Load(&loaded));
  ASSERT_EQ(loaded.GetColCount(), 2u);
  EXPECT_EQ(loaded.GetFieldName(0), u"id");
  EXPECT_EQ(loaded.GetFieldName(1), u"name");
  EXPECT_EQ(Ids(loaded), (std::vector<int32_t>{1, 2, 3}));
  CString name;
  // Row 2 now holds id 3, whose name was set as "c" in row 0, so the cells of a row must have
  // stayed together through the sort.
  loaded.GetCell(1, 2, name);
  EXPECT_EQ(name, u"c");
}

TEST(ArchiveTableMethodTest, ADecimalColumnKeepsItsValues) {
  // A decimal column came back all zeros: its cells went out as code 11,
  // which the cell reader turns into an int 0.
  ArchiveTableFixture f;
  Table_ADO table(nullptr);
  table.AddCol(dtype_decimal, CString(u"nav"));
  table.AddRow(3);
  // The values are compared exactly after the reload, so they must be stored unrounded, the
  // no-value marker included.
  const std::vector<double> values{1.2345, -0.5, NOVALUE_DOUBLE};
  for (uint32_t row = 0; row < values.size(); ++row) table.SetCell(0, row, values[row]);
  ASSERT_TRUE(f.method.Save(&table));

  Table_ADO loaded(nullptr);
  ASSERT_TRUE(f.method.Load(&loaded));
  ASSERT_EQ(loaded.GetColCount(), 1u);
  EXPECT_EQ(loaded.GetColType(0), dtype_decimal);
  for (uint32_t row = 0; row < values.size(); ++row) {
    double value = 0;
    loaded.GetCell(0, row, value);
    EXPECT_EQ(value, values[row]) << row;
  }
}

TEST(ArchiveTableMethodTest, AppliesAStoredArrangement) {
  ArchiveTableFixture f;
  // The arrangement 2, 0, 1 names the stored row for each position: position 0 shows stored row 2
  // with 12, position 1 row 0 with 10, and position 2 row 1 with 11.
  f.temp.WriteFile("table.dat", ArchiveBytes().Int(1).Int(3).Int(2).Int(0).Int(1)
                                    .Int(5).Text(u"").IntCell(10).IntCell(11).IntCell(12).Str());
  Table_ADO table(nullptr);
  ASSERT_TRUE(f.method.Load(&table));
  EXPECT_EQ(Ids(table), (std::vector<int32_t>{12, 10, 11}));
}

TEST(ArchiveTableMethodTest, DamagedFilesFailAndLeaveTheTableAsItWas) {
  // One complete integer column of two rows. Most cases put different counts or arrangement
  // entries in front of it, so the damage lies in the part the case names.
  const std::string oneColumn = ArchiveBytes().Int(5).Text(u"").IntCell(1).IntCell(2).Str();
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The arrangement must hold each row number once: with two rows, entry 2 is out of range and the
  // pair 1, 1 repeats a row. Counts such as 100000000 rows must fail because the file is far too
  // short for them.
  const Case cases[] = {
      {"cut after the first column", ArchiveBytes().Int(2).Int(2).Int(0).Int(1).Str() + oneColumn},
      {"cut inside a cell", ArchiveBytes().Int(1).Int(2).Int(0).Int(1).Str() + oneColumn.substr(0, 40)},
      {"more rows than the file holds", ArchiveBytes().Int(1).Int(100000000).Int(0).Int(1).Str() + oneColumn},
      {"more columns than the file holds", ArchiveBytes().Int(1000000).Int(2).Int(0).Int(1).Str() + oneColumn},
      {"negative row count", ArchiveBytes().Int(1).Int(-2).Int(0).Int(1).Str() + oneColumn},
      {"arrangement entry past the rows", ArchiveBytes().Int(1).Int(2).Int(0).Int(2).Str() + oneColumn},
      {"arrangement entry twice", ArchiveBytes().Int(1).Int(2).Int(1).Int(1).Str() + oneColumn},
      {"column type tables refuse",
       ArchiveBytes().Int(1).Int(2).Int(0).Int(1).Int(12).Text(u"").IntCell(1).IntCell(2).Str()},
      {"shorter than the counts", "\x01\x00\x00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ArchiveTableFixture f;
    f.temp.WriteFile("table.dat", c.bytes);
    Table_ADO table(nullptr);
    // A named column without rows makes a partial load visible in the column count, the field name
    // or the row count.
    table.AddCol(dtype_int4, CString(u"old"));
    EXPECT_FALSE(f.method.Load(&table));
    ASSERT_EQ(table.GetColCount(), 1u);
    EXPECT_EQ(table.GetFieldName(0), u"old");
    EXPECT_EQ(table.GetRowCount(), 0u);
  }
  ArchiveTableFixture missing;
  Table_ADO table(nullptr);
  EXPECT_FALSE(missing.method.Load(&table));
}

}  // namespace
