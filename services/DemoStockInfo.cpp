/*
 * Derives basic facts for each stock from its place among the stocks, encodes them as fixed-size
 * records and writes these to one ex-file. DemoStockInfos makes the facts, EncodeStockNewInfo lays
 * out one record, and WriteDemoStockInfos joins the records in universe order.
 */
#include "services/DemoStockInfo.h"

#include <iterator>

#include "services/DemoSecurityRecords.h"
#include "services/ExFileTree.h"
#include "services/RecordFields.h"

namespace Qn::Services {

std::vector<DemoStockInfo> DemoStockInfos(const DemoUniverse& universe) {
  std::vector<DemoStockInfo> infos;
  for (const DemoSecurity& security : universe.securities) {
    if (!IsStock(security))
      continue;
    // Read before the push, so the first stock has n = 0. Provinces repeat after three stocks and
    // industries after four: n = 4 gets the second province and the first industry.
    const size_t n = infos.size();
    const int32_t industry = kDemoOrvaneIndustries[n % std::size(kDemoOrvaneIndustries)];
    const double total = 1e9 * static_cast<double>(n + 1);
    // The values follow the member order of DemoStockInfo, so reordering the struct would misplace
    // them. For n = 1 the total is 2e9, with 1.2e9 tradable and 4e8 state-held. The calendar must
    // not be empty, since its first date is the listing date.
    infos.push_back({security.id, kDemoProvinces[n % std::size(kDemoProvinces)],
                     industry <= kDemoOrvaneIndustries[1] ? kCsrcFinance : kCsrcManufacturing, industry, total,
                     total * 0.6, universe.tradeDates.front(), 5.0 + static_cast<double>(n), "示范证券股份有限公司",
                     total, total * 0.2});
  }
  return infos;
}

// 208 bytes: id, province (20), the two industries, five share figures, the
// report date and seven company figures, issue and listing dates, issue price,
// lead underwriter (60).
std::string EncodeStockNewInfo(const DemoStockInfo& info) {
  std::string bytes;
  AppendLittleEndian(bytes, info.id);
  AppendText(bytes, info.province, 20);
  AppendLittleEndian(bytes, info.csrcIndustry);
  AppendLittleEndian(bytes, info.orvaneIndustry);
  // The third figure is a constant 1.0 with no member behind it; it must stay to keep the later
  // fields at their offsets.
  for (const double share : {info.totalShare, info.companyShare, 1.0, info.tradableShare, info.stateShare})
    AppendDouble(bytes, share);
  AppendLittleEndian(bytes, info.listingDate);  // the latest report
  for (int figure = 0; figure < 7; ++figure)
    AppendDouble(bytes, 1e6 * (figure + 1));
  AppendLittleEndian(bytes, info.listingDate);  // issued on its listing date
  AppendLittleEndian(bytes, info.listingDate);
  AppendDouble(bytes, info.issuePrice);
  AppendText(bytes, info.underwriter, 60);
  return bytes;
}

bool WriteDemoStockInfos(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  std::string records;
  // Records are joined without a separator, so a reader finds them by their fixed size alone.
  for (const DemoStockInfo& info : DemoStockInfos(universe))
    records += EncodeStockNewInfo(info);
  if (WriteExFile(dataFolder, kBigFileFolder, kStockNewInfoFileId, kBigFileFolder, records))
    return true;
  error = "cannot write the stocks' basic facts into " + dataFolder;
  return false;
}

}  // namespace Qn::Services
