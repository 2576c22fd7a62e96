// Import definitions and their XML files: what the writer writes, which files
// the reader takes and which it refuses as a whole, and the order check.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "portfolio/windows/import/ImportDef.h"

namespace Qn::AM::UI::DLG::ImportDefTest {
namespace {

// Flattens a definition into one string, so a single EXPECT_EQ covers the separator, the fee flag
// and the columns in order, and a failure prints both sides readably. A space separator, flag 1
// and one column of role 3, type 2 and format 000001 give " |1|3,2,000001".
std::string Items(const CImportDef& def) {
  std::string text = ToUtf8(def.separator.View()) + "|" + std::to_string(def.autoCalcFee);
  for (const CImportDefItem& item : def.items)
    text += "|" + std::to_string(item.role) + "," + std::to_string(item.dataType) + "," + ToUtf8(item.format.View());
  return text;
}

// Compares the written file byte for byte, then feeds that same file to the reader, so writer and
// reader are held to one layout.
TEST(ImportDefFileTest, WriterKeepsTheFileLayoutAndReadsBack) {
  TempFolder folder;
  CImportDef def;
  // The separator is stored as a number and not as the character: ";" has to come out as
  // seperator="2" below.
  def.separator = u";";
  def.autoCalcFee = 1;
  def.items = {{kRoleType, kTypeText, u"买入/卖出/认购/申购/赎回"}, {kRoleCode, kTypeText, u"0000001.SZ"}};
  ASSERT_EQ(SaveImportDef(u"TradeImportDef", folder.Windows(u""), def), 1);
  // Line breaks, indentation, attribute names and attribute order all belong to the format. In
  // each defitem, description holds the role (2 for kRoleType, 3 for kRoleCode) and datatype holds
  // 2 for kTypeText. The Chinese format goes through ToAnsi because the declared encoding is
  // gb2312, not UTF-8.
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n"
      "<file name=\"TradeImportDef\">\n"
      "  <import seperator=\"2\" isautocalcfee=\"1\" itemcount=\"2\">\n"
      "    <defitem>\n      <description>2</description>\n      <datatype>2</datatype>\n"
      "      <dataformat>" + ToAnsi(u"买入/卖出/认购/申购/赎回") + "</dataformat>\n    </defitem>\n"
      "    <defitem>\n      <description>3</description>\n      <datatype>2</datatype>\n"
      "      <dataformat>0000001.SZ</dataformat>\n    </defitem>\n"
      "  </import>\n</file>\n";
  EXPECT_EQ(folder.ReadFile("TradeImportDef.xml"), expected);

  CImportDef read;
  // Starts with a separator other than the saved one, so the comparison fails if the reader leaves
  // this member untouched.
  read.separator = u",";
  ASSERT_EQ(LoadImportDef(folder.Windows(u""), u"TradeImportDef", read), 1);
  EXPECT_EQ(Items(read), Items(def));

  // No folder or no name: nothing written.
  EXPECT_EQ(SaveImportDef(u"", folder.Windows(u""), def), 0);
  EXPECT_EQ(SaveImportDef(u"CashImportDef", u"", def), 0);
}

// Files as a user or another program may leave them; only the writer's exact
// shape is read, apart from dropping a column without three parts.
TEST(ImportDefFileTest, ReaderRefusesAFileNotShapedAsTheWriterWritesIt) {
  const std::string item = "<defitem><description>3</description><datatype>2</datatype>"
                           "<dataformat>000001</dataformat></defitem>";
  // Has no dataformat, so it makes a column of two parts.
  const std::string shortItem = "<defitem><description>6</description><datatype>1</datatype></defitem>";
  struct Case {
    const char* what;
    std::string xml;
    int loaded;
    const char* items;  // after a successful read
  };
  // The accepted cases also pin how values are read: seperator 1 is a space, 0 and the
  // out-of-range 9 are both a tab, and isautocalcfee 5 becomes 1. itemcount is compared with the
  // defitem elements in the file, not with the columns kept: 2 still loads when one of the two is
  // dropped, while 3 with two elements is refused.
  const Case cases[] = {
      {"as written", "<file name=\"T\"><import seperator=\"1\" isautocalcfee=\"5\" itemcount=\"1\">" + item +
                         "</import></file>", 1, " |1|3,2,000001"},
      {"names in other letter case", "<FILE NAME=\"T\"><Import SEPERATOR=\"9\" IsAutoCalcFee=\"0\" ITEMCOUNT=\"1\">" +
                                         item + "</Import></FILE>", 1, "\t|0|3,2,000001"},
      {"a column of two parts dropped", "<file name=\"T\"><import seperator=\"0\" isautocalcfee=\"0\" itemcount=\"2\">" +
                                            item + shortItem + "</import></file>", 1, "\t|0|3,2,000001"},
      {"attributes in another order", "<file name=\"T\"><import isautocalcfee=\"0\" seperator=\"0\" itemcount=\"1\">" +
                                          item + "</import></file>", 0, ""},
      {"a fourth attribute", "<file name=\"T\"><import seperator=\"0\" isautocalcfee=\"0\" itemcount=\"1\" x=\"1\">" +
                                 item + "</import></file>", 0, ""},
      {"itemcount 3 with two items", "<file name=\"T\"><import seperator=\"0\" isautocalcfee=\"0\" itemcount=\"3\">" +
                                         item + item + "</import></file>", 0, ""},
      {"the name in another letter case", "<file name=\"t\"><import seperator=\"0\" isautocalcfee=\"0\" itemcount=\"0\">"
                                          "</import></file>", 0, ""},
      {"no name", "<file><import seperator=\"0\" isautocalcfee=\"0\" itemcount=\"0\"></import></file>", 0, ""},
      {"two children of the root", "<file name=\"T\"><import seperator=\"0\" isautocalcfee=\"0\" itemcount=\"0\"/>"
                                   "<import/></file>", 0, ""},
      {"another root", "<files name=\"T\"><import seperator=\"0\" isautocalcfee=\"0\" itemcount=\"0\"/></files>", 0, ""},
      {"not XML", "<file name=\"T\"><import>", 0, ""},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case overwrites the same T.xml, so the name attribute has to be "T" to match the name
    // asked for. Tag and attribute names match in any letter case, but this value does not.
    folder.WriteFile("T.xml", c.xml);
    // A new definition for each case keeps columns read earlier out of the comparison.
    CImportDef def;
    EXPECT_EQ(LoadImportDef(folder.Windows(u""), u"T", def), c.loaded);
    // What a refused read leaves in the definition is not checked.
    if (c.loaded) EXPECT_EQ(Items(def), c.items);
  }
  CImportDef def;
  // A missing file gives the same 0 as a refused one, so callers cannot tell the two apart by the
  // result.
  EXPECT_EQ(LoadImportDef(folder.Windows(u""), u"Missing", def), 0);
}

TEST(ImportDefCheckTest, TheTypeMustComeBeforeTheCode) {
  struct Case {
    std::vector<int> roles;
    int accepted;
  };
  // Only the relative order of roles 2 (type) and 3 (code) counts. In {3, 0, 2} the code stands at
  // position 0 and the type at position 2, so it is refused although another column lies between
  // them. With either role absent, or no columns, there is nothing to compare and the check
  // passes.
  const Case cases[] = {{{0, 2, 3}, 1}, {{3, 0, 2}, 0}, {{3, 6}, 1}, {{2}, 1}, {{}, 1}};
  for (const Case& c : cases) {
    CImportDef def;
    for (int role : c.roles) def.items.emplace_back(role, kTypeText, u"");
    CString message;
    EXPECT_EQ(CheckImportDef(def, message), c.accepted) << c.roles.size();
    // The message is filled in on success too, with "OK", so a non-empty message does not mean a
    // refusal.
    EXPECT_EQ(message, c.accepted ? u"OK" : u"类型必须排在代码前面！");
  }
}

}  // namespace
}  // namespace Qn::AM::UI::DLG::ImportDefTest
