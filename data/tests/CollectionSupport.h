#pragma once
// The world of the collection tests: a kind table whose small ranges name
// trade entities (1000-1999), the kinds' own collections (1-99), collections
// (7000-7999), indicator items (kind 4), indices (8000-8999, kind 5) with a
// sub-kind (8000-8499, kind 6), and a process-wide collection manager.
#include <cstdint>
#include <string>
#include <vector>

#include "data/datafile/ObjectKindTable.h"
#include "data/dictionary/CollectionManager.h"
#include "data/tests/DataFileSupport.h"

// Ids of collections or of their items.
using Ids = std::vector<int>;

// Writes a file into the system data folder for the length of the test; its Windows path.
CString WriteSystemDataFile(const std::string& name, const std::string& content);

class CollectionTest : public DataFileTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A collection of the form holding the items (added without kind test).
  static Qn::Data::Collection Of(bool vector, const std::vector<int>& items, int32_t id = 0);
  // A sample file: a 20-byte head, then blocks {id, n, ids}.
  static std::string Samples(const std::vector<std::vector<int32_t>>& blocks);

  Qn::Data::CollectionManager* manager = nullptr;
};

// A collections INI, index file and start-up sample files in the system data
// folder, and Init over them.
class CollectionManagerTest : public CollectionTest {
 protected:
  void SetUp() override;

  // A 146-byte index record.
  static std::string IndexRecord(int32_t id, const std::string& name, int32_t treeToUse, int32_t parent);
  static void Ini(const char16_t* section, const CString& key, const CString& value);
  // The start-up sample files: {file name, the collection it belongs to}.
  struct StartUpSample {
    const char16_t* file;
    int32_t belong;
  };
  static void StartUpSamples(const std::vector<StartUpSample>& files);
  // The tree of the tests' index file (kind 3's collection 3 at the top):
  // 7001 with 7002 and 7003 below, 7010 under the unregistered 7999, the
  // index 8100 in tree 6, and 500 without kind.
  static std::string IndexFile();
  // A fresh process-wide manager, Init over the INI; waits for the trees.
  bool InitFresh();

  static CString IniPath();
};
