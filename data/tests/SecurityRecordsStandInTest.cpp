// Price history and the market, corporate-action, bond and index records of
// the stand-in's demo universe, through the data engine: K-line bytes, an
// intraday file, the day quotes, the divided files split into securities,
// and per-security ex-files, each in the folder "data_exfile.ini" names.
#include <cstring>
#include <string>

#include "data/datafile/DataFileDivid.h"
#include "data/datafile/DataFileHisData.h"
#include "data/datafile/DataFileHisTradeData.h"
#include "data/records/BondCashFlow.h"
#include "data/records/BondIndexRecords.h"
#include "data/records/CorporateActionRecords.h"
#include "data/records/Exdividend.h"
#include "data/records/HisTradeRecords.h"
#include "data/records/MarketRecords.h"
#include "data/records/MarketRules.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/KnownIds.h"
#include "data/tests/RecordingReceiver.h"
#include "data/tests/ServedExFiles.h"
#include "services/DemoMarket.h"
#include "services/DemoSecurityRecords.h"
#include "services/KLineFiles.h"

namespace {

using namespace Qn::Data;
namespace Services = Qn::Services;

// Served as a bond with cash flows, and used further down as an id that the index must not
// contain.
constexpr int32_t kBond = 3000001;

// The tests compare what the engine reads back with what the Demo functions return for the same
// universe, so the expected values follow the demo data and are seldom written out as numbers.
class SecurityRecordsTest : public ServedExFilesTest {
 protected:
  // The blocks of a divided file that "dir_30007" holds.
  template <class Record>
  std::vector<RecordingReceiver::Block> Blocks(int32_t fileId) {
    // The receiver is not handed to the divided file, yet it collects the blocks that the split
    // sends out, so it has to exist before Parse2Security runs.
    RecordingReceiver receiver;
    DataFileDivid<blk_QnExFile_FileHead, Record> divid;
    divid.pathOnly = true;
    // EXPECT and not ASSERT, since gtest's ASSERT macros need a function that returns void. After
    // a failure the list may be empty, which is why callers check it before they use blocks[0].
    EXPECT_TRUE(divid.Load(true, fileId, IniValue(u"dir_30007")));
    EXPECT_TRUE(divid.Parse2Security(divid.GetFileName(), true));
    return receiver.blocks;
  }
};

TEST_F(SecurityRecordsTest, KLineBarsComeAsBytesFromTheEngine) {
  // Written before the K-line service starts, under the id next to the stock's, so that the second
  // half of the test has a file to ask for.
  ASSERT_TRUE(Services::WriteKLineFile(Served(), kStock + 1, 5, {}));  // a head without bars
  ASSERT_TRUE(StartKLines());
  const auto expected = Services::DemoBars(kStock, universe.tradeDates);
  DataFileHisTradeData<blk_KLine_File_Header, HisTradeData> bars;
  // These options are set before Load. With buildMaps off, the lookup by date further down still
  // has to find its bar.
  bars.pathOnly = true;
  bars.buildMaps = false;
  bars.tryLimit = 4;
  ASSERT_TRUE(bars.Load(true, true, kStock, 0));
  ASSERT_EQ(bars.count, static_cast<int32_t>(expected.size()));
  // The braces copy the field into a temporary. The gtest macros take their arguments by
  // reference, and this way they refer to the copy and not to a field inside the record.
  EXPECT_EQ(int32_t{bars.records[bars.count - 1].date}, expected.back().date);
  EXPECT_EQ(float{bars.records[bars.count - 1].close}, expected.back().close);
  // Finding the hundredth date at index 100 shows that the bars keep the order of the demo's list,
  // beyond the last bar checked above.
  EXPECT_EQ(bars.GetIndexByDate(expected[100].date), 100);

  DataFileHisTradeData<blk_KLine_File_Header, HisTradeData> empty;
  empty.pathOnly = true;
  EXPECT_FALSE(empty.Load(true, true, kStock + 1, 0)) << "32 bytes hold no bar";
  // One try only: an answer without bars is final and is not asked for again.
  EXPECT_EQ(empty.tries, 1);
}

TEST_F(SecurityRecordsTest, AnIntradayFileComesThroughTheEngine) {
  ASSERT_TRUE(StartIntraday());
  DataFileHisData<blk_QnExFile_FileHead, HisTradeDataCustomStruct> minutes;
  // FileIndex picks which of the day's files is loaded for the same security and date: 3 holds a
  // record for each minute, 1 a single record with the day's latest state. It must be set before
  // Load.
  minutes.FileIndex = 3;
  ASSERT_TRUE(minutes.Load(true, false, kStock, universe.tradeDates.back()));
  EXPECT_EQ(minutes.count, static_cast<int32_t>(Services::kMinutesPerDay));
  DataFileHisData<blk_QnExFile_FileHead, HisTradeLatestDataOfaDayStruct> snapshot;
  snapshot.FileIndex = 1;
  ASSERT_TRUE(snapshot.Load(true, false, kStock, universe.tradeDates.back()));
  ASSERT_EQ(snapshot.count, 1);
  EXPECT_EQ(int32_t{snapshot.records[0].date}, universe.tradeDates.back());
}

TEST_F(SecurityRecordsTest, TheDayQuotesOfTheLastTradingDate) {
  DataFileHisTradeData<blk_QnExFile_FileHead, DAY_HQ_ITEM> quotes;
  quotes.DownloadMode = 1;
  ASSERT_TRUE(quotes.LoadTradingDate(IniValue(u"day_trade_data_hu_shen"), universe.tradeDates.back()));
  // One file covers the whole universe, so the count equals the number of securities, and a stock
  // and an index are both found in it. An index of 0 is a hit, hence the comparison with 0.
  EXPECT_EQ(quotes.count, static_cast<int32_t>(universe.securities.size()));
  EXPECT_GE(quotes.GetIndexByID(kStock), 0);
  EXPECT_GE(quotes.GetIndexByID(Services::kCompositeIndexId), 0);
}

TEST_F(SecurityRecordsTest, ExdividendEventsWithTheirHints) {
  const auto blocks = Blocks<ExdividendDataFile>(IniValue(u"event_excluding_dividend"));
  ASSERT_FALSE(blocks.empty());
  EXPECT_EQ(blocks[0].kind, 7);
  // The expected events are looked up by the id that came with the block, so the test does not
  // depend on which security is sent first.
  const auto expected = Services::DemoExdividendEvents(universe, blocks[0].securityId);
  DataFileNormal<blk_QnExFile_FileHead, ExdividendData> events;
  events.pathOnly = true;
  // The block's bytes are parsed first with both their record count and their size. The hints are
  // merged afterwards, because they add descriptions to events that must already be there.
  ASSERT_TRUE(FillExdividendData(events, blocks[0].bytes.data(), blocks[0].count,
                                 static_cast<int32_t>(blocks[0].bytes.size())));
  ASSERT_EQ(events.count, static_cast<int32_t>(expected.size()));
  ASSERT_TRUE(MergeExdividendHints(events, blocks[0].securityId));
  const auto hints = Services::DemoExdividendHints(universe, blocks[0].securityId);
  for (int32_t i = 0; i < events.count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(int32_t{events.records[i].date}, expected[i].date);
    EXPECT_EQ(double{events.records[i].referencePrice}, expected[i].referencePrice);
    // Only the event on the first hint's date gets a text; the others must stay empty. The
    // description is measured with a limit of 128 because a full field need not end in a zero, and
    // it is compared in code page 936, the encoding of the record.
    const bool hinted = events.records[i].date == hints[0].date;
    EXPECT_EQ(std::string(events.records[i].description, strnlen(events.records[i].description, 128)),
              hinted ? Services::ToCp936(hints[0].description) : "");
  }
}

TEST_F(SecurityRecordsTest, DividedFilesGiveEachStockItsRecords) {
  const auto shares = Blocks<QnShareData>(Services::kShareCapitalFileId);
  ASSERT_FALSE(shares.empty());
  DataFileNormal<blk_QnExFile_FileHead, QnShareData> capital;
  ASSERT_TRUE(capital.Parse(shares[0].count, shares[0].bytes.data(), false));
  const auto expected = Services::DemoShareCapital(universe, shares[0].securityId);
  ASSERT_EQ(capital.count, 2);
  // A date between two records answers the earlier one. The date is a plain number, so subtracting
  // 1 works even where it gives no calendar day: 20210101 - 1 is 20210100, still below the second
  // record. A date after both answers the last.
  EXPECT_EQ(double{capital.GetDataByDate(expected[1].date - 1)->tradableShares}, expected[0].tradable);
  EXPECT_EQ(double{capital.GetDataByDate(20991231)->tradableShares}, expected[1].tradable);

  const auto bonuses = Blocks<StockBonusData>(Services::kBonusFileId);
  ASSERT_FALSE(bonuses.empty());
  EXPECT_EQ(bonuses[0].kind, 11);
  // The file ids come from two places, constants of the services and keys of the ini file; the
  // split works the same for both.
  const auto rights = Blocks<StockRightIssue>(IniValue(u"stock_right_issue"));
  ASSERT_EQ(rights.size(), 1u) << "only the first stock";
  DataFileNormal<blk_QnExFile_FileHead, StockRightIssue> issue;
  ASSERT_TRUE(issue.Parse(rights[0].count, rights[0].bytes.data(), false));
  EXPECT_EQ(std::string(issue.records[0].eventKind), Services::ToCp936("配股"));
  EXPECT_FALSE(Blocks<EarningsEstimateQn>(Services::kEarningsFileId).empty());
}

TEST_F(SecurityRecordsTest, MoneyFlowOfAPeriodFromBothKindsOfFile) {
  const auto dates = Services::DemoMoneyFlowDates(universe);
  ASSERT_EQ(dates.size(), 5u);
  // The same flows arrive in two layouts: own is one security's file with a record for each date,
  // while first and last are files of one date, searched for the security.
  DataFileNormal<blk_QnExFile_FileHead, AmountFlowForDate> own, first, last;
  ASSERT_TRUE(own.Load(true, kStock, IniValue(u"amount_flow")));
  ASSERT_TRUE(first.Load(true, dates[1], IniValue(u"amount_flow_for_date")));
  ASSERT_TRUE(last.Load(true, dates[3], IniValue(u"amount_flow_for_date")));
  // Only the records of the first and last day go in, yet the result covers the day between them
  // as well, so the records must carry running totals. For dates[1] to dates[3] the buying is
  // flows[1] + flows[2] + flows[3].
  const MoneyFlow fromDays = MoneyFlowOfPeriod(MoneyFlowOfSecurity(first, kStock), MoneyFlowOfSecurity(last, kStock));
  const MoneyFlow fromOwn = MoneyFlowOfPeriod(own.GetDataByDate(dates[1], false), own.GetDataByDate(dates[3], false));
  const auto flows = Services::DemoMoneyFlow(universe, kStock);
  // The flow is optional and must be present before it is dereferenced in the next check.
  ASSERT_TRUE(fromDays.buying.has_value());
  EXPECT_EQ(*fromDays.buying, flows[1].buying + flows[2].buying + flows[3].buying);
  EXPECT_EQ(fromDays.buying, fromOwn.buying);
  EXPECT_EQ(fromDays.selling, fromOwn.selling);
}

TEST_F(SecurityRecordsTest, CookiesBondsAndIndices) {
  DataFileNormal<blk_QnExFile_FileHead, SecurityCookies> cookies;
  ASSERT_TRUE(cookies.Load(true, kStock, IniValue(u"security_cookies")));
  ASSERT_EQ(cookies.count, 2);
  // The page is the base address, the item id and ".htm"; the base brings its own closing slash.
  EXPECT_EQ(SecurityCookiePage(u"http://info/", cookies.records[0]),
            FormatString(u"http://info/%d.htm", Services::DemoCookies(universe, kStock)[0].itemId));

  DataFileNormal<blk_QnExFile_FileHead, BondCashFlowData> periods;
  ASSERT_TRUE(periods.Load(true, kBond, IniValue(u"bond_cash_flow_data")));
  ASSERT_EQ(periods.count, 3);
  // Both dates are looked up by the period that contains them, not by the nearest start. Where two
  // periods overlap, the order in the file decides.
  EXPECT_EQ(double{BondCashFlowOnDate(periods, 20220601)->couponRate}, 3.0) << "two periods: the first";
  EXPECT_EQ(double{BondCashFlowOnDate(periods, 20240601)->couponRate}, 3.5) << "the later one is not in force";

  DataFileNormal<blk_QnExFile_FileHead, IndexConstituentData> constituents;
  ASSERT_TRUE(constituents.Load(true, Services::kCompositeIndexId, Services::kConstituentFolder));
  const auto expected = Services::DemoConstituents(universe, Services::kCompositeIndexId);
  ASSERT_EQ(constituents.count, static_cast<int32_t>(expected.size()));
  // The last constituent is the one checked, so the lookup by id has to reach the end of the list;
  // an id that is not a constituent answers null.
  EXPECT_NE(constituents.GetDataByID(expected.back()), nullptr);
  EXPECT_EQ(constituents.GetDataByID(kBond), nullptr);

  DataFileNormal<blk_QnExFile_FileHead, IndexShareData> shares;
  ASSERT_TRUE(shares.Load(true, Services::kCompositeIndexId, Services::kIndexSharesFolder));
  // The last index-share record is the latest one; 6e10 has an exact double, so plain equality is
  // enough.
  EXPECT_EQ(double{shares.GetDataByIndex(shares.count - 1)->totalShares}, 6e10);
  // Records read by date only.
  DataFileNormal<blk_QnExFile_FileHead, RepurchaseAvgPrice> repurchases;
  DataFileNormal<blk_QnExFile_FileHead, BondNotChangeAmount> amounts;
  DataFileNormal<blk_QnExFile_FileHead, BondGeneral> general;
  DataFileNormal<blk_QnExFile_FileHead, IndexSampleBreakoutData> changes;
  // The first argument is the id of the security the file belongs to: a stock, a bond or an index,
  // depending on the folder.
  ASSERT_TRUE(repurchases.Load(true, kStock, Services::kRepurchaseFolder));
  ASSERT_TRUE(amounts.Load(true, kBond, Services::kBondAmountFolder));
  ASSERT_TRUE(general.Load(true, kBond, Services::kBondGeneralFolder));
  ASSERT_TRUE(changes.Load(true, Services::kCompositeIndexId, Services::kSampleChangeFolder));
  EXPECT_EQ(repurchases.count, 2);
  EXPECT_EQ(amounts.count, 2);
  EXPECT_EQ(general.count, 1);
  EXPECT_EQ(changes.count, 2);
  // The key of these records is their date and not the security's id, so the only record of the
  // bond answers the last trading date.
  EXPECT_EQ(general.GetKeyByIndex(0), universe.tradeDates.back());
}

}  // namespace
