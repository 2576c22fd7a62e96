// The demo funds' files of the NAV chart through the data layer and the
// engine: a fund's ex-dividend records with their hints, and the spoilt
// downloads a chart reader must live with (three failed downloads in a row,
// a file cut inside its last record, a file one byte too long).
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "data/records/CorporateActionRecords.h"
#include "data/securities/Security.h"
#include "data/tests/StartedDataLayer.h"
#include "driver/engine/ClientDataEngine.h"
#include "platform/base/PathConvert.h"
#include "services/DataFileRecords.h"
#include "services/DataFormats.h"
#include "services/DemoFundChartFiles.h"
#include "services/DemoSecurityRecords.h"

namespace {

using namespace Qn::Data;
namespace Services = Qn::Services;
using Services::ExFileFault;
using Services::ExFileQuery;

class FundExdividendTest : public StartedDataLayerTest {
 protected:
  void SetUp() override {
    StartedDataLayerTest::SetUp();
    ASSERT_TRUE(StartAndWait());
  }
};

TEST_F(FundExdividendTest, AFundsRecordsComeWithTheirHints) {
  // The first ask of a started layer once lost the hints: they merged into
  // the events of the System file, which the day's served big file then
  // replaced. So each fund is asked exactly once here.
  for (const int32_t fund : {int32_t{2000001}, Services::kDemoZeroReferenceFund}) {
    SCOPED_TRACE(fund);
    Security* security = GetSecurity(fund);
    ASSERT_NE(security, nullptr);
    const auto expected = Services::DemoExdividendEvents(universe, fund);
    const auto hints = Services::DemoExdividendHints(universe, fund);
    ASSERT_EQ(expected.size(), 3u);
    ASSERT_EQ(security->GetExdividendDataCount(true), 3);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const ExdividendData* record = security->GetExdividendDataByIndex(i);
      ASSERT_NE(record, nullptr);
      EXPECT_EQ(int32_t{record->date}, expected[i].date);
      EXPECT_EQ(double{record->priceBefore}, expected[i].priceBefore);
      EXPECT_EQ(double{record->referencePrice}, expected[i].referencePrice);
      EXPECT_EQ(record->mark, 1);
      EXPECT_EQ(std::string(record->description, strnlen(record->description, sizeof record->description)),
                Services::ToCp936(hints[i].description));
    }
  }
  EXPECT_EQ(double{GetSecurity(Services::kDemoZeroReferenceFund)->GetExdividendDataByIndex(0)->referencePrice}, 0.0);
  Security* moneyMarket = GetSecurity(2000004);
  ASSERT_NE(moneyMarket, nullptr);
  EXPECT_EQ(moneyMarket->GetExdividendDataCount(true), 0);
}

class FundChartExFilesTest : public ServedExFilesTest {
 protected:
  // The status and the local file's bytes of one ask (none without a path).
  std::pair<int, std::string> Ask(int32_t kind, int32_t id) {
    CString path;
    int status = 99;
    engine.GetExFilePath(kind, id, path, &status);
    if (path.IsEmpty())
      return {status, "(none)"};
    std::ifstream in(ToLinuxPath(path.GetString()), std::ios::binary);
    return {status, std::string(std::istreambuf_iterator<char>(in), {})};
  }
  std::string ServedFile(int32_t kind, int32_t id) {
    return temp.ReadFile("served/QnExFile/" + std::to_string(kind) + "/" + std::to_string(id) + ".dat");
  }

  CQnClientDataEngine& engine = *CQnClientDataEngine::GetInstance();
};

TEST_F(FundChartExFilesTest, ThreeFailedDownloadsReportMinusTwoAndTheFourthAskHasTheFile) {
  const int32_t kind = Services::kManagerTenureKind, fund = Services::kDemoSevenManagerFund;
  server.ExFiles().SetFault(ExFileQuery::kFile, ExFileFault::kNotFound, 3);
  for (int ask = 0; ask < 3; ++ask)
    EXPECT_EQ(Ask(kind, fund), std::make_pair(-2, std::string("(none)"))) << "ask " << ask;
  const auto [status, bytes] = Ask(kind, fund);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(bytes, ServedFile(kind, fund));
  EXPECT_EQ(bytes.size(), Services::kExFileHeadSize + 7 * Services::kFundManagerTenureSize);
}

TEST_F(FundChartExFilesTest, AShortOrOddFileIsTakenAsCurrentAndKept) {
  const struct {
    const char* name;
    ExFileFault fault;
    int32_t kind;
    int32_t id;
    int lengthOffBy;
  } rows[] = {
      {"post dates cut inside the last date", ExFileFault::kShortFile, Services::kPostDateFileKind,
       Services::kPostDateFileId, -2},
      {"tenures one byte too long", ExFileFault::kOddLength, Services::kManagerTenureKind,
       Services::kDemoOpenTenureFund, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string served = ServedFile(row.kind, row.id);
    server.ExFiles().SetFault(ExFileQuery::kFile, row.fault, 1);
    const auto [status, bytes] = Ask(row.kind, row.id);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(bytes.size(), served.size() + row.lengthOffBy);
    EXPECT_EQ(bytes.substr(0, std::min(bytes.size(), served.size())), served.substr(0, bytes.size()));
    EXPECT_EQ(Ask(row.kind, row.id), std::make_pair(0, bytes)) << "the head says current";
  }
}

}  // namespace
