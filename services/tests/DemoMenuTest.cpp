// The demo's menu file read back byte by byte: every item with its texts,
// number and mode in the tree the encoder wrote; the web page items, the
// type commands and the warnings where the terminal expects them.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "services/DemoMenu.h"
#include "services/MenuWebPages.h"
#include "services/tests/Bytes.h"

namespace Qn::Services {
namespace {

// The first six fields come from the flat item list at the head of the file. The parent is filled
// in later from the tree, so a root keeps 0, and so does an item the tree does not name.
struct DecodedItem {
  uint32_t id = 0;
  std::u16string text;
  std::u16string fullText;
  int32_t number = 0;
  int32_t mode = 0;
  int32_t extra = 0;
  uint32_t parent = 0;  // 0 for a top-level menu
};

// Reads the file as the terminal's archive does; throws at a short or malformed file.
class MenuFileReader {
 public:
  explicit MenuFileReader(std::string bytes) : m_bytes(std::move(bytes)) {}

  // The order of reads is the file format: a count, that many item records, a count of roots, then
  // the trees. Nothing in the file marks where a part begins, so one field read too many or too
  // few shifts everything after it.
  std::vector<DecodedItem> Items() {
    std::vector<DecodedItem> items(Int());
    for (DecodedItem& item : items) {
      item.id = static_cast<uint32_t>(Int());
      item.text = Text();
      item.fullText = Text();
      item.number = Int();
      item.mode = Int();
      item.extra = Int();
    }
    const int32_t roots = Int();
    for (int32_t r = 0; r < roots; ++r)
      ReadNode(items, 0);
    // Reading must end exactly at the last byte; anything left over means a count or length
    // disagrees with what was written.
    if (m_at != m_bytes.size())
      throw std::runtime_error("bytes after the tree");
    return items;
  }

 private:
  int32_t Int() {
    if (m_at + 4 > m_bytes.size())
      throw std::runtime_error("short file");
    // The position moves on before the value is read, hence the minus 4 in the return.
    m_at += 4;
    return At<int32_t>(m_bytes, m_at - 4);
  }

  std::u16string Text() {
    // A text is the three mark bytes, one length byte and then two bytes for each UTF-16 unit, so
    // a two-character text takes 3 + 1 + 4 = 8 bytes.
    if (m_bytes.compare(m_at, 3, "\xFF\xFE\xFF") != 0 || m_at + 4 > m_bytes.size())
      throw std::runtime_error("no UTF-16 mark");
    // The cast to uint8_t comes first because char may be signed: a length byte of 0x80 would
    // otherwise turn into a huge size_t instead of 128.
    const size_t length = static_cast<uint8_t>(m_bytes[m_at + 3]);
    m_at += 4;
    std::u16string text;
    for (size_t i = 0; i < length; ++i, m_at += 2)
      text += static_cast<char16_t>(At<uint16_t>(m_bytes, m_at));
    return text;
  }

  // A node is its id, its child count and then its children, each with a subtree of its own, so
  // the recursion follows the byte order. Items are matched by id; an id that is not in the list
  // changes nothing here.
  void ReadNode(std::vector<DecodedItem>& items, uint32_t parent) {
    const uint32_t id = static_cast<uint32_t>(Int());
    const int32_t children = Int();
    for (DecodedItem& item : items)
      if (item.id == id)
        item.parent = parent;
    for (int32_t c = 0; c < children; ++c)
      ReadNode(items, id);
  }

  std::string m_bytes;
  size_t m_at = 0;
};

// Goes through the encoded bytes, so the tests check what is written and not the structure it was
// built from.
std::vector<DecodedItem> DecodedDemoMenu() { return MenuFileReader(EncodeMenuFile(DemoMenu())).Items(); }

// The result points into the caller's vector and is valid only as long as that vector is; an
// unknown id gives nullptr.
const DecodedItem* Find(const std::vector<DecodedItem>& items, uint32_t id) {
  for (const DecodedItem& item : items)
    if (item.id == id)
      return &item;
  return nullptr;
}

TEST(DemoMenuTest, TheFileHoldsTheMenusInOrderAndEveryIdOnce) {
  const std::vector<DecodedItem> items = DecodedDemoMenu();
  std::vector<std::u16string> menus;
  std::set<uint32_t> ids;
  for (const DecodedItem& item : items) {
    // ReadNode() finds items by id, so a repeated id would give both items the same parent and
    // make the tree ambiguous.
    EXPECT_TRUE(ids.insert(item.id).second) << item.id;
    EXPECT_EQ(item.fullText, item.text) << item.id;
    if (item.parent == 0)
      menus.push_back(item.text);
  }
  // The keyboard reaches the first command of the first menu and the last menu's first.
  EXPECT_EQ(menus, (std::vector<std::u16string>{u"基金", u"证券", u"资讯", u"工具", u"资产组合", u"帮助"}));
  // A menu stands in the list before its commands: 1000 is the first menu, 10353 its first
  // command, and 9001 the command under the last menu, 9000.
  EXPECT_EQ(items.front().id, 1000u);
  EXPECT_EQ(items[1].id, 10353u);
  EXPECT_EQ(items.back().id, 9001u);
}

TEST(DemoMenuTest, CommandsSitUnderTheirMenusWithTheirTextsNumbersAndModes) {
  const std::vector<DecodedItem> items = DecodedDemoMenu();
  const struct {
    uint32_t id;
    std::u16string text;
    uint32_t parent;
    int32_t number;
    int32_t mode;
  } cases[] = {
      {10353, u"基金导出", 1000, 0, 0},
      {10354, u"基金筛选", 1000, 0, 0},
      {12019, u"基金净值图", 1000, 0, 0},
      {10401, u"证券网页", 1000, 0, 0},
      {10201, u"股票", 1100, 0, 0},
      {10801, u"指数", 1100, 0, 0},
      {11001, u"债券", 1100, 0, 0},
      {11201, u"权证", 1100, 0, 0},
      {11801, u"港股", 1100, 0, 0},
      {13201, u"首页", 1200, kHomePageRow, kWebPageWindowMode},
      {13202, u"基金点评", 1200, kCommentRow, kWebPageWindowMode},
      {13203, u"研究报告", 1200, kReportRow, kWebPageWindowMode},
      {13204, u"最新资讯", 1200, kLatestNewsRow, kWebPageWindowMode},
      {13205, u"综合诊断", 1200, kWebZhzdRow, kWebPageWindowMode},
      {13206, u"风险偏好", 1200, kWebFxphRow, kWebPageWindowMode},
      {13207, u"外部研报网站", 1200, kExUrlPageNumber, kWebPageWindowMode},
      {13001, u"定投计算器", 2000, 0, 0},
      {13002, u"收益计算器", 2000, 0, 0},
      {11601, u"资金记录", 11600, 0, 0},
      {11605, u"利息变化", 11600, 0, 0},
      {kWarnHistoryCommand, u"预警历史", 11600, 0, 0},
      {kPortfolioWarnSettingsCommand, u"组合预警设置", 11600, 0, 0},
      {9001, u"关于", 9000, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const DecodedItem* item = Find(items, c.id);
    // Must be an ASSERT, since the lines below dereference the item.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text, c.text);
    EXPECT_EQ(item->parent, c.parent);
    EXPECT_EQ(item->number, c.number);
    EXPECT_EQ(item->mode, c.mode);
    EXPECT_EQ(item->extra, 0);
  }
  // Every web page item's number names a page of the stand-in, or the user's own address.
  for (const DecodedItem& item : items) {
    // Only the low 16 bits of the mode are compared, so an item with further bits set above them
    // is still checked as a web page.
    if ((item.mode & 0xFFFF) != kWebPageWindowMode)
      continue;
    // The user's own address has no row in MenuWebPages(), so it counts as served from the start.
    bool served = item.number == kExUrlPageNumber;
    for (const MenuWebPage& page : MenuWebPages())
      served = served || page.row == item.number;
    EXPECT_TRUE(served) << item.id;
  }
}

TEST(DemoMenuTest, ASeparatorIsAnEmptyLeafAboveTheSeparatorIds) {
  size_t separators = 0;
  for (const DecodedItem& item : DecodedDemoMenu()) {
    if (item.id < kFirstSeparatorId)
      continue;
    ++separators;
    EXPECT_NE(item.parent, 0u) << item.id;
    EXPECT_EQ(item.text, u"") << item.id;
    EXPECT_NE(item.extra, 1) << item.id;
  }
  // Without this, a menu with no separators would pass because the checks in the loop never ran.
  EXPECT_GT(separators, 0u);
}

}  // namespace
}  // namespace Qn::Services
