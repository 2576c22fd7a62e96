#include "services/DemoMenu.h"

#include <filesystem>

#include "services/FileStore.h"
#include "services/LittleEndian.h"

namespace Qn::Services {

namespace {

void AppendMenuText(std::string& bytes, const std::u16string& text) {
  bytes += "\xFF\xFE\xFF";
  bytes += static_cast<char>(text.size());  // the demo's texts are short
  for (const char16_t unit : text)
    AppendLittleEndian<uint16_t>(bytes, unit);
}

void AppendItems(std::string& bytes, const std::vector<DemoMenuItem>& items, int32_t& count) {
  for (const DemoMenuItem& item : items) {
    AppendLittleEndian<uint32_t>(bytes, item.id);
    AppendMenuText(bytes, item.text);
    AppendMenuText(bytes, item.text);
    AppendLittleEndian<int32_t>(bytes, 0);  // number
    AppendLittleEndian<int32_t>(bytes, 0);  // mode
    AppendLittleEndian<int32_t>(bytes, 0);  // extra
    ++count;
    AppendItems(bytes, item.children, count);
  }
}

void AppendTree(std::string& bytes, const std::vector<DemoMenuItem>& items) {
  for (const DemoMenuItem& item : items) {
    AppendLittleEndian<int32_t>(bytes, static_cast<int32_t>(item.id));
    AppendLittleEndian<int32_t>(bytes, static_cast<int32_t>(item.children.size()));
    AppendTree(bytes, item.children);
  }
}

}  // namespace

std::vector<DemoMenuItem> DemoMenu() {
  return {
      {1000,
       u"基金",
       {{10353, u"基金导出", {}}, {10354, u"基金筛选", {}}, {12019, u"基金净值图", {}}, {10401, u"证券网页", {}}}},
      {2000, u"工具", {{11001, u"定投计算器", {}}, {11002, u"收益计算器", {}}}},
      {11600,
       u"资产组合",
       {{11601, u"资金记录", {}},
        {11602, u"交易记录", {}},
        {11603, u"持仓汇总", {}},
        {11604, u"分红拆分", {}},
        {11605, u"利息变化", {}}}},
      {9000, u"帮助", {{9001, u"关于", {}}}},
  };
}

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
