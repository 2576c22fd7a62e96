/*
 * Checks how the menu customisation is turned into a single integer column and back. Files are
 * built with the whole-table layout, loaded through MenuInfo and compared with the expected menus.
 * A file that is absent, damaged or wrongly marked gives the default menus, so Load still
 * succeeds.
 */
#include "profile/MenuInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "profile/tests/ProfileTestUtil.h"

namespace {

using Qn::Core::MenuInfo;

// Maps each menu id to its items in order; it must match the defaults that MenuInfo supplies.
const MenuInfo::Menus kDefaults = {
    {10200, {12602, 12603, 12604, 12605, 12606, 12607, 12608, 12609, 12610, 12611}},
    {10400, {12620, 12621, 12622, 12623, 12624, 12616}},
    {10600, {12617}},
    {11000, {12618}},
    {11200, {12619}},
};

std::string MenuFile() { return UserFolder() + "/UserMenu.dat"; }

// The whole-table file of one integer column holding the values.
std::string MenuBytes(const std::vector<int32_t>& values) {
  ArchiveBytes bytes;
  // The arrangement written below is 0, 1, 2 and so on, which keeps the rows in the order of the
  // values.
  bytes.Int(1).Int(static_cast<int32_t>(values.size()));
  for (size_t row = 0; row < values.size(); ++row)
    bytes.Int(static_cast<int32_t>(row));
  bytes.Int(5).Text(u"");
  for (int32_t value : values)
    bytes.IntCell(value);
  return bytes.Str();
}

TEST(MenuInfoTest, LoadsTheMenusOfTheFileOrTheDefaults) {
  struct Case {
    const char* what;
    std::optional<std::string> file;
    MenuInfo::Menus expected;
  };
  // The values read as marker, number of menus, then for each menu its id, item count and items:
  // here one menu, 10200, with the two items 12602 and 12603.
  const std::string cut = MenuBytes({20080507, 1, 10200, 2, 12602, 12603});
  const Case cases[] = {
      {"one menu", MenuBytes({20080507, 1, 10200, 2, 12602, 12603}), {{10200, {12602, 12603}}}},
      {"no menus", MenuBytes({20080507, 0}), {}},
      {"another marker", MenuBytes({20080508, 1, 10200, 1, 1}), kDefaults},
      {"no file", std::nullopt, kDefaults},
      {"a cut-off file", cut.substr(0, cut.size() - 10), kDefaults},
      {"a menu id twice keeps its first list", MenuBytes({20080507, 2, 5, 1, 7, 5, 1, 8}), {{5, {7}}}},
      {"counts beyond the table stop at its end",
       MenuBytes({20080507, 2147483647, 10200, 2147483647, 12602}), {{10200, {12602}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.file)
      ProgramFolder().WriteFile(MenuFile(), *c.file);
    MenuInfo menus;
    EXPECT_TRUE(menus.Load());
    EXPECT_EQ(menus.GetMenus(), c.expected);
    // A file left behind would be found by the next case, and "no file" would then not test the
    // defaults.
    std::filesystem::remove(ProgramFolder().Linux(MenuFile()));
  }
}

TEST(MenuInfoTest, SavesTheMenusAsOneIntegerPerRow) {
  MenuInfo menus;
  // Nothing has been loaded yet, so there is no table to save.
  EXPECT_FALSE(menus.Save());
  ASSERT_TRUE(menus.Load());
  ASSERT_TRUE(menus.Save());
  // The five default menus have 19 items, so the column has 31 rows: marker and menu count, five
  // pairs of id and item count, and the items.
  EXPECT_EQ(ProgramFolder().ReadFile(MenuFile()),
            MenuBytes({20080507, 5, 10200, 10, 12602, 12603, 12604, 12605, 12606, 12607, 12608, 12609, 12610, 12611,
                       10400, 6, 12620, 12621, 12622, 12623, 12624, 12616, 10600, 1, 12617, 11000, 1, 12618, 11200, 1,
                       12619}));
  MenuInfo reloaded;
  ASSERT_TRUE(reloaded.Load());
  EXPECT_EQ(reloaded.GetMenus(), kDefaults);
  ASSERT_TRUE(reloaded.Save());  // a second save of a loaded table
  EXPECT_TRUE(reloaded.Load());
  EXPECT_EQ(reloaded.GetMenus(), kDefaults);
  std::filesystem::remove(ProgramFolder().Linux(MenuFile()));
}

}  // namespace
