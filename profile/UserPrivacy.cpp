/*
 * Maps the saved login to a single table row, with one field list serving both directions so that
 * reading and writing cannot disagree on a column. Load goes from the archive strategy through the
 * table to the members, and fails when the file cannot be read.
 */
#include "profile/UserPrivacy.h"

#include "core/table/Table_ADO.h"
#include "profile/ArchiveFileMethod.h"
#include "profile/SystemPath.h"

namespace Qn::Core {

namespace {

constexpr uint32_t kColumns = 12;

}  // namespace

bool UserPrivacy::_Init() {
  if (!m_bInit) {
    // These types must keep the order of the columns in ForEachField: column 2, for example, is an
    // integer because it feeds m_nReserved.
    InitStorage(std::make_unique<ArchiveFileMethod>(),
                {dtype_val_string, dtype_val_string, dtype_int4, dtype_int4, dtype_int4, dtype_val_string,
                 dtype_int4, dtype_val_string, dtype_val_string, dtype_val_string, dtype_int4, dtype_val_string},
                1);
  }
  return true;
}

CString UserPrivacy::_GetPath() { return SystemPath::GetInstance()->GetExePath() + u"Login.bin"; }

// The callback is called with both CString and int32_t members, so callers pass a lambda with an
// auto parameter.
template <class Copy>
bool UserPrivacy::ForEachField(Copy copy) {
  if (m_pTable->GetRowCount() != 1 || m_pTable->GetColCount() != kColumns)
    return false;
  copy(0, m_strUserName);
  copy(1, m_strUserPwd);
  copy(2, m_nReserved);
  copy(3, m_nProductId);
  copy(4, m_nNetId);
  copy(5, m_proxy.m_strHost);
  copy(6, m_proxy.m_nPort);
  copy(7, m_proxy.m_strDomain);
  copy(8, m_proxy.m_strUserName);
  copy(9, m_proxy.m_strPassword);
  copy(10, m_nBankId);
  copy(11, m_strTransactionID);
  return true;
}

bool UserPrivacy::TableToMember() {
  return ForEachField([this](uint32_t col, auto& member) { m_pTable->GetCell(col, 0, member); });
}

bool UserPrivacy::MemberToTable() {
  return ForEachField([this](uint32_t col, const auto& member) { m_pTable->SetCell(col, 0, member); });
}

bool UserPrivacy::LoadDefault() { return false; }

}  // namespace Qn::Core
