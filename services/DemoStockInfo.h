#pragma once
// The basic facts of the demo's stocks: one 208-byte record per stock in the
// ex-file "stock_new_info" of folder "dir_30007" (of "data_exfile.ini"):
// province of registration, the regulator's and the maker's industry (ids of
// the demo's code tables 22 and 21), share capital and the issue. The
// district and industry trees of the demo collections group the stocks by
// the same facts.
#include <cstdint>
#include <string>
#include <vector>

#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr int32_t kStockNewInfoFileId = 30166;  // "stock_new_info", in "dir_30007"

// The provinces and the maker's industries the stocks are spread over, in turn.
inline const char* const kDemoProvinces[] = {"上海", "北京", "广东"};
inline constexpr int32_t kDemoOrvaneIndustries[] = {42000001, 42000002, 42000003, 42000004};
// The regulator's industries: finance for the first two of the maker's, manufacturing for the others.
inline constexpr int32_t kCsrcFinance = 42100001;
inline constexpr int32_t kCsrcManufacturing = 42100002;

struct DemoStockInfo {
  int32_t id = 0;
  std::string province;  // UTF-8
  int32_t csrcIndustry = 0;
  int32_t orvaneIndustry = 0;
  double totalShare = 0;
  double tradableShare = 0;
  int32_t listingDate = 0;
  double issuePrice = 0;
  std::string underwriter;  // UTF-8
  double companyShare = 0;  // the issuing company's total share capital
  double stateShare = 0;
};

// One per stock of the universe, in universe order. A company has no other
// shares than its stock's; a fifth of them is state-held.
std::vector<DemoStockInfo> DemoStockInfos(const DemoUniverse& universe);
std::string EncodeStockNewInfo(const DemoStockInfo& info);

// Writes the ex-file. False, with the reason, when it cannot be written.
bool WriteDemoStockInfos(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
