#pragma once
// The files behind the demo's fund list pages: per report period the 19-
// industry distributions of funds (30383) and companies (30384), the
// companies' asset totals (30216), their cross-holdings (30218) and the
// funds' holder structures (30250); in "dir_30007" the custodian banks
// (30222), the companies' NAV growth ranks (30219) and the files named in
// "data_exfile.ini" (pool, company facts, sales and fixed-investment
// institutions, ratings, risk, manager tenures); the pool of one bank
// (folder 30320, file id the bank id).
//
// Telling rows: the last open-end fund is new in the later period; the
// earlier period has a no-value industry value, a zero net asset value and a
// no-value holder count; company 6000102 has asset items but no kind-4
// totals; one pool fund is "剔除" and one has no status; texts that fill
// their fields.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "services/DemoUniverse.h"
#include "services/FundListEncoders.h"

namespace Qn::Services {

inline constexpr int32_t kFund19IndustryFolder = 30383;     // id: the report period
inline constexpr int32_t kCompany19IndustryFolder = 30384;  // id: the report period
inline constexpr int32_t kCompanyAssetFolder = 30216;       // id: the report period
inline constexpr int32_t kCrossHoldingFolder = 30218;       // id: the report period
inline constexpr int32_t kFundHolderFolder = 30250;         // id: the report period
inline constexpr int32_t kCustodianBankFileId = 30222;      // in "dir_30007"
inline constexpr int32_t kCompanyGrowthFileId = 30219;      // in "dir_30007"
inline constexpr int32_t kBankPoolFolder = 30320;           // id: the bank id

// The fund company of every demo fund, one with asset items but no totals,
// and the bank whose pool the demo holds.
inline constexpr int32_t kDemoFundCompany = 6000101;
inline constexpr int32_t kDemoCompanyWithoutTotals = 6000102;
inline constexpr int32_t kDemoPoolBank = 6000102;

// The keys of "data_exfile.ini" that name these files, with their values.
std::vector<std::pair<const char*, int32_t>> DemoFundListExFileKeys();

// The records, in file order (period: 0 the earlier, 1 the later).
std::vector<int32_t> DemoPeriodFunds(const DemoUniverse& universe, int period);
std::array<double, 19> DemoIndustry19Values(int32_t key, int period);
double DemoFundNetAssets(int32_t fundId, int period);
std::vector<FundHolderFacts> DemoFundHolders(const DemoUniverse& universe, int period);
std::vector<CrossHolding> DemoCrossHoldings(const DemoUniverse& universe, int period);
std::vector<CompanyAssetItem> DemoCompanyAssets(int period);
std::vector<CustodianBank> DemoCustodianBanks();
std::vector<PoolFund> DemoPoolFunds(const DemoUniverse& universe);
std::vector<BankPoolFund> DemoBankPoolFunds(const DemoUniverse& universe);
std::vector<CompanyFacts> DemoCompanyFacts();
std::vector<SalesInstitution> DemoSalesInstitutions();
// Every tenure of the funds' managers (DemoFundManagers.h) in fund order, then
// one at a fund the universe does not hold.
std::vector<ManagerTenure> DemoManagerTenures(const DemoUniverse& universe);

// Writes the files into the data folder. False, with the reason, when a
// file cannot be written.
bool WriteDemoFundListFiles(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
