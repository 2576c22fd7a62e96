#include "data/status/DataStatus.h"

#include <charconv>
#include <string>

#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"
#include "profile/SystemPath.h"

namespace Qn::Data {

namespace {

constexpr DWORD kValueUnits = 201;  // 200 characters and the terminator

CString Key(const char16_t* format, int32_t number) {
  CString key;
  key.Format(format, number);
  return key;
}

template <size_t Bits>
void Set(std::unordered_map<int32_t, std::bitset<Bits>>& switches, bool on, int32_t kind, int32_t market) {
  const auto found = switches.find(market);
  if (kind >= 0 && kind < static_cast<int32_t>(Bits) && found != switches.end())
    found->second.set(static_cast<size_t>(kind), on);
}

template <size_t Bits>
bool Get(const std::unordered_map<int32_t, std::bitset<Bits>>& switches, int32_t kind, int32_t market) {
  const auto found = switches.find(market);
  return kind >= 0 && kind < static_cast<int32_t>(Bits) && found != switches.end() &&
         found->second.test(static_cast<size_t>(kind));
}

}  // namespace

DataStatus* DataStatus::GetInstance() {
  static DataStatus instance;
  return &instance;
}

CString DataStatus::GetStrDataFromIni(const CString& folder, const CString& file, const CString& section,
                                      const CString& key) {
  CString value;
  GetPrivateProfileString(section, key, u"", value.GetBuffer(kValueUnits), kValueUnits, folder + u"\\" + file);
  value.ReleaseBuffer();
  value.Trim();
  return value;
}

int DataStatus::GetIntDataFromIni(const CString& folder, const CString& file, const CString& section,
                                  const CString& key) {
  const std::string text = ToUtf8(GetStrDataFromIni(folder, file, section, key).Str());
  int value = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{})
    return 0;
  return value;
}

int DataStatus::GetExFileIdFromIni(const CString& folder, const CString& key) {
  return GetIntDataFromIni(folder, u"data_exfile.ini", u"exfiles", key);
}

void DataStatus::LoadDataStatusArray(int32_t market, bool all) {
  const CString folder = Core::SystemPath::GetInstance()->GetSystemDataPath();
  const CString file = u"data_load.ini";
  const int count = GetIntDataFromIni(folder, file, u"market_list", u"mlcount");
  for (int i = 1; i <= count; ++i) {
    const CString section = GetStrDataFromIni(folder, file, u"market_list", Key(u"ml%d", i));
    const std::string id = ToUtf8(section.Str());
    int32_t listed = 0;
    std::from_chars(id.data(), id.data() + id.size(), listed);
    if (!all && listed != market)
      continue;
    std::bitset<kSecurityKinds> security;
    for (int32_t k = 1; k <= kSecurityKinds; ++k)
      security[static_cast<size_t>(k - 1)] =
          GetStrDataFromIni(folder, file, section, Key(u"security_data_load_%d", k)) == CString(u"1");
    std::bitset<kGlobalKinds> global;
    for (int32_t k = 1; k <= kGlobalKinds; ++k)
      global[static_cast<size_t>(k - 1)] =
          GetStrDataFromIni(folder, file, section, Key(u"global_data_load_%d", k)) == CString(u"1");
    securitySwitches[listed] = security;
    globalSwitches[listed] = global;
    if (!all)
      return;
  }
}

void DataStatus::SetSecurityDataLoadStatus(bool on, tag_DataFile_type kind, int32_t market) {
  Set(securitySwitches, on, kind, market);
}

bool DataStatus::GetSecurityDataLoadStatus(tag_DataFile_type kind, int32_t market) const {
  return Get(securitySwitches, kind, market);
}

void DataStatus::SetGlobalDataLoadStatus(bool on, tag_GlobalData_type kind, int32_t market) {
  Set(globalSwitches, on, kind, market);
}

bool DataStatus::GetGlobalDataLoadStatus(tag_GlobalData_type kind, int32_t market) const {
  return Get(globalSwitches, kind, market);
}

}  // namespace Qn::Data
