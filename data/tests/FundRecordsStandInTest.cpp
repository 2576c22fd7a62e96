// The fund, holding, company statement and shareholder files of the
// stand-in's demo universe, through the data engine: the global fund files,
// a money-market fund's income, dividends split into funds, the report,
// holding, statement and holder files with their duplicate keys, and the
// per-period files.
#include <climits>
#include <string>

#include "data/datafile/DataFileDivid.h"
#include "data/datafile/DataFileNormal.h"
#include "data/records/CompanyRecords.h"
#include "data/records/FundRules.h"
#include "data/records/FundTradeCycleRate.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/KnownIds.h"
#include "data/tests/RecordingReceiver.h"
#include "data/tests/ServedExFiles.h"
#include "services/DemoDataFiles.h"
#include "services/DemoFundRecords.h"
#include "services/DemoSecurityRecords.h"
#include "services/SecurityRecords.h"

namespace {

using namespace Qn::Data;
namespace Services = Qn::Services;

// The ids must be funds of the demo universe with the traits the tests lean on: the stock fund has
// NAV records and holdings but no income file, the money-market fund has an income file, and the
// QDII fund has INT32_MIN in code60Id.
constexpr int32_t kStockFund = 2000001;
constexpr int32_t kMoneyMarketFund = 2000004;
constexpr int32_t kQdiiFund = 2000005;

// Loads the demo's files by number and folder, the way the engine asks for them, and compares them
// with the universe and the Services::Demo* functions. The helper reduces a report file to one
// index, so that many record types can share a table.
class FundRecordsTest : public ServedExFilesTest {
 protected:
  // The index the key maps give the later report period of an ex-file
  // (earlier period, later period twice); -2 when it does not load.
  template <class Record>
  int32_t LaterPeriodIndex(int32_t kind, int32_t id) {
    DataFileNormal<blk_QnExFile_FileHead, Record> file;
    file.lastKeyWins = LastKeyWins<Record>();
    if (!file.Load(true, true, id, kind)) return -2;
    // The order is earlier, later, later, so index 1 means the first record of the key was kept
    // and 2 the last. This is an EXPECT because the ASSERT macros return without a value and do
    // not compile in a function that returns a number.
    EXPECT_EQ(file.count, 3);
    return file.GetIndexByID(Services::kReportPeriods[1]);
  }
};

TEST_F(FundRecordsTest, TheGlobalFundFiles) {
  DataFileNormal<blk_QnExFile_FileHead, FundNewInfo> infos;
  ASSERT_TRUE(infos.Load(true, true, IniValue(u"fund_new_info"), IniValue(u"dir_30007")));
  const FundNewInfo* qdii = infos.GetDataByIndex(infos.GetIndexByID(kQdiiFund));
  ASSERT_NE(qdii, nullptr);
  // A record that is not null does not yet prove that the lookup hit, so its id is compared too.
  EXPECT_EQ(int32_t{qdii->securityId}, kQdiiFund);
  EXPECT_EQ(int32_t{qdii->code60Id}, INT32_MIN);
  EXPECT_EQ(int32_t{qdii->establishDate}, universe.tradeDates.front());
  // The ledger prices a fund at the basic facts' NAV and its history at the NAV file's, which once began at
  // 1.0x while the file ended near 1.25: the last day of the asset history fell by the difference.
  for (const Services::DemoSecurity& fund : universe.securities) {
    // The universe lists securities that are not funds, and the checks below are for funds alone.
    if (!Services::IsFund(fund)) continue;
    SCOPED_TRACE(fund.id);
    const FundNewInfo* info = infos.GetDataByIndex(infos.GetIndexByID(fund.id));
    NavFile navs;
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(navs.Load(true, true, fund.id, Services::kNavFileKind));
    // The newest NAV is read at count - 1 below, which needs at least one record.
    ASSERT_GT(navs.count, 0);
    EXPECT_EQ(double{info->unitNav}, double{navs.GetDataByIndex(navs.count - 1)->unitNav});
  }

  DataFileNormal<blk_QnExFile_FileHead, FundNavRaise> raises;
  ASSERT_TRUE(raises.Load(true, true, Services::kNavRaiseFileId, Services::kSharedFileKind));
  const FundNavRaise* raise = raises.GetDataByIndex(raises.GetIndexByID(kStockFund));
  ASSERT_NE(raise, nullptr);
  EXPECT_EQ(int32_t{raise->navDate}, universe.tradeDates.back());
  // Element 8 of the demo's rates is the figure since establishment; reordering that list would
  // compare a different period.
  EXPECT_EQ(double{raise->sinceEstablishment}, Services::DemoNavRaiseRates(universe, kStockFund)[8]);

  DataFileNormal<blk_QnExFile_FileHead, FundOpenIssueInfo> openIssues;
  // Open and closed issues share one folder and are told apart by their file numbers.
  ASSERT_TRUE(openIssues.Load(true, true, IniValue(u"fund_open_issue_info"), IniValue(u"fund_issue_Info")));
  const FundOpenIssueInfo* issue = openIssues.GetDataByIndex(openIssues.GetIndexByID(kStockFund));
  ASSERT_NE(issue, nullptr);
  // PurchaseStartDate returns an optional, and comparing it with a plain date holds just when a
  // date is present and equal.
  EXPECT_EQ(PurchaseStartDate(*issue), universe.tradeDates[10]);
  DataFileNormal<blk_QnExFile_FileHead, FundCloseIssueInfo> closeIssues;
  ASSERT_TRUE(closeIssues.Load(true, true, IniValue(u"fund_close_issue_info"), IniValue(u"fund_issue_Info")));
  EXPECT_EQ(closeIssues.GetIndexByID(kStockFund), -1) << "an open-end fund";
  // Shows that the -1 above comes from the fund and not from an empty file.
  EXPECT_GT(closeIssues.count, 0);
}

TEST_F(FundRecordsTest, ThePeriodReturnsInFileOrder) {
  DataFileNormal<blk_QnExFile_FileHead, FundTradeCycleRate> returns;
  ASSERT_TRUE(returns.Load(true, true, Services::kFundCycleRateFileId, Services::kSharedFileKind));
  const auto expected = Services::DemoFundCycleRates(universe);
  // The loop indexes both lists by the file's count, so the sizes must agree before it starts.
  ASSERT_EQ(returns.count, static_cast<int32_t>(expected.size()));
  for (int32_t i = 0; i < returns.count; ++i) {
    SCOPED_TRACE(i);
    const FundTradeCycleRate* record = returns.GetDataByIndex(i);
    // Compared by position and not by key, so a file with the right records in another order
    // fails.
    EXPECT_EQ(int32_t{record->securityId}, expected[i].first);
    for (int period = 0; period < FundTradeCycleRate::kPeriods; ++period)
      EXPECT_EQ(float{record->returns[period]}, expected[i].second[period]) << period;
  }
}

TEST_F(FundRecordsTest, NavBarsAndAMoneyMarketFundsIncome) {
  NavFile navs;
  ASSERT_TRUE(navs.Load(true, true, kStockFund, Services::kNavFileKind));
  HisTradeData bar;
  // The bar is handed over uninitialised; FillBarFromNav has to set every field that is read
  // afterwards.
  FillBarFromNav(navs, 0, bar);
  EXPECT_EQ(int32_t{bar.date}, universe.tradeDates.front());
  // No NAV precedes the first record, so its own close serves as the previous one and the first
  // day shows no change.
  EXPECT_EQ(float{bar.previousClose}, float{bar.close}) << "the first bar";

  DataFileNormal<blk_QnExFile_FileHead, FundGainData> gains;
  ASSERT_TRUE(gains.Load(true, true, kMoneyMarketFund, Services::kGainFolder));
  const auto expected = Services::DemoFundGains(universe, kMoneyMarketFund);
  ASSERT_EQ(gains.count, static_cast<int32_t>(expected.size()));
  const FundGainData* day = gains.GetDataByDate(expected[3].first);
  ASSERT_NE(day, nullptr);
  // A lookup by date can answer an earlier record, so the date of the record found is compared as
  // well.
  EXPECT_EQ(int32_t{day->date}, expected[3].first);
  // The file holds income per ten thousand units: a stored 0.7 is 0.00007 a unit. EXPECT_DOUBLE_EQ
  // leaves room for the rounding of the division.
  EXPECT_DOUBLE_EQ(IncomePerUnit(*day), expected[3].second / 10000);
  DataFileNormal<blk_QnExFile_FileHead, FundGainData> none;
  // The result of Load is not looked at, because callers depend on the count: it has to be 0
  // whether or not the load reports success.
  none.Load(true, true, kStockFund, Services::kGainFolder);
  EXPECT_EQ(none.count, 0) << "not a money-market fund";
}

TEST_F(FundRecordsTest, DividendsSplitIntoTheFunds) {
  // The receiver is not passed to the file anywhere, yet it holds the blocks after the split, so
  // it has to exist before Parse2Security runs.
  RecordingReceiver receiver;
  DataFileDivid<blk_QnExFile_FileHead, FundBonusData> divid;
  divid.pathOnly = true;
  ASSERT_TRUE(divid.Load(true, IniValue(u"fund_bonus_data"), IniValue(u"dir_30007")));
  // Cuts the one file of dividends into blocks, each with its fund's id, its record count and the
  // bytes of its records.
  ASSERT_TRUE(divid.Parse2Security(divid.GetFileName(), true));
  ASSERT_FALSE(receiver.blocks.empty());
  const RecordingReceiver::Block& block = receiver.blocks.front();
  // 13 is the kind number under which FundBonusData is listed in RecordKeysTest too.
  EXPECT_EQ(block.kind, 13);
  DataFileNormal<blk_QnExFile_FileHead, FundBonusData> bonuses;
  bonuses.pathOnly = true;
  // Parses straight from memory. The count has to come from the block, as there is no file to
  // measure.
  ASSERT_TRUE(bonuses.Parse(block.count, block.bytes.data(), false));
  const auto expected = Services::DemoFundBonuses(universe, block.securityId);
  ASSERT_EQ(bonuses.count, static_cast<int>(expected.size()));
  const FundBonusData* cash = bonuses.GetDataByDate(expected[0].exDividendDate, false);
  ASSERT_NE(cash, nullptr);
  EXPECT_DOUBLE_EQ(DividendPerUnit(*cash), 0.05);
  // The first demo dividend is paid in cash and the second is reinvested on its ex-dividend day,
  // so both answers of ReinvestmentDate are covered.
  EXPECT_EQ(ReinvestmentDate(*cash), std::nullopt);
  EXPECT_EQ(ReinvestmentDate(bonuses.records[1]), expected[1].exDividendDate);
}

TEST_F(FundRecordsTest, ReportHoldingStatementAndHolderFilesKeepTheirRecordOfAKey) {
  // Statements and shareholder files are stored under the company's id and not the stock's, while
  // the fund report files go by the fund.
  const int32_t company = Services::DemoCompanyOf(kStock);
  // The loads run while the table is being built, before any SCOPED_TRACE, so a wrong record count
  // is reported from LaterPeriodIndex without the row's name.
  const struct {
    const char* kind;
    int32_t index;
    int32_t expected;
  } rows[] = {
      {"58 FundHoldStockDetail", LaterPeriodIndex<FundHoldStockDetail>(IniValue(u"fund_hold_stock_detail"), kStockFund),
       2},
      {"60 FundShareDataChange", LaterPeriodIndex<FundShareDataChange>(IniValue(u"fund_share_data_change"), kStockFund),
       2},
      {"39 FundFinancial", LaterPeriodIndex<FundFinancial>(IniValue(u"fund_financial"), kStockFund), 1},
      {"47 FundBlockInvestmentQnIndustryDistribute",
       LaterPeriodIndex<FundBlockInvestmentQnIndustryDistribute>(
           IniValue(u"fund_block_investment_qn_industry_distribute"), kStockFund),
       1},
      {"28 FundBondHolder", LaterPeriodIndex<FundBondHolder>(30077, kStockFund), 2},
      {"22 Balance", LaterPeriodIndex<Balance>(30068, company), 1},
      {"34 NonRecurringGainsAndLosses", LaterPeriodIndex<NonRecurringGainsAndLosses>(30083, company), 2},
      {"26 Holder", LaterPeriodIndex<Holder>(30075, company), 2},
      {"27 TradeableHolder", LaterPeriodIndex<TradeableHolder>(30076, company), 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    EXPECT_EQ(row.index, row.expected);
  }
}

TEST_F(FundRecordsTest, AStocksHoldersAreKeyedByTheReportDate) {
  DataFileNormal<blk_QnExFile_FileHead, StockHeldDetail> held;
  // Sets the policy by hand, because LaterPeriodIndex expects three records and this file has
  // four.
  held.lastKeyWins = LastKeyWins<StockHeldDetail>();
  ASSERT_TRUE(held.Load(true, true, kStock, 30120));
  ASSERT_EQ(held.count, 4);
  // Several records share the later period and the last one wins, here the last of the file.
  EXPECT_EQ(held.GetIndexByID(Services::kReportPeriods[1]), 3);
  // Each record names a fund, but that id is not the key and cannot be looked up.
  EXPECT_EQ(held.GetIndexByID(kStockFund), -1);
}

TEST_F(FundRecordsTest, TheFilesOfOneReportPeriod) {
  // In these files the report date takes the place of the security in the file's number, and the
  // securities are the keys inside.
  const int32_t period = Services::kReportPeriods[1];
  DataFileNormal<blk_QnExFile_FileHead, FundInvesmentGroup> allocations;
  allocations.reusable = true;
  ASSERT_TRUE(allocations.Load(true, true, period, Services::kAssetAllocationPeriodFolder));
  const FundInvesmentGroup* group = allocations.GetDataByIndex(allocations.GetIndexByID(kStockFund));
  ASSERT_NE(group, nullptr);
  const Services::AssetAllocation expected = Services::DemoAssetAllocation(kStockFund, 1);
  // The fourth group is a sum of parts, 6% of the net assets in the demo, so it may differ in the
  // last bits. The net asset value below is copied as stored and is compared exactly.
  EXPECT_DOUBLE_EQ(AssetGroupValues(*group)[3], expected.netAssets * 0.06);
  EXPECT_EQ(NetAssetValue(*group), expected.netAssets);

  DataFileNormal<blk_QnExFile_FileHead, FundCombineInvestmentIndustryDistribute> industries;
  ASSERT_TRUE(industries.Load(true, true, period, Services::kFundIndustryPeriodFolder));
  const auto* distribution = industries.GetDataByIndex(industries.GetIndexByID(kStockFund));
  ASSERT_NE(distribution, nullptr);
  // A share exists just for a slot from 1 to 23 and net assets that are present and not zero, so a
  // value here shows that both were read.
  EXPECT_TRUE(IndustryShareOfNetAssets(*distribution, 5).has_value());
  DataFileNormal<blk_QnExFile_FileHead, FundIndexInvestmentIndustryDistribute> companies;
  EXPECT_TRUE(companies.Load(true, true, period, Services::kCompanyIndustryPeriodFolder));
  DataFileNormal<blk_QnExFile_FileHead, StockHeldSum> sums;
  ASSERT_TRUE(sums.Load(true, true, period, Services::kStockHeldSumPeriodFolder));
  const StockHeldSum* sum = sums.GetDataByIndex(sums.GetIndexByID(kStock));
  ASSERT_NE(sum, nullptr);
  // The sum record of a stock counts the funds that hold it, two in the demo's later period.
  EXPECT_EQ(int32_t{sum->funds}, 2);
}

TEST_F(FundRecordsTest, ARecordAndOneByteMoreIsRefused) {
  const int32_t company = Services::DemoCompanyOf(kStock);
  // Serve takes the folder before the id, while Load takes the id first. The body has to be served
  // before the load: one 105-byte record and a byte make 106, which must be refused and not cut
  // down to one record.
  Serve(Services::kHolderFolder, company, Services::EncodeDatedRecord(20231231, 105) + '\x01');
  // The same for a 24-byte record made 25 bytes long.
  Serve(Services::kGainFolder, kMoneyMarketFund, Services::EncodeFundGain(20231229, 0.7) + '\x01');
  DataFileNormal<blk_QnExFile_FileHead, Holder> holders;
  EXPECT_FALSE(holders.Load(true, true, company, Services::kHolderFolder));
  DataFileNormal<blk_QnExFile_FileHead, FundGainData> gains;
  EXPECT_FALSE(gains.Load(true, true, kMoneyMarketFund, Services::kGainFolder));
}

}  // namespace
