// The asset-state, history-outline, history-detail and holdings tables on a
// fresh ledger database per test: rows written and read back field by field,
// the writers' refusals, the sums over the state table and the snapshot
// lookups.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/base/TextConvert.h"
#include "portfolio/ledger/db/CAssetHisDetailTab.h"
#include "portfolio/ledger/db/CAssetHisOutlineTab.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CInvestItemTab.h"
#include "portfolio/tests/LedgerDbFixture.h"

namespace Qn::AM::AssetTablesTest {
namespace {

using GL::CAssetHisDetailTab;
using GL::CAssetHisOutlineTab;
using GL::CAssetHisOutlineTabRow;
using GL::CAssetStateTab;
using GL::CAssetStateTabRow;
using GL::CInvestItemTab;
using LC::CInvestItemRow;

// A remark of the column's full 255 characters that starts with a quote.
CString LongQuotedRemark() {
  // The single quotes would end an SQL literal early if the writer passed them through raw. These
  // 17 characters are padded one at a time with 238 more, so the loop stops at exactly 255.
  CString remark = u"结息日,获得利息收入'12.50'";
  while (remark.GetLength() < 255) remark += u"x";
  return remark;
}

// 1,234,567.89 is 1,234,567.875 in single precision; 12.3456789012 loses
// its last five digits.
constexpr double kMoney = 1234567.89;
constexpr double kPrice = 12.3456789012;

// Only the stamp, type and profit vary between rows; the rest is fixed. Usable cash is one cent
// below money, 1234567.88 against 1234567.89, so a writer or reader that swaps the two columns
// fails the comparison.
CAssetStateTabRow StateRow(const char16_t* date, int32_t type, double profit) {
  CAssetStateTabRow row;
  row.securityId = 2000084;
  row.costPrice = kPrice;
  row.storage = 100000.123456;
  row.profit = profit;
  row.money = kMoney;
  row.usableCash = kMoney - 0.01;
  row.stockValue = 9876543.21;
  row.date = date;
  row.type = type;
  row.remark = u"r";
  return row;
}

// Compares doubles with EXPECT_EQ, not with a tolerance, so a figure that passed through single
// precision or rounded text on its way to the table fails. A column added to the row is checked
// only once it is listed here and given a value in StateRow.
void ExpectSameState(const CAssetStateTabRow& got, const CAssetStateTabRow& want) {
  EXPECT_EQ(got.securityId, want.securityId);
  EXPECT_EQ(got.costPrice, want.costPrice);
  EXPECT_EQ(got.storage, want.storage);
  EXPECT_EQ(got.profit, want.profit);
  EXPECT_EQ(got.money, want.money);
  EXPECT_EQ(got.usableCash, want.usableCash);
  EXPECT_EQ(got.stockValue, want.stockValue);
  EXPECT_EQ(got.date, want.date);
  EXPECT_EQ(got.type, want.type);
  EXPECT_EQ(got.remark, want.remark);
}

// Each figure gets its own offset from base, so that two swapped columns cannot compare equal.
// With base 0 the saleable number is 0.000001 and the historic profit -0.1; with base 100 they are
// 100.000001 and -100.1. Different bases also keep the rows of two securities apart.
CInvestItemRow Holding(const char16_t* date, int32_t id, double base) {
  CInvestItemRow row;
  row.F_DATE = date;
  row.F_SECURITIES_ID = id;
  row.F_NUMBER = base + kMoney;
  row.F_SALEABLE_NUMBER = base + 0.000001;
  row.F_AVERAGE_BUY_PRICE = base + kPrice;
  row.F_COST_PRICE = base + 1.23456;
  row.F_HIS_PROFIT = -base - 0.1;
  row.F_DATE_AVBUYPRICE = base + 1.1;
  row.F_DATE_AVSELLPRICE = base + 2.2;
  row.F_DATE_CLOSEPRICE = base + 3.3;
  row.F_DATE_AVPRICE = base + 4.4;
  return row;
}

// Exact comparison as in ExpectSameState. It works because the expected row is built by the same
// Holding arithmetic as the stored one.
void ExpectSameHolding(const CInvestItemRow& got, const CInvestItemRow& want) {
  EXPECT_EQ(got.F_DATE, want.F_DATE);
  EXPECT_EQ(got.F_SECURITIES_ID, want.F_SECURITIES_ID);
  EXPECT_EQ(got.F_NUMBER, want.F_NUMBER);
  EXPECT_EQ(got.F_SALEABLE_NUMBER, want.F_SALEABLE_NUMBER);
  EXPECT_EQ(got.F_AVERAGE_BUY_PRICE, want.F_AVERAGE_BUY_PRICE);
  EXPECT_EQ(got.F_COST_PRICE, want.F_COST_PRICE);
  EXPECT_EQ(got.F_HIS_PROFIT, want.F_HIS_PROFIT);
  EXPECT_EQ(got.F_DATE_AVBUYPRICE, want.F_DATE_AVBUYPRICE);
  EXPECT_EQ(got.F_DATE_AVSELLPRICE, want.F_DATE_AVSELLPRICE);
  EXPECT_EQ(got.F_DATE_CLOSEPRICE, want.F_DATE_CLOSEPRICE);
  EXPECT_EQ(got.F_DATE_AVPRICE, want.F_DATE_AVPRICE);
}

class AssetTablesTest : public Testing::LedgerDbTest {
 protected:
  // The four table objects start out unbound, like the default-constructed ones the tests use to
  // provoke refusals; they become usable through Create(), which needs the open ledger. A failed
  // ASSERT here makes gtest skip the test body, so no test runs on a half-built database.
  void SetUp() override {
    ASSERT_TRUE(OpenLedger());
    ASSERT_TRUE(state.Create());
    ASSERT_TRUE(outline.Create());
    ASSERT_TRUE(detail.Create());
    ASSERT_TRUE(items.Create());
  }

  CAssetStateTab state;
  CAssetHisOutlineTab outline;
  CAssetHisDetailTab detail;
  CInvestItemTab items;
};

TEST_F(AssetTablesTest, StateRowsComeBackFieldByFieldAtFullPrecision) {
  CAssetStateTabRow row = StateRow(u"2012-03-04 09:30:05", 0, 0.5);
  row.remark = LongQuotedRemark();
  ASSERT_TRUE(state.Insert(row));
  // A snapshot may share the stamp, and a second type at one stamp is a row
  // of its own: the key is (F_DATE, F_TYPE).
  const CAssetStateTabRow later = StateRow(u"2012-03-04 09:30:06", 3, -7.25);
  // Differs from the row before it in type and profit alone, which makes the type the deciding
  // part of the key.
  const CAssetStateTabRow sameStamp = StateRow(u"2012-03-04 09:30:06", 26, 1.0);
  ASSERT_TRUE(state.Insert(later));
  ASSERT_TRUE(state.Insert(sameStamp));
  // The pair of stamp and type 3 is already stored, so the insert is refused rather than replacing
  // the row.
  EXPECT_FALSE(state.Insert(later));

  CAssetStateTabRow got;
  ASSERT_TRUE(state.SelectAt(u"2012-03-04 09:30:05", got));
  ExpectSameState(got, row);

  std::vector<CAssetStateTabRow> after;
  ASSERT_TRUE(state.SelectAfter(u"2012-03-04 09:30:05", after));
  ASSERT_EQ(after.size(), 2u);  // strictly later only
  // The two rows share a stamp, so their order in the result is not relied on; the type picks the
  // row to compare with.
  for (const auto& each : after) ExpectSameState(each, each.type == 3 ? later : sameStamp);

  // Update keeps every digit: no rounding of the cost price to six decimals
  // or of the amounts to three.
  CAssetStateTabRow changed = row;
  changed.costPrice = 1.23456789;
  changed.storage = 1.23456;
  changed.money = 0.0001;
  // The apostrophe has to survive the update statement too, not just the insert checked above.
  changed.remark = u"it's";
  // The changed row keeps its stamp and type, the key, so the update lands on the stored row and
  // SelectAt finds it under the old stamp.
  ASSERT_TRUE(state.Update(changed));
  ASSERT_TRUE(state.SelectAt(u"2012-03-04 09:30:05", got));
  ExpectSameState(got, changed);
}

TEST_F(AssetTablesTest, SelectLastTakesTheNewestRowAndEmptiesOnNone) {
  // Filled with values beforehand so that leftovers would show: when there is no row, SelectLast
  // must return false and also reset the caller's row to its defaults.
  CAssetStateTabRow got = StateRow(u"2000-01-01 00:00:00", 5, 5);
  EXPECT_FALSE(state.SelectLast(got));
  ExpectSameState(got, CAssetStateTabRow());

  ASSERT_TRUE(state.Insert(StateRow(u"2012-03-04 09:30:05", 0, 1)));
  ASSERT_TRUE(state.Insert(StateRow(u"2012-05-01 00:00:00", 1, 2)));
  ASSERT_TRUE(state.SelectLast(got));
  ExpectSameState(got, StateRow(u"2012-05-01 00:00:00", 1, 2));

  got = StateRow(u"2000-01-01 00:00:00", 5, 5);
  // One second past a stored stamp. SelectAt matches the exact stamp, does not fall back to a
  // neighbour, and empties the row like SelectLast does.
  EXPECT_FALSE(state.SelectAt(u"2012-03-04 09:30:06", got));
  ExpectSameState(got, CAssetStateTabRow());

  // With the May row gone, the March row has to become the newest again.
  ASSERT_TRUE(state.DeleteAt(u"2012-05-01 00:00:00"));
  ASSERT_TRUE(state.SelectLast(got));
  EXPECT_EQ(got.date, CString(u"2012-03-04 09:30:05"));
}

TEST_F(AssetTablesTest, SumsLeaveOutInterestRowsOrCountOnlySettlements) {
  // Profits are powers of two so each sum names the rows it took.
  const struct {
    // Type 25 occurs twice, so the settlement sum has to add rows up instead of taking one. Type
    // 24, with profit 4, belongs to neither sum.
    int32_t type;
    double profit;
  } rows[] = {{0, 1}, {3, 2}, {24, 4}, {25, 8}, {26, 16}, {41, 32}, {25, 64}};
  int second = 0;
  for (const auto& [type, profit] : rows) {
    CString date;
    // Counting the seconds up gives every row its own stamp; otherwise the two rows of type 25
    // would collide on the key.
    date.Format(u"2012-03-04 09:30:%02d", second++);
    ASSERT_TRUE(state.Insert(StateRow(date.GetString(), type, profit)));
  }
  // Gives 51: the profits 4, 8 and 64 of types 24 and 25 are left out. The sum below takes just
  // the two rows of type 25 and gives 72.
  EXPECT_EQ(state.SumRealizedProfit(), 1 + 2 + 16 + 32);
  EXPECT_EQ(state.SumInterestToCash(), 8 + 64);

  CAssetStateTab unbound;
  // Without a table the sums answer 0, the same as for a table with nothing to add, so a caller
  // cannot tell the two apart.
  EXPECT_EQ(unbound.SumRealizedProfit(), 0);
  EXPECT_EQ(unbound.SumInterestToCash(), 0);
}

TEST_F(AssetTablesTest, RefusedRowsRunNoStatement) {
  // The security id 7 is valid, so the missing date is the one reason left for refusing this row.
  CInvestItemRow noDate = Holding(u"", 7, 0);
  const struct {
    const char* what;
    std::function<bool()> write;
  } cases[] = {
      {"state without date", [&] { return state.Insert(StateRow(u"", 1, 1)); }},
      {"state update without date", [&] { return state.Update(StateRow(u"", 1, 1)); }},
      {"outline without date", [&] { return outline.Insert(CAssetHisOutlineTabRow()); }},
      {"detail without date", [&] { return detail.Insert(noDate); }},
      {"detail security 0", [&] { return detail.Insert(Holding(u"2012-03-04 09:30:05", 0, 0)); }},
      {"detail security -1", [&] { return detail.Insert(Holding(u"2012-03-04 09:30:05", -1, 0)); }},
      {"holding without date", [&] { return items.Insert(noDate); }},
      {"holding security 0", [&] { return items.Insert(Holding(u"2012-03-04 09:30:05", 0, 0)); }},
      {"holding security -5", [&] { return items.Insert(Holding(u"2012-03-04 09:30:05", -5, 0)); }},
      {"unbound state", [&] { return CAssetStateTab().Insert(StateRow(u"2012-03-04 09:30:05", 1, 1)); }},
      {"unbound holdings", [&] { return CInvestItemTab().Clear(); }},
  };
  for (const auto& [what, write] : cases) {
    SCOPED_TRACE(what);
    // Read anew for each case. An unchanged count shows that the writer refused the row itself; a
    // statement that the database rejected would also return false, but would have been counted.
    const uint64_t before = CDBConnection::GetStatementCount();
    EXPECT_FALSE(write());
    EXPECT_EQ(CDBConnection::GetStatementCount(), before);
  }
}

TEST_F(AssetTablesTest, SnapshotRoundTrip) {
  const CAssetHisOutlineTabRow totals{u"2012-03-04 15:00:00", kMoney, kMoney - 1, 9876543.21, 1000000.000001, 0.0375};
  const std::vector<CInvestItemRow> holdings = {Holding(u"2012-03-04 15:00:00", 2000084, 0),
                                                Holding(u"2012-03-04 15:00:00", 1, 100)};
  ASSERT_TRUE(outline.Insert(totals));
  for (const auto& holding : holdings) ASSERT_TRUE(detail.Insert(holding));
  // The next day's snapshot, which neither SelectAt may mix in.
  ASSERT_TRUE(outline.Insert({u"2012-03-05 15:00:00", 1, 1, 1, 1, 1}));
  // The same security as in the first snapshot is accepted, since the stamp is the other half of
  // the key.
  ASSERT_TRUE(detail.Insert(Holding(u"2012-03-05 15:00:00", 2000084, 1)));
  EXPECT_FALSE(detail.Insert(holdings[0]));  // one row per (stamp, security)

  CAssetHisOutlineTabRow got;
  ASSERT_TRUE(outline.SelectAt(u"2012-03-04 15:00:00", got));
  EXPECT_EQ(got.date, totals.date);
  EXPECT_EQ(got.totalCash, totals.totalCash);
  EXPECT_EQ(got.usableCash, totals.usableCash);
  EXPECT_EQ(got.stockValue, totals.stockValue);
  EXPECT_EQ(got.assetShares, totals.assetShares);
  EXPECT_EQ(got.cashInterest, totals.cashInterest);

  std::vector<CInvestItemRow> rows;
  ASSERT_TRUE(detail.SelectAt(u"2012-03-04 15:00:00", rows));
  ASSERT_EQ(rows.size(), 2u);
  // The security id chooses the expected row, so the test does not depend on the order in which
  // the holdings come back.
  for (const auto& row : rows) ExpectSameHolding(row, row.F_SECURITIES_ID == 1 ? holdings[1] : holdings[0]);

  // No snapshot at the stamp: true and the row as it was.
  CAssetHisOutlineTabRow untouched = totals;
  ASSERT_TRUE(outline.SelectAt(u"2012-03-04 15:00:01", untouched));
  EXPECT_EQ(untouched.totalCash, kMoney);
  // An unbound table answers false, whereas a missing snapshot answers true. The return value
  // tells whether the question could be asked, not whether a row was found. This differs from
  // CAssetStateTab::SelectAt, which returns false for a missing row.
  EXPECT_FALSE(CAssetHisOutlineTab().SelectAt(u"2012-03-04 15:00:00", untouched));

  std::vector<CAssetHisOutlineTabRow> laterTotals;
  // The vector is emptied by hand before it is reused, so the counts below hold whether a select
  // appends or replaces.
  rows.clear();
  ASSERT_TRUE(outline.SelectAfter(u"2012-03-04 15:00:00", laterTotals));
  ASSERT_TRUE(detail.SelectAfter(u"2012-03-04 15:00:00", rows));
  // One row and not two: the snapshot at the asked stamp itself does not count as later.
  ASSERT_EQ(laterTotals.size(), 1u);
  EXPECT_EQ(laterTotals[0].date, CString(u"2012-03-05 15:00:00"));
  ASSERT_EQ(rows.size(), 1u);
  ExpectSameHolding(rows[0], Holding(u"2012-03-05 15:00:00", 2000084, 1));

  // Deleting one snapshot's holdings leaves the other's.
  ASSERT_TRUE(detail.DeleteAt(u"2012-03-04 15:00:00"));
  rows.clear();
  ASSERT_TRUE(detail.SelectAt(u"2012-03-04 15:00:00", rows));
  EXPECT_TRUE(rows.empty());
  ASSERT_TRUE(detail.SelectAt(u"2012-03-05 15:00:00", rows));
  EXPECT_EQ(rows.size(), 1u);
}

TEST_F(AssetTablesTest, LastSnapshotOnOrBefore) {
  // The gap on the 6th gives the lookup a stretch of time in which it has to reach back to an
  // older snapshot.
  for (const char16_t* date : {u"2012-03-05 15:00:00", u"2012-03-07 15:00:00"})
    ASSERT_TRUE(outline.Insert({date, 1, 1, 1, 1, 0}));
  const struct {
    // The bound is inclusive. Asking for the 7th at 15:00:00 finds that very snapshot, while one
    // second earlier falls back to the 5th. Before the first snapshot the answer is an empty
    // string.
    const char16_t* asked;
    const char16_t* found;
  } cases[] = {
      {u"2012-03-05 14:59:59", u""},  // before every snapshot
      {u"2000-01-01 00:00:00", u""},
      {u"2012-03-05 15:00:00", u"2012-03-05 15:00:00"},
      {u"2012-03-07 14:59:59", u"2012-03-05 15:00:00"},
      {u"2012-03-07 15:00:00", u"2012-03-07 15:00:00"},
      {u"2099-12-31 23:59:59", u"2012-03-07 15:00:00"},
  };
  for (const auto& [asked, found] : cases) {
    SCOPED_TRACE(ToUtf8(asked));
    EXPECT_EQ(outline.GetLastDateOnOrBefore(asked), CString(found));
  }
  // An unbound table gives the same empty string as a table without an early enough snapshot.
  EXPECT_EQ(CAssetHisOutlineTab().GetLastDateOnOrBefore(u"2012-03-07 15:00:00"), CString());
}

TEST_F(AssetTablesTest, HoldingsKeepOneRowPerSecurityAndClear) {
  const std::vector<CInvestItemRow> holdings = {Holding(u"2012-03-04 09:30:05", 2000084, 0),
                                                Holding(u"2012-03-04 09:30:05", 600000, 50)};
  for (const auto& holding : holdings) ASSERT_TRUE(items.Insert(holding));
  // A later date does not make room for a second row: here the security alone is the key, unlike
  // in the history detail table, where the stamp belongs to it. The comparison below also shows
  // that the refused row left the stored one unchanged.
  EXPECT_FALSE(items.Insert(Holding(u"2012-03-05 09:30:05", 600000, 1)));

  std::vector<CInvestItemRow> rows;
  ASSERT_TRUE(items.SelectAll(rows));
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& row : rows) ExpectSameHolding(row, row.F_SECURITIES_ID == 600000 ? holdings[1] : holdings[0]);

  ASSERT_TRUE(items.Clear());
  rows.clear();
  // Clear empties the table but leaves it readable: the select succeeds with no rows, while the
  // unbound object below fails.
  ASSERT_TRUE(items.SelectAll(rows));
  EXPECT_TRUE(rows.empty());
  EXPECT_FALSE(CInvestItemTab().SelectAll(rows));
}

}  // namespace
}  // namespace Qn::AM::AssetTablesTest
