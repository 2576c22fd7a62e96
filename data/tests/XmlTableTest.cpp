// XML table documents read into a table: column types, matching tables by
// meaning, numbered cells and documents that give nothing.
#include <climits>
#include <string>

#include "core/table/Table.h"
#include "data/securities/XmlTable.h"
#include "data/tests/DataFileSupport.h"
#include "platform/base/TextConvert.h"

namespace {

using namespace Qn::Data;
using Qn::Core::Table;

// Gives the tests one table that every Parse call fills anew from a file in the temporary folder.
// Since the table outlives a call, a test can parse several documents in a row and see what the
// reader does with the content left by the one before.
class XmlTableTest : public DataFileTest {
 protected:
  void Parse(const std::string& xml, const CString& meaning = u"holder") {
    ParseXmlTable(meaning, Write("table.xml", xml), table);
  }
  // Reads the cell in its text form whatever the column type, so an integer column compares as "0"
  // or "7" in the same way as a string column.
  std::string Cell(uint32_t col, uint32_t row) const {
    CString text;
    table.GetCellString(col, row, text);
    return ToUtf8(text.Str());
  }
  Table table;
};

// The codes 5, 18 and 10 stand for an integer, a string and a double column, as the type checks on
// the parsed table show. The number in each tag is the place the element must have in its row.
constexpr char kHead[] =
    "<thead><columnname><t1 datatype='5'>Id</t1><t2 datatype='18'>Name</t2><t3 datatype='10'>Share</t3>"
    "</columnname></thead>";

TEST(XmlTableTypeTest, TypesAreNormalised) {
  // The codes 2 to 6 fold into 5, 9 to 11 into 10 and 17 to 20 into 18. The remaining rows sit
  // mostly at the edges of these ranges (1, 7, 8, 12, 16, 21) and must come back unchanged.
  const struct {
    int32_t type, normal;
  } rows[] = {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {9, 10}, {10, 10}, {11, 10}, {17, 18},
              {18, 18}, {19, 18}, {20, 18}, {0, 0}, {1, 1}, {7, 7}, {8, 8}, {12, 12}, {16, 16}, {21, 21}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    EXPECT_EQ(NormalisedXmlColumnType(row.type), row.normal);
  }
}

TEST_F(XmlTableTest, MatchingTablesGiveColumnsOnceAndRowsFromEach) {
  // The first table has another meaning, so its row with 9 must not appear. The second matches
  // although tag, attribute name and value differ in case. The third matches too, but its head
  // comes too late to count: its row is read into the three columns already there, and t4 has no
  // column to go to.
  Parse(std::string("<?xml version='1.0'?><DATA>") + "<table datamean='other'>" + kHead +
        "<tbody><tr><t1>9</t1></tr></tbody></table>" + "<TABLE DATAMEAN='Holder' x='1'>" + kHead +
        "<tbody><tr><t1>1</t1><t2>Alpha</t2><t3>2.5</t3></tr></tbody></TABLE>" +
        "<table datamean='holder'><thead><columnname><t1 datatype='7'>X</t1></columnname></thead>"
        "<tbody><tr><t1>2</t1><t2>Beta</t2><t3>0.25</t3><t4>dropped</t4></tr></tbody></table></DATA>");
  ASSERT_EQ(table.GetColCount(), 3u) << "the first head only";
  EXPECT_EQ(table.GetColType(0), Qn::Core::dtype_int4);
  EXPECT_EQ(table.GetColType(1), Qn::Core::dtype_val_string);
  EXPECT_EQ(table.GetColType(2), Qn::Core::dtype_double);
  ASSERT_EQ(table.GetRowCount(), 2u);
  int32_t id = 0;
  // Cells are addressed by column first, then row: this is the Id of row 1, which came from the
  // third table.
  table.GetCell(0, 1, id);
  EXPECT_EQ(id, 2);
  EXPECT_EQ(Cell(1, 0), "Alpha");
  EXPECT_EQ(Cell(1, 1), "Beta");
  double share = 0;
  table.GetCell(2, 0, share);
  EXPECT_DOUBLE_EQ(share, 2.5);
}

TEST_F(XmlTableTest, MisnumberedCellsAreSkipped) {
  // Only two head elements qualify. The first t3 stands in second place, t4 has a type that is no
  // number, t5 contains an element, t6 is empty and t7 has a negative type.
  Parse(std::string("<data><table datamean='holder'><thead><columnname>") +
        "<t1 datatype='5'>A</t1><t3 datatype='5'>B</t3><t3 datatype='5'>C</t3><t4 datatype='x'>D</t4>"
        "<t5 datatype='5'>E<i/></t5><t6 datatype='5'/><t7 datatype='-1'>G</t7></columnname></thead>"
        "<tbody><tr><t1>1</t1><t3>3</t3></tr><tr><t1><b>4</b></t1><t2>5</t2></tr></tbody></table></data>");
  ASSERT_EQ(table.GetColCount(), 2u) << "t1 and the t3 in third place; the others are misplaced or malformed";
  ASSERT_EQ(table.GetRowCount(), 2u);
  int32_t value = 0;
  table.GetCell(0, 0, value);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(Cell(1, 0), "0") << "a t3 in second place fills nothing: the new row's value stays";
  EXPECT_EQ(Cell(0, 1), "0") << "an element is no text";
  // Cell numbers count the table's columns, not the places in the head: column 1 was declared by a
  // t3, yet it is filled by the t2 standing second in the row.
  table.GetCell(1, 1, value);
  EXPECT_EQ(value, 5);
}

// Regression: these codes pass normalisation unchanged, and the column
// factory's refusal of them (BadCast) escaped the reader. The first head holds
// only such a column, so its table gives no columns and the second head counts.
TEST_F(XmlTableTest, TypesNoColumnHoldsAreSkipped) {
  for (const char* type : {"12", "14", "15", "21", "2147483647"}) {
    SCOPED_TRACE(type);
    // The second table puts the same type beside a usable one, so the skipped t2 must not cost the
    // table its Id column, and the row's t2 text has nowhere to go.
    Parse(std::string("<data><table datamean='holder'><thead><columnname><t1 datatype='") + type +
          "'>G</t1></columnname></thead></table><table datamean='holder'><thead><columnname>"
          "<t1 datatype='5'>Id</t1><t2 datatype='" + type + "'>G</t2></columnname></thead>"
          "<tbody><tr><t1>7</t1><t2>x</t2></tr></tbody></table></data>");
    ASSERT_EQ(table.GetColCount(), 1u);
    EXPECT_EQ(table.GetColType(0), Qn::Core::dtype_int4);
    ASSERT_EQ(table.GetRowCount(), 1u);
    EXPECT_EQ(Cell(0, 0), "7");
  }
}

TEST_F(XmlTableTest, DocumentsThatGiveNothing) {
  // The meaning "holders" shows that the comparison takes the whole word, not a prefix, and the
  // "no columns" document shows that rows without a head add nothing.
  const struct {
    const char* name;
    std::string xml;
  } rows[] = {
      {"wrong root", std::string("<root><table datamean='holder'>") + kHead + "</table></root>"},
      {"no matching table", std::string("<data><table datamean='holders'>") + kHead + "</table></data>"},
      {"no columns", "<data><table datamean='holder'><tbody><tr><t1>1</t1></tr></tbody></table></data>"},
      {"malformed", "<data><table datamean='holder'>"},
      {"an entity", "<!DOCTYPE data [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><data>&e;</data>"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Puts a column in the table beforehand, so that a count of 0 proves the reader cleared it
    // rather than just added nothing.
    table.AddCol(Qn::Core::dtype_int4, false);
    Parse(row.xml);
    EXPECT_EQ(table.GetColCount(), 0u) << "the table is cleared first";
    EXPECT_EQ(table.GetRowCount(), 0u);
  }
  ParseXmlTable(u"holder", u"", table);
  EXPECT_EQ(table.GetColCount(), 0u);
  // Write returns the path of the file "x"; with "missing" added it names a neighbour that was not
  // created, so the folder exists but the file does not.
  ParseXmlTable(u"holder", Write("x", "") + u"missing", table);
  EXPECT_EQ(table.GetColCount(), 0u);
}

}  // namespace
