/*
 * Builds made-up company and valuation figures for the demo's stocks and writes them as two files
 * of fixed-size binary records. The company figures come first, computed from the stock's place in
 * the list; the valuation figures are then derived from them by dividing by the share capital. The
 * encoders start from a zeroed record and put every field at its own offset, so bytes without a
 * field stay zero.
 */
#include "services/DemoPricingRecords.h"

#include <climits>
#include <type_traits>

#include "services/DemoSecurityRecords.h"
#include "services/DemoStockInfo.h"
#include "services/ExFileTree.h"
#include "services/RecordFields.h"

namespace Qn::Services {

namespace {

constexpr int32_t kAnnualReport = 4;  // "年报" in code table 11
constexpr int32_t kFirstQuarter = 1;  // "一季报"

// Writes the little-endian bytes of a value over the record at the offset.
template <class Value>
void Place(std::string& record, size_t offset, Value value) {
  // The type of the value picks the width: a double takes eight bytes, an int32_t four. Changing a
  // field's type in the struct therefore changes the record's layout.
  std::string bytes;
  if constexpr (std::is_same_v<Value, double>)
    AppendDouble(bytes, value);
  else
    AppendLittleEndian(bytes, value);
  // Replaces as many bytes as it writes, so the record keeps its length as long as the field ends
  // within it. The record must have its full size beforehand.
  record.replace(offset, bytes.size(), bytes);
}

}  // namespace

std::string EncodeCompanyFigures(const CompanyFigures& figures) {
  std::string record(108, '\0');
  Place(record, 0, figures.securityId);
  Place(record, 8, figures.reportPeriod);
  Place(record, 12, figures.netAssets);
  Place(record, 20, figures.earnings20);
  Place(record, 28, figures.earnings28);
  Place(record, 44, figures.earnings44);
  Place(record, 76, figures.earnings76);
  Place(record, 84, figures.earnings84);
  Place(record, 4, figures.reportYear);
  Place(record, 60, figures.forecast60);
  Place(record, 68, figures.forecast68);
  return record;
}

std::string EncodeValuationFigures(const ValuationFigures& figures) {
  std::string record(128, '\0');
  Place(record, 0, figures.securityId);
  Place(record, 24, figures.netAssetsPerShare);
  Place(record, 40, figures.earnings40);
  Place(record, 56, figures.earnings56);
  Place(record, 72, figures.earnings72);
  Place(record, 88, figures.earnings88);
  Place(record, 16, figures.price);
  return record;
}

std::vector<CompanyFigures> DemoCompanyFigures(const DemoUniverse& universe) {
  std::vector<CompanyFigures> companies;
  for (const DemoStockInfo& info : DemoStockInfos(universe)) {
    // The number of companies so far is the zero-based place of this one; it is read before the
    // push_back below.
    const double n = static_cast<double>(companies.size());
    // The other earnings are shares of this figure, so the loss-maker's are negative as well.
    const double annual = info.id == kDemoLossMaker ? -2e8 : 1e8 * (n + 1);
    const int32_t period = info.id == kDemoLossMaker ? INT_MIN : companies.size() == 5 ? kFirstQuarter : kAnnualReport;
    // The first stock (n = 0), when it is neither special company, gets net assets of 2e9, annual
    // earnings of 1e8 and 5e7 at offset 20.
    companies.push_back({info.id, period, info.id == kDemoNegativeEquity ? -4e8 : 1e9 * (n + 2), annual * 0.5, annual,
                         annual * 0.25, annual * 0.8, annual * 0.9, companies.size() == 4 ? 2024 : 2025,
                         info.id == kDemoLossMaker ? 0.0 : 0.25 + 0.05 * n, 0.2 + 0.05 * n});
  }
  return companies;
}

std::vector<ValuationFigures> DemoValuationFigures(const DemoUniverse& universe) {
  const std::vector<DemoStockInfo> infos = DemoStockInfos(universe);
  // Both lists follow DemoStockInfos of the same universe, so index i means the same stock in
  // each.
  const std::vector<CompanyFigures> companies = DemoCompanyFigures(universe);
  std::vector<ValuationFigures> valuations;
  for (size_t i = 0; i < infos.size(); ++i) {
    const CompanyFigures& company = companies[i];
    const double shares = infos[i].companyShare;
    // The order is that of the struct: offsets 40, 56, 72 and 88 take the company's earnings at
    // 28, 76, 84 and 20.
    valuations.push_back({company.securityId, company.netAssets / shares, company.earnings28 / shares,
                          company.earnings76 / shares, company.earnings84 / shares, company.earnings20 / shares,
                          10.0 + static_cast<double>(i)});
  }
  return valuations;
}

// The second file is not tried when the first fails, and a failed second one leaves the first in
// place.
bool WriteDemoPricingRecords(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  std::string companies, valuations;
  for (const CompanyFigures& figures : DemoCompanyFigures(universe))
    companies += EncodeCompanyFigures(figures);
  for (const ValuationFigures& figures : DemoValuationFigures(universe))
    valuations += EncodeValuationFigures(figures);
  if (WriteExFile(dataFolder, kBigFileFolder, kInstitutionInfoFileId, kBigFileFolder, companies) &&
      WriteExFile(dataFolder, kBigFileFolder, kPePbFileId, kBigFileFolder, valuations))
    return true;
  error = "cannot write the company and valuation figures into " + dataFolder;
  return false;
}

}  // namespace Qn::Services
