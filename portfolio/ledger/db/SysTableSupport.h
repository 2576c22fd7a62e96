#pragma once
// What the system-table classes share, and the ledger's other code too: the
// log line, the key of a new system row, the value of an empty time, and the
// making and dropping of an account's tables.
#include "core/ado/Variant.h"
#include "platform/base/CString.h"

namespace Qn::AM::GL {

// Writes one line to the system log, as the connection's own lines go.
void WriteLedgerLog(const CString& text);
// The same for a message with one "%s": a table name, a key or an account name.
void WriteLedgerLog(const WCHAR* format, const CString& name);

// Creates a per-account table of the class: under `name` when the names are
// kept (a new name when it is empty), else under a new name with its default
// rows. The table's name on success, empty text otherwise.
template <class Table>
CString CreateAccountTable(const CString& name, bool keepNames) {
  Table table{CString()};
  const bool made = keepNames ? table.CreateWithName(name) : table.Create();
  return made ? table.GetTableName() : CString();
}

template <class Table>
bool DropAccountTable(const CString& name) {
  Table table{name};
  return table.Drop();
}

// Drops an account's tables one after another: a failed drop is logged with
// its message and the table's name, and the rest are still dropped.
class AccountTableDrops {
 public:
  template <class Table>
  void Drop(const CString& name, const WCHAR* failure) {
    if (name.IsEmpty() || DropAccountTable<Table>(name)) return;
    WriteLedgerLog(failure, name);
    m_allDropped = false;
  }
  bool AllDropped() const { return m_allDropped; }

 private:
  bool m_allDropped = true;
};

// "yyyymmdd_hhmmss_mmm" of the local time: the key (F_NAME) of a new row of
// the SysAccountDetail, SysAssetEvent or SysSetting table named. While a row
// of that table holds the stamp, the next millisecond's is taken, so that
// accounts made within one millisecond still get keys of their own.
CString MakeSysRowKey(const CString& tableName);

// A date-time value for a statement: its text, or NULL for an empty time.
_variant_t DateTimeValue(const CString& text);

}  // namespace Qn::AM::GL
