// The records behind the fund list pages, read from the stand-in's demo files
// through the data engine: each field at its place, texts that fill their
// fields (one cut inside a character), and the telling rows of the demo.
#include <cfloat>
#include <climits>

#include "data/datafile/DataFileNormal.h"
#include "driver/engine/FileHeads.h"
#include "data/records/FieldText.h"
#include "data/records/FundHoldStockCross.h"
#include "data/records/FundInstitutionRecords.h"
#include "data/records/FundPeriodRecords.h"
#include "data/records/FundRatingRecords.h"
#include "data/tests/ServedExFiles.h"
#include "services/DemoFundListFiles.h"
#include "services/DemoFundRecords.h"

namespace {

using namespace Qn::Data;
namespace Services = Qn::Services;

// Gives the tests of the fund list records one way to open a record file. Expected figures come
// either from the Services::Demo* functions, asked with the same fund, period or list position as
// the lookup, or from literals in the test. A change to the demo data therefore has to be followed
// here just where literals stand.
class FundListRecordsTest : public ServedExFilesTest {
 protected:
  template <class Record>
  using File = DataFileNormal<blk_QnExFile_FileHead, Record>;

  // Counts a file that loads without records as a failure, so a passing Load lets the caller read
  // index 0 or count - 1 straight away. The id comes before the folder, the order that the
  // engine's own Load takes.
  template <class Record>
  bool Load(File<Record>& file, int32_t id, int32_t folder) {
    return file.Load(true, true, id, folder) && file.count > 0;
  }
};

TEST_F(FundListRecordsTest, PeriodFilesOfFundsAndCompanies) {
  // Position 1 in kReportPeriods is the later period, and the same 1 goes to the Demo* functions
  // below. File date and expected figures must change together.
  const int32_t later = Services::kReportPeriods[1];
  const std::vector<int32_t> funds = Services::DemoPeriodFunds(universe, 1);
  // Positions 1 and 2 are read below, so a shorter list has to stop the test here.
  ASSERT_GE(funds.size(), 3u);

  File<data_struct_30383> industries;
  ASSERT_TRUE(Load(industries, later, Services::kFund19IndustryFolder));
  // The file belongs to one report period, and inside it the records are found by fund id.
  const data_struct_30383* industry = industries.GetDataByID(funds[2]);
  ASSERT_NE(industry, nullptr);
  // The braces copy the field into a temporary that EXPECT_EQ can take by reference, and they do
  // not compile if the copy would narrow the field. A slot far into the array also shows a shift
  // that slot 0 would hide.
  EXPECT_EQ(double{industry->industryValue[18]}, Services::DemoIndustry19Values(funds[2], 1)[18]);
  EXPECT_EQ(double{industry->netAssetValue}, Services::DemoFundNetAssets(funds[2], 1));

  File<data_struct_30384> companies;
  ASSERT_TRUE(Load(companies, later, Services::kCompany19IndustryFolder));
  const data_struct_30384* company = companies.GetDataByID(Services::kDemoFundCompany);
  ASSERT_NE(company, nullptr);
  // The industry figures of a company come from the same function as those of a fund, asked with
  // the company's id.
  EXPECT_EQ(double{company->industryValue[0]}, Services::DemoIndustry19Values(Services::kDemoFundCompany, 1)[0]);

  File<FundHolder> holders;
  ASSERT_TRUE(Load(holders, Services::kReportPeriods[0], Services::kFundHolderFolder));
  // The fund list was drawn for the later period while this file is the earlier one, so its last
  // fund has no record here and the lookup by id gives null.
  EXPECT_EQ(holders.GetDataByID(funds.back()), nullptr) << "new in the later period";
  const FundHolder* holder = holders.GetDataByID(funds[1]);
  ASSERT_NE(holder, nullptr);
  // The extreme value comes through as a plain stored number; reading the field turns it into
  // nothing else.
  EXPECT_EQ(int32_t{holder->holderCount}, INT_MIN);
  // Position 1 of the earlier period's list must be the same fund as funds[1], which was drawn for
  // the later period. Inserting a demo fund before it in just one of the lists breaks the
  // comparison.
  const Services::FundHolderFacts facts = Services::DemoFundHolders(universe, 0)[1];
  EXPECT_EQ(double{holder->perHolder}, facts.perHolder);
  EXPECT_EQ(double{holder->firstGroup}, facts.firstGroup);
  EXPECT_EQ(double{holder->secondGroup}, facts.secondGroup);

  File<FundAssetCfg> assets;
  ASSERT_TRUE(Load(assets, later, Services::kCompanyAssetFolder));
  ASSERT_EQ(assets.count, 5);
  const FundAssetCfg* totals = assets.GetDataByIndex(1);
  // The argument 1 is the period and the [1] is the record's place in the list, which must match
  // the place in the file because the record is read by index.
  const Services::CompanyAssetItem item = Services::DemoCompanyAssets(1)[1];
  EXPECT_EQ(int32_t{totals->itemKind}, FundAssetCfg::kTotalsKind);
  EXPECT_EQ(double{totals->thirdGroup}, item.third);
  EXPECT_EQ(double{totals->fourthGroupParts[2]}, item.fourthParts[2]);
  EXPECT_EQ(double{totals->netAssetValue}, item.netAssets);
  EXPECT_EQ(double{totals->totalAssetValue}, item.totalAssets);

  File<FundHoldStockCross> cross;
  ASSERT_TRUE(Load(cross, later, Services::kCrossHoldingFolder));
  // Compares the first record by position, so the file has to keep the order of DemoCrossHoldings.
  const Services::CrossHolding first = Services::DemoCrossHoldings(universe, 1)[0];
  EXPECT_EQ(int32_t{cross.GetDataByIndex(0)->stockId}, first.stockId);
  EXPECT_EQ(double{cross.GetDataByIndex(0)->holdingValue}, first.value);
}

TEST_F(FundListRecordsTest, InstitutionFilesWithTextsThatFillTheirFields) {
  File<FundCustodianBank> banks;
  ASSERT_TRUE(Load(banks, Services::kCustodianBankFileId, IniValue(u"dir_30007")));
  const FundCustodianBank* bank = banks.GetDataByID(6000101);
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(double{bank->firstAmount}, 250000000.0);
  // A text that fills its field leaves no room for an end mark, so FieldText has to stop at the
  // field's size.
  EXPECT_EQ(FieldText(bank->firstText), CString(u"资产托管业务部门"));
  EXPECT_EQ(FieldText(bank->secondText), CString(u"资产托管部地址位于北京市西城区复兴门内大街一号大楼"));
  // The field ends inside a character, and FieldText drops the partial one instead of turning it
  // into a wrong character.
  EXPECT_EQ(FieldText(bank->fourthText), CString(u"A座联系电话零一零八八八八八八")) << "whole characters only";

  File<FundPool> pool;
  ASSERT_TRUE(Load(pool, IniValue(u"fund_pool"), IniValue(u"dir_30007")));
  const std::vector<Services::PoolFund> pooled = Services::DemoPoolFunds(universe);
  const FundPool* removed = pool.GetDataByID(pooled[1].securityId);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(FieldText(removed->status), CString(u"剔除"));
  EXPECT_EQ(FieldText(pool.GetDataByID(pooled[0].securityId)->secondText).GetLength(), 150);

  File<FundPoolEx> bankPool;
  ASSERT_TRUE(Load(bankPool, Services::kDemoPoolBank, Services::kBankPoolFolder));
  EXPECT_EQ(FieldText(bankPool.GetDataByIndex(0)->reason), CString(u"长期业绩优良"));
  // The last record carries -DBL_MAX as its net asset value. The record hands it out as stored, so
  // code that shows the figure has to test for it.
  EXPECT_EQ(double{bankPool.GetDataByIndex(bankPool.count - 1)->netAssetValue}, -DBL_MAX);

  File<FundInstitutionBasicInfo> companies;
  ASSERT_TRUE(Load(companies, IniValue(u"fund_institution_basic_info"), IniValue(u"dir_30007")));
  const FundInstitutionBasicInfo* company = companies.GetDataByID(Services::kDemoFundCompany);
  ASSERT_NE(company, nullptr);
  // Dates are whole numbers of the form year, month, day: 19980318 is 18 March 1998.
  EXPECT_EQ(int32_t{company->foundingDate}, 19980318);
  EXPECT_EQ(FieldText(company->serviceTelephone), CString(u"400-888-8888"));
  EXPECT_EQ(int32_t{company->funds}, 42);

  File<FundSalesAgency> agencies;
  ASSERT_TRUE(Load(agencies, IniValue(u"fund_sales_agency"), IniValue(u"dir_30007")));
  ASSERT_EQ(agencies.count, 3);
  EXPECT_EQ(FieldText(agencies.GetDataByIndex(0)->name), CString(u"示范证券股份有限公司"));
  EXPECT_EQ(double{agencies.GetDataByIndex(0)->netAssetValue}, 987654321.0);
  EXPECT_EQ(int32_t{agencies.GetDataByIndex(2)->filterKey}, -1);

  File<FundInstitutionAchievement> growth;
  ASSERT_TRUE(Load(growth, Services::kCompanyGrowthFileId, IniValue(u"dir_30007")));
  const FundInstitutionAchievement* rates = growth.GetDataByID(Services::kDemoFundCompany);
  ASSERT_NE(rates, nullptr);
  // 3.25 has an exact binary form, so comparing floats for equality holds.
  EXPECT_EQ(float{rates->lastThreeMonths}, 3.25f);
  EXPECT_EQ(int32_t{rates->yearToDateRank}, 4);
}

TEST_F(FundListRecordsTest, RatingRiskAndTenureFiles) {
  const std::vector<int32_t> funds = Services::DemoPeriodFunds(universe, 1);
  File<FundRank> ranks;
  ASSERT_TRUE(Load(ranks, IniValue(u"fund_rank"), IniValue(u"dir_30007")));
  // The two ratings differ, 2 now and 4 before, so swapped fields would show.
  EXPECT_EQ(int32_t{ranks.GetDataByID(funds[0])->rating}, 2);
  EXPECT_EQ(int32_t{ranks.GetDataByID(funds[0])->previousRating}, 4);

  File<FundRiskAnalysis> risks;
  ASSERT_TRUE(Load(risks, IniValue(u"fund_risk_analysis"), IniValue(u"dir_30007")));
  EXPECT_EQ(FieldText(risks.GetDataByID(funds[0])->previousRisk), CString(u"中风险"));
  // 0.85 has no exact binary form. The f suffix rounds the literal to the same float that the
  // record holds; a double literal would not compare equal.
  EXPECT_EQ(float{risks.GetDataByID(funds[0])->stockPosition}, 0.85f);

  File<FundManagerAchievement> tenures;
  ASSERT_TRUE(Load(tenures, IniValue(u"fund_manager_achievement"), IniValue(u"dir_30007")));
  // The seventh manager of the first fund: a name longer than the field fills it.
  const FundManagerAchievement* full = tenures.GetDataByIndex(6);
  EXPECT_EQ(FieldText(full->managerName), CString(u"欧阳明远司"));
  // Index 6 still belongs to the first fund, so its tenures stand together at the head of the
  // file, and the test goes by position because one fund has several records.
  EXPECT_EQ(int32_t{full->securityId}, funds[0]);
  EXPECT_EQ(float{full->peerAverage}, 17.5f);
  EXPECT_EQ(int32_t{full->peers}, 340);
}

}  // namespace
