/*
 * Turns a tree of menu items into the bytes of the menu file and writes them. EncodeMenuFile walks
 * the tree twice in the same pre-order: AppendItems writes the full records, AppendTree then only
 * ids and child counts, from which the nesting can be rebuilt. DemoMenu supplies the tree, and
 * WriteDemoMenu joins the two steps.
 */
#include "services/DemoMenu.h"

#include <filesystem>

#include "services/FileStore.h"
#include "services/LittleEndian.h"
#include "services/MenuWebPages.h"

namespace Qn::Services {

namespace {

// Writes the mark, a one-byte length and the text. The length counts UTF-16 units, not bytes, and
// must fit one byte: a text of two characters such as 基金 takes 3 + 1 + 4 = 8 bytes.
void AppendMenuText(std::string& bytes, const std::u16string& text) {
  bytes += "\xFF\xFE\xFF";
  bytes += static_cast<char>(text.size());  // the demo's texts are short
  for (const char16_t unit : text)
    AppendLittleEndian<uint16_t>(bytes, unit);
}

// Each item comes before its children. `count` is passed by reference through the recursion, so it
// ends as the number of items on all levels.
void AppendItems(std::string& bytes, const std::vector<DemoMenuItem>& items, int32_t& count) {
  for (const DemoMenuItem& item : items) {
    AppendLittleEndian<uint32_t>(bytes, item.id);
    AppendMenuText(bytes, item.text);
    // The second copy fills the full text, which the demo keeps equal to the short one.
    AppendMenuText(bytes, item.text);
    AppendLittleEndian<int32_t>(bytes, item.number);
    AppendLittleEndian<int32_t>(bytes, item.mode);
    AppendLittleEndian<int32_t>(bytes, 0);  // extra
    ++count;
    AppendItems(bytes, item.children, count);
  }
}

// A leaf writes a child count of 0, and the call on its empty list ends the recursion.
void AppendTree(std::string& bytes, const std::vector<DemoMenuItem>& items) {
  for (const DemoMenuItem& item : items) {
    AppendLittleEndian<int32_t>(bytes, static_cast<int32_t>(item.id));
    AppendLittleEndian<int32_t>(bytes, static_cast<int32_t>(item.children.size()));
    AppendTree(bytes, item.children);
  }
}

DemoMenuItem WebPageItem(uint32_t id, const std::u16string& text, int32_t number) {
  return {id, text, {}, number, kWebPageWindowMode};
}

// Number and mode stay 0; the id has to be kFirstSeparatorId or above for the item to show as a
// separator.
DemoMenuItem Separator(uint32_t id) { return {id, std::u16string(), {}}; }

}  // namespace

std::vector<DemoMenuItem> DemoMenu() {
  return {
      {1000,
       u"基金",
       {{10353, u"基金导出", {}}, {10354, u"基金筛选", {}}, {12019, u"基金净值图", {}}, {10401, u"证券网页", {}}}},
      {1100,
       u"证券",
       {{10201, u"股票", {}}, {10801, u"指数", {}}, {11001, u"债券", {}}, {11201, u"权证", {}}, {11801, u"港股", {}}}},
      {1200,
       u"资讯",
       {WebPageItem(13201, u"首页", kHomePageRow),
        Separator(60001),
        WebPageItem(13202, u"基金点评", kCommentRow),
        WebPageItem(13203, u"研究报告", kReportRow),
        WebPageItem(13204, u"最新资讯", kLatestNewsRow),
        WebPageItem(13205, u"综合诊断", kWebZhzdRow),
        WebPageItem(13206, u"风险偏好", kWebFxphRow),
        Separator(60002),
        WebPageItem(13207, u"外部研报网站", kExUrlPageNumber)}},
      {2000,
       u"工具",
       {{13001, u"定投计算器", {}},
        {13002, u"收益计算器", {}},
        {13003, u"费用计算器", {}},
        Separator(60003),
        {13011, u"系统设置", {}},
        {13012, u"个人设置", {}}}},
      {11600,
       u"资产组合",
       {{11601, u"资金记录", {}},
        {11602, u"交易记录", {}},
        {11603, u"持仓汇总", {}},
        {11604, u"分红拆分", {}},
        {11605, u"利息变化", {}},
        Separator(60004),
        {kWarnHistoryCommand, u"预警历史", {}},
        {kPortfolioWarnSettingsCommand, u"组合预警设置", {}}}},
      {9000, u"帮助", {{9001, u"关于", {}}}},
  };
}

// The items go into a buffer of their own because their count stands before them and is known only
// after the walk. For DemoMenu the count is 39, and the tree opens with 6 top menus.
std::string EncodeMenuFile(const std::vector<DemoMenuItem>& menu) {
  std::string items;
  int32_t count = 0;
  AppendItems(items, menu, count);
  std::string bytes;
  AppendLittleEndian<int32_t>(bytes, count);
  bytes += items;
  AppendLittleEndian<int32_t>(bytes, static_cast<int32_t>(menu.size()));
  AppendTree(bytes, menu);
  return bytes;
}

bool WriteDemoMenu(const std::string& dataFolder, std::string& error) {
  if (!WriteWholeFile(std::filesystem::path(dataFolder) / kDemoMenuFile, EncodeMenuFile(DemoMenu()))) {
    error = "cannot write the menu file into " + dataFolder;
    return false;
  }
  return true;
}

}  // namespace Qn::Services
