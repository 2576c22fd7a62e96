#pragma once
// The read-only ledger queries of the portfolio's pages and charts: each
// derived class knows the per-account table it reads and its SELECT text;
// Query runs that text through the ledger connection. Nothing here writes.
#include "platform/base/CString.h"
#include "portfolio/ledger/db/CQnAMRecordSet.h"

namespace Qn::AM::LC {
class CAssetAccount;
}

namespace Qn::AM::OpFn {

class CBasicQuery {
 public:
  CBasicQuery() = default;
  virtual ~CBasicQuery() = default;

  // The SELECT text; empty when the account, its details or a table name is
  // missing, which means there is nothing to run.
  virtual CString GetSQL();

  // Empties the result, then runs GetSQL's text into it. 0 with an empty
  // result for an empty text or a database error; non-zero on success.
  int Query(CQnAMRecordSet& result);

 protected:
  // The login session's current account, or null.
  static LC::CAssetAccount* CurrentAccount();
  // A query made without an account keeps the first current account it sees.
  static LC::CAssetAccount* Bind(LC::CAssetAccount*& account);
  // The name when it is a plain SQL name, else empty: only such names are
  // pasted into a statement.
  static CString SafeName(const CString& tableName);
  // The account's table for the event type code as SafeName gives it; empty
  // without an account.
  static CString EventTable(const LC::CAssetAccount* account, int code);
};

}  // namespace Qn::AM::OpFn
