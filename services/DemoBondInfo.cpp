/*
 * Joins a fixed table of bond facts with the universe's securities and writes the matches as one
 * ex-file. WriteDemoBondInfos takes the selected, sorted facts from DemoBondInfos and appends one
 * encoded record for each, so the order in the file is the order of that list.
 */
#include "services/DemoBondInfo.h"

#include <algorithm>

#include "services/DemoSecurityRecords.h"
#include "services/ExFileTree.h"
#include "services/RecordFields.h"

namespace Qn::Services {

namespace {

// Values stand in the field order of DemoBondInfo. The last bond has no coupons (0 months) and is
// issued at 97.5 for a par value of 100.
constexpr DemoBondInfo kBondFacts[] = {
    {3000001, 2e10, 1, 20200315, 20300315, 12, 100, 100},                      // government
    {3000002, 1.5e9, 1, 20200831, 20250831, 6, 100, 100},                      // enterprise
    {3000003, 8e8, kDiscountInterestKind, 20240101, 20241231, 0, 100, 97.5},  // convertible
};

}  // namespace

std::vector<DemoBondInfo> DemoBondInfos(const DemoUniverse& universe) {
  std::vector<DemoBondInfo> infos;
  for (const DemoSecurity& security : universe.securities) {
    if (!IsBond(security))
      continue;
    const auto facts = std::find_if(std::begin(kBondFacts), std::end(kBondFacts),
                                    [&security](const DemoBondInfo& info) { return info.id == security.id; });
    // A bond without a row in the table is left out, and so is a row whose bond the universe
    // lacks.
    if (facts != std::end(kBondFacts))
      infos.push_back(*facts);
  }
  // The matches come in the universe's order, which need not be by id.
  std::sort(infos.begin(), infos.end(), [](const DemoBondInfo& a, const DemoBondInfo& b) { return a.id < b.id; });
  return infos;
}

// 136 bytes: id, 60 unknown, amount, 16 unknown, interest kind, value,
// maturity and listing dates, coupon months, par value, 8 unknown, issue
// price and issue date.
std::string EncodeBondNewInfo(const DemoBondInfo& info) {
  std::string bytes;
  AppendLittleEndian(bytes, info.id);
  // The zero runs hold the later fields in place: the amount starts at byte 64, the interest kind
  // at 88, the par value at 108 and the issue price at 124.
  AppendZeros(bytes, 60);
  AppendDouble(bytes, info.amount);
  AppendZeros(bytes, 16);
  AppendLittleEndian(bytes, info.interestKind);
  AppendLittleEndian(bytes, info.valueDate);
  AppendLittleEndian(bytes, info.maturityDate);
  AppendLittleEndian(bytes, info.valueDate);  // listed on its value date
  AppendLittleEndian(bytes, info.couponMonths);
  AppendDouble(bytes, info.parValue);
  AppendZeros(bytes, 8);
  AppendDouble(bytes, info.issuePrice);
  AppendLittleEndian(bytes, info.valueDate);  // issued on its value date
  return bytes;
}

bool WriteDemoBondInfos(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  std::string records;
  for (const DemoBondInfo& info : DemoBondInfos(universe))
    records += EncodeBondNewInfo(info);
  // Without any matching bond the records are empty, and the file is still requested with no
  // content.
  if (WriteExFile(dataFolder, kBigFileFolder, kBondNewInfoFileId, kBigFileFolder, records))
    return true;
  error = "cannot write the bonds' basic facts into " + dataFolder;
  return false;
}

}  // namespace Qn::Services
