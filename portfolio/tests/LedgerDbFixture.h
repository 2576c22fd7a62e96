#pragma once
// A fresh ledger database per test, with the process-wide connection opened
// on it; afterwards the connection is closed and forgets its string, so the
// next test starts as a process that never opened it.
#include <gtest/gtest.h>

#include "core/tests/AdoTestDatabase.h"
#include "data/dictionary/BasicInterest.h"
#include "portfolio/ledger/db/CDBConnection.h"

namespace Qn::AM::Testing {

class LedgerDbTest : public Qn::Core::Testing::AdoTest {
 protected:
  LedgerDbTest() { Forget(); }
  ~LedgerDbTest() override {
    CDBConnection::SetStatementHook(nullptr);
    Forget();
    // A new account's rate table asks for the benchmark rates; without a data
    // layer that load fails and would stay failed for the tests after.
    Data::BasicInterest::GetInstance()->Clear();
  }


 public:
  using AdoTest::Records;

  // Closes, and fails an open so that no statement reconnects.
  static void Forget() {
    CDBConnection::GetInstance()->Close();
    CDBConnection::GetInstance()->Open(u"");
  }

  int OpenLedger() { return CDBConnection::GetInstance()->Open(ConnectionString(u"Asset.mdb")); }
};

}  // namespace Qn::AM::Testing
