// The overlay list of each fund in "Klinesubstock.ini", on the demo's
// securities with one stock made only issued: lists of any length the buffer
// holds, ids dropped for an unknown or only-issued security, and the writer's
// rule for an empty list.
#include "marketview/shared/SubStockSet.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/records/BaseInfoRecords.h"
#include "data/tests/StartedDataLayer.h"
#include "driver/engine/FileHeads.h"
#include "platform/base/PathConvert.h"
#include "platform/base/PrivateProfile.h"
#include "profile/SystemPath.h"

namespace {

using Qn::MarketView::ReadSubStockSet;
using Qn::MarketView::WriteSubStockSet;

// The fund whose list key the tests write and read; the key comes out as SUB_2000001.
constexpr int32_t kListFund = 2000001;
constexpr int32_t kIssuedStock = 1000003;
// An id the tests expect both the reader and the writer to drop.
constexpr int32_t kUnknownId = 1999999;

// Each test starts and ends without the list file, so no value carries over between tests. The
// data layer runs on a base-info file in which kIssuedStock has been patched.
class SubStockSetTest : public StartedDataLayerTest {
 protected:
  void SetUp() override {
    StartedDataLayerTest::SetUp();
    // Must come after the base SetUp and before StartAndWait, so that the layer starts on the
    // patched file.
    MarkOnlyIssued(kIssuedStock);
    ASSERT_TRUE(StartAndWait());
    std::filesystem::create_directories(ToLinuxPath(Qn::Core::SystemPath::GetInstance()->GetUserPath().GetString()));
    // Removing a file that does not exist is no error, so the first run passes here too.
    std::filesystem::remove(ToLinuxPath(ListFile().GetString()));
  }
  void TearDown() override {
    std::filesystem::remove(ToLinuxPath(ListFile().GetString()));
    StartedDataLayerTest::TearDown();
  }

  static CString ListFile() { return Qn::Core::SystemPath::GetInstance()->GetUserPath() + u"\\Klinesubstock.ini"; }
  // A null value deletes the key, while an empty string keeps the key with nothing in it; the
  // tests tell the two apart.
  static void Put(int32_t fundId, const char16_t* value) {
    WritePrivateProfileString(u"SUB_STOCK_SET", FormatString(u"SUB_%06ld", fundId), value, ListFile());
  }
  // The default "(none)" comes back only for a missing key, so an empty result means that the key
  // is there with an empty value.
  static std::u16string Get(int32_t fundId) {
    char16_t buffer[1000] = {};
    GetPrivateProfileString(u"SUB_STOCK_SET", FormatString(u"SUB_%06ld", fundId), u"(none)", buffer, 1000,
                            ListFile());
    return buffer;
  }
  static std::vector<int32_t> Read(int32_t fundId) {
    // The 42 is a leftover the reader must throw away; a reader that only appended would fail
    // every row.
    std::vector<int32_t> ids = {42};
    ReadSubStockSet(ids, fundId);
    return ids;
  }

  // The stock's record in the System folder's base-info file, trading status 1.
  void MarkOnlyIssued(int32_t id) {
    const std::string path = System("007_BasicInfoNew.dat");
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    constexpr size_t kRecord = sizeof(Qn::Data::ObjectMapInfo);
    bool found = false;
    // Steps over the file head, then record by record; a tail shorter than one record is left
    // alone.
    for (size_t at = sizeof(blk_QnExFile_FileHead); at + kRecord <= bytes.size(); at += kRecord) {
      int32_t recordId;
      // The id is copied out because a record in the byte string need not be aligned for an
      // int32_t.
      std::memcpy(&recordId, bytes.data() + at, 4);
      if (recordId == id) {
        bytes[at + offsetof(Qn::Data::ObjectMapInfo, tradingStatus)] = 1;
        found = true;
      }
    }
    ASSERT_TRUE(found) << id;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // layer starts.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
};

TEST_F(SubStockSetTest, ListsOfAnyLengthTheBufferHolds) {
  const struct {
    const char* what;
    const char16_t* value;
    std::vector<int32_t> ids;
  } rows[] = {
      {"two ids", u"1000001-4000001", {1000001, 4000001}},
      {"one id", u"4000208", {4000208}},
      {"six ids of 47 characters, kept since the buffer holds them",
       u"1000001-1000002-1000004-1000005-1000006-4000001",
       {1000001, 1000002, 1000004, 1000005, 1000006, 4000001}},
      {"an unknown and an only-issued id dropped", u"1000001-1999999-1000003-4000208", {1000001, 4000208}},
      {"leading zeros", u"01000002-0004000001", {1000002, 4000001}},
      {"empty pieces name nothing", u"1000001--4000001-", {1000001, 4000001}},
      {"shorter than one id", u"1-2-3", {}},
      {"no value", u"", {}},
  };
  // The rows share one key, so each Put replaces the value of the row before.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Put(kListFund, row.value);
    EXPECT_EQ(Read(kListFund), row.ids);
  }
  EXPECT_EQ(Read(2000002), std::vector<int32_t>{}) << "another fund's key is its own";
}

TEST_F(SubStockSetTest, WritesTheIdsThatNameOverlaySecurities) {
  // Eight ids go in, two are dropped, and the other six keep their order.
  WriteSubStockSet({1000001, kUnknownId, kIssuedStock, 4000001, 1000002, 1000004, 1000005, 1000006}, kListFund);
  EXPECT_EQ(Get(kListFund), u"1000001-4000001-1000002-1000004-1000005-1000006");
  EXPECT_EQ(Read(kListFund), (std::vector<int32_t>{1000001, 4000001, 1000002, 1000004, 1000005, 1000006}))
      << "six overlays survive a reload";

  // Unlike the empty list in the next test, a list whose ids are all dropped still writes.
  WriteSubStockSet({kUnknownId}, kListFund);
  EXPECT_EQ(Get(kListFund), u"") << "a list of no valid id writes an empty value";
}

TEST_F(SubStockSetTest, AnEmptyListClearsOnlyAValueLongerThanTwo) {
  const struct {
    const char* what;
    const char16_t* before;  // null: no key
    std::u16string after;
  } rows[] = {
      {"a list", u"1000001-4000001", u""},
      {"three characters", u"abc", u""},
      {"two characters", u"ab", u"ab"},
      {"no key", nullptr, u"(none)"},
  };
  // Row order matters little: the last row's null removes the "ab" that the row before leaves
  // behind.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Put(kListFund, row.before);
    WriteSubStockSet({}, kListFund);
    EXPECT_EQ(Get(kListFund), row.after);
  }
}

}  // namespace
