#pragma once
// The base of the profile records: a record keeps its data as a one-table
// image (a database-free Table_ADO) and moves it to and from its file
// through its storage strategy. A derived record chooses the file, the
// columns and rows, the mapping of members to cells and the defaults.
#include <initializer_list>
#include <memory>

#include "core/table/DataType.h"
#include "platform/base/CString.h"
#include "profile/AccessMethod.h"

namespace Qn::Core {

class Table_ADO;

class UserConf {
 public:
  UserConf();
  // A record owns its strategy and its table: a copy starts uninitialised,
  // and an assignment keeps the target's own.
  UserConf(const UserConf&);
  UserConf& operator=(const UserConf&);
  virtual ~UserConf();

  // Initialises on the first call, reads the file (LoadDefault when that
  // fails) and copies the table into the members.
  virtual bool Load();
  // Copies the members into the table and writes the file; false before the
  // first Load.
  virtual bool Save();

  // Makes the strategy with the path and the table on the first load; the
  // path is taken then.
  virtual bool _Init() = 0;
  virtual CString _GetPath() = 0;
  virtual bool MemberToTable() = 0;
  virtual bool TableToMember() = 0;
  virtual bool LoadDefault() = 0;

 protected:
  // The common part of _Init: takes the strategy with _GetPath(), marks the
  // record initialised and makes the table with the columns (empty field
  // names) and the rows.
  void InitStorage(std::unique_ptr<AccessMethod> method, std::initializer_list<tagDataType> columns,
                   uint32_t rows);

  std::unique_ptr<AccessMethod> m_pAccessMethod;
  bool m_bInit = false;
  std::unique_ptr<Table_ADO> m_pTable;
};

}  // namespace Qn::Core
