// A security's trading conventions by class (units, price decimals, the
// net-price rule of bonds) and its fund and bond facts from the stand-in's
// demo files.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <string>

#include "data/datafile/GlobalDataFiles.h"
#include "data/datafile/GlobalDataSources.h"
#include "data/records/IssueInfoRecords.h"
#include "data/securities/Security.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/ServedBasicFacts.h"
#include "data/tests/TypeIdBits.h"
#include "platform/base/PathConvert.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "data/securities/SecurityIds.h"
#include "services/DemoBondInfo.h"
#include "services/DemoSecurityRecords.h"
#include "services/DemoDataFiles.h"

namespace {

using namespace Qn::Data;
namespace Services = Qn::Services;

// Some of these ids differ in a single argument: the A and B shares, and the warrant and the
// futures, only in the third, LOF and ETF only in Third. A check that ignores that part would mix
// up classes that PriceDecimals expects to differ, such as warrant (3) and futures (2).
constexpr int32_t kStockA = Type(0, 0, 0);
constexpr int32_t kStockB = Type(0, 0, 1);
constexpr int32_t kLof = Type(0, 1, 1, Third(1));
constexpr int32_t kEtf = Type(0, 1, 1, Third(2));
constexpr int32_t kGovernmentBond = Type(0, 2, 0, Third(0));
constexpr int32_t kEnterpriseBond = Type(0, 2, 0, Third(1));
constexpr int32_t kWarrant = Type(0, 3, 0);
constexpr int32_t kRepurchase = Type(0, 4, 0);
constexpr int32_t kIndex = Type(0, 15, 0);
constexpr int32_t kFutures = Type(0, 3, 1);

class SecurityConventionsTest : public DataFileTest {
 protected:
  // Each call destroys the security made by the one before, so a reference from an earlier call
  // must not be used again. The bourse defaults to Shenzhen, which the board-lot and
  // enterprise-bond expectations rely on.
  Security& Typed(int32_t type, int32_t bourse = kBourseShenZhen) {
    security = std::make_unique<Security>();
    security->SetId(1000001);
    security->SetSecurityTypeId(type);
    security->SetBourseId(bourse);
    return *security;
  }
  std::unique_ptr<Security> security;
};

TEST_F(SecurityConventionsTest, TradingUnits) {
  const struct {
    const char* name;
    int32_t type;
    int lot;
    // In lots, the volume is divided by the lot size: 30 / 100 = 0.3 for a stock, 30 / 10 = 3 for
    // a bond, 30 / 1 = 30 for an index. In pieces it stays 30.
    double inLots, inPieces;  // of 30
  } rows[] = {
      {"stock", kStockA, 100, 0.3, 30},       {"fund", kOpenFundType, 100, 0.3, 30},
      {"warrant", kWarrant, 100, 0.3, 30},    {"bond", kGovernmentBond, 10, 3, 30},
      {"repurchase", kRepurchase, 10, 3, 30}, {"index", kIndex, 1, 30, 30},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Security& s = Typed(row.type);
    EXPECT_EQ(s.BoardLot(), row.lot);
    EXPECT_FALSE(s.IsBoardLot()) << "not on Shanghai, or no table data manager";
    EXPECT_DOUBLE_EQ(s.GetBoardLotVolume(30, true), row.inLots);
    EXPECT_DOUBLE_EQ(s.GetBoardLotVolume(30, false), row.inPieces);
    // Pieces pass through unchanged, a negative volume included.
    EXPECT_DOUBLE_EQ(s.GetBoardLotVolume(-1, false), -1);
    EXPECT_DOUBLE_EQ(s.GetBoardLotVolume(0, true), 0);
  }
}

TEST_F(SecurityConventionsTest, PriceDecimals) {
  // Decimals depend on more than the broad class: among funds, the ordinary open-end fund has
  // four, while LOF, ETF and closed-end fund have three.
  const struct {
    const char* name;
    int32_t type;
    int decimals;
  } rows[] = {
      {"A share", kStockA, 2},      {"Shenzhen B share", kStockB, 2}, {"ordinary open-end fund", kOpenFundType, 4},
      {"LOF", kLof, 3},             {"ETF", kEtf, 3},                 {"closed-end fund", kClosedFundType, 3},
      {"bond", kGovernmentBond, 3}, {"repurchase", kRepurchase, 3},   {"index", kIndex, 4},
      {"warrant", kWarrant, 3},     {"futures", kFutures, 2},
  };
  for (const auto& row : rows)
    EXPECT_EQ(Typed(row.type).GetPricePrecision(), row.decimals) << row.name;
}

TEST_F(SecurityConventionsTest, NetPriceOfBonds) {
  // Government bonds switch to net prices on 20030101, the Shenzhen enterprise bond only after
  // 20090329. Rows stand on both sides of each limit, so a comparison off by one day fails. The
  // two rows around 20081013 are both false: that date changes nothing for a Shenzhen bond.
  const struct {
    const char* name;
    int32_t type;
    int date;
    bool net;
  } rows[] = {
      {"government bond before 2003", kGovernmentBond, 20021231, false},
      {"government bond from 2003", kGovernmentBond, 20030101, true},
      {"government bond in 2008", kGovernmentBond, 20081012, true},
      {"government bond in 2009", kGovernmentBond, 20090101, true},
      {"enterprise bond in 2003", kEnterpriseBond, 20030101, false},
      {"Shenzhen enterprise bond the day before 20081013", kEnterpriseBond, 20081012, false},
      {"Shenzhen enterprise bond on 20081013", kEnterpriseBond, 20081013, false},
      {"Shenzhen enterprise bond on 20090329", kEnterpriseBond, 20090329, false},
      {"Shenzhen enterprise bond the day after 20090329", kEnterpriseBond, 20090330, true},
  };
  for (const auto& row : rows)
    EXPECT_EQ(Typed(row.type).IsBondNetPrice(row.date), row.net) << row.name;

  // The same bond is asked on both days, so the data date has to be read at each call and not kept
  // from when the security was made.
  Security& bond = Typed(kEnterpriseBond);
  for (const int today : {20081012, 20090330}) {
    // 20090330 splits into year 2009, month 3 and day 30. The third field is the day of the week,
    // left at 0, and the time is 9:30.
    SimulatedClock clock({static_cast<WORD>(today / 10000), static_cast<WORD>(today / 100 % 100), 0,
                          static_cast<WORD>(today % 100), 9, 30, 0, 0});
    EXPECT_EQ(bond.IsBondNetPrice(0), today == 20090330) << "0 asks the data date " << today;
    EXPECT_EQ(bond.IsBondNetPrice(-5), today == 20090330) << "so does a negative date";
  }
}

// The fund test needs a global kind and an ordinary kind as well; the bond test further down gets
// by with a global kind alone.
class SecurityFundFactsTest : public ServedBasicFactsTest {
 protected:
  void SetUp() override {
    ServedBasicFactsTest::SetUp();
    EnableKinds({2});
    EnableGlobalKinds({3});
  }
};

TEST_F(SecurityFundFactsTest, NavAndEstablishment) {
  constexpr int32_t kFund = 2000001;
  const auto navs = Services::DemoNavRecords(universe, kFund);
  // Three NAVs are the least that work: the lookup after navs[1] needs a later one behind it to be
  // a date between two.
  ASSERT_GT(navs.size(), 2u);
  Security fund, stock;
  fund.SetId(kFund);
  fund.SetSecurityTypeId(kOpenFundType);
  stock.SetId(1000001);
  stock.SetSecurityTypeId(kStockA);

  // Has to stop the test on null, since the pointer is dereferenced two lines down.
  ASSERT_NE(fund.GetFundNewInfo(), nullptr);
  EXPECT_EQ(fund.GetFundEstablishDate(), universe.tradeDates.front());
  // Without a date the NAV comes from the fund's newest facts, not from the dated series used
  // below.
  EXPECT_DOUBLE_EQ(fund.GetFundNAV(), fund.GetFundNewInfo()->unitNav);
  EXPECT_DOUBLE_EQ(fund.GetFundNAV(navs[1].date), navs[1].nav);
  // Dates are plain yyyymmdd numbers, so date + 1 need not be a calendar day (20081031 + 1 is
  // 20081032); it only has to sort between two NAVs.
  EXPECT_DOUBLE_EQ(fund.GetFundNAV(navs[1].date + 1), navs[1].nav) << "a date between two NAVs takes the earlier";
  EXPECT_DOUBLE_EQ(fund.GetFundNAV(19990101), navs[0].nav) << "before the first NAV: the first";

  // INT_MIN and -DBL_MAX mean "no value". They are compared exactly, because they are markers and
  // not computed prices.
  EXPECT_EQ(stock.GetFundEstablishDate(), INT_MIN);
  EXPECT_EQ(stock.GetFundNAV(), -DBL_MAX);
  EXPECT_EQ(stock.GetFundNAV(navs[1].date), -DBL_MAX);
  // A fund by its type but without a record: the facts are null, and the NAV falls back to the
  // same marker a stock gets.
  Security unknown;
  unknown.SetId(2999999);
  unknown.SetSecurityTypeId(kOpenFundType);
  EXPECT_EQ(unknown.GetFundNewInfo(), nullptr);
  EXPECT_EQ(unknown.GetFundNAV(), -DBL_MAX);
}

class SecurityBondFactsTest : public ServedBasicFactsTest {
 protected:
  void SetUp() override {
    ServedBasicFactsTest::SetUp();
    EnableGlobalKinds({4});
  }
};

TEST_F(SecurityBondFactsTest, TheDemoBondsFactsAndNoneForAStock) {
  const auto infos = Services::DemoBondInfos(universe);
  // Fixes the number of bonds, as the loop below would pass without checking anything on an empty
  // list.
  ASSERT_EQ(infos.size(), 3u);
  for (const Services::DemoBondInfo& info : infos) {
    SCOPED_TRACE(info.id);
    Security bond;
    bond.SetId(info.id);
    // All the bonds get the same type, so it is the id alone that picks the record.
    bond.SetSecurityTypeId(kGovernmentBond);
    const BondNewInfo* record = bond.GetBondNewInfo();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(int32_t{record->securityId}, info.id);
    EXPECT_EQ(int32_t{record->interestKind}, info.interestKind);
    EXPECT_EQ(int32_t{record->valueDate}, info.valueDate);
    EXPECT_EQ(int32_t{record->maturityDate}, info.maturityDate);
    EXPECT_EQ(int32_t{record->couponMonths}, info.couponMonths);
    EXPECT_EQ(double{record->parValue}, info.parValue);
    EXPECT_EQ(double{record->issuePrice}, info.issuePrice);
    // A bond's listing date and issue date are both answered with its value date.
    EXPECT_EQ(bond.GetIPOListedDate(), info.valueDate);
    EXPECT_EQ(bond.GetIPOIssueDate(), info.valueDate);
    // The total share is the number of bonds: an amount of 1000000 at a par value of 100 would
    // give 10000.
    EXPECT_EQ(bond.GetTotalShare(), info.amount / info.parValue);
  }
  Security stock;
  stock.SetId(1000001);
  stock.SetSecurityTypeId(kStockA);
  EXPECT_EQ(stock.GetBondNewInfo(), nullptr);
}

}  // namespace
