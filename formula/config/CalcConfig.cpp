#include "formula/config/CalcConfig.h"

#include "formula/config/CfgManager.h"
#include "platform/base/PrivateProfile.h"

namespace {

constexpr DWORD kCalcConfigTextUnits = 256;  // 255 characters and the end

}  // namespace

CString CalcConfigPath() { return CfgManager::GetInstance()->GetCommonIndicatorPath() + u"config.ini"; }

CString ReadCalcConfig(const CalcConfigText& entry) {
  WCHAR value[kCalcConfigTextUnits] = {};
  GetPrivateProfileStringW(entry.section, entry.key, entry.defaultValue, value, kCalcConfigTextUnits,
                           CalcConfigPath());
  return value;
}

int ReadCalcConfig(const CalcConfigInt& entry) {
  return static_cast<int>(GetPrivateProfileIntW(entry.section, entry.key, entry.defaultValue, CalcConfigPath()));
}

bool WriteCalcConfig(const CalcConfigText& entry, const CString& value) {
  return WritePrivateProfileStringW(entry.section, entry.key, value, CalcConfigPath()) != FALSE;
}

bool WriteCalcConfig(const CalcConfigInt& entry, int value) {
  CString text;
  text.Format(u"%d", value);
  return WriteCalcConfig(CalcConfigText{entry.section, entry.key, u""}, text);
}
