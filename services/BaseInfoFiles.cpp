/*
 * Builds the bytes of two fixed-size records and of the load-switch ini text. The record encoders
 * append field after field in file order, so the order of the calls is the layout. The ini is put
 * together as ASCII and widened to UTF-16LE in one last step.
 */
#include "services/BaseInfoFiles.h"

#include <algorithm>

#include "services/RecordFields.h"

namespace Qn::Services {

namespace {

constexpr int32_t kSecurityKinds = 69;
constexpr int32_t kGlobalKinds = 16;

bool Contains(const std::vector<int32_t>& kinds, int32_t kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The keys "<prefix>1" .. "<prefix>count", "1" for the kinds listed.
std::string SwitchLines(const char* prefix, int32_t count, const std::vector<int32_t>& on) {
  std::string lines;
  // Keys count from 1 and kinds from 0: kind 0 turns on key 1, and kind 68 key 69. A listed kind
  // outside the range matches no key and is ignored.
  for (int32_t key = 1; key <= count; ++key)
    lines += prefix + std::to_string(key) + (Contains(on, key - 1) ? "=1\r\n" : "=0\r\n");
  return lines;
}

// The ini text is ASCII, so each character is one UTF-16 unit.
std::string Utf16LeWithMark(const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  for (const char c : ascii) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

}  // namespace

std::string EncodeBaseInfoRecord(const BaseInfoRecord& record) {
  std::string bytes;
  for (const int32_t value : {record.id, record.security1Id, record.institutionId})
    AppendLittleEndian(bytes, value);
  AppendText(bytes, record.name, 100);
  AppendLittleEndian(bytes, record.subKindMark);
  // One byte only, which puts the type id at the odd offset 117; the fields are therefore appended
  // singly, not copied as a struct.
  bytes += static_cast<char>(record.status);
  AppendLittleEndian(bytes, record.typeId);
  AppendLittleEndian(bytes, record.marketId);
  AppendText(bytes, record.code, 20);
  // The fields before this take 12 + 100 + 4 + 1 + 4 + 4 + 20 = 145 bytes, and 256 zeros complete
  // the 401.
  AppendZeros(bytes, 256);
  return bytes;
}

std::string EncodeCustomIndexRecord(const CustomIndexRecord& record) {
  std::string bytes;
  AppendLittleEndian(bytes, record.id);
  AppendText(bytes, record.name, 11);
  return bytes;
}

std::string EncodeDataLoadIni(const std::vector<MarketLoadSwitches>& markets) {
  std::string text = "[market_list]\r\nmlcount=" + std::to_string(markets.size()) + "\r\n";
  for (size_t i = 0; i < markets.size(); ++i)
    text += "ml" + std::to_string(i + 1) + "=" + std::to_string(markets[i].marketId) + "\r\n";
  // The sections are named by market id, not by position in the list above.
  for (const MarketLoadSwitches& market : markets)
    text += "[" + std::to_string(market.marketId) + "]\r\n" +
            SwitchLines("security_data_load_", kSecurityKinds, market.securityKinds) +
            SwitchLines("global_data_load_", kGlobalKinds, market.globalKinds);
  return Utf16LeWithMark(text);
}

}  // namespace Qn::Services
