#pragma once
// The company and valuation records that the pricing features of a sector
// read, one per demo stock: the company's latest statement figures (108
// bytes, in the ex-file "institution_new_info" of folder "dir_30007") and the
// stock's valuation figures (128 bytes, the ex-file 30007002 of folder
// 30007), both keyed by the security id. The second stock's company makes a
// loss and the fourth's has negative net assets; the sixth reports a first
// quarter, the second no report period.
#include <cstdint>
#include <string>
#include <vector>

#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr int32_t kInstitutionInfoFileId = 30170;  // "institution_new_info", in "dir_30007"
inline constexpr int32_t kPePbFileId = 30007002;            // in folder 30007
inline constexpr int32_t kDemoLossMaker = 1000002;
inline constexpr int32_t kDemoNegativeEquity = 1000004;

// A company's figures: the report period (a code of code table 11, INT_MIN
// for none) at 8, net assets at 12, earnings at 20, 28 (of the annual
// report), 44 (of a later report), 76 and 84; the year of the latest report
// at 4 and two forecast earnings per share at 60 and 68.
struct CompanyFigures {
  int32_t securityId = 0;
  int32_t reportPeriod = 0;
  double netAssets = 0;
  double earnings20 = 0, earnings28 = 0, earnings44 = 0, earnings76 = 0, earnings84 = 0;
  int32_t reportYear = 0;
  double forecast60 = 0, forecast68 = 0;
};
std::string EncodeCompanyFigures(const CompanyFigures& figures);

// A stock's valuation figures: net assets per share at 24, earnings per
// share at 40, 56, 72 and 88 (the trailing year's), the price at 16.
struct ValuationFigures {
  int32_t securityId = 0;
  double netAssetsPerShare = 0;
  double earnings40 = 0, earnings56 = 0, earnings72 = 0, earnings88 = 0;
  double price = 0;
};
std::string EncodeValuationFigures(const ValuationFigures& figures);

// One of each per stock, in universe order: the stock's n-th (from 0)
// company has net assets 1e9 (n + 2) and annual earnings 1e8 (n + 1), the
// other earnings figures fixed shares of them; the per-share figures divide
// by the company's share capital (that of DemoStockInfos). The latest report
// is of 2025 (the fifth company's of 2024); the forecasts per share are
// 0.25 + 0.05 n at 60 (0 for the loss-maker) and 0.2 + 0.05 n at 68; the
// price is 10 + n.
std::vector<CompanyFigures> DemoCompanyFigures(const DemoUniverse& universe);
std::vector<ValuationFigures> DemoValuationFigures(const DemoUniverse& universe);

// Writes both files. False, with the reason, when one cannot be written.
bool WriteDemoPricingRecords(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
