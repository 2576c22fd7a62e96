#include "portfolio/ledger/db/CDataTab.h"

#include <cstdlib>

#include "platform/base/Clock.h"
#include "portfolio/ledger/db/CDBConnection.h"

namespace Qn::AM::GL {

namespace {

// Draws of the random part before a name is taken whatever it holds.
constexpr int kNameAttempts = 1000;

}  // namespace

void QueryTable(const WCHAR* statement, CQnAMRecordSet& result) {
  if (!statement) {
    result.Clear();
    return;
  }
  CDBConnection::Query(statement, result);
}

void QueryTable(const WCHAR* statement, const std::vector<_variant_t>& values, CQnAMRecordSet& result) {
  if (!statement) {
    result.Clear();
    return;
  }
  CDBConnection::Query(statement, values, result);
}

CString MakeDataTableName(const CString& prefix, const SYSTEMTIME& localTime, int random) {
  CString stamp;
  stamp.Format(u"%04d%02d%02d_%02d%02d%02d_%03d_%03ld", int{localTime.wYear}, int{localTime.wMonth},
               int{localTime.wDay}, int{localTime.wHour}, int{localTime.wMinute}, int{localTime.wSecond},
               int{localTime.wMilliseconds}, int32_t{random});
  CString name;
  name.Format(u"%s%s%s", u"UT_", static_cast<const WCHAR*>(prefix), static_cast<const WCHAR*>(stamp));
  return name;
}

void CDataTab::GenerateName() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  CString name;
  // Tables made within one millisecond share the stamp; the random part
  // tells them apart, drawn again while it names a table that exists.
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    name = MakeDataTableName(GetNamePrefix(), now, std::rand() % 999 + 100);
    CQnAMRecordSet probe;
    if (!CDBConnection::Query(TableStatement(u"Select * from %s Where 1=0", name), probe)) break;
  }
  BindName(name);
}

bool CDataTab::Create() {
  if (IsBound()) return false;
  GenerateName();
  if (!CreateTable(GetTableName())) return false;
  return InsertDefaultRows();
}

bool CDataTab::CreateWithName(const CString& name) {
  if (name.IsEmpty()) return Create();
  if (!CreateTable(name)) return false;
  BindName(name);
  return true;
}

bool CDataTab::CreateTable(const CString& name) {
  CTableDef def;
  GetColDefs(def);
  def.SetTableName(name);  // the definition names the table to create, bound or not
  CString statement;
  def.BuildCreateSql(statement);
  if (statement.IsEmpty()) return false;
  return CDBConnection::Execute(statement) != 0;
}

bool CDataTab::Drop() {
  if (!ExecuteOnTable(u"Drop Table %s")) return false;
  BindName(CString());
  return true;
}

bool CDataTab::DeleteAll() { return ExecuteOnTable(u"delete from %s"); }

}  // namespace Qn::AM::GL
