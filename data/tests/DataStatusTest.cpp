// The data-load switches read from "data_load.ini" of the System folder, the
// INI readers, and the global data-file slots the switches guard.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "data/datafile/GlobalDataFiles.h"
#include "data/status/DataStatus.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/KnownIds.h"
#include "data/tests/RecordBytes.h"
#include "driver/tests/EngineHome.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"
#include "profile/SystemPath.h"

namespace {

using namespace Qn::Data;


class DataStatusTest : public testing::Test {
 protected:
  void SetUp() override {
    EngineHome();
    WriteDataLoadIni();
  }
  // The global file slots belong to the process, so they are emptied after each test and the next
  // one starts without files.
  void TearDown() override { DeleteGlobalDataFiles(); }

  static CString Folder() { return Qn::Core::SystemPath::GetInstance()->GetSystemDataPath(); }
  static bool Global(int32_t kind, int32_t market = kShanghai) {
    return DataStatus::GetInstance()->GetGlobalDataLoadStatus(tag_GlobalData_type{kind}, market);
  }
};

TEST_F(DataStatusTest, SwitchesFollowTheMarketsSection) {
  DataStatus* status = DataStatus::GetInstance();
  // With false only the named market's section is loaded, here Shanghai's.
  status->LoadDataStatusArray(kShanghai, false);
  const struct {
    int32_t kind;
    bool on;
  } rows[] = {{0, false}, {1, true}, {2, true}, {3, false}, {7, true}, {8, true}, {15, true}, {16, false}, {-1, false}};
  // The numbers 0, 16 and -1 answer off without any error, so a caller cannot tell an invalid kind
  // from one that is switched off.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    EXPECT_EQ(Global(row.kind), row.on);
  }
  EXPECT_TRUE(status->GetSecurityDataLoadStatus(tag_DataFile_type{0}, kShanghai));
  EXPECT_TRUE(status->GetSecurityDataLoadStatus(tag_DataFile_type{68}, kShanghai));
  // For the security kinds 68 is still on, and 69 already answers off.
  EXPECT_FALSE(status->GetSecurityDataLoadStatus(tag_DataFile_type{69}, kShanghai));
  EXPECT_FALSE(Global(1, 12345)) << "a market without switches";
  status->SetGlobalDataLoadStatus(true, tag_GlobalData_type{1}, 12345);
  EXPECT_FALSE(Global(1, 12345)) << "setting does not create a market";

  // With true the market number does not limit the load: 0 is passed, and Shenzhen's switches are
  // there afterwards. Its kind 2 is off while Shanghai's is on, so each market keeps its own set.
  status->LoadDataStatusArray(0, true);
  EXPECT_TRUE(Global(1, kShenzhen));
  EXPECT_FALSE(Global(2, kShenzhen));
}

TEST_F(DataStatusTest, IniValuesAreTrimmedDecimalNumbers) {
  const CString file = u"data_exfile.ini";
  const CString path = Folder() + u"\\" + file;
  const struct {
    const char16_t* value;
    // The leading zero of 010 does not make it octal, so it reads as 10 and not 8. Text without a
    // number and an empty value both give 0, which therefore cannot be told from a stored 0.
    int number;
  } rows[] = {{u" 30007 ", 30007}, {u"010", 10}, {u"-4", -4}, {u"abc", 0}, {u"", 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(ToUtf8(row.value));
    WritePrivateProfileString(u"exfiles", u"probe", row.value, path);
    EXPECT_EQ(DataStatus::GetExFileIdFromIni(Folder(), u"probe"), row.number);
  }
  // Only the outer spaces are trimmed, so the one between a and b stays.
  WritePrivateProfileString(u"exfiles", u"probe", u"  a b  ", path);
  EXPECT_EQ(DataStatus::GetStrDataFromIni(Folder(), file, u"exfiles", u"probe"), CString(u"a b"));
  EXPECT_EQ(DataStatus::GetStrDataFromIni(Folder(), file, u"exfiles", u"absent"), CString());
}

TEST_F(DataStatusTest, SlotsAreCreatedOnceAndOnlyWhenSwitchedOn) {
  DataStatus::GetInstance()->LoadDataStatusArray(kShanghai, false);
  // The second pass shows that a refused creation leaves nothing behind that would let a later
  // call succeed.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_FALSE(CreateGlobalDataFile(tag_GlobalData_type{3})) << "switched off";
    EXPECT_EQ(GetGlobalDataFilePointer(tag_GlobalData_type{3}), nullptr);
    // A switch alone is not enough. Kind 8 is on for the market, but creation fails because no
    // file type belongs to it.
    EXPECT_FALSE(CreateGlobalDataFile(tag_GlobalData_type{8})) << "switched on, but no file of its own";
    EXPECT_EQ(GetGlobalDataFilePointer(tag_GlobalData_type{8}), nullptr);
  }
  ASSERT_TRUE(CreateGlobalDataFile(tag_GlobalData_type{1}));
  auto* baseInfo = GetGlobalDataFile<1>();
  ASSERT_NE(baseInfo, nullptr);
  // A repeated call reports true although it creates nothing, so the result means that the slot is
  // filled, not that it is new.
  EXPECT_TRUE(CreateGlobalDataFile(tag_GlobalData_type{1}));
  EXPECT_EQ(GetGlobalDataFile<1>(), baseInfo) << "the second call keeps the first object";
  EXPECT_TRUE(CreateGlobalDataFile(tag_GlobalData_type{7}));
  EXPECT_TRUE(CreateGlobalDataFile(tag_GlobalData_type{15}));
  EXPECT_NE(GetGlobalDataFile<15>(), nullptr);
  EXPECT_EQ(GetGlobalDataFilePointer(tag_GlobalData_type{16}), nullptr);
  // This destroys the objects in the slots, so baseInfo must not be used from here on.
  DeleteGlobalDataFiles();
  EXPECT_EQ(GetGlobalDataFile<1>(), nullptr);
}

TEST_F(DataStatusTest, SecuritiesFindTheirRecordsInGlobalFiles) {
  DataStatus::GetInstance()->LoadDataStatusArray(kShanghai, false);
  const TempFolder temp;
  CString source = temp.Windows(u"absent.dat");
  int loads = 0;
  // The loader holds source by reference, so the later assignment of a new path is enough to make
  // the same loader read the other file. It also counts how often a lookup asks for the data.
  const GlobalDataLoader load = [&](void* object, tag_GlobalData_type) {
    ++loads;
    static_cast<GlobalDataFileOf<1>::type*>(object)->Load(source, true);
  };
  // The marker object tells two failures apart: a lookup that leaves the pointer alone, and one
  // that sets it to null.
  const ObjectMapInfo untouched{};
  const ObjectMapInfo* record = &untouched;
  const FundNewInfo untouchedFund{};
  const FundNewInfo* fund = &untouchedFund;
  // Slot 3 was never created, so the lookup gives up before it calls the loader and leaves the
  // caller's pointer as it was.
  EXPECT_FALSE(GetGlobalRecord<3>(INT_MIN, 11, load, fund)) << "an empty slot";
  EXPECT_EQ(fund, &untouchedFund);
  EXPECT_EQ(loads, 0);

  ASSERT_TRUE(CreateGlobalDataFile(tag_GlobalData_type{1}));
  EXPECT_FALSE(GetGlobalRecord<1>(INT_MIN, INT_MIN, load, record)) << "a security without id";
  EXPECT_EQ(record, &untouched);
  for (int lookup = 1; lookup <= 3; ++lookup) {
    EXPECT_FALSE(GetGlobalRecord<1>(11, 11, load, record)) << lookup;
    // Here the slot exists and an id is given, so the failed lookup does write to the pointer and
    // sets it to null.
    EXPECT_EQ(record, nullptr);
  }
  EXPECT_EQ(loads, 2) << "a missing file is tried twice, then never again";

  // The new object has no failed attempts behind it. Without this step the lookups below would
  // never try to load again.
  DeleteGlobalDataFiles();
  ASSERT_TRUE(CreateGlobalDataFile(tag_GlobalData_type{1}));
  std::string body;
  // Each record begins with its security id, so the file holds the ids 11 and 12 in this order.
  for (const int32_t id : {11, 12})
    body += RecordBytes().I32(id).Fill(121).Text("C" + std::to_string(id), 20).Fill(256).bytes;
  temp.WriteFile("info.dat", WithHead(body));
  source = temp.Windows(u"info.dat");
  loads = 0;
  const struct {
    int32_t key;
    // Key 0 finds the first record, whose id is 11. INT_MIN means no key, and the second argument
    // 12 is used instead. Key 99 matches nothing, and there is no fallback to 12, so the lookup
    // fails.
    int32_t found;
  } rows[] = {{0, 11}, {INT_MIN, 12}, {11, 11}, {99, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(GetGlobalRecord<1>(row.key, 12, load, record), row.found != 0);
    EXPECT_EQ(record ? int{record->securityId} : 0, row.found);
  }
  // Four lookups share one load, and the miss on 99 does not cause another.
  EXPECT_EQ(loads, 1);
}

}  // namespace
