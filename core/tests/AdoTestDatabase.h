#pragma once
// A test that owns a fresh database file in its own temporary folder,
// opened through the wrapper with the ledger's form of connection string.
#include <gtest/gtest.h>

#include <initializer_list>

#include "core/ado/CADODatabase.h"
#include "core/ado/CADORecordset.h"
#include "platform/base/tests/TempFolder.h"

namespace Qn::Core::Testing {

class AdoTest : public ::testing::Test {
 protected:
  AdoTest() {
    folder.WriteFile("Asset.mdb", "");
    db.Open(ConnectionString(u"Asset.mdb"));
  }

  CString ConnectionString(const std::u16string& file) const {
    return u"DBQ=" + folder.Windows(file) + u";DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)};uid=;PWD=;";
  }

  void Run(std::initializer_list<const char16_t*> statements) {
    for (const char16_t* statement : statements) db.Execute(statement);
  }

  // The query's records, fields joined by '|', each record ended by ';'.
  CString Records(const CString& query) {
    CADORecordset recordset(&db);
    return recordset.Open(query, CADORecordset::openQuery) && !recordset.IsEOF() ? recordset.GetString(u"|", u";")
                                                                                 : CString();
  }

  TempFolder folder;
  CADODatabase db;
};

}  // namespace Qn::Core::Testing
