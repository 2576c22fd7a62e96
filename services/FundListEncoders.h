#pragma once
// Encoders of the records behind the fund list pages, as the data services
// write them: little-endian, packed, fields the terminal does not read as
// zeros, texts CP936 in zero-padded fields (cut at the field's width).
#include <array>
#include <cstdint>
#include <string>

namespace Qn::Services {

// Market values of the 19 industries: with the fund's net asset value (172
// bytes, folder 30383) or a company's without (156 bytes, folder 30384).
std::string EncodeIndustry19(int32_t key, const std::array<double, 19>& values, double netAssets);
std::string EncodeIndustry19(int32_t key, const std::array<double, 19>& values);

// A fund's holder structure (48 bytes, folder 30250).
struct FundHolderFacts {
  int32_t securityId = 0;
  int32_t holderCount = 0;
  double perHolder = 0;
  double firstGroup = 0;
  double secondGroup = 0;
};
std::string EncodeFundHolder(const FundHolderFacts& holder);

// A stock held across a company's funds (48 bytes, folder 30218).
struct CrossHolding {
  int32_t institutionId = 0;
  int32_t stockId = 0;
  double firstFigure = 0;
  double holding = 0;
  double value = 0;
};
std::string EncodeCrossHolding(const CrossHolding& cross);

// One item of a company's asset totals (96 bytes, folder 30216): groups one
// to five, the fourth in three parts.
struct CompanyAssetItem {
  int32_t institutionId = 0;
  int32_t itemKind = 0;
  double first = 0, second = 0, third = 0;
  std::array<double, 3> fourthParts{};
  double fifth = 0;
  double netAssets = 0;
  double totalAssets = 0;
};
std::string EncodeCompanyAssetItem(const CompanyAssetItem& item);

// A custodian bank's totals (158 bytes).
struct CustodianBank {
  int32_t bankId = 0;
  int32_t count = 0;
  double firstAmount = 0, secondAmount = 0, thirdAmount = 0;
  std::string firstText, secondText, thirdText, fourthText;  // UTF-8
};
std::string EncodeCustodianBank(const CustodianBank& bank);

// A fund of the fund pool (376 bytes).
struct PoolFund {
  int32_t securityId = 0;
  double amount = 0;
  std::string firstText, status, secondText;  // UTF-8
};
std::string EncodePoolFund(const PoolFund& fund);

// A fund of a sales institution's pool (336 bytes).
struct BankPoolFund {
  int32_t securityId = 0;
  double netAssets = 0;
  std::string riskEvaluation, reason;  // UTF-8
};
std::string EncodeBankPoolFund(const BankPoolFund& fund);

// A fund company's basic facts (196 bytes).
struct CompanyFacts {
  int32_t institutionId = 0;
  int32_t foundingDate = 0;
  double registeredCapital = 0;
  std::string registeredPlace, generalManager, website, telephone;  // UTF-8
  double netAssets = 0;
  double totalShares = 0;
  int32_t funds = 0;
};
std::string EncodeCompanyFacts(const CompanyFacts& company);

// A sales or fixed-investment institution (246 bytes).
struct SalesInstitution {
  int32_t institutionId = 0;
  std::string name;  // UTF-8
  double registeredCapital = 0;
  std::string registeredPlace, generalManager, telephone, website;  // UTF-8
  int32_t funds = 0;
  double totalShares = 0;
  double netAssets = 0;
  int32_t filterKey = 0;
};
std::string EncodeSalesInstitution(const SalesInstitution& institution);

// A fund's rating and the previous period's (16 bytes).
std::string EncodeFundRank(int32_t securityId, int32_t rating, int32_t previousRating);
// A fund's risk ratings and stock position (72 bytes).
std::string EncodeFundRisk(int32_t securityId, const std::string& risk, const std::string& previousRisk,
                           float stockPosition);

// One tenure of a manager (46 bytes).
struct ManagerTenure {
  int32_t managerId = 0;
  std::string managerName;  // UTF-8
  int32_t securityId = 0;
  int32_t startDate = 0, endDate = 0;
  int32_t rank = 0, peers = 0;
  float indexChange = 0, fundReturn = 0, peerAverage = 0;
};
std::string EncodeManagerTenure(const ManagerTenure& tenure);

// A company's NAV growth and ranks over one month, three months, one year,
// two years and the year to date (56 bytes).
std::string EncodeCompanyGrowth(int32_t institutionId, const std::array<float, 5>& growth,
                                const std::array<int32_t, 5>& ranks);

}  // namespace Qn::Services
