/*
 * Each function turns one value or structure into the bytes of a record by appending its fields to
 * a fresh string in file order. The order of the statements is therefore the layout: moving or
 * widening one field shifts all that follow it. The functions share no state and do not call each
 * other.
 */
#include "services/FundChartRecords.h"

#include "services/RecordFields.h"

namespace Qn::Services {

std::string EncodePostDates(int32_t fundId, const std::vector<int32_t>& dates) {
  std::string bytes;
  AppendLittleEndian(bytes, fundId);
  // The count comes before the dates, so a block takes 8 + 4n bytes: three dates give 20 bytes,
  // and an empty list still gives the 8-byte head.
  AppendLittleEndian(bytes, static_cast<int32_t>(dates.size()));
  for (const int32_t date : dates)
    AppendLittleEndian(bytes, date);
  return bytes;
}

std::string EncodeFundManagerTenure(const FundManagerTenure& tenure) {
  std::string bytes;
  AppendText(bytes, tenure.name, kManagerNameSize);
  for (const int32_t value : {tenure.start, tenure.end, tenure.startLabel[0], tenure.startLabel[1],
                              tenure.endLabel[0], tenure.endLabel[1]})
    AppendLittleEndian(bytes, value);
  AppendFloat(bytes, tenure.annualReturn);
  return bytes;
}

std::string EncodeLatestNav(const LatestNav& nav) {
  std::string bytes;
  AppendLittleEndian(bytes, nav.fundId);
  AppendFloat(bytes, nav.unitNav);
  AppendFloat(bytes, nav.totalNav);
  AppendDouble(bytes, nav.shares);
  AppendText(bytes, nav.riskLevel, kRiskLevelSize);
  return bytes;
}

std::string EncodeMoneyYield(const MoneyYield& yield) {
  std::string bytes;
  AppendLittleEndian(bytes, yield.fundId);
  for (const float value : yield.yields)
    AppendFloat(bytes, value);
  return bytes;
}

std::string EncodeInfoPost(const InfoPost& post) {
  std::string bytes;
  for (const int32_t value : {post.postId, post.date, post.time})
    AppendLittleEndian(bytes, value);
  // The title runs from offset 12 to 211, the four numbers from 212 and the correspondent from
  // 228.
  AppendText(bytes, post.title, kPostTitleSize);
  for (const int32_t value : {post.infoValue, post.infoScore, post.marketingValue, post.marketingScore})
    AppendLittleEndian(bytes, value);
  AppendText(bytes, post.correspondent, kCorrespondentSize);
  return bytes;
}

}  // namespace Qn::Services
