// The security registry over a base-info file and a custom-index file laid
// out as the data services write them.
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "data/datafile/GlobalDataFiles.h"
#include "data/dictionary/SecurityCodeMap.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/Loads.h"
#include "data/tests/RecordBytes.h"
#include "profile/SystemPath.h"

namespace {

using namespace Qn::Data;

// A record is 4 + 8 + 100 + 13 + 20 + 256 = 401 bytes, with the name at offset 12 and the code at
// offset 125. Name and code must fit their widths, since Text subtracts the length from the width
// without a sign.
std::string CodeBaseInfo(int32_t id, const std::string& name, const std::string& code) {
  return RecordBytes().I32(id).Fill(8).Text(name, 100).Fill(13).Text(code, 20).Fill(256).bytes;
}

std::string CustomIndex(int32_t id, const std::string& name) { return RecordBytes().I32(id).Text(name, 11).bytes; }

// Stands in for the real object store: it makes nothing and notes each request in order, with its
// history flag. Claiming to hold 15 lets the test see that Build does not create a held security
// again.
struct RecordingStore : SecurityObjectStore {
  bool HasSecurity(int32_t id) override { return id == 15; }
  void CreateSecurity(int32_t id, bool loadHistory) override { made.emplace_back(id, loadHistory); }
  std::vector<std::pair<int32_t, bool>> made;
};

class SecurityCodeMapTest : public DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    WriteDataLoadIni();
    DataStatus::GetInstance()->LoadDataStatusArray(kGlobalDataMarket, false);
    Qn::Core::EventDispatcher::GetInstance()->Follow(DATA_SECURITY_LOADED, Delegate::MakeDelegate(&loads, &Loads::On));
    SecurityCodeMap::SetObjectStore(&store);
  }
  // The store and the delegate are pointers to members of this fixture, kept by static or shared
  // objects. Both must be withdrawn before the fixture dies, or a later test would call into freed
  // memory.
  void TearDown() override {
    SecurityCodeMap::SetObjectStore(nullptr);
    Qn::Core::EventDispatcher::GetInstance()->OmitFunction(DATA_SECURITY_LOADED,
                                                           Delegate::MakeDelegate(&loads, &Loads::On));
    DeleteGlobalDataFiles();
    DataFileTest::TearDown();
  }

  // Creates slots 1 and 7 and loads the base-info file; the custom indices go to the System folder.
  void Files(const std::string& baseInfo, const std::string& customIndices) {
    // Slot 1 has to exist before it is dereferenced for the load below.
    ASSERT_TRUE(CreateGlobalDataFile(tag_GlobalData_type{1}));
    ASSERT_TRUE(CreateGlobalDataFile(tag_GlobalData_type{7}));
    GetGlobalDataFile<1>()->Load(Write("007_BasicInfoNew.dat", WithHead(baseInfo)), true);
    // This file is only written, not loaded: Build has to read it by itself. The CFile closes at
    // the end of this function, before the test calls Build.
    const CString index = Qn::Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\IndexSearch.dat";
    CFile file;
    ASSERT_TRUE(file.Open(index, CFile::modeCreate | CFile::modeWrite));
    file.Write(customIndices.data(), static_cast<UINT>(customIndices.size()));
  }

  RecordingStore store;
  Loads loads;
  SecurityCodeMap map;
};

TEST_F(SecurityCodeMapTest, CodesKeepTheFirstIdAndNamesTheLast) {
  // Each record carries one case: id 0 and the blank code are skipped, " 600000 " equals Alpha's
  // code once trimmed, and 16 takes the code that custom index 4000013 would get. That code is the
  // id less 4000000, in six digits with ".INDEX": 4000012 becomes 000012.INDEX.
  Files(CodeBaseInfo(0, "Zero", "ZERO") + CodeBaseInfo(11, "Alpha", "600000") + CodeBaseInfo(12, "Beta", " 600000 ") +
            CodeBaseInfo(13, "Alpha", "ab12") + CodeBaseInfo(14, "Blank", "   ") + CodeBaseInfo(15, "Held ", "h1") +
            CodeBaseInfo(16, "Taken", "000013.index"),
        CustomIndex(4000012, " Mine ") + CustomIndex(4000001, "Ref") + CustomIndex(4000013, "Dup"));
  ASSERT_TRUE(map.Build());
  // Codes are stored trimmed and in upper case. A lookup ignores case but does not trim, so "ab12"
  // finds 13 and " ab12" finds nothing.
  const struct {
    const char16_t* code;
    int id;
  } codes[] = {{u"600000", 11}, {u"ab12", 13},      {u"AB12", 13},          {u" ab12", -1},
               {u"", -1},       {u"ZERO", -1},      {u"000012.index", 4000012}, {u"000001.INDEX", 4000001},
               {u"000013.INDEX", 16}};
  for (const auto& row : codes) {
    SCOPED_TRACE(ToUtf8(row.code));
    EXPECT_EQ(map.GetIdByCode(row.code), row.id);
  }
  EXPECT_EQ(map.GetSecurityIdByName(u"Alpha"), 13) << "a later record with a new code takes the name";
  EXPECT_EQ(map.GetSecurityIdByName(u"Beta"), -1) << "a repeated code is skipped whole";
  EXPECT_EQ(map.GetSecurityIdByName(u"Blank"), -1);
  EXPECT_EQ(map.GetSecurityIdByName(u"Held "), 15) << "names as stored";
  EXPECT_EQ(map.GetCode(13), CString(u"AB12"));
  // Unlike the lookup by name, which needs the trailing space, GetName returns the name trimmed.
  EXPECT_EQ(map.GetName(15), CString(u"Held"));
  EXPECT_EQ(map.GetCode(4000012), CString(u"000012.INDEX"));
  EXPECT_EQ(map.GetName(4000012), CString(u"Mine"));
  for (const int none : {INT_MIN, 0, -5, 99})
    EXPECT_EQ(map.GetCode(none), CString()) << none;
  EXPECT_EQ(map.GetName(0), CString());
  // Base-info securities come first and custom indices after them, both in file order. The skipped
  // 12, 14 and 4000013 must not show up.
  const std::vector<std::pair<int32_t, bool>> made = {
      {11, false}, {13, false}, {16, false}, {4000012, false}, {4000001, true}};
  EXPECT_EQ(store.made, made) << "15 is held already; the reference index loads its history";

  map.Remove(4000012);
  EXPECT_EQ(map.GetIdByCode(u"000012.INDEX"), -1);
  map.Remove(11);
  EXPECT_EQ(map.GetIdByCode(u"600000"), 11) << "only custom-index codes are removed";
}

TEST_F(SecurityCodeMapTest, TheBuildAnnouncesItselfUnlessTold) {
  Files(CodeBaseInfo(11, "Alpha", "600000"), "");
  ASSERT_TRUE(map.Build());
  EXPECT_EQ(loads.count, 1);
  // Build can be repeated on a map already built; with noEvent set it still returns true but sends
  // no event.
  map.noEvent = true;
  ASSERT_TRUE(map.Build());
  EXPECT_EQ(loads.count, 1);
  EXPECT_TRUE(map.built);
}

TEST_F(SecurityCodeMapTest, WithoutTheBaseInfoFileNothingIsRegistered) {
  // Files is not called, so slot 1 does not exist either. Build has to report failure, leave
  // `built` false and announce nothing, while lookups keep giving their "not found" answers.
  EXPECT_FALSE(map.Build());
  EXPECT_FALSE(map.built);
  EXPECT_EQ(loads.count, 0);
  EXPECT_EQ(map.GetIdByCode(u"600000"), -1);
  EXPECT_EQ(map.GetCode(11), CString());
}

}  // namespace
