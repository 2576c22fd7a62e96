/*
 * Builds fixed-size records by appending numbers, padded texts and runs of zeros to a string, one
 * field after another. No offset is written down anywhere: each field's place is the sum of the
 * widths before it, so the zeros hold later fields in position as much as they fill gaps. The
 * functions keep no state, and the only one that builds on another is the longer industry record,
 * which extends the shorter one.
 */
#include "services/FundListEncoders.h"

#include "services/RecordFields.h"

namespace Qn::Services {

std::string EncodeIndustry19(int32_t key, const std::array<double, 19>& values) {
  std::string bytes;
  AppendLittleEndian(bytes, key);
  for (const double value : values) AppendDouble(bytes, value);
  return bytes;
}

std::string EncodeIndustry19(int32_t key, const std::array<double, 19>& values, double netAssets) {
  // The short form supplies the first 156 bytes, so the net assets land at offset 156 and the
  // closing zeros bring the record to 172. A change to the short form also moves these two fields.
  std::string bytes = EncodeIndustry19(key, values);
  AppendDouble(bytes, netAssets);
  AppendZeros(bytes, 8);
  return bytes;
}

std::string EncodeFundHolder(const FundHolderFacts& holder) {
  std::string bytes;
  AppendLittleEndian(bytes, holder.securityId);
  AppendLittleEndian(bytes, holder.holderCount);
  for (const double value : {holder.perHolder, holder.firstGroup, holder.secondGroup}) AppendDouble(bytes, value);
  AppendZeros(bytes, 16);
  return bytes;
}

std::string EncodeCrossHolding(const CrossHolding& cross) {
  std::string bytes;
  AppendLittleEndian(bytes, cross.institutionId);
  // The gap separates the two ids: the institution is at offset 0 and the stock at 12, not at 4.
  AppendZeros(bytes, 8);
  AppendLittleEndian(bytes, cross.stockId);
  AppendDouble(bytes, cross.firstFigure);
  // Bytes 24 to 31 stay zero, which puts the holding at offset 32 and the value at 40.
  AppendZeros(bytes, 8);
  AppendDouble(bytes, cross.holding);
  AppendDouble(bytes, cross.value);
  return bytes;
}

std::string EncodeCompanyAssetItem(const CompanyAssetItem& item) {
  std::string bytes;
  AppendLittleEndian(bytes, item.institutionId);
  AppendLittleEndian(bytes, item.itemKind);
  // The record's order differs from the structure's: the fifth group comes before the three parts
  // of the fourth, and the third group comes last. The seven doubles fill offsets 8 to 63, with
  // the fifth at 24, the parts at 32, 40 and 48, and the third at 56. Sorting this list by name
  // would put figures in the wrong groups without changing the record's size.
  for (const double value : {item.first, item.second, item.fifth, item.fourthParts[0], item.fourthParts[1],
                             item.fourthParts[2], item.third})
    AppendDouble(bytes, value);
  // Bytes 64 to 79 stay zero, so the net assets start at 80 and the total assets at 88.
  AppendZeros(bytes, 16);
  AppendDouble(bytes, item.netAssets);
  AppendDouble(bytes, item.totalAssets);
  return bytes;
}

std::string EncodeCustodianBank(const CustodianBank& bank) {
  std::string bytes;
  AppendLittleEndian(bytes, bank.bankId);
  AppendLittleEndian(bytes, bank.count);
  AppendDouble(bytes, bank.firstAmount);
  AppendDouble(bytes, bank.secondAmount);
  AppendText(bytes, bank.firstText, 16);
  // The third amount lies between the texts, at offset 40, apart from the first two at 8 and 16.
  // The remaining texts follow at 48, 98 and 128.
  AppendDouble(bytes, bank.thirdAmount);
  AppendText(bytes, bank.secondText, 50);
  AppendText(bytes, bank.thirdText, 30);
  AppendText(bytes, bank.fourthText, 30);
  return bytes;
}

std::string EncodePoolFund(const PoolFund& fund) {
  std::string bytes;
  AppendLittleEndian(bytes, fund.securityId);
  // Four zero bytes after the id move the amount to offset 8; the texts then start at 16, 56 and
  // 76.
  AppendZeros(bytes, 4);
  AppendDouble(bytes, fund.amount);
  AppendText(bytes, fund.firstText, 40);
  AppendText(bytes, fund.status, 20);
  AppendText(bytes, fund.secondText, 300);
  return bytes;
}

std::string EncodeBankPoolFund(const BankPoolFund& fund) {
  std::string bytes;
  AppendLittleEndian(bytes, fund.securityId);
  // As in the fund pool record, the double starts at offset 8, but there is one text fewer here,
  // so the reason starts at 36.
  AppendZeros(bytes, 4);
  AppendDouble(bytes, fund.netAssets);
  AppendText(bytes, fund.riskEvaluation, 20);
  AppendText(bytes, fund.reason, 300);
  return bytes;
}

std::string EncodeCompanyFacts(const CompanyFacts& company) {
  std::string bytes;
  AppendLittleEndian(bytes, company.institutionId);
  AppendLittleEndian(bytes, company.foundingDate);
  AppendDouble(bytes, company.registeredCapital);
  // The texts follow the record's order, not the order in which the structure declares them: the
  // website comes before the telephone. The net assets after them start at offset 176.
  AppendText(bytes, company.registeredPlace, 60);
  AppendText(bytes, company.generalManager, 20);
  AppendText(bytes, company.website, 60);
  AppendText(bytes, company.telephone, 20);
  AppendDouble(bytes, company.netAssets);
  AppendDouble(bytes, company.totalShares);
  AppendLittleEndian(bytes, company.funds);
  return bytes;
}

std::string EncodeSalesInstitution(const SalesInstitution& institution) {
  std::string bytes;
  AppendLittleEndian(bytes, institution.institutionId);
  // The 30-byte name leaves the capital at offset 34, which is not a multiple of 8. Fields are
  // packed without alignment, so a plain structure with default padding would not match these
  // bytes.
  AppendText(bytes, institution.name, 30);
  AppendDouble(bytes, institution.registeredCapital);
  AppendText(bytes, institution.registeredPlace, 60);
  AppendText(bytes, institution.generalManager, 30);
  AppendText(bytes, institution.telephone, 30);
  AppendText(bytes, institution.website, 60);
  AppendLittleEndian(bytes, institution.funds);
  // Total shares come before net assets here, the reverse of the company facts record; both are
  // doubles, so a swap would not show in the size.
  AppendDouble(bytes, institution.totalShares);
  AppendDouble(bytes, institution.netAssets);
  AppendLittleEndian(bytes, institution.filterKey);
  return bytes;
}

std::string EncodeFundRank(int32_t securityId, int32_t rating, int32_t previousRating) {
  std::string bytes;
  AppendLittleEndian(bytes, securityId);
  // These zeros keep the two ratings at offsets 8 and 12.
  AppendZeros(bytes, 4);
  AppendLittleEndian(bytes, rating);
  AppendLittleEndian(bytes, previousRating);
  return bytes;
}

std::string EncodeFundRisk(int32_t securityId, const std::string& risk, const std::string& previousRisk,
                           float stockPosition) {
  std::string bytes;
  AppendLittleEndian(bytes, securityId);
  AppendZeros(bytes, 4);
  AppendText(bytes, risk, 30);
  AppendText(bytes, previousRisk, 30);
  AppendFloat(bytes, stockPosition);
  return bytes;
}

std::string EncodeManagerTenure(const ManagerTenure& tenure) {
  std::string bytes;
  AppendLittleEndian(bytes, tenure.managerId);
  // The 10-byte name puts the five integers at offset 14 and the three floats at 34.
  AppendText(bytes, tenure.managerName, 10);
  for (const int32_t value : {tenure.securityId, tenure.startDate, tenure.endDate, tenure.rank, tenure.peers})
    AppendLittleEndian(bytes, value);
  for (const float value : {tenure.indexChange, tenure.fundReturn, tenure.peerAverage}) AppendFloat(bytes, value);
  return bytes;
}

std::string EncodeCompanyGrowth(int32_t institutionId, const std::array<float, 5>& growth,
                                const std::array<int32_t, 5>& ranks) {
  std::string bytes;
  AppendLittleEndian(bytes, institutionId);
  AppendZeros(bytes, 8);
  // Growth and rank alternate, period by period, instead of forming two separate arrays. Period i
  // has its growth at 12 + 8i and its rank at 16 + 8i: the one-year pair, i = 2, is at 28 and 32.
  // Both arrays have five elements by type, so one bound serves both.
  for (size_t i = 0; i < growth.size(); ++i) {
    AppendFloat(bytes, growth[i]);
    AppendLittleEndian(bytes, ranks[i]);
  }
  AppendZeros(bytes, 4);
  return bytes;
}

}  // namespace Qn::Services
