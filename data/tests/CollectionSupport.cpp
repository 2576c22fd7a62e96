/*
 * Sets up what the collection tests run against: a kind table loaded from a file written on the
 * spot, a process-wide collection manager and, for the manager tests, an INI and an index file in
 * the system data folder. The kind table is loaded before the manager is created, and TearDown
 * takes them down in reverse. A manager test adds its INI entries and sample files first and then
 * calls InitFresh, since Init works from what lies on disk at that moment.
 */
#include "data/tests/CollectionSupport.h"

#include "data/datafile/GlobalDataSources.h"
#include "data/status/DataStatus.h"
#include "data/tests/ProcessFiles.h"
#include "data/tests/RecordBytes.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"
#include "profile/SystemPath.h"
#include "services/DataFileRecords.h"

using namespace Qn::Data;

void CollectionTest::SetUp() {
  DataFileTest::SetUp();
  using Qn::Services::EncodeObjectKind;
  // The range of kind 6 lies inside that of kind 5, so an id such as 8100 falls into both, while
  // 500 falls into none.
  Write("globalindex.dat", EncodeObjectKind({1, "交易实体", 1000, 1999, 0}) + EncodeObjectKind({2, "分类", 1, 99, 0}) +
                               EncodeObjectKind({3, "集合", 7000, 7999, 0}) +
                               EncodeObjectKind({4, "指标", 39900000, 39999999, 0}) +
                               EncodeObjectKind({5, "指数", 8000, 8999, 0}) +
                               EncodeObjectKind({6, "类别指数", 8000, 8499, 5}));
  ObjectKindTable* kinds = ObjectKindTable::CreateInstance();
  kinds->SetPath(temp.Windows(u"globalindex.dat"));
  kinds->Clear();
  ASSERT_TRUE(kinds->Load());
  manager = CollectionManager::CreateInstance();
}

void CollectionTest::TearDown() {
  CollectionManager::DeleteInstance();
  ObjectKindTable::DeleteInstance();
  DataFileTest::TearDown();
}

Collection CollectionTest::Of(bool vector, const std::vector<int>& items, int32_t id) {
  Collection collection(id);
  collection.SetSampleInVector(vector);
  for (const int item : items)
    collection.AddItem1(item);
  return collection;
}

std::string CollectionTest::Samples(const std::vector<std::vector<int32_t>>& blocks) {
  RecordBytes bytes;
  // Twenty zero bytes stand for the head. The count inside a block is the caller's own number and
  // is not compared with the ids that follow.
  bytes.Fill(20, '\0');
  for (const std::vector<int32_t>& block : blocks)
    for (const int32_t value : block)
      bytes.I32(value);
  return bytes.bytes;
}

void CollectionManagerTest::SetUp() {
  CollectionTest::SetUp();
  // The status object is process-wide, so the flag an earlier test left would otherwise still be
  // set.
  DataStatus::GetInstance()->SetDATA_COLLECTION_MAP_BULD(false);
  RememberProcessFile(IniPath());
  Ini(u"indexfile", u"count", u"1");
  Ini(u"indexfile", u"if1", u"collections_index.dat");
  WriteSystemDataFile("collections_index.dat", IndexFile());
}

std::string CollectionManagerTest::IndexRecord(int32_t id, const std::string& name, int32_t treeToUse,
                                               int32_t parent) {
  // The fields add up to the record length: 4 + 50 + 80 + 4 + 4 + 4 = 146 bytes.
  return RecordBytes()
      .I32(id)
      .Text(Qn::Services::ToCp936(name), 50)
      .Fill(80)
      .I32(0x5A5A5A5A)
      .I32(treeToUse)
      .I32(parent)
      .bytes;
}

CString CollectionManagerTest::IniPath() { return SystemDataFile(u"data_collections.ini"); }

CString WriteSystemDataFile(const std::string& name, const std::string& content) {
  const CString path = SystemDataFile(FromUtf8(name).GetString());
  CFile file;
  // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
  EXPECT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
  file.Write(content.data(), static_cast<UINT>(content.size()));
  RememberProcessFile(path);
  return path;
}

void CollectionManagerTest::Ini(const char16_t* section, const CString& key, const CString& value) {
  WritePrivateProfileString(section, key, value, IniPath());
}

void CollectionManagerTest::StartUpSamples(const std::vector<StartUpSample>& files) {
  Ini(u"samplefile", u"count", FormatString(u"%d", static_cast<int>(files.size())));
  for (size_t i = 0; i < files.size(); ++i) {
    // The INI numbers its keys from 1, so files[0] becomes sf1 and sfbelong1.
    const int n = static_cast<int>(i + 1);
    Ini(u"samplefile", FormatString(u"sf%d", n), files[i].file);
    Ini(u"samplefile", FormatString(u"sfbelong%d", n), FormatString(u"%d", files[i].belong));
  }
}

std::string CollectionManagerTest::IndexFile() {
  // Six whole records are 876 bytes; the seven letters at the end make a tail too short for a
  // seventh.
  return IndexRecord(7001, "股票", 0, 0) + IndexRecord(7002, "沪市", 0, 7001) + IndexRecord(7003, "深市", 0, 7001) +
         IndexRecord(7010, "孤儿", 0, 7999) + IndexRecord(8100, "类别", 0, 0) + IndexRecord(500, "无类", 0, 7001) +
         "partial";
}

bool CollectionManagerTest::InitFresh() {
  CollectionManager::DeleteInstance();
  // The member must be set again, as the old pointer died with the deleted instance.
  manager = CollectionManager::CreateInstance();
  const bool result = manager->Init(IniPath());
  manager->WaitForTrees();
  return result;
}
