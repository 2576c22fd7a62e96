// A security's indicator values from the table data manager's class tables
// on the demo universe, the stand-in serving the indicator tables in-process:
// the unknown values, the column a first request fills for the whole class,
// the facts and conventions that ask the tables, and the information items.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "data/records/MarketRecords.h"
#include "data/dictionary/Indicator.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/Security.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityIds.h"
#include "data/securities/TableDataManager.h"
#include "data/status/DataStatus.h"
#include "data/tests/KnownIds.h"
#include "data/tests/ServedPieceFiles.h"
#include "data/tests/StartedDataLayer.h"
#include "driver/tests/EngineHome.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/Utf16File.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"
#include "services/DemoBaseInfo.h"
#include "services/DemoSecurityRecords.h"
#include "services/DemoStockFigures.h"
#include "services/DemoTables.h"

namespace {

using namespace Qn::Data;
namespace Services = Qn::Services;

constexpr int32_t kFund = 2000001;
constexpr int32_t kOtherFund = 2000002;
constexpr int32_t kShanghaiBond = 3000001;
constexpr int32_t kShenzhenBond = 3000003;
constexpr int32_t kNoSuchIndicator = 39999999;

// Most tests serve the tables and then start the layer; the first and the last two start it
// without them. Table gives direct access to a class table, so a test can check cells without
// going through a getter that might fill them.
class SecurityIndicatorsTest : public StartedDataLayerTest {
 protected:
  // The demo's issue date of a security (the basics table's formula).
  int32_t DemoIssueDate(int32_t id) const {
    const auto& dates = universe.tradeDates;
    // Only the first half of the trade dates is used. With 500 dates, fund 2000001 gives 74000037
    // % 250 = 37, so dates[37]. The universe needs at least two dates, or the modulo divides by
    // zero.
    return dates[static_cast<size_t>(id) * 37 % (dates.size() / 2)];
  }
  static Security* Get(int32_t id) { return gpSecurityDataMem->FindSecurity(id); }
  static Qn::Core::Table_Indicator* Table(SecurityTableKind kind) {
    return gpTableDataManager->GetSecurityTable(kind);
  }
};

TEST_F(SecurityIndicatorsTest, UnknownValuesWhileTheTablesAreIncomplete) {
  ASSERT_TRUE(StartAndWait());
  // A fund table column that only one fund has a value in.
  Qn::Core::Table_Indicator* funds = Table(kFundTable);
  constexpr int32_t kColumn = 39999001;
  // Added with no values, so every fund's cell starts empty and the SetCell below supplies the
  // only one.
  funds->AddIndicatorColumn(kColumn, Qn::Core::dtype_double, nullptr, 0);
  const uint32_t col = funds->FindIndicatorIndex(kColumn);
  funds->SetCell(col, funds->FindValueIndex(kFund), 1.5);
  // With the flag cleared a missing column is not requested, so the getters have to answer from
  // the tables as they stand.
  DataStatus::GetInstance()->SetSecurityPropertyInited(false);

  Security absent;  // a fund no table lists
  absent.SetId(2999999);
  // The fund type selects the fund table, where the column exists but this id has no row.
  absent.SetSecurityTypeId(Get(kFund)->GetSecurityTypeId());
  const struct {
    const char* name;
    Security* security;
    int32_t indicator;
  } unknown[] = {
      {"no table has the indicator", Get(kFund), kNoSuchIndicator},
      {"the column has no row for the security", &absent, kColumn},
  };
  for (const auto& row : unknown) {
    SCOPED_TRACE(row.name);
    // Each getter has its own unknown value, and callers must compare with the one for the type
    // they asked for: 255 for a byte and -32768 for a short, for example.
    EXPECT_EQ(row.security->GetIndicateDoubleValue(row.indicator), -DBL_MAX);
    EXPECT_EQ(row.security->GetIndicateFloatValue(row.indicator), -FLT_MAX);
    EXPECT_EQ(row.security->GetIndicateIntValue(row.indicator), INT_MIN);
    EXPECT_EQ(row.security->GetIndicateByteValue(row.indicator), 255);
    EXPECT_EQ(row.security->GetIndicateShortValue(row.indicator), -32768);
    EXPECT_TRUE(row.security->GetIndicateStringValue(row.indicator).IsEmpty());
  }
  EXPECT_DOUBLE_EQ(Get(kFund)->GetIndicateDoubleValue(kColumn), 1.5);
  EXPECT_FLOAT_EQ(Get(kFund)->GetIndicateFloatValue(kColumn), 1.5f);
  // The stored 1.5 is converted to the requested type, and the integer getter drops the fraction.
  EXPECT_EQ(Get(kFund)->GetIndicateIntValue(kColumn), 1);
  Qn::Core::Table_Indicator* table = nullptr;
  // A false result still sets the out pointer, so a caller must not take a non-null table as proof
  // that the column exists.
  EXPECT_FALSE(Get(kStock)->IsValidIndicator(kColumn, &table));
  EXPECT_EQ(table, Table(kStockTable)) << "the class table is handed back without the column";
}

TEST_F(SecurityIndicatorsTest, AFirstRequestFillsTheColumnForTheWholeClass) {
  ServedPieceFiles pieces(universe, Served());
  ASSERT_TRUE(StartAndWait());
  Qn::Core::Table_Indicator* funds = Table(kFundTable);
  // The column must be absent at first; otherwise the getter below could succeed without filling
  // anything.
  ASSERT_EQ(funds->FindIndicatorIndex(Services::kIssueDateIndicator), Qn::Core::Table_Indicator::NO_ENTRY);
  EXPECT_EQ(Get(kFund)->GetIssueDate(), DemoIssueDate(kFund));
  const uint32_t col = funds->FindIndicatorIndex(Services::kIssueDateIndicator);
  ASSERT_NE(col, Qn::Core::Table_Indicator::NO_ENTRY) << "the fund table keeps the column";
  int32_t cell = 0;
  // Reads the cell directly. Going through the other fund's getter first could trigger a fill of
  // its own and hide a first request that loaded one row only.
  funds->GetCell(col, funds->FindValueIndex(kOtherFund), cell);
  EXPECT_EQ(cell, DemoIssueDate(kOtherFund)) << "every fund's row was filled";
  EXPECT_EQ(Get(kOtherFund)->GetIssueDate(), DemoIssueDate(kOtherFund));
  // Checked before the stock's own getter runs, since that call is what fills the stock table.
  EXPECT_EQ(Table(kStockTable)->FindIndicatorIndex(Services::kIssueDateIndicator),
            Qn::Core::Table_Indicator::NO_ENTRY)
      << "other classes fill their own";
  EXPECT_EQ(Get(kStock)->GetIssueDate(), DemoIssueDate(kStock));

  EXPECT_EQ(Get(kFund)->GetIndicateDoubleValue(kNoSuchIndicator), -DBL_MAX) << "an indicator nobody has";
  EXPECT_EQ(Get(kFund)->GetFirstDateIssuePrice(), -DBL_MAX) << "a stock figure the fund lacks";
  EXPECT_GT(Get(kStock)->GetFirstDateIssuePrice(), 0);
  // An unknown name gives -1, not an exception or a zero id.
  EXPECT_EQ(Get(kFund)->GetIndicatorId(u"no such name"), -1);
}

// The file engine refused 8-bit text (type 19) with a bad cast, which went
// out through the getter; a type code no column can hold still throws while
// the column is built. The dictionary's records are relabelled in memory.
TEST_F(SecurityIndicatorsTest, TypeCodesTheDictionaryMayGive) {
  ServedPieceFiles pieces(universe, Served());
  ASSERT_TRUE(StartAndWait());
  // Both records are relabelled before any read of these indicators, because the dictionary's type
  // is used when the column is built. A column already in the table would keep its old type.
  gpIndicator->GetIndicator(30001091)->dataType = Qn::Core::dtype_val_ansi_string;
  gpIndicator->GetIndicator(Services::kIssueDateIndicator)->dataType = Qn::Core::dtype_guid;
  const std::vector<Services::BaseInfoRecord> bases = Services::DemoBaseInfo(universe);
  const auto fund = std::find_if(bases.begin(), bases.end(), [](const auto& base) { return base.id == kFund; });
  ASSERT_NE(fund, bases.end());
  EXPECT_EQ(ToUtf8(Get(kFund)->GetSecurityNameFromTable().GetString()), fund->name) << "8-bit text is text";
  // The failure to build the column stays inside the getter, which answers with its ordinary
  // unknown value. The text getter below does the same with an empty string.
  EXPECT_EQ(Get(kFund)->GetIssueDate(), INT_MIN) << "no column of type 12: no value";
  EXPECT_TRUE(Get(kFund)->GetIndicateStringValue(Services::kIssueDateIndicator).IsEmpty());
}

TEST_F(SecurityIndicatorsTest, FactsAndConventionsThatAskTheTables) {
  ServedPieceFiles pieces(universe, Served());
  ASSERT_TRUE(StartAndWait());
  Security* stock = Get(kStock);
  EXPECT_TRUE(stock->IsStockAi());
  EXPECT_FALSE(stock->IsStockBi());
  EXPECT_FALSE(Get(kFund)->IsStockAi());
  // The exchange of such a fund follows from its kind and not from the table's market cell; the
  // base facts test applies the same rule to every security.
  EXPECT_EQ(Get(kFund)->GetBourseIdFromTable(), Security::GetBourseId_ShangHai()) << "an ordinary open-end fund";

  const struct {
    const char* name;
    int32_t id;
    double inLots, inPieces;
  } bonds[] = {{"Shanghai bond", kShanghaiBond, 30, 300}, {"Shenzhen bond", kShenzhenBond, 3, 30}};
  // The same 30 is read differently by exchange. For Shanghai it counts as 30 lots, or 300 pieces
  // at ten to a lot; for Shenzhen it is already 30 pieces, which make 3 lots.
  for (const auto& row : bonds) {
    SCOPED_TRACE(row.name);
    EXPECT_DOUBLE_EQ(Get(row.id)->GetBoardLotVolume(30, true), row.inLots);
    EXPECT_DOUBLE_EQ(Get(row.id)->GetBoardLotVolume(30, false), row.inPieces);
  }
  // Built by hand with only an id, a type and an exchange, so the answers below rest on those
  // conventions and not on a listed security.
  Security shanghaiB, enterprise;
  shanghaiB.SetId(1000999);
  shanghaiB.SetSecurityTypeId(0x100);  // stock, B share
  shanghaiB.SetBourseId(kBourseShangHai);
  EXPECT_EQ(shanghaiB.GetPricePrecision(), 3);
  enterprise.SetId(3000999);
  enterprise.SetSecurityTypeId(0x1020);  // bond, enterprise
  enterprise.SetBourseId(kBourseShangHai);
  // The two dates pin the boundary: 20081013 is the first day that counts, and the day before does
  // not.
  EXPECT_TRUE(enterprise.IsBondNetPrice(20081013)) << "a Shanghai enterprise bond";
  EXPECT_FALSE(enterprise.IsBondNetPrice(20081012));
  EXPECT_FALSE(stock->IsTodayTradeDate()) << "no quote thread serves the market";
}

TEST_F(SecurityIndicatorsTest, TheDemoAnswersTheFirstDayAndTheBaseFacts) {
  ServedPieceFiles pieces(universe, Served());
  ASSERT_TRUE(StartAndWait());
  // The demo's first-day figures, from the basics table's formulas.
  const double price = 1.0 + kStock % 40 * 0.25;
  const double volume = 1e6 + kStock % 100 * 1e4;
  Security* stock = Get(kStock);
  const struct {
    const char* name;
    double value, expected;
  } figures[] = {{"high", stock->GetFirstDateHigh(), price * 1.5},
                 {"low", stock->GetFirstDateLow(), price * 1.1},
                 {"change", stock->GetFirstDateChange(), price * 0.44},
                 {"volume", stock->GetFirstDateVolume(), volume},
                 {"amount", stock->GetFirstDateAmount(), volume * price * 1.3},
                 {"turnover", stock->GetFirstDateTurnover(), 60.5},
                 {"a fund has no first-day high", Get(kFund)->GetFirstDateHigh(), -DBL_MAX}};
  // The getters ran while the array was being built, so this loop only compares. The -DBL_MAX row
  // works too, since equal values pass the tolerance.
  for (const auto& row : figures)
    EXPECT_DOUBLE_EQ(row.value, row.expected) << row.name;
  // The base facts as the tables give them agree with the base information.
  for (const Services::BaseInfoRecord& base : Services::DemoBaseInfo(universe)) {
    Security* security = Get(base.id);
    // The base information may name ids that the security memory does not hold; those are passed
    // over.
    if (!security)
      continue;
    SCOPED_TRACE(base.id);
    EXPECT_EQ(security->GetSecurity1IdFromTable(), base.security1Id);
    EXPECT_EQ(ToUtf8(security->GetSecurityNameFromTable().GetString()), base.name);
    EXPECT_EQ(security->GetSecurityTypeIdFromTable(), base.typeId);
    EXPECT_EQ(security->GetInstitutionIdFromTable(), base.institutionId);
    // Ordinary open-end funds, warrants and mainland indexes answer Shanghai whatever their market
    // id says. Everything else must return the market id of its base record.
    const bool shanghaiByRule =
        security->IsFund_Open_Normal() || security->IsWarrant() || (security->IsIndex() && security->IsCN_Market());
    EXPECT_EQ(security->GetBourseIdFromTable(), shanghaiByRule ? Security::GetBourseId_ShangHai() : base.marketId);
  }
}

// A stock's issue and listing dates are issue records keyed by (event,
// entity), which the one-parameter lookup could not read: every stock
// answered INT_MIN. Its first issue is its entity's event 1; event 2 has
// other dates.
TEST_F(SecurityIndicatorsTest, EachStockAnswersItsFirstIssueAndListingDates) {
  ServedPieceFiles pieces(universe, Served());
  ASSERT_TRUE(StartAndWait());
  const auto places = Services::DemoStockPlaces(universe);
  // Keeps the loop from passing on an empty or tiny list, where the differences between places
  // would go untested.
  ASSERT_GT(places.size(), 3u);
  for (const auto& [k, id] : places) {
    SCOPED_TRACE(id);
    Security* stock = Get(id);
    ASSERT_NE(stock, nullptr);
    // The demo's first issue of the stock at place k: 20240103 + k % 20, listed 20240201 + k % 20.
    const int32_t day = static_cast<int32_t>(k % 20);
    EXPECT_EQ(stock->GetFirstDateIssueDate(), 20240103 + day);
    EXPECT_EQ(stock->GetFirstDateListedDate(), 20240201 + day);
  }
  constexpr int32_t kStockIssueDate = 30300146;
  // The generic getter must agree with the dedicated one, so both ways of asking lead to the same
  // stored date.
  EXPECT_EQ(Get(kStock)->GetIndicateIntValue(kStockIssueDate), Get(kStock)->GetFirstDateIssueDate())
      << "the stock table's column serves the lookup";
  EXPECT_EQ(Get(kFund)->GetFirstDateListedDate(), INT_MIN) << "no issue records";
  // The same getter takes another source by class: issue records for a stock, the basics table for
  // a fund. Only the listing date is unknown for the fund.
  EXPECT_EQ(Get(kFund)->GetFirstDateIssueDate(), DemoIssueDate(kFund)) << "a fund's from its basics";
}

TEST_F(SecurityIndicatorsTest, TheOneDayQuoteFile) {
  // Made before the layer starts, when there is no manager yet. The calls must then answer 0 and
  // null instead of dereferencing it.
  Security loose;
  loose.SetId(kStock);
  const int32_t day = universe.tradeDates.back();
  EXPECT_EQ(loose.GetOneDaySecurityCount(day), 0) << "no table data manager";
  EXPECT_EQ(loose.GetOneDayTradeData(day), nullptr);
  ASSERT_TRUE(StartAndWait());
  Security* bond = Get(kShanghaiBond);
  EXPECT_EQ(bond->GetOneDaySecurityCount(day), static_cast<int>(universe.securities.size()));
  // Without an index the record is searched by the security's own id; the overload with an index
  // goes by position in the file and may return another security's record.
  const DAY_HQ_ITEM* own = bond->GetOneDayTradeData(day);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->securityId, kShanghaiBond);
  const DAY_HQ_ITEM* first = bond->GetOneDayTradeData(day, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->securityId, kStock) << "the file's first record";
  // The first trade date has no file, which reads as zero records and not as an error.
  EXPECT_EQ(bond->GetOneDaySecurityCount(universe.tradeDates.front()), 0) << "no file for that day";
}

TEST_F(SecurityIndicatorsTest, InformationItems) {
  // The address is written and loaded before the pages are asked for, because the getters build
  // their links from the loaded system settings.
  EngineHome().WriteFile("ServerList0.ini", Utf16File(u"[Info]\r\ninfo_server=http://info.test/pages/\r\n"));
  Qn::Core::UserInfo::SysInfo()->Load();
  ASSERT_TRUE(StartAndWait());
  Security* stock = Get(kStock);
  EXPECT_EQ(stock->GetSecurityInfoById(77, -1), CString(u"http://info.test/pages/77.htm"));
  // A date of -1 gives the plain page. A real date adds year and month folders and is put before
  // the id: 20140509 and 77 give 2014/05/2014050977.
  EXPECT_EQ(stock->GetSecurityInfoById(77, 20140509), CString(u"http://info.test/pages/2014/05/2014050977.htm"));

  const auto items = Services::DemoCookies(universe, kStock);
  ASSERT_EQ(items.size(), 2u);
  ASSERT_EQ(stock->GetSecurityCookiesCount(), 2);
  SecurityCookies added[3] = {};
  for (int i = 0; i < 3; ++i) {
    added[i].date = 20240101 + i;
    added[i].itemId = 900 + i;
  }
  // An empty count or a null array is rejected as a whole, leaving the added count at 0.
  EXPECT_FALSE(stock->AddSecurityCookies(added, 0));
  EXPECT_FALSE(stock->AddSecurityCookies(nullptr, 3));
  EXPECT_EQ(stock->GetCurSecurityCookies(), 0);
  ASSERT_TRUE(stock->AddSecurityCookies(added, 3));
  // This count covers the added items only, while the next one adds the file's two: 2 + 3 = 5.
  EXPECT_EQ(stock->GetCurSecurityCookies(), 3);
  EXPECT_EQ(stock->GetSecurityCookiesCount(), 5);
  SecurityCookies item{};
  // Indexes run through the file's items first, 0 and 1, then the added ones, 2 to 4. That makes 5
  // the first index past the end.
  ASSERT_TRUE(stock->GetSecurityCookiesByIndex(2, item)) << "after the file's two, the first added";
  EXPECT_EQ(item.itemId, 900);
  ASSERT_TRUE(stock->GetSecurityCookiesByIndex(1, item));
  EXPECT_EQ(item.itemId, items[1].itemId);
  EXPECT_FALSE(stock->GetSecurityCookiesByIndex(5, item));
  EXPECT_FALSE(stock->GetSecurityCookiesByIndex(-1, item));
  // Builds the undated form of the address, although the items carry a date.
  EXPECT_EQ(stock->GetSecurityCookiesFileByIndex(0), FormatString(u"http://info.test/pages/%d.htm", items[0].itemId));
  EXPECT_TRUE(stock->GetSecurityCookiesFileByIndex(9).IsEmpty());
  EXPECT_TRUE(stock->IsSecurityCookiesDate(stock->GetServerCurDate())) << "an item was added today";

  // The settings are reloaded after the file is emptied, since they keep what was last read. This
  // also leaves no server address behind for later tests in the same process.
  EngineHome().WriteFile("ServerList0.ini", Utf16File(u""));
  Qn::Core::UserInfo::SysInfo()->Load();
  EXPECT_TRUE(stock->GetSecurityInfoById(77, -1).IsEmpty()) << "no information server";
}

}  // namespace
