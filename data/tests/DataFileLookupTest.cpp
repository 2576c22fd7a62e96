// Lookups of a loaded data file: by key with and without the map (duplicate
// keys, keys out of order, a key away from offset 0), by index under each
// invalid-index policy, and by date before, between and after the records.
#include <string>
#include <vector>

#include "data/tests/DataFileSupport.h"

namespace {

class DataFileLookupTest : public DataFileTest {
 protected:
  // Loads a file of the records with a head.
  template <class File>
  void LoadRecords(File& file, const std::string& records) {
    ASSERT_TRUE(file.Load(Write("records.dat", WithHead(records)), true));
  }
  // Keyed records of the keys (record i has value i).
  void LoadKeyed(KeyedFile& file, const std::vector<int32_t>& keys) { LoadRecords(file, KeyedRecords(keys)); }
  void LoadNav(NavFile& file, const std::vector<int32_t>& dates) { LoadRecords(file, NavRecords(dates)); }
};

TEST_F(DataFileLookupTest, DuplicateKeysFirstOrLastWins) {
  const struct {
    const char* name;
    std::vector<int32_t> keys;
    int32_t key;
    int32_t first;
    int32_t last;
  } rows[] = {
      {"ascending, duplicates in the middle", {10, 20, 20, 20, 30}, 20, 1, 3},
      {"ascending, duplicates at the start", {10, 10, 30}, 10, 0, 1},
      {"ascending, duplicates at the end", {10, 30, 30}, 30, 1, 2},
      {"out of order", {30, 20, 10, 20}, 20, 1, 3},
      {"out of order, key absent", {30, 20, 10, 20}, 25, -1, -1},
      {"negative and extreme keys", {INT32_MIN, -5, -5, INT32_MAX}, -5, 1, 2},
  };
  for (const auto& row : rows) {
    for (const bool lastKeyWins : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (lastKeyWins ? ", last wins" : ", first wins"));
      KeyedFile file;
      file.lastKeyWins = lastKeyWins;
      LoadKeyed(file, row.keys);
      const int32_t expected = lastKeyWins ? row.last : row.first;
      EXPECT_EQ(file.GetIndexByID(row.key), expected);
      Keyed* record = file.GetDataByID(row.key);
      EXPECT_EQ(record ? record->value : -1, expected);
    }
  }
}

TEST_F(DataFileLookupTest, WithoutMapsKeysAreSearched) {
  const struct {
    const char* name;
    std::vector<int32_t> keys;
    int32_t key;
    int32_t index;
  } rows[] = {
      {"present", {10, 20, 30, 40, 50}, 40, 3},
      {"first", {10, 20, 30, 40, 50}, 10, 0},
      {"last", {10, 20, 30, 40, 50}, 50, 4},
      {"absent, between", {10, 20, 30, 40, 50}, 35, -1},
      {"absent, below", {10, 20, 30}, 5, -1},
      {"absent, above", {10, 20, 30}, 99, -1},
      {"two records, the second", {10, 20}, 20, 1},
      // One record answered any key, so a lookup handed out a record of another key.
      {"one record, its key", {10}, 10, 0},
      {"one record, another key", {10}, 11, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KeyedFile file;
    file.buildMaps = false;
    LoadKeyed(file, row.keys);
    EXPECT_EQ(file.GetIndexByID(row.key), row.index);
    EXPECT_EQ(file.SearchIndex(row.key, true), row.index);
    EXPECT_EQ(file.GetDataByID(row.key) != nullptr, row.index >= 0);
  }
  KeyedFile one;
  one.buildMaps = false;
  LoadKeyed(one, {10});
  EXPECT_EQ(one.SearchIndex(11, false), 0) << "without exact the one record is the nearest";
  EXPECT_EQ(KeyedFile().SearchIndex(10, false), -1) << "no records";
}

// The search stopped at the first negative key it met, so without maps a
// record behind one (or of a negative key itself) was not found.
TEST_F(DataFileLookupTest, WithoutMapsNegativeKeysAreSearchedLikeOthers) {
  const std::vector<int32_t> mixed = {-30, -20, -10, 10, 20};
  const struct {
    const char* name;
    std::vector<int32_t> keys;
    int32_t key;
    int32_t exact;    // SearchIndex(key, true) and GetIndexByID
    int32_t nearest;  // SearchIndex(key, false), asked only between the first and the last key
  } rows[] = {
      {"a positive key behind negative ones", mixed, 10, 3, 3},
      {"a negative key", mixed, -20, 1, 1},
      {"the first", mixed, -30, 0, 0},
      {"the last", mixed, 20, 4, 4},
      {"absent, between negative keys", mixed, -15, -1, 1},
      {"absent, between a negative and a positive key", mixed, 5, -1, 2},
      {"absent, between positive keys", mixed, 15, -1, 3},
      {"all negative, the last", {INT32_MIN, -40, -30, -1}, -1, 3, 3},
      {"all negative, absent", {INT32_MIN, -40, -30, -1}, -35, -1, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KeyedFile file;
    file.buildMaps = false;
    LoadKeyed(file, row.keys);
    EXPECT_EQ(file.SearchIndex(row.key, true), row.exact);
    EXPECT_EQ(file.GetIndexByID(row.key), row.exact);
    const Keyed* record = file.GetDataByID(row.key);
    EXPECT_EQ(record ? record->value : -1, row.exact);
    if (row.key > row.keys.front() && row.key < row.keys.back()) {
      EXPECT_EQ(file.SearchIndex(row.key, false), row.nearest);
    }
  }
}

TEST_F(DataFileLookupTest, AnIndexOutsideTheRecordsFollowsThePolicy) {
  const struct {
    int32_t policy;
    int32_t index;
    int32_t date;  // 0: no record
  } rows[] = {
      {0, -1, 0},        {0, 3, 0},         {0, 1, 20240103}, {1, -1, 20240102}, {1, 3, 20240102},
      {1, 99, 20240102}, {2, -1, 20240104}, {2, 3, 20240104}, {7, -5, 20240102}, {2, 0, 20240102},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("policy " + std::to_string(row.policy) + ", index " + std::to_string(row.index));
    NavFile file;
    file.invalidIndexPolicy = static_cast<tag_Data_Invalid_index>(row.policy);
    LoadNav(file, {20240102, 20240103, 20240104});
    const Nav* record = file.GetDataByIndex(row.index);
    EXPECT_EQ(record ? record->date : 0, row.date);
  }
  NavFile empty;
  empty.invalidIndexPolicy = Invalid_Index_Last;
  LoadNav(empty, {});
  EXPECT_EQ(empty.GetDataByIndex(-1), nullptr) << "no last record";
}

TEST_F(DataFileLookupTest, DatesBeforeBetweenAndAfterTheRecords) {
  const std::vector<int32_t> dates = {20240102, 20240105, 20240110};
  const struct {
    const char* name;
    int32_t date;
    int32_t index;    // GetIndexByDate
    int32_t nearest;  // date of GetDataByDate(date, true); 0: none
    int32_t exact;    // date of GetDataByDate(date, false)
  } rows[] = {
      {"date 0", 0, 0, 20240102, 20240102},
      {"before the first", 20231231, 0, 20240102, 0},
      {"the first", 20240102, 0, 20240102, 20240102},
      {"between the first and the second", 20240103, 0, 20240102, 0},
      {"the second", 20240105, 1, 20240105, 20240105},
      {"between the second and the last", 20240109, 1, 20240105, 0},
      {"the last", 20240110, 2, 20240110, 20240110},
      {"after the last", 20250101, 2, 20240110, 0},
  };
  for (const bool buildMaps : {true, false}) {
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (buildMaps ? ", maps" : ", no maps"));
      NavFile file;
      file.buildMaps = buildMaps;
      LoadNav(file, dates);
      EXPECT_EQ(file.GetIndexByDate(row.date), row.index);
      const Nav* nearest = file.GetDataByDate(row.date, true);
      EXPECT_EQ(nearest ? nearest->date : 0, row.nearest);
      const Nav* exact = file.GetDataByDate(row.date, false);
      EXPECT_EQ(exact ? exact->date : 0, row.exact);
      const Nav* single = file.GetDataByDate(row.date);
      EXPECT_EQ(single ? single->date : 0, row.nearest) << "the one-argument form";
    }
  }
  NavFile empty;
  LoadNav(empty, {});
  EXPECT_EQ(empty.GetIndexByDate(20240105), -1);
  EXPECT_EQ(empty.GetDataByDate(20240105, true), nullptr);
}

TEST_F(DataFileLookupTest, KeysAreReadAtTheirOffset) {
  KeyedFile file;
  LoadKeyed(file, {5, 8, 13});
  EXPECT_EQ(file.GetKeyByIndex(1), 8);
  EXPECT_EQ(file.GetKeyByIndex(3), -1);
  EXPECT_EQ(file.GetKeyByIndex(-1), -1);
  EXPECT_EQ(file.GetDataByID(13)->value, 2);
  EXPECT_EQ(file.GetDataByID(0)->key, 5) << "key 0 stands for the first record";
}

TEST_F(DataFileLookupTest, NoMapWithoutRecords) {
  KeyedFile file;
  EXPECT_FALSE(file.CreateMap());
  EXPECT_EQ(Logged("DATA: DataFile::CreateMap [没有数据，无法建立映射关系] Fid=-1, id=0, FileName=, count=0,size=12"),
            1);
}

}  // namespace
