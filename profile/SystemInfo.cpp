/*
 * Serves server addresses from a table whose section and key names are fixed in code and whose
 * values come from the INI file. _Init writes the names, IniMethod fills in the values by them,
 * and TableToMember then copies six into members. Lookups search the table first and read the file
 * just for names it lacks. The net id decides the file name, so it has to be set before the path
 * is built.
 */
#include "profile/SystemInfo.h"

#include <iterator>

#include "core/datetime/DateTime.h"
#include "core/table/Table_ADO.h"
#include "profile/IniMethod.h"
#include "profile/SystemPath.h"

namespace Qn::Core {

namespace {

struct Setting {
  const char16_t* section;
  const char16_t* key;
};

// The settings every load reads, in row order.
constexpr Setting kSettings[] = {
    {u"Update", u"Program"},
    {u"Update", u"Auth"},
    {u"File", u"KLine"},
    {u"File", u"HisHq"},
    {u"File", u"PIEFile"},
    {u"Info", u"Web"},
    {u"Info", u"QnSearch"},
    {u"Info", u"info_server"},
    {u"File", u"security_cur_volume"},
    {u"File", u"security_pre5days_volume"},
    {u"File", u"ah_line"},
    {u"File", u"RealMine"},
    {u"File", u"BondBase"},
    {u"HQ", u"40030115"},
    {u"HQ", u"40030116"},
    {u"HQ", u"40039999"},
    {u"HQ", u"40030057"},
    {u"Info", u"Comment"},
    {u"Info", u"Report"},
    {u"Info", u"LatestNews"},
    {u"File", u"HomePage"},
    {u"Info", u"PopInfo"},
    {u"Info", u"popSubject"},
    {u"File", u"Fund_Inc_data"},
    {u"Info", u"WebZHZD"},
    {u"Info", u"WebFXPH"},
    {u"File", u"FundNavRaiseRate"},
};

}  // namespace

CString SystemInfo::GetServerAddr(CString section, CString key) const {
  // Without a table there is no storage yet; leaving here also avoids using m_pAccessMethod below.
  if (!m_pTable)
    return CString();
  for (uint32_t row = 0; row < m_pTable->GetRowCount(); ++row) {
    CString rowSection, rowKey;
    m_pTable->GetCellString(0, row, rowSection);
    m_pTable->GetCellString(1, row, rowKey);
    // A listed setting with an empty value returns empty here, without another look in the file.
    if (rowSection.CompareNoCase(section) == 0 && rowKey.CompareNoCase(key) == 0) {
      CString value;
      m_pTable->GetCellString(2, row, value);
      return value;
    }
  }
  // Callers also ask for keys beyond the fixed list (per-market and
  // per-mission addresses).
  return ReadIniValue(m_pAccessMethod->GetPath(), section, key);
}

// The number is an index into kSettings, so reordering that list changes what callers get: row 2
// is File/KLine, row 26 File/FundNavRaiseRate, and 27 gives an empty text.
CString SystemInfo::GetServerAddr(int row) const {
  if (row < 0 || static_cast<size_t>(row) >= std::size(kSettings))
    return CString();
  return GetServerAddr(kSettings[row].section, kSettings[row].key);
}

bool SystemInfo::_Init() {
  if (!m_bInit) {
    InitStorage(std::make_unique<IniMethod>(), {dtype_val_string, dtype_val_string, dtype_val_string},
                std::size(kSettings));
    // IniMethod::LoadTable looks each value up by the names in columns 0 and 1, so they must be in
    // place before the first load.
    for (uint32_t row = 0; row < std::size(kSettings); ++row) {
      m_pTable->SetCell(0, row, CString(kSettings[row].section));
      m_pTable->SetCell(1, row, CString(kSettings[row].key));
    }
    const MorLib::DateTime now = MorLib::DateTime::getCurrentTime();
    // Decimal packing as yyyymmdd: month 3 and day 5 add 305 to the year times 10000.
    m_nCurDate = m_nCurHqDate = now.GetYear() * 10000 + now.GetMonth() * 100 + now.GetDay();
  }
  return m_bInit;
}

CString SystemInfo::_GetPath() {
  // The program path already ends with a separator; net id 0, the initial value, gives
  // ServerList0.ini.
  return SystemPath::GetInstance()->GetExePath() + FormatString(u"ServerList%d.ini", m_nNetId);
}

bool SystemInfo::TableToMember() {
  // These are copies: they change when this runs again, not when a table cell does.
  m_strKLineUrl = GetServerAddr(u"File", u"KLine");
  m_strPIEFileUrl = GetServerAddr(u"File", u"PIEFile");
  m_strHishqUrl = GetServerAddr(u"File", u"HisHq");
  m_strUpdateUrl = GetServerAddr(u"Update", u"Program");
  m_strWebUrl = GetServerAddr(u"Info", u"Web");
  m_strQNSearchUrl = GetServerAddr(u"Info", u"QnSearch");
  return true;
}

// Nothing to write back and nothing to default: a save writes the values as
// loaded, and a missing file loads as empty values.
bool SystemInfo::MemberToTable() { return true; }

bool SystemInfo::LoadDefault() { return MemberToTable(); }

}  // namespace Qn::Core
