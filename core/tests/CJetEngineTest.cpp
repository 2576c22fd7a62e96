/*
 * Checks that the static calls of CJetEngine return 1 on success and 0 on failure, working on the
 * databases of the shared test fixture.
 */
#include "core/ado/CJetEngine.h"

#include <gtest/gtest.h>

#include "core/ado/AdoConnection.h"
#include "core/tests/AdoTestDatabase.h"

namespace Qn::Core::Testing {
namespace {

using JetEngineTest = AdoTest;

TEST_F(JetEngineTest, CompactsIntoANewFile) {
  Run({u"Create Table t (n INTEGER)", u"Insert Into t Values (5)"});
  EXPECT_EQ(CJetEngine::CompactDatabase(ConnectionString(u"Asset.mdb"), ConnectionString(u"Compact.mdb")), 1);
  EXPECT_EQ(CJetEngine::CompactDatabase(ConnectionString(u"Asset.mdb"), ConnectionString(u"Compact.mdb")), 0)
      << "the destination exists";
  // A missing source fails with 0, and so does a destination string that names no file.
  EXPECT_EQ(CJetEngine::CompactDatabase(ConnectionString(u"Missing.mdb"), ConnectionString(u"Other.mdb")), 0);
  EXPECT_EQ(CJetEngine::CompactDatabase(ConnectionString(u"Asset.mdb"), u"uid=;"), 0);
  // Reading the row back from the copy shows that the data came across, not merely that a file was
  // made.
  db.Open(ConnectionString(u"Compact.mdb"));
  EXPECT_EQ(Records(u"Select n From t").Str(), u"5;");
}

TEST_F(JetEngineTest, RefreshCacheNeedsAnOpenConnection) {
  EXPECT_EQ(CJetEngine::RefreshCache(db.GetActiveConnection().get()), 1);
  db.Close();
  EXPECT_EQ(CJetEngine::RefreshCache(db.GetActiveConnection().get()), 0);
  EXPECT_EQ(CJetEngine::RefreshCache(nullptr), 0);
}

}  // namespace
}  // namespace Qn::Core::Testing
