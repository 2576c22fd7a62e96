#pragma once
// The storage strategy of a profile record: moves the record's one-table
// image to and from its file.
#include "platform/base/CString.h"

namespace Qn::Core {

class Table_ADO;

class AccessMethod {
 public:
  AccessMethod() = default;
  AccessMethod(const AccessMethod&) = delete;
  AccessMethod& operator=(const AccessMethod&) = delete;
  virtual ~AccessMethod() = default;

  // False for a null table, otherwise SaveTable or LoadTable.
  virtual bool Save(Table_ADO* table);
  virtual bool Load(Table_ADO* table);
  virtual bool SaveTable(Table_ADO* table) = 0;
  virtual bool LoadTable(Table_ADO* table) = 0;

  // The full path of the file; empty until the owning record sets it.
  const CString& GetPath() const { return m_strPath; }
  void SetPath(const CString& path) { m_strPath = path; }

 private:
  CString m_strPath;
};

}  // namespace Qn::Core
