// The ledger's constant tables and lookups, the event-type code of a trade
// kind for each class of security over the demo universe, and the equality of
// trade rows and cash entries.
#include <gtest/gtest.h>

#include "platform/base/TextConvert.h"
#include "portfolio/ledger/datamanage/CCashEntry.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/tests/LedgerMarketWorld.h"

namespace Qn::AM::LedgerConstantsTest {
namespace {

using GL::CTradeTabRow;
using namespace LedgerMarketWorld;

TEST(LedgerConstants, EventTypeNameOfACodeText) {
  // The text is read as a leading integer: blanks and a plus sign are passed over, "40x" stops at
  // the x and gives 40, and text without digits counts as 0, the name of code 0. Codes outside 0
  // to 41 get the undefined-event name, and so does a number too large for an int.
  const struct {
    const char16_t* text;
    const char16_t* name;
  } cases[] = {
      {u"41", u"历史资产组合保存"}, {u"42", u"未定义事件"}, {u"-1", u"未定义事件"},
      {u"abc", u"转入"},            {u"", u"转入"},         {u"  3", u"卖出"},
      {u"+26", u"分红/送股"},       {u"40x", u"汇总"},      {u"99999999999", u"未定义事件"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetEventTypeName(c.text), CString(c.name)) << ToUtf8(c.text);
}

TEST(LedgerConstants, EventTypeCodeOfANameIsTheLowest) {
  // The match is exact: a trailing blank or an empty name finds nothing and gives -1.
  const struct {
    const char16_t* name;
    int code;
  } cases[] = {
      {u"卖出", 3},          {u"买入", 2},           {u"汇总", 40},  {u"基金认购", 8},
      {u"基金申购", 11},     {u"基金申购未处理", 13}, {u"基金赎回", 14}, {u"基金赎回未处理", 16},
      {u"基金红利再投资", 31}, {u"转入", 0},          {u"历史资产组合保存", 41},
      {u"买入 ", -1},        {u"", -1},              {u"成功", -1},  // result texts are not event types
  };
  for (const auto& c : cases) EXPECT_EQ(FindEventTypeCode(c.name), c.code) << ToUtf8(c.name);
}

TEST(LedgerConstants, TablesHaveTheirSizesAndEnds) {
  // Codes are positions in these tables, so an entry added or dropped in the middle would shift
  // the meaning of those after it. Pinning the sizes and the last entries makes such a shift show
  // here.
  EXPECT_EQ(std::size(LedgerTexts), 59u);
  EXPECT_EQ(CString(LedgerTexts[58]), u"不支持的交易");
  EXPECT_EQ(CString(ResultTexts[16]), u"不支持的交易");
  EXPECT_EQ(CString(ResultTexts[0]), u"成功");
  EXPECT_EQ(CString(EventTypeNames[41]), u"历史资产组合保存");
  EXPECT_EQ(std::size(TradeKindNames), 6u);
  EXPECT_EQ(CString(TradeKindNames[5]), u"货币基金全部赎回");
  EXPECT_EQ(CString(Separators[0]), u"\t");
  EXPECT_EQ(CString(DividendCaptions[8]), u"现金增加（税后）");
  // Every trade-kind name is an event-type name whose lowest code is its kind's.
  const int lowest[6] = {2, 3, 8, 11, 14, 22};
  // The lowest code is not the code a row gets for each security: kind 1 finds 3 here, but
  // SetTradeKind below gives 7 for a bond, 10 for a fund and 21 for a money fund.
  for (int kind = 0; kind < 6; ++kind) EXPECT_EQ(FindEventTypeCode(TradeKindNames[kind]), lowest[kind]);
}

// The default stamp lies three days before the fixture's now, so a fund order left at it has its
// net value out. Kind and type keep the row's own defaults until SetTradeKind fills them.
CTradeTabRow RowOf(int securityId, int date = 20250103, int time = 100000) {
  CTradeTabRow row;
  row.securityId = securityId;
  row.date = date;
  row.time = time;
  return row;
}

// The server's clock stands at 2025-01-06 10:00: a fund order's net value is
// known one day after its day, an order after 15:00 counting from the next.
TEST_F(LedgerMarketTest, SetTradeKindGivesTheCodeOfTheSecurityAndKind) {
  // The class of the security is settled before the kind: a stock turns a fund purchase into a
  // plain buy, 2, and an id without a security gives 2 even for a sale. For a fund that is not a
  // money fund, a net value still to come moves a purchase from 11 to 12 and a redemption from 14
  // to 15. The order of 2025-01-05 15:00:01 counts from the 6th and is known on the 7th, hence 12.
  const struct {
    const char* what;
    CTradeTabRow row;
    const char16_t* kindName;
    int kind, type;
  } cases[] = {
      {"stock sale", RowOf(kStock), u"卖出", 1, 3},
      {"stock purchase by a fund kind", RowOf(kStock), u"基金申购", 3, 2},
      {"no security", RowOf(kAbsent), u"卖出", 1, 2},
      {"bond sale", RowOf(kGovernmentBond), u"卖出", 1, 7},
      {"bond buy", RowOf(kEnterpriseBond), u"买入", 0, 6},
      {"money fund buy", RowOf(kMoneyFund), u"买入", 0, 20},
      {"money fund sale", RowOf(kMoneyFund), u"卖出", 1, 21},
      {"money fund subscription", RowOf(kMoneyFund), u"基金认购", 2, 19},
      {"money fund purchase", RowOf(kMoneyFund), u"基金申购", 3, 20},
      {"money fund redemption", RowOf(kMoneyFund), u"基金赎回", 4, 21},
      {"money fund redemption in full", RowOf(kMoneyFund), u"货币基金全部赎回", 5, 22},
      {"fund buy", RowOf(kOpenFund), u"买入", 0, 9},
      {"fund sale", RowOf(kOpenFund), u"卖出", 1, 10},
      {"fund subscription", RowOf(kOpenFund), u"基金认购", 2, 8},
      {"fund purchase, value out", RowOf(kOpenFund), u"基金申购", 3, 11},
      {"fund purchase, value not out", RowOf(kOpenFund, 20250106, 90000), u"基金申购", 3, 12},
      {"fund purchase yesterday after 15:00", RowOf(kOpenFund, 20250105, 150001), u"基金申购", 3, 12},
      {"fund purchase yesterday at 09:00", RowOf(kOpenFund, 20250105, 90000), u"基金申购", 3, 11},
      {"fund redemption, value out", RowOf(kOpenFund), u"基金赎回", 4, 14},
      {"fund redemption, value not out", RowOf(kOpenFund, 20250106, 90000), u"基金赎回", 4, 15},
      {"listed fund redemption in full", RowOf(kEtf), u"货币基金全部赎回", 5, 14},
      {"listed fund redemption in full, value not out", RowOf(kLof, 20250106, 90000), u"货币基金全部赎回", 5, 15},
  };
  for (const auto& c : cases) {
    CTradeTabRow row = c.row;
    CTradeTabRow& same = row.SetTradeKind(c.kindName);
    // Addresses are compared because a returned copy would hold equal values, yet changes chained
    // onto it would miss the row.
    EXPECT_EQ(&same, &row);
    EXPECT_EQ(row.kind, c.kind) << c.what;
    EXPECT_EQ(row.type, c.type) << c.what;
  }
}

TEST_F(LedgerMarketTest, SetTradeKindWithAnUnknownNameKeepsTheKindAndRecomputes) {
  CTradeTabRow row = RowOf(kStock);
  row.kind = 1;
  // A type no recomputation gives for a stock, so the 3 below proves that the type was worked out
  // anew from the kept kind 1. The failed lookup's -1 must not reach the kind.
  row.type = 99;
  row.SetTradeKind(u"买入 ");
  EXPECT_EQ(row.kind, 1);
  EXPECT_EQ(row.type, 3);
  // GetTradeTypeCode leaves the row alone.
  EXPECT_EQ(row.GetTradeTypeCode(0), 2);
  EXPECT_EQ(row.kind, 1);
  EXPECT_EQ(row.type, 3);
}

TEST(LedgerConstants, TradeRowEquality) {
  CTradeTabRow stored;
  stored.date = 20120305;
  stored.time = 93000;
  stored.type = 11;
  stored.kind = 3;
  stored.securityId = 2000001;
  stored.price = 1.2345;
  stored.volume = 1000.0;
  stored.charge = 1000.0;
  stored.remark = u"stored";

  // Volume and charge are compared with a tolerance that lies between 0.00001 and 0.00002, while a
  // price 0.00001 apart already differs. Volume and charge take their steps in opposite
  // directions, so a comparison without the absolute value, written alike for both, would fail a
  // row.
  const struct {
    const char* what;
    void (*change)(CTradeTabRow&);
    bool equal;
  } cases[] = {
      {"identical", [](CTradeTabRow&) {}, true},
      {"kind and remark ignored", [](CTradeTabRow& r) { r.kind = 0, r.remark = u"other"; }, true},
      {"volume 0.00001 more", [](CTradeTabRow& r) { r.volume += 0.00001; }, true},
      {"volume 0.00002 less", [](CTradeTabRow& r) { r.volume -= 0.00002; }, false},
      {"charge 0.00001 less", [](CTradeTabRow& r) { r.charge -= 0.00001; }, true},
      {"charge 0.00002 more", [](CTradeTabRow& r) { r.charge += 0.00002; }, false},
      {"price 0.00001 apart", [](CTradeTabRow& r) { r.price += 0.00001; }, false},
      {"date", [](CTradeTabRow& r) { r.date += 1; }, false},
      {"time", [](CTradeTabRow& r) { r.time += 1; }, false},
      {"type", [](CTradeTabRow& r) { r.type = 12; }, false},
      {"security", [](CTradeTabRow& r) { r.securityId = 2000004; }, false},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, so that one change does not carry over into the next.
    CTradeTabRow edited = stored;
    c.change(edited);
    EXPECT_EQ(edited == stored, c.equal) << c.what;
  }
}

TEST(LedgerConstants, CashEntryEquality) {
  // The initializers run date, time, type, amount, remark.
  const CCashEntry stored{20120305, 93000, 0, 1000.0, u"stored"};
  // The amount follows the same tolerance as a trade's volume. The remark differs from the stored
  // one in each row, so the rows expected equal also show that it plays no part.
  const struct {
    const char* what;
    CCashEntry edited;
    bool equal;
  } cases[] = {
      {"remark ignored", {20120305, 93000, 0, 1000.0, u"other"}, true},
      {"amount 0.00001 less", {20120305, 93000, 0, 1000.0 - 0.00001, u""}, true},
      {"amount 0.00002 more", {20120305, 93000, 0, 1000.00002, u""}, false},
      {"type", {20120305, 93000, 1, 1000.0, u""}, false},
      {"date", {20120306, 93000, 0, 1000.0, u""}, false},
      {"time", {20120305, 93001, 0, 1000.0, u""}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.edited == stored, c.equal) << c.what;
}

}  // namespace
}  // namespace Qn::AM::LedgerConstantsTest
