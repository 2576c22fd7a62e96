#pragma once
// A ledger dump: a folder of table files holding the six system tables
// ("<folder>\SysUser.xml" ...) and, in a sub-folder per account, the account's
// six data tables ("<folder>\<account>\<table name>.xml"), each in the column
// layout of the build that wrote it.
#include <vector>

#include "platform/base/CString.h"

namespace Qn::AM::DataManage {

struct CXmlDump {
  CString folder;                 // without a trailing separator
  std::vector<CString> accounts;  // the accounts restored so far
  // What a restore could not bring back: accounts left out for a missing or
  // refused system row, and rows skipped as (nearly) empty. An upgrade fails
  // on either, so that nothing is lost without the old database kept.
  std::vector<CString> lostAccounts;
  int skippedRows = 0;
};

}  // namespace Qn::AM::DataManage
