/*
 * Writes each fund record as a string built from front to back, so a field's offset follows from
 * the widths appended before it. Runs of zeros keep later fields in place and bring records to
 * their full size. The functions are independent of each other, except that the industry record
 * with net assets starts from the one without.
 */
#include "services/FundRecordEncoders.h"

#include "services/RecordFields.h"

namespace Qn::Services {

std::string EncodeFundInfo(const FundInfo& info) {
  std::string bytes;
  AppendLittleEndian(bytes, info.securityId);
  AppendDouble(bytes, info.unitNav);
  AppendDouble(bytes, info.totalShare);
  // Bytes 20 to 79 stay zero, so the custodian bank is at offset 80 and the managers' text at 84.
  // After that text the dates start at 144, the tradable share at 152 and the issue price at 172.
  AppendZeros(bytes, 60);
  AppendLittleEndian(bytes, info.custodianBank);
  AppendText(bytes, info.managers, 60);
  for (const int32_t value : {info.establishDate, info.listingDate}) AppendLittleEndian(bytes, value);
  AppendDouble(bytes, info.tradableShare);
  for (const int32_t value : {info.termYears, info.code23Id, info.code60Id}) AppendLittleEndian(bytes, value);
  AppendDouble(bytes, info.issuePrice);
  for (const int32_t value : {info.issueDate, info.maturityDate}) AppendLittleEndian(bytes, value);
  return bytes;
}

std::string EncodeFundOpenIssue(int32_t securityId, int32_t firstDay, int32_t lastDay, int32_t purchaseFirstDay) {
  std::string bytes;
  for (const int32_t value : {securityId, firstDay, lastDay, purchaseFirstDay}) AppendLittleEndian(bytes, value);
  // Four integers take 16 bytes; the zeros complete the 48.
  AppendZeros(bytes, 32);
  return bytes;
}

std::string EncodeFundNavRaise(int32_t securityId, int32_t navDate, const std::array<double, 9>& rates) {
  std::string bytes;
  AppendLittleEndian(bytes, securityId);
  AppendLittleEndian(bytes, navDate);
  for (const double rate : rates) AppendDouble(bytes, rate);
  return bytes;
}

std::string EncodeFundGain(int32_t date, double incomePer10000Units, double sevenDayYield) {
  std::string bytes;
  // The first four bytes are zero because the record carries no fund id: the function takes none,
  // and the caller has to know which fund the record belongs to.
  AppendZeros(bytes, 4);
  AppendLittleEndian(bytes, date);
  AppendDouble(bytes, incomePer10000Units);
  AppendDouble(bytes, sevenDayYield);
  return bytes;
}

std::string EncodeFundBonus(const FundBonus& bonus) {
  std::string bytes;
  AppendZeros(bytes, 4);
  AppendLittleEndian(bytes, bonus.recordDate);
  AppendLittleEndian(bytes, bonus.exDividendDate);
  AppendDouble(bytes, bonus.units);
  AppendDouble(bytes, bonus.cash);
  // The record date is at offset 4 and the cash ends at 27. Bytes 28 to 47 stay zero so that the
  // reinvestment date falls at 48.
  AppendZeros(bytes, 20);
  AppendLittleEndian(bytes, bonus.reinvestmentDate);
  AppendZeros(bytes, 4);
  return bytes;
}

std::string EncodeFundShares(int32_t date, double totalShare, double tradableShare) {
  std::string bytes;
  AppendLittleEndian(bytes, date);
  AppendDouble(bytes, totalShare);
  AppendDouble(bytes, tradableShare);
  return bytes;
}

std::string EncodeAssetAllocation(const AssetAllocation& allocation) {
  std::string bytes;
  AppendLittleEndian(bytes, allocation.security1Id);
  // The fifth group goes before the parts of the fourth, and the third goes last, unlike the
  // declaration order. With only a 4-byte id in front, the first group is at offset 4 and the
  // third at 52.
  for (const double value : {allocation.first, allocation.second, allocation.fifth, allocation.fourthParts[0],
                             allocation.fourthParts[1], allocation.fourthParts[2], allocation.third})
    AppendDouble(bytes, value);
  // This gap covers bytes 60 to 75; the net assets follow at 76 and the total assets at 84.
  AppendZeros(bytes, 16);
  AppendDouble(bytes, allocation.netAssets);
  AppendDouble(bytes, allocation.totalAssets);
  AppendZeros(bytes, 32);
  return bytes;
}

std::string EncodeIndustryDistribution(int32_t key, const std::array<double, 23>& values) {
  std::string bytes;
  AppendLittleEndian(bytes, key);
  for (const double value : values) AppendDouble(bytes, value);
  AppendZeros(bytes, 8);
  return bytes;
}

std::string EncodeIndustryDistribution(int32_t key, const std::array<double, 23>& values, double netAssets) {
  // The short form already ends in eight zeros, at offsets 188 to 195, and they remain inside the
  // longer record. The net assets therefore start at 196, not directly after the 23 values.
  std::string bytes = EncodeIndustryDistribution(key, values);
  AppendDouble(bytes, netAssets);
  AppendZeros(bytes, 8);
  return bytes;
}

std::string EncodeStockHeld(int32_t holderId, int32_t date, double shares, double tradablePercent) {
  std::string bytes;
  AppendLittleEndian(bytes, holderId);
  AppendLittleEndian(bytes, date);
  AppendDouble(bytes, shares);
  // The share count is stored a second time, divided by 100: 12,500 shares give 12500 at offset 8
  // and 125 at offset 16. The division is in floating point, so 12,550 gives 125.5.
  AppendDouble(bytes, shares / 100);
  AppendDouble(bytes, tradablePercent);
  AppendZeros(bytes, 8);
  return bytes;
}

std::string EncodeStockHeldSum(int32_t key, int32_t funds, double shares, double tradablePercent) {
  std::string bytes;
  AppendLittleEndian(bytes, key);
  AppendLittleEndian(bytes, funds);
  AppendDouble(bytes, shares);
  // The place of the divided share count stays zero here, which keeps the percentage at offset 24,
  // as in the record of a single holder.
  AppendZeros(bytes, 8);
  AppendDouble(bytes, tradablePercent);
  return bytes;
}

std::string EncodeFundCycleRates(int32_t securityId, const std::array<float, 7>& returns) {
  std::string bytes;
  AppendLittleEndian(bytes, securityId);
  // The zeros move the first return from offset 4 to 8.
  AppendZeros(bytes, 4);
  for (const float value : returns) AppendFloat(bytes, value);
  return bytes;
}

}  // namespace Qn::Services
