// The small reference lists through the data engine, on the demo's lists and
// on files a test serves: first records winning, unlisted ids, whole records
// only, and the questions asked while the download fails.
#include "data/dictionary/ReferenceMaps.h"

#include <string>

#include "data/tests/ServedExFiles.h"
#include "services/DemoDictionary.h"
#include "services/ExFileService.h"

namespace {

using Qn::Data::CurrencyFundTypeMap;
using Qn::Data::FundNV2MasterMap;
using Qn::Data::SecurityExtentInfo;
using Qn::Services::EncodeId;
using Qn::Services::EncodeIdValue;

using ReferenceMapsTest = ServedExFilesTest;

TEST_F(ReferenceMapsTest, TheDemoLists) {
  FundNV2MasterMap* masters = FundNV2MasterMap::GetInstance();
  masters->Load();
  const auto demoMasters = Qn::Services::DemoMasterFunds(universe);
  // Entries 0 and 1 are indexed below, so a shorter list has to stop the test here.
  ASSERT_GE(demoMasters.size(), 2U);
  EXPECT_EQ(masters->GetMasterId(demoMasters[0].first), demoMasters[0].second) << "the fund's later record is ignored";
  EXPECT_EQ(masters->GetMasterId(demoMasters[1].first), demoMasters[1].second);
  EXPECT_EQ(masters->GetMasterId(1000001), -1);

  CurrencyFundTypeMap* currency = CurrencyFundTypeMap::GetInstance();
  currency->Load();
  const auto currencyFunds = Qn::Services::DemoCurrencyFunds(universe);
  ASSERT_FALSE(currencyFunds.empty());
  EXPECT_TRUE(currency->IsFundNetValue(currencyFunds[0]));
  EXPECT_FALSE(currency->IsFundNetValue(2000001));

  SecurityExtentInfo* extents = SecurityExtentInfo::GetInstance();
  extents->Load();
  // Bit 1 stands for history, bit 2 for real time and bit 4 for the sample: 7 sets all three, 3
  // lacks the sample, 1 has history alone. An id without a record counts as having everything.
  const struct {
    int id;
    bool history, realTime, sample;
  } rows[] = {
      {1000001, true, true, true},    // a stock: 7
      {2000001, true, true, false},   // a fund: 3
      {3000001, true, false, false},  // a bond: 1
      {999, true, true, true},        // not listed
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(extents->HasHis(row.id), row.history);
    EXPECT_EQ(extents->HasReal(row.id), row.realTime);
    EXPECT_EQ(extents->HasSample(row.id), row.sample);
  }
  // The return value tells a missing record from a full one; the Has questions answer true for
  // both.
  uint32_t flags = 0;
  EXPECT_TRUE(extents->_GetExtentData(2000001, flags));
  EXPECT_EQ(flags, 3U);
  EXPECT_FALSE(extents->_GetExtentData(999, flags));
  // TestFlag wants every bit of the mask: 7 contains both bits of 3, while 3 shares only bit 1
  // with 5 and fails.
  EXPECT_TRUE(extents->TestFlag(1000001, 3));
  EXPECT_FALSE(extents->TestFlag(2000001, 5));
}

TEST_F(ReferenceMapsTest, OnlyWholeRecordsAreKept) {
  const std::string fiveFunds = EncodeId(11) + EncodeId(12) + EncodeId(13) + EncodeId(14) + EncodeId(15);
  const struct {
    std::string body;
    int funds;
  } rows[] = {{fiveFunds, 5}, {"", 0}, {fiveFunds.substr(0, 11), 2}};
  CurrencyFundTypeMap* currency = CurrencyFundTypeMap::GetInstance();
  // The five funds come first, so the empty file after them also shows that Load replaces the
  // earlier list instead of adding to it. An id takes four bytes: 11 bytes are two ids and three
  // stray bytes.
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << 20 + row.body.size() << " bytes");
    Serve(CurrencyFundTypeMap::kFileKind, CurrencyFundTypeMap::kFileId, row.body);
    currency->Load();
    for (int fund = 11; fund <= 15; ++fund)
      EXPECT_EQ(currency->IsFundNetValue(fund), fund - 11 < row.funds) << fund;
    EXPECT_FALSE(currency->IsFundNetValue(0)) << "no id of a partial record";
  }
  // A partial record after a whole one: its id bytes would have read as security 9.
  Serve(SecurityExtentInfo::kFileKind, SecurityExtentInfo::kFileId,
        EncodeIdValue(1, 3) + EncodeIdValue(9, 0).substr(0, 7));
  SecurityExtentInfo* extents = SecurityExtentInfo::GetInstance();
  extents->Load();
  uint32_t flags = 0;
  EXPECT_TRUE(extents->_GetExtentData(1, flags));
  EXPECT_FALSE(extents->_GetExtentData(9, flags));
  // With no record of its own, 9 gets the answer for unlisted ids; a record read with its value 0
  // would have made this false.
  EXPECT_TRUE(extents->HasSample(9));
}

TEST_F(ReferenceMapsTest, ThreeQuestionsWhileTheDownloadFails) {
  using Qn::Services::ExFileFault;
  using Qn::Services::ExFileQuery;
  // Counts over all the server's requests so far, which is why the checks below compare with
  // `before`.
  const auto fileQueries = [this] {
    int count = 0;
    for (const std::string& target : RequestTargets(server, "/PIEFile"))
      count += target.find("st=2") != std::string::npos;
    return count;
  };
  const auto [fund, master] = Qn::Services::DemoMasterFunds(universe).front();
  FundNV2MasterMap* masters = FundNV2MasterMap::GetInstance();
  masters->Load();  // the demo's file, whether or not the first use loaded it
  ASSERT_EQ(masters->GetMasterId(fund), master);
  // The map still holds the demo's master while the server now offers 42, so the answer tells
  // which file was read last.
  Serve(FundNV2MasterMap::kFileKind, FundNV2MasterMap::kFileId, EncodeIdValue(fund, 42));

  int before = fileQueries();
  // Three faults use up all three questions, so Load gives up and the earlier master is still
  // answered.
  server.ExFiles().SetFault(ExFileQuery::kFile, ExFileFault::kNotFound, 3);
  masters->Load();
  EXPECT_EQ(fileQueries() - before, 3);
  EXPECT_EQ(masters->GetMasterId(fund), master) << "the older copy";

  before = fileQueries();
  // Two faults leave the third question to succeed. The request count is three again, so only the
  // master id tells this case from the one above.
  server.ExFiles().SetFault(ExFileQuery::kFile, ExFileFault::kNotFound, 2);
  masters->Load();
  EXPECT_EQ(fileQueries() - before, 3);
  EXPECT_EQ(masters->GetMasterId(fund), 42) << "the third question brought the new file";
}

}  // namespace
