// The start-up files of the System folder as the stand-in ships them (base
// information of the demo universe, custom indices, load switches and the
// ex-file keys), read through the data layer: the security registry, the
// global slots loaded from their sources, and a slot switched off.
#include <climits>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "data/datafile/GlobalDataFiles.h"
#include "data/datafile/GlobalDataSources.h"
#include "data/dictionary/SecurityCodeMap.h"
#include "data/securities/Security.h"
#include "data/tests/ServedExFiles.h"
#include "platform/base/PathConvert.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"
#include "profile/SystemPath.h"
#include "services/DemoBaseInfo.h"
#include "services/DemoSecurityRecords.h"

namespace {

using namespace Qn::Data;
namespace Services = Qn::Services;

constexpr int32_t kFirstStock = 1000001;
constexpr int32_t kOpenEndFund = 2000001;
constexpr const char* kBaseInfoSystemFiles[] = {Services::kBaseInfoFile, Services::kCustomIndexFile,
                                        Services::kDataLoadIniFile, Services::kExFileIniFile};

struct EmptyStore : SecurityObjectStore {
  bool HasSecurity(int32_t) override { return false; }
  void CreateSecurity(int32_t id, bool loadHistory) override { made.emplace_back(id, loadHistory); }
  std::vector<std::pair<int32_t, bool>> made;
};

CString Utf16Text(const std::string& utf8) { return FromUtf8(utf8); }

class BaseInfoStandInTest : public ServedExFilesTest {
 protected:
  void SetUp() override {
    ServedExFilesTest::SetUp();
    for (const char* name : kBaseInfoSystemFiles)
      std::filesystem::copy_file(Served() + "/" + name, System(name),
                                 std::filesystem::copy_options::overwrite_existing);
    DataStatus::GetInstance()->LoadDataStatusArray(0, true);
    SecurityCodeMap::SetObjectStore(&store);
  }
  void TearDown() override {
    SecurityCodeMap::SetObjectStore(nullptr);
    DeleteGlobalDataFiles();
    for (const char* name : kBaseInfoSystemFiles)
      std::filesystem::remove(System(name));
    ServedExFilesTest::TearDown();
  }

  static std::string System(const std::string& name) {
    return ToLinuxPath(SystemDataFile(FromUtf8(name).GetString()).GetString());
  }
  static bool Create(int32_t kind) { return CreateGlobalDataFile(tag_GlobalData_type{kind}); }

  // The record of the key in the slot, loaded from its source as the securities layer does.
  template <int Kind, class Record>
  static Record* Find(int32_t key, int32_t ownId = INT_MIN) {
    Record* record = nullptr;
    GetGlobalRecord<Kind>(key, ownId, Security::LoadGlobalData, record);
    return record;
  }

  const Services::DemoSecurity& FirstStock() const { return universe.securities.front(); }

  EmptyStore store;
};

TEST_F(BaseInfoStandInTest, RegistryOfTheDemoBaseInfo) {
  ASSERT_TRUE(Create(1));
  ASSERT_TRUE(Create(7));
  Security::LoadGlobalData(GetGlobalDataFile<1>(), tag_GlobalData_type{1});
  SecurityCodeMap map;
  ASSERT_TRUE(map.Build());

  for (const Services::DemoSecurity& security : universe.securities) {
    SCOPED_TRACE(security.code);
    EXPECT_EQ(map.GetIdByCode(Utf16Text(security.code)), security.id);
    EXPECT_EQ(map.GetCode(security.id), Utf16Text(security.code));
  }
  ASSERT_EQ(FirstStock().id, kFirstStock);
  CString lower = Utf16Text(FirstStock().code);
  lower.MakeLower();
  EXPECT_EQ(map.GetIdByCode(lower), kFirstStock) << "codes match in any case";
  EXPECT_EQ(map.GetCode(Services::kReusedCodeSecurityId), Utf16Text(FirstStock().code))
      << "the later record keeps its code";
  EXPECT_EQ(map.GetSecurityIdByName(u"演示退市"), -1) << "a record whose code is taken is not registered";

  EXPECT_EQ(map.GetCode(Services::kBlankCodeSecurityId), CString());
  EXPECT_EQ(map.GetIdByCode(u""), -1);
  EXPECT_EQ(map.GetSecurityIdByName(u"演示待上市"), -1) << "a blank code is not registered";
  EXPECT_EQ(map.GetName(Services::kBlankCodeSecurityId), CString(u"演示待上市")) << "its record is still there";

  EXPECT_EQ(map.GetSecurityIdByName(u"演示股份1"), kFirstStock) << "names read from CP936";
  EXPECT_EQ(map.GetName(kOpenEndFund), CString(u"演示基金1"));

  const struct {
    int32_t id;
    const char16_t* code;
    const char16_t* name;
  } indices[] = {{4998601, u"998601.INDEX", u"自编成长"}, {4998603, u"998603.INDEX", u"ABC自编指数"}};
  for (const auto& index : indices) {
    SCOPED_TRACE(index.id);
    EXPECT_EQ(map.GetCode(index.id), CString(index.code));
    EXPECT_EQ(map.GetIdByCode(CString(index.code).MakeLower()), index.id);
    EXPECT_EQ(map.GetName(index.id), CString(index.name)) << "a name filling its 11 bytes ends there";
  }

  std::vector<std::pair<int32_t, bool>> expected;
  for (const Services::DemoSecurity& security : universe.securities)
    expected.emplace_back(security.id, security.id == 4000001 || security.id == 4000208);
  for (const int32_t id : {4998601, 4998602, 4998603})
    expected.emplace_back(id, false);
  EXPECT_EQ(store.made, expected) << "one object per registered security, in file order";
}

TEST_F(BaseInfoStandInTest, GlobalSlotsLoadFromTheirSources) {
  DataStatus::GetInstance()->SetGlobalDataLoadStatus(false, tag_GlobalData_type{2}, kGlobalDataMarket);
  EXPECT_FALSE(Create(2)) << "switched off";
  DataStatus::GetInstance()->SetGlobalDataLoadStatus(true, tag_GlobalData_type{2}, kGlobalDataMarket);
  for (const int32_t kind : Services::kGlobalSlotKinds) {
    SCOPED_TRACE(kind);
    EXPECT_TRUE(Create(kind));
    EXPECT_NE(GetGlobalDataFilePointer(tag_GlobalData_type{kind}), nullptr);
  }

  const ObjectMapInfo* first = Find<1, ObjectMapInfo>(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(int32_t{first->securityId}, kFirstStock) << "key 0 gives the first record";
  const ObjectMapInfo* own = Find<1, ObjectMapInfo>(INT_MIN, kOpenEndFund);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(int32_t{own->securityId}, kOpenEndFund);
  EXPECT_EQ(int32_t{own->security1Id}, kOpenEndFund) << "a fund is its own entity";
  EXPECT_EQ(own->Name(), CString(u"演示基金1"));

  const IndexSearch* index = Find<7, IndexSearch>(4998602);
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->Name(), CString(u"自编价值"));

  const FundNewInfo* info = Find<3, FundNewInfo>(INT_MIN, kOpenEndFund);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(int32_t{info->securityId}, kOpenEndFund);
  const StopedSecurityLastDate* latest = Find<11, StopedSecurityLastDate>(kFirstStock);
  ASSERT_NE(latest, nullptr);
  EXPECT_EQ(int32_t{latest->latestTradeDate}, universe.tradeDates.back());
  const FundNavRaise* raise = Find<12, FundNavRaise>(kOpenEndFund);
  ASSERT_NE(raise, nullptr);
  EXPECT_EQ(int32_t{raise->navDate}, universe.tradeDates.back());
  const FundOpenIssueInfo* openIssue = Find<14, FundOpenIssueInfo>(kOpenEndFund);
  EXPECT_NE(openIssue, nullptr);
  const FundCloseIssueInfo* none = Find<13, FundCloseIssueInfo>(kOpenEndFund);
  EXPECT_EQ(none, nullptr) << "an open-end fund has no closed-end issue";
  int32_t closedEnd = 0;
  for (const Services::DemoSecurity& security : universe.securities)
    if (Services::IsFund(security) && !Services::IsOpenEndFund(security) && !closedEnd)
      closedEnd = security.id;
  const FundCloseIssueInfo* closeIssue = Find<13, FundCloseIssueInfo>(closedEnd);
  ASSERT_NE(closeIssue, nullptr);
  EXPECT_EQ(int32_t{closeIssue->key}, closedEnd);
}

TEST_F(BaseInfoStandInTest, MissingSystemFileIsTriedTwiceThenNeverAgain) {
  ASSERT_TRUE(Create(7));
  const std::string index = System(Services::kCustomIndexFile);
  const std::string kept = index + ".kept";
  std::filesystem::rename(index, kept);
  for (int lookup = 1; lookup <= 3; ++lookup) {
    SCOPED_TRACE(lookup);
    EXPECT_EQ((Find<7, IndexSearch>(4998601)), nullptr);
  }
  EXPECT_EQ(GetGlobalDataFile<7>()->tries, 2);
  std::filesystem::rename(kept, index);
  EXPECT_EQ((Find<7, IndexSearch>(4998601)), nullptr) << "the file is not read again once the tries are spent";
}

TEST_F(BaseInfoStandInTest, SlotSwitchedOffStaysNull) {
  // Switching fund issue information (key k is kind k - 1) off in the shipped file keeps its form readable.
  const CString ini = Qn::Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\data_load.ini";
  ASSERT_TRUE(WritePrivateProfileString(u"40030116", u"global_data_load_4", u"0", ini));
  DataStatus::GetInstance()->LoadDataStatusArray(0, true);
  for (int call = 0; call < 2; ++call) {
    SCOPED_TRACE(call);
    EXPECT_FALSE(Create(3));
    EXPECT_EQ(GetGlobalDataFilePointer(tag_GlobalData_type{3}), nullptr);
  }
  FundNewInfo* info = nullptr;
  EXPECT_FALSE(GetGlobalRecord<3>(INT_MIN, kOpenEndFund, Security::LoadGlobalData, info));
  EXPECT_TRUE(Create(1)) << "the other switches are still read";

  // A slot made while on, then switched off, is not loaded by the loader.
  ASSERT_TRUE(Create(11));
  WritePrivateProfileString(u"40030116", u"global_data_load_12", u"0", ini);
  DataStatus::GetInstance()->LoadDataStatusArray(0, true);
  auto* latest = GetGlobalDataFile<11>();
  Security::LoadGlobalData(latest, tag_GlobalData_type{11});
  EXPECT_FALSE(latest->loaded);
}

}  // namespace
