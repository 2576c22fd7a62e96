/*
 * Runs the shared load and save sequence and calls into the derived record for its path, layout,
 * mapping and defaults.
 */
#include "profile/UserConf.h"

#include "core/table/Table_ADO.h"

namespace Qn::Core {

UserConf::UserConf() = default;

UserConf::UserConf(const UserConf&) {}

UserConf& UserConf::operator=(const UserConf&) { return *this; }

UserConf::~UserConf() = default;

bool UserConf::Load() {
  if (!m_bInit && !_Init())
    return false;
  // A LoadDefault that returns true must leave its values in the table, because TableToMember
  // reads from there next.
  if (!m_pAccessMethod->Load(m_pTable.get()) && !LoadDefault())
    return false;
  return TableToMember();
}

bool UserConf::Save() {
  // A table implies a strategy too, since InitStorage sets both.
  if (!m_pTable || !MemberToTable())
    return false;
  return m_pAccessMethod->Save(m_pTable.get());
}

void UserConf::InitStorage(std::unique_ptr<AccessMethod> method, std::initializer_list<tagDataType> columns,
                           uint32_t rows) {
  m_pAccessMethod = std::move(method);
  m_pAccessMethod->SetPath(_GetPath());
  m_bInit = true;
  m_pTable = std::make_unique<Table_ADO>(nullptr);
  for (tagDataType type : columns)
    m_pTable->AddCol(type, CString());
  m_pTable->AddRow(rows);
}

}  // namespace Qn::Core
