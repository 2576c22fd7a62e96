/*
 * Builds deterministic sample records from a demo universe and writes them, encoded, into a data
 * folder. WriteDemoFundListFiles drives it: for each of two report periods it writes five files,
 * then the files that do not depend on a period, and it stops at the first failed write. The
 * record builders keep no state and compute their figures from ids, positions and the period
 * number, so repeated calls with the same universe agree. Special rows are picked by position in
 * the universe's order, so reordering its securities moves them to other funds.
 */
#include "services/DemoFundListFiles.h"

#include <algorithm>
#include <cfloat>
#include <climits>

#include "services/DemoFundManagers.h"
#include "services/DemoFundRecords.h"
#include "services/DemoMarket.h"
#include "services/DemoSecurityRecords.h"
#include "services/ExFileTree.h"
#include "services/FileStore.h"

namespace Qn::Services {

namespace {

// These ids are used twice, as the values handed out by DemoFundListExFileKeys and as the file ids
// WriteDemoFundListFiles writes under. Keeping both uses on one constant makes the published key
// lead to the file that was written.
constexpr int32_t kPoolFileId = 30230;
constexpr int32_t kCompanyFactsFileId = 30231;
constexpr int32_t kSalesInstitutionFileId = 30232;
constexpr int32_t kFixedInvestmentFileId = 30233;
constexpr int32_t kRankFileId = 30234;
constexpr int32_t kRiskFileId = 30235;
constexpr int32_t kManagerTenureFileId = 30236;
// Stands for a fund missing from the universe, so the pools and the manager tenures each hold one
// id that cannot be looked up there.
constexpr int32_t kUnknownFund = 2999999;

// Keeps the universe's order, which the callers rely on when they give the first, second, third or
// last fund a special role.
std::vector<int32_t> OpenEndFunds(const DemoUniverse& universe) {
  std::vector<int32_t> funds;
  for (const DemoSecurity& security : universe.securities)
    if (IsOpenEndFund(security)) funds.push_back(security.id);
  return funds;
}

std::vector<int32_t> Stocks(const DemoUniverse& universe) {
  std::vector<int32_t> stocks;
  for (const DemoSecurity& security : universe.securities)
    if (IsStock(security)) stocks.push_back(security.id);
  return stocks;
}

// Pairs the funds with the ratings by position and stops at the shorter list, so at most four
// funds get a rank record and the rest have none.
std::string FundRanks(const std::vector<int32_t>& funds) {
  // Down, unchanged, ratings outside 1 to 5, up.
  constexpr std::pair<int32_t, int32_t> kRatings[] = {{2, 4}, {3, 3}, {0, 6}, {5, 1}};
  std::string bytes;
  for (size_t i = 0; i < std::size(kRatings) && i < funds.size(); ++i)
    bytes += EncodeFundRank(funds[i], kRatings[i].first, kRatings[i].second);
  return bytes;
}

// All or nothing: with fewer than three open-end funds the result is empty and the risk file is
// written without records.
std::string FundRisks(const std::vector<int32_t>& funds) {
  if (funds.size() < 3) return {};
  return EncodeFundRisk(funds[0], "高风险", "中风险", 0.85f) + EncodeFundRisk(funds[1], "中低风险", "", 20000.0f) +
         EncodeFundRisk(funds[2], "低风险", "低风险", 0.5f);
}

// The composite index's change in percent over a tenure (to the last bar when it is open).
float IndexChange(const std::vector<KLineBar>& bars, int32_t start, int32_t end) {
  // Without bars there is no last close to read for an open tenure, so the no-value marker is
  // returned before bars.back() is reached.
  if (bars.empty())
    return -FLT_MAX;
  // Matches the date exactly. A date without a bar gives 0, which the test on both closes below
  // turns into no value instead of a false change.
  const auto closeOn = [&bars](int32_t date) {
    const auto bar = std::find_if(bars.begin(), bars.end(), [date](const KLineBar& b) { return b.date == date; });
    return bar == bars.end() ? 0.0 : static_cast<double>(bar->close);
  };
  // A negative end means the tenure is still open, and the last bar's close is used. With closes
  // of 3000 and 3300 the result is (3300 / 3000 - 1) * 100 = 10 percent.
  const double first = closeOn(start), last = end < 0 ? bars.back().close : closeOn(end);
  return first > 0 && last > 0 ? static_cast<float>((last / first - 1) * 100) : -FLT_MAX;
}

std::string CompanyGrowths() {
  // The ranks are written out by hand beside the five growth figures and are not computed from
  // them, so changing a figure leaves its rank as it is.
  return EncodeCompanyGrowth(kDemoFundCompany, {1.5f, 3.25f, 8.75f, 15.0f, 4.5f}, {3, 5, 2, 1, 4}) +
         EncodeCompanyGrowth(kDemoCompanyWithoutTotals, {-0.5f, 1.0f, 2.0f, 3.0f, -1.5f}, {9, 8, 7, 6, 10});
}

}  // namespace

// An entry here and the matching write in WriteDemoFundListFiles belong together: a key added
// alone would name a file that is not written.
std::vector<std::pair<const char*, int32_t>> DemoFundListExFileKeys() {
  return {
      {"fund_pool", kPoolFileId},
      {"fund_institution_basic_info", kCompanyFactsFileId},
      {"fund_sales_agency", kSalesInstitutionFileId},
      {"fund_invest_direction_fixed", kFixedInvestmentFileId},
      {"fund_rank", kRankFileId},
      {"fund_risk_analysis", kRiskFileId},
      {"fund_manager_achievement", kManagerTenureFileId},
  };
}

// Each per-fund file of a period goes through this list, so the industry and holder files of one
// period cover the same funds.
std::vector<int32_t> DemoPeriodFunds(const DemoUniverse& universe, int period) {
  std::vector<int32_t> funds = OpenEndFunds(universe);
  if (period == 0 && !funds.empty()) funds.pop_back();  // new in the later period
  return funds;
}

std::array<double, 19> DemoIndustry19Values(int32_t key, int period) {
  std::array<double, 19> values{};
  // The remainder runs through 0 to 4 as the slot advances, so neighbouring slots differ and the
  // later period is 1e6 higher in every slot. For key 6000101, slot 0 and period 0 the remainder
  // is 1, giving 1e6 * (1 + 0 + 1) = 2e6.
  for (size_t slot = 0; slot < values.size(); ++slot)
    values[slot] = 1e6 * static_cast<double>((key + slot) % 5 + period + 1);
  return values;
}

// The last digit of the id sets funds apart and the period adds growth: fund 2000003 has 1e9 + 3e8
// + 5e7 = 1.35e9 in the later period.
double DemoFundNetAssets(int32_t fundId, int period) { return 1e9 + 1e8 * (fundId % 10) + 5e7 * period; }

std::vector<FundHolderFacts> DemoFundHolders(const DemoUniverse& universe, int period) {
  std::vector<FundHolderFacts> holders;
  for (const int32_t fund : DemoPeriodFunds(universe, period)) {
    // The two parts are computed first because the record also needs their sum. Fund 2000003 in
    // period 1 gets 3.1e8 and 5.2e7, a count of 1000 + 30 + 50 = 1080 and 3.62e8 / 1000 = 362000
    // as the third value.
    const double first = 1e8 * (fund % 10) + 1e7 * period;
    const double second = 5e7 + 2e6 * period;
    holders.push_back({fund, 1000 + 10 * (fund % 100) + 50 * period, (first + second) / 1000, first, second});
  }
  // INT_MIN marks a count that has no value, while the fund's other figures stay filled. The size
  // test covers universes with too few funds for a second record.
  if (period == 0 && holders.size() > 1) holders[1].holderCount = INT_MIN;
  return holders;
}

std::vector<CrossHolding> DemoCrossHoldings(const DemoUniverse& universe, int period) {
  // The company's run starts the file; the later period adds a stock.
  const std::vector<int32_t> stocks = Stocks(universe);
  std::vector<CrossHolding> records;
  // The limit is three stocks in the earlier period and four in the later, or fewer when the
  // universe has fewer stocks.
  for (size_t i = 0; i < stocks.size() && i < static_cast<size_t>(3 + period); ++i) {
    const double holding = 1e6 * static_cast<double>(i + 1) + 2e5 * period;
    records.push_back({kDemoFundCompany, stocks[i], 0.5 * static_cast<double>(i + 1), holding, holding * 10});
  }
  // The second company holds the first stock too, so that stock appears under both companies. Its
  // figures do not change with the period.
  if (!stocks.empty()) records.push_back({kDemoCompanyWithoutTotals, stocks[0], 0.1, 1e5, 1e6});
  return records;
}

std::vector<CompanyAssetItem> DemoCompanyAssets(int period) {
  const double net = 5e10 + 1e9 * period;
  // Every amount is a fixed share of net times the scale, so the proportions inside a record are
  // the same for all kinds and only the size differs.
  const auto item = [net](int32_t company, int32_t kind, double scale) {
    return CompanyAssetItem{company,    kind,       net * 0.5 * scale, net * 0.2 * scale, net * 0.05 * scale,
                            {net * 0.01 * scale, net * 0.02 * scale, net * 0.03 * scale},
                            net * 0.04 * scale, net * scale,       net * 1.1 * scale};
  };
  // For the first company the scales of kinds 1 and 5 add up to that of kind 4, 0.3 + 0.7 = 1.0.
  // Keep that sum when changing a scale, or the parts no longer match the totals.
  return {item(kDemoFundCompany, 1, 0.3), item(kDemoFundCompany, 4, 1.0), item(kDemoFundCompany, 5, 0.7),
          item(kDemoCompanyWithoutTotals, 1, 0.2), item(kDemoCompanyWithoutTotals, 2, 0.1)};
}

std::vector<CustodianBank> DemoCustodianBanks() {
  // The first bank's texts fill their fields; the fourth is one byte too long, so
  // the field ends inside a character.
  return {{6000101, 9, 250000000, 1e9, 3e8, "资产托管业务部门", "资产托管部地址位于北京市西城区复兴门内大街一号大楼",
           "托管部总经理王某某某某某某某某", "A座联系电话零一零八八八八八八八"},
          {6000102, 0, 0, 0, 0, "", "", "", ""}};
}

std::vector<PoolFund> DemoPoolFunds(const DemoUniverse& universe) {
  std::string fullReason;
  // Each pass adds two characters of two bytes each in CP936, so 75 passes give the 300 bytes. The
  // string held here in UTF-8 is longer.
  for (int i = 0; i < 75; ++i) fullReason += "理由";  // 300 bytes
  std::vector<PoolFund> funds;
  const std::vector<int32_t> ids = OpenEndFunds(universe);
  // The first fund alone has a pool name and the long reason, the second is removed from the pool,
  // the third has an empty status, and later ones are plain members.
  for (size_t i = 0; i < ids.size(); ++i)
    funds.push_back({ids[i], 1e7 * static_cast<double>(i + 1), i == 0 ? "核心池" : "",
                     i == 1 ? "剔除" : i == 2 ? "" : "入池", i == 0 ? fullReason : "业绩稳定"});
  funds.push_back({kUnknownFund, 1e7, "", "入池", ""});
  return funds;
}

std::vector<BankPoolFund> DemoBankPoolFunds(const DemoUniverse& universe) {
  std::vector<BankPoolFund> funds;
  const std::vector<int32_t> ids = OpenEndFunds(universe);
  for (size_t i = 0; i < ids.size() && i < 3; ++i)
    funds.push_back({ids[i], 2e8 * static_cast<double>(i + 1), i == 0 ? "中风险" : "", i == 0 ? "长期业绩优良" : ""});
  // -DBL_MAX marks an amount without a value, on the same row whose fund is unknown.
  funds.push_back({kUnknownFund, -DBL_MAX, "低风险", "未知基金"});
  return funds;
}

std::vector<CompanyFacts> DemoCompanyFacts() {
  return {{kDemoFundCompany, 19980318, 1.5e8, "上海市浦东新区", "王五", "www.demo-fund.com.cn", "400-888-8888", 6.2e10,
           5.5e10, 42},
          {kDemoCompanyWithoutTotals, 20050101, 1e8, "", "", "", "", 1e9, 2e9, 3}};
}

std::vector<SalesInstitution> DemoSalesInstitutions() {
  // Filter keys 1 and 2; one institution without a name, one with a negative key and empty texts.
  return {{6000002, "示范证券股份有限公司", 2e9, "深圳市福田区", "赵六", "95555", "www.demo-sec.com", 120, 3e10,
           987654321.0, 1},
          {6000003, "", 1e9, "北京市", "孙七", "95566", "www.demo-bank.com", 80, 2e10, 5e9, 2},
          {6000004, "演示银行股份有限公司", 5e9, "", "", "", "", 60, 1e10, 4e9, -1}};
}

std::vector<ManagerTenure> DemoManagerTenures(const DemoUniverse& universe) {
  // The demo has no peer group: ranks, peers and their average are made up.
  std::vector<ManagerTenure> records;
  // The bars are made once from the universe's own trade dates, so the start and end of a tenure,
  // taken from the same calendar, can be matched by date.
  const std::vector<KLineBar> bars = DemoBars(kCompositeIndexId, universe.tradeDates);
  for (const DemoSecurity& fund : universe.securities) {
    if (fund.entity)
      continue;
    // No test for funds is needed here, since a security that is not a fund yields no tenures.
    for (const DemoManagerTenure& tenure : DemoManagerTenuresOf(universe, fund.id)) {
      const int32_t number = tenure.manager.number;
      // The rank falls in 1 to 40 and the peer count is at least 220, so a rank never exceeds its
      // peers. For fund 2000001 and manager 1 the rank is 1 + 2000002 % 40 = 3 of 220. An open
      // tenure keeps its end of -1 in the record, and a return of -FLT_MAX passes the cast to
      // float unchanged.
      records.push_back({number, tenure.manager.name, fund.id, tenure.start, tenure.end, 1 + (fund.id + number) % 40,
                         200 + 20 * number, IndexChange(bars, tenure.start, tenure.end),
                         static_cast<float>(tenure.periodReturn), 2.5f * static_cast<float>(number)});
    }
  }
  // The first manager's earlier fund, which the demo universe does not hold.
  records.push_back({1, "张伟", kUnknownFund, 20190101, 20191231, 1, 10, 1.0f, 1.0f, 1.0f});
  return records;
}

bool WriteDemoFundListFiles(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  // The message is set before any write, so each failing path can just return false; it is cleared
  // only once every file is written. Files written before a failure stay in the folder.
  error = "cannot write the fund list files into " + dataFolder;
  for (int period = 0; period < 2; ++period) {
    std::string funds19, companies19;
    for (const int32_t fund : DemoPeriodFunds(universe, period)) {
      std::array<double, 19> values = DemoIndustry19Values(fund, period);
      double net = DemoFundNetAssets(fund, period);
      // Both special rows are chosen by position in the earlier period's list, which lacks the
      // universe's last open-end fund. The values and the net figure are changed before encoding,
      // and the builders themselves still return the regular numbers.
      if (period == 0 && fund == DemoPeriodFunds(universe, 0)[1]) values[2] = -DBL_MAX;
      if (period == 0 && fund == DemoPeriodFunds(universe, 0)[2]) net = 0;
      funds19 += EncodeIndustry19(fund, values, net);
    }
    for (const int32_t company : {kDemoFundCompany, kDemoCompanyWithoutTotals})
      companies19 += EncodeIndustry19(company, DemoIndustry19Values(company, period));
    const int32_t id = kReportPeriods[period];
    if (!WriteExFile(dataFolder, kFund19IndustryFolder, id, kFund19IndustryFolder, funds19) ||
        !WriteExFile(dataFolder, kCompany19IndustryFolder, id, kCompany19IndustryFolder, companies19) ||
        !WriteExFile(dataFolder, kCompanyAssetFolder, id, kCompanyAssetFolder,
                     Encoded(DemoCompanyAssets(period), EncodeCompanyAssetItem)) ||
        !WriteExFile(dataFolder, kCrossHoldingFolder, id, kCrossHoldingFolder,
                     Encoded(DemoCrossHoldings(universe, period), EncodeCrossHolding)) ||
        !WriteExFile(dataFolder, kFundHolderFolder, id, kFundHolderFolder,
                     Encoded(DemoFundHolders(universe, period), EncodeFundHolder)))
      return false;
  }
  const std::vector<int32_t> funds = OpenEndFunds(universe);
  // Encoded once because the sales and the fixed-investment files receive the same bytes.
  const std::string institutions = Encoded(DemoSalesInstitutions(), EncodeSalesInstitution);
  // The chain stops at the first write that fails, so later files are then not attempted.
  const bool written =
      WriteExFile(dataFolder, kBigFileFolder, kCustodianBankFileId, kBigFileFolder,
                  Encoded(DemoCustodianBanks(), EncodeCustodianBank)) &&
      WriteExFile(dataFolder, kBigFileFolder, kCompanyGrowthFileId, kBigFileFolder, CompanyGrowths()) &&
      WriteExFile(dataFolder, kBigFileFolder, kPoolFileId, kBigFileFolder,
                  Encoded(DemoPoolFunds(universe), EncodePoolFund)) &&
      WriteExFile(dataFolder, kBankPoolFolder, kDemoPoolBank, kBankPoolFolder,
                  Encoded(DemoBankPoolFunds(universe), EncodeBankPoolFund)) &&
      WriteExFile(dataFolder, kBigFileFolder, kCompanyFactsFileId, kBigFileFolder,
                  Encoded(DemoCompanyFacts(), EncodeCompanyFacts)) &&
      WriteExFile(dataFolder, kBigFileFolder, kSalesInstitutionFileId, kBigFileFolder, institutions) &&
      WriteExFile(dataFolder, kBigFileFolder, kFixedInvestmentFileId, kBigFileFolder, institutions) &&
      WriteExFile(dataFolder, kBigFileFolder, kRankFileId, kBigFileFolder, FundRanks(funds)) &&
      WriteExFile(dataFolder, kBigFileFolder, kRiskFileId, kBigFileFolder, FundRisks(funds)) &&
      WriteExFile(dataFolder, kBigFileFolder, kManagerTenureFileId, kBigFileFolder,
                  Encoded(DemoManagerTenures(universe), EncodeManagerTenure));
  if (written) error.clear();
  return written;
}

}  // namespace Qn::Services
