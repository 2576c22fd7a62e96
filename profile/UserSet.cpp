/*
 * Keeps one INI entry in a one-row table of section, key and value. Only the value cell moves to
 * and from the member; the other two cells tell the strategy which entry to use.
 */
#include "profile/UserSet.h"

#include "core/base/OS.h"
#include "core/table/Table_ADO.h"
#include "profile/IniMethod.h"
#include "profile/SystemPath.h"
#include "profile/UserName.h"

namespace Qn::Core {

namespace {

bool HasOneSetting(const Table_ADO& table) { return table.GetRowCount() == 1 && table.GetColCount() == 3; }

}  // namespace

bool UserSet::_Init() {
  // The name comes from the login hand-over and becomes a folder.
  if (!IsValidUserName(m_strUser))
    return false;
  if (!m_bInit) {
    // InitStorage calls _GetPath, which creates the user's folder, so the name check has to come
    // first.
    InitStorage(std::make_unique<IniMethod>(), {dtype_val_string, dtype_val_string, dtype_val_string}, 1);
    m_pTable->SetCell(0, 0, CString(u"UserSet"));
    m_pTable->SetCell(1, 0, CString(u"ExUrl"));
  }
  return true;
}

CString UserSet::_GetPath() {
  const CString folder = SystemPath::GetInstance()->GetUserPath() + u'\\' + m_strUser;
  MorLib::OS::CreatePath(folder);
  return folder + u"\\User.ini";
}

bool UserSet::TableToMember() {
  if (!HasOneSetting(*m_pTable))
    return false;
  m_pTable->GetCell(2, 0, m_strExUrl);
  return true;
}

bool UserSet::MemberToTable() {
  if (!HasOneSetting(*m_pTable))
    return false;
  m_pTable->SetCell(2, 0, m_strExUrl);
  return true;
}

// A missing file does not lead here, because IniMethod then loads an empty value and succeeds.
bool UserSet::LoadDefault() { return false; }

}  // namespace Qn::Core
