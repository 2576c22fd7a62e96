// One indicator value of a security, numeric and text, on the demo universe
// with the stand-in serving the indicator tables in-process: the fund
// entity's fees and sponsor, read through the entity; a fund without fees; the
// refusals.
#include <cfloat>
#include <optional>
#include <string>

#include "data/securities/DataLayerObjects.h"
#include "data/securities/Security.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/TableDataManager.h"
#include "data/status/DataStatus.h"
#include "data/tests/KnownIds.h"
#include "data/tests/ServedPieceFiles.h"
#include "data/tests/StartedDataLayer.h"
#include "services/DemoFundEvents.h"

namespace {

using namespace Qn::Data;
namespace Services = Qn::Services;

constexpr int32_t kManagementFee = 30001026;
constexpr int32_t kCustodyFee = 30001027;
constexpr int32_t kSponsor = 30001030;
constexpr int32_t kOpenFund = 2000001;
constexpr int32_t kFundWithoutFees = 2000003;
constexpr int32_t kClosedFund = 2000009;
constexpr int32_t kUnknownIndicator = 39999999;
// Preloaded into every output argument. It differs from -DBL_MAX, so a test can tell a call that
// left its argument alone from one that stored the no-value.
constexpr double kUntouched = 12.5;

// The tests build ServedPieceFiles before StartAndWait, so the served tables are in place when the
// layer starts. Expected values come from the demo generator rather than from literals.
class SecurityIndicatorValueTest : public StartedDataLayerTest {
 protected:
  // Needs a started layer. The tests dereference the result unchecked, so pass an id the demo
  // universe holds.
  static Security* Get(int32_t id) { return gpSecurityDataMem->FindSecurity(id); }
  Services::DemoFundEntity Entity(int32_t id) const {
    const std::optional<Services::DemoFundEntity> entity = Services::DemoFundEntityOf(universe, id);
    // EXPECT rather than ASSERT, because a fatal assertion returns void and cannot stand in a
    // function with a result. The value_or below then keeps a missing entity from being
    // dereferenced.
    EXPECT_TRUE(entity.has_value()) << id;
    return entity.value_or(Services::DemoFundEntity{});
  }
};

TEST_F(SecurityIndicatorValueTest, FundsReadTheirEntitysFeesAndSponsor) {
  ServedPieceFiles pieces(universe, Served());
  ASSERT_TRUE(StartAndWait());
  for (const int32_t id : {kOpenFund, kFundWithoutFees, kClosedFund}) {
    SCOPED_TRACE(id);
    const Services::DemoFundEntity entity = Entity(id);
    // Reset on each pass, so a value left from the previous fund cannot satisfy the checks.
    double management = kUntouched, custody = kUntouched;
    CString sponsor = u"untouched";
    ASSERT_TRUE(Get(id)->GetIndicatorValue(kManagementFee, management));
    ASSERT_TRUE(Get(id)->GetIndicatorValue(kCustodyFee, custody));
    ASSERT_TRUE(Get(id)->GetIndicatorValue(kSponsor, sponsor));
    EXPECT_DOUBLE_EQ(management, entity.managementFee);
    EXPECT_DOUBLE_EQ(custody, entity.custodyFee);
    EXPECT_EQ(std::u16string(sponsor.GetString()), entity.sponsor);
  }
  EXPECT_GT(Entity(kOpenFund).managementFee, 0);
  // The call for this fund succeeded above, so an empty cell counts as an answer; only a missing
  // row or column is a refusal.
  EXPECT_EQ(Entity(kFundWithoutFees).managementFee, -DBL_MAX) << "a cell without a value reads as the no-value";
  // A number read as text, text read as a number.
  CString text;
  ASSERT_TRUE(Get(kOpenFund)->GetIndicatorValue(kManagementFee, text));
  EXPECT_FALSE(text.IsEmpty());
  double number = kUntouched;
  // Sponsor text gives no number, yet the call returns true and overwrites the 12.5 with -DBL_MAX.
  // Callers must check the value as well as the result.
  ASSERT_TRUE(Get(kOpenFund)->GetIndicatorValue(kSponsor, number));
  EXPECT_EQ(number, -DBL_MAX);
}

TEST_F(SecurityIndicatorValueTest, Refusals) {
  ServedPieceFiles pieces(universe, Served());
  ASSERT_TRUE(StartAndWait());
  Security empty;  // no id
  Security unlisted;
  unlisted.SetId(2999999);  // a fund no table lists
  // Copying a real fund's type leads the lookup to the fund table, so this case fails on the
  // missing row and not on an unknown class.
  unlisted.SetSecurityTypeId(Get(kOpenFund)->GetSecurityTypeId());
  const struct {
    const char* name;
    Security* security;
    int32_t indicator;
  } refused[] = {
      {"a security without id", &empty, kManagementFee},
      {"an indicator no table has", Get(kOpenFund), kUnknownIndicator},
      {"a security the table has no row of", &unlisted, kManagementFee},
  };
  for (const auto& row : refused) {
    SCOPED_TRACE(row.name);
    double number = kUntouched;
    CString text = u"untouched";
    EXPECT_FALSE(row.security->GetIndicatorValue(row.indicator, number));
    EXPECT_FALSE(row.security->GetIndicatorValue(row.indicator, text));
    // A refusal must not write to the output. Exact comparison is fine because 12.5 has an exact
    // binary form.
    EXPECT_EQ(number, kUntouched);
    EXPECT_EQ(std::u16string(text.GetString()), u"untouched");
  }
}

// Before the layer reports its indicator data loaded only the cached tables
// answer; a value fetched once stays there for the class.
TEST_F(SecurityIndicatorValueTest, OnlyTheCachedTablesAnswerUntilTheDataIsLoaded) {
  ServedPieceFiles pieces(universe, Served());
  ASSERT_TRUE(StartAndWait());
  // Startup set the flag; clearing it by hand recreates the state before loading has finished,
  // with the served tables still available.
  DataStatus::GetInstance()->SetSecurityPropertyInited(false);
  double fee = kUntouched;
  EXPECT_FALSE(Get(kOpenFund)->GetIndicatorValue(kManagementFee, fee));
  EXPECT_EQ(fee, kUntouched);
  DataStatus::GetInstance()->SetSecurityPropertyInited(true);
  // With the flag set, this read fetches the management fee column into the fund table, which the
  // last check relies on.
  ASSERT_TRUE(Get(kOpenFund)->GetIndicatorValue(kManagementFee, fee));
  DataStatus::GetInstance()->SetSecurityPropertyInited(false);
  double custody = kUntouched;
  // Caching goes by column: the management fee fetched above does not bring the custody fee along.
  EXPECT_FALSE(Get(kOpenFund)->GetIndicatorValue(kCustodyFee, custody)) << "never fetched";
  double closedFee = kUntouched;
  // A different fund from the one that caused the fetch, read with the flag cleared, so the value
  // can only come from the column already held.
  ASSERT_TRUE(Get(kClosedFund)->GetIndicatorValue(kManagementFee, closedFee)) << "the fund table holds the column";
  EXPECT_DOUBLE_EQ(closedFee, Entity(kClosedFund).managementFee);
}

}  // namespace
