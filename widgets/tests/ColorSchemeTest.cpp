// Colour groups, the registry and the quote colours, with their INI files.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/PrivateProfile.h"
#include "widgets/draw/HQColor.h"
#include "widgets/draw/QnColors.h"
#include "widgets/tests/DrawTestSupport.h"

namespace {

// Checks how named colours are looked up and how they survive being written to INI files and read
// back. Groups answer by index or by role name within their current scheme, and a process-wide
// registry holds the groups. Since several tests load other files into that registry, the fixture
// saves it before each test and loads it back afterwards. The remaining tests write INI keys by
// hand to see which stored values replace the built-in ones and which are ignored. The quote
// colours are tested last, mostly on a local object with its own file.
const char16_t* const kGridRoles[] = {u"工作区背景", u"固定区背景", u"锁定区背景", u"活动区背景",
                                      u"选择区背景", u"表格文字",   u"表格线",     u"锁定线"};

class ColorSchemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry is process-wide: keep the built-in state to restore it.
    QnColors::GetInstance()->SaveToIni(Ini("builtin.ini"));
  }
  void TearDown() override {
    // Runs even when an ASSERT has left the test early, so colours loaded by one test do not leak
    // into the next.
    QnColors::GetInstance()->LoadFromIni(Ini("builtin.ini"));
  }
  CString Ini(const char* name) const { return m_folder.File(name); }
  // A missing key reads as empty text, and a value is cut at 63 characters, which is ample for the
  // names and numbers stored here.
  static CString Read(const CString& ini, const char16_t* section, const char16_t* key) {
    char16_t text[64] = {};
    GetPrivateProfileString(section, key, u"", text, 64, ini);
    return CString(text);
  }
  // Built with the fixture, so it exists before SetUp, and destroyed only after TearDown, which
  // still needs builtin.ini from it.
  const drawtest::TempFolder m_folder{"colors"};
};

TEST_F(ColorSchemeTest, BuiltInGroupsAnswerByIndexNameAndScheme) {
  ColorGroup* grid = QnColors::GridColors();
  EXPECT_EQ(grid->GetColorCount(), 8);
  EXPECT_EQ(grid->GetColor(4), RGB(169, 178, 202));
  // Index 8 is one past the end. The 0 it gives is also the value of black, so a result of 0 alone
  // does not tell a missing colour from a black one.
  EXPECT_EQ(grid->GetColor(8), 0u);
  EXPECT_EQ(grid->GetColor(CString(u"表格线")), RGB(128, 128, 128));
  EXPECT_EQ(grid->GetColor(CString(u"没有")), 0u);
  EXPECT_EQ(QnColors::HQColors()->GetColor(7), RGB(146, 39, 143));
  // An unknown name yields an empty group, not a null pointer, so the result can be used without a
  // check.
  EXPECT_EQ(QnColors::GetColorGroup(u"grid")->GetColorCount(), 0);  // names keep their case
  EXPECT_EQ(QnColors::GetColorGroup(u"grid")->GetColor(0), 0u);
  GridColorGroup group;
  // A scheme that does not exist is refused and the current one stays in use, as the white at
  // index 0 shows.
  EXPECT_FALSE(group.UseScheme(u"none"));
  EXPECT_EQ(group.GetColor(0), RGB(255, 255, 255));
  std::vector<COLORREF> colors;
  EXPECT_TRUE(group.GetSchemeColors(u"default", colors));
  EXPECT_EQ(colors.size(), 8u);
  EXPECT_FALSE(group.GetSchemeColors(u"none", colors));
}

TEST_F(ColorSchemeTest, TheRegistryRoundTripsThroughItsIniFile) {
  const CString ini = Ini("colors.ini");
  ASSERT_TRUE(QnColors::GetInstance()->SaveToIni(ini));
  EXPECT_EQ(Read(ini, u"QnColors", u"group_count"), u"2");
  EXPECT_EQ(Read(ini, u"QnColors", u"group_name_1"), u"Grid");
  // Keys in the file count from 1 while indexes count from 0, so color_name_7 is the role at index
  // 6.
  EXPECT_EQ(Read(ini, u"Grid_color_def", u"color_name_7"), u"表格线");
  EXPECT_EQ(Read(ini, u"Grid_scheme_1", u"scheme_name"), u"default");
  // A colour is stored as the decimal value of its COLORREF, with red in the lowest byte: 169 +
  // 178 x 256 + 202 x 65536 = 13284009.
  EXPECT_EQ(Read(ini, u"Grid_scheme_1", u"color_5"), u"13284009");  // RGB(169,178,202)
  QnColors::GetInstance()->LoadFromIni(ini);
  // Asked for again after the load, so the test does not depend on an earlier pointer staying
  // valid.
  ColorGroup* grid = QnColors::GridColors();
  EXPECT_EQ(grid->GetName(), u"Grid");
  ASSERT_EQ(grid->GetColorCount(), 8);
  const COLORREF defaults[] = {RGB(255, 255, 255), RGB(237, 237, 237), RGB(237, 237, 237), RGB(255, 255, 255),
                               RGB(169, 178, 202), RGB(0, 0, 0),       RGB(128, 128, 128), RGB(91, 91, 91)};
  // Index and role name must lead to the same colour, which shows that the names came back in
  // their old order.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(grid->GetColor(static_cast<UINT>(i)), defaults[i]) << i;
    EXPECT_EQ(grid->GetColor(CString(kGridRoles[i])), defaults[i]) << i;
  }
  EXPECT_TRUE(grid->UseScheme(u"default"));
  EXPECT_EQ(QnColors::HQColors()->GetColorCount(), 10);
  // A stored -1 keeps its low 24 bits: white.
  WritePrivateProfileString(u"HQ_scheme_1", u"color_1", u"-1", ini);
  QnColors::GetInstance()->LoadFromIni(ini);
  EXPECT_EQ(QnColors::HQColors()->GetColor(0), RGB(255, 255, 255));
}

TEST_F(ColorSchemeTest, MissingFilesAndGroupsKeepTheBuiltInColours) {
  // A missing file used to empty the registry, so every grid colour read 0:
  // black text on a black grid.
  QnColors::GetInstance()->LoadFromIni(Ini("missing.ini"));
  EXPECT_EQ(QnColors::GridColors()->GetColor(0), RGB(255, 255, 255));
  EXPECT_EQ(QnColors::GridColors()->GetColor(5), RGB(0, 0, 0));
  // A file that lists a group without storing it keeps the held group.
  const CString ini = Ini("listed.ini");
  // Grid is announced, but the file has no section with its roles or schemes. The quote group is
  // not listed at all, and it keeps its ten colours too.
  WritePrivateProfileString(u"QnColors", u"group_count", u"1", ini);
  WritePrivateProfileString(u"QnColors", u"group_name_1", u"Grid", ini);
  QnColors::GetInstance()->LoadFromIni(ini);
  EXPECT_EQ(QnColors::GridColors()->GetColor(4), RGB(169, 178, 202));
  EXPECT_EQ(QnColors::HQColors()->GetColorCount(), 10);
  GridColorGroup group;
  // Here the file exists but has nothing under the given name; the next load has a usable name but
  // no file. Either way the group keeps what it had.
  group.LoadFromIni(ini, u"Nothing");
  EXPECT_EQ(group.GetColor(6), RGB(128, 128, 128));
  group.LoadFromIni(Ini("missing.ini"), u"Grid");
  EXPECT_EQ(group.GetColorCount(), 8);
}

TEST_F(ColorSchemeTest, StoredGroupsReplaceRolesAndTakeTheFirstSchemeByName) {
  const CString ini = Ini("group.ini");
  // Two roles and three schemes, with the traps in the data: the schemes are not in name order,
  // zeta lacks its second colour, and alpha appears twice with different values.
  const struct {
    const char16_t* section;
    const char16_t* key;
    const char16_t* value;
  } lines[] = {{u"G_color_def", u"group_name", u"Mine"},  {u"G_color_def", u"color_count", u"2"},
               {u"G_color_def", u"color_name_1", u"甲"},   {u"G_color_def", u"color_name_2", u"乙"},
               {u"G_color_def", u"scheme_count", u"3"},   {u"G_scheme_1", u"scheme_name", u"zeta"},
               {u"G_scheme_1", u"color_1", u"1"},         {u"G_scheme_2", u"scheme_name", u"alpha"},
               {u"G_scheme_2", u"color_1", u"2"},         {u"G_scheme_2", u"color_2", u"3"},
               {u"G_scheme_3", u"scheme_name", u"alpha"}, {u"G_scheme_3", u"color_1", u"9"}};
  for (const auto& l : lines) WritePrivateProfileString(l.section, l.key, l.value, ini);
  GridColorGroup group;
  group.LoadFromIni(ini, u"G");
  EXPECT_EQ(group.GetName(), u"Mine");
  EXPECT_EQ(group.GetColorCount(), 2);
  EXPECT_EQ(group.GetColor(0), 2u);  // "alpha" sorts first; the first "alpha" read stays
  EXPECT_EQ(group.GetColor(CString(u"乙")), 3u);
  // The stored schemes replace the built-in ones and are not added to them, so the default scheme
  // is gone.
  EXPECT_FALSE(group.UseScheme(u"default"));
  EXPECT_TRUE(group.UseScheme(u"zeta"));
  EXPECT_EQ(group.GetColor(1), 0u);  // missing colour reads 0
}

TEST_F(ColorSchemeTest, QuoteColoursLoadOnlyAValidCount) {
  const CString ini = Ini("hq.ini");
  HQColor colors;
  EXPECT_FALSE(colors.Load(ini));  // no "SchemeCount"
  // A count of 11 is rejected as a whole: Load returns false and the single built-in scheme
  // remains.
  WritePrivateProfileString(u"HQColor", u"SchemeCount", u"11", ini);
  EXPECT_FALSE(colors.Load(ini));
  EXPECT_EQ(colors.GetSchemeCount(), 1);
  WritePrivateProfileString(u"HQColor", u"SchemeCount", u"1", ini);
  WritePrivateProfileString(u"HQColor", u"Cur", u"5", ini);
  WritePrivateProfileString(u"HQColor", u"U0_Border", u"255", ini);
  ASSERT_TRUE(colors.Load(ini));
  // The file asks for scheme 5, but only one is stored, so the current index falls back to 0.
  EXPECT_EQ(colors.GetCur(), 0);
  // The stored 255 fills only the lowest byte, which is red.
  EXPECT_EQ(colors.Border(), RGB(255, 0, 0));
  EXPECT_EQ(colors.Serial2(), RGB(1, 254, 254));  // missing keys keep the built-in value
  const CString saved = Ini("saved.ini");
  ASSERT_TRUE(colors.Save(saved));
  EXPECT_EQ(Read(saved, u"HQColor", u"U0_SchemeName"), u"黑背景");
  EXPECT_EQ(Read(saved, u"HQColor", u"U0_Text4"), u"3381759");  // RGB(255,153,51)
  // The same index changes nothing but is still written.
  WritePrivateProfileString(u"HQColor", u"Cur", u"7", saved);
  EXPECT_FALSE(colors.SetCur(0, saved));
  EXPECT_EQ(Read(saved, u"HQColor", u"Cur"), u"0");
  EXPECT_FALSE(colors.SetCur(-4, CString()));
  // The shared instance is separate from the local object, so the border loaded above does not
  // touch it.
  EXPECT_EQ(HQColor::GetInstance()->BK(), RGB(0, 0, 0));
}

}  // namespace
