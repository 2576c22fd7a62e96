// A normal security halted on the data date may not trade today; its halt
// record comes from the halt file the stand-in serves.
#include <gtest/gtest.h>

#include "data/datafile/GlobalDataFiles.h"
#include "data/securities/SecurityQuotation.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/DayClock.h"
#include "data/tests/KLineDayFiles.h"
#include "data/tests/ServedExFiles.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/SimulatedClock.h"
#include "profile/SystemPath.h"
#include "services/BaseInfoFiles.h"
#include "services/DemoDataFiles.h"

namespace {

using namespace Qn::Data;
namespace Services = Qn::Services;

class SecurityTradeHaltTest : public ServedExFilesTest {
 protected:
  // The file kinds, the ini entry and the security's base record are written before the global
  // data file is created, so that loading it finds them in place.
  void SetUp() override {
    ServedExFilesTest::SetUp();
    WriteDataLoadIni();
    EnableKinds({10});
    EnableGlobalKinds({1});
    WritePrivateProfileString(u"exfiles", u"halt_data", u"30126", ExFileIni());
    WriteBelow(Qn::Core::SystemPath::GetInstance()->GetSystemDataPath(), u"007_BasicInfoNew.dat",
               WithHead(Services::EncodeBaseInfoRecord({Services::kHaltedSecurityId, 0, 0, "", 0, 0, 0, 0, "600001"})));
    ASSERT_TRUE(CreateGlobalDataFile(tag_GlobalData_type{1}));
  }
  void TearDown() override {
    DeleteGlobalDataFiles();
    // A null key removes the whole section, as in the Windows call of this name, so the halt entry
    // does not reach the next test.
    WritePrivateProfileString(u"exfiles", nullptr, nullptr, ExFileIni());
    ServedExFilesTest::TearDown();
  }
  static CString ExFileIni() { return Qn::Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\data_exfile.ini"; }
};

TEST_F(SecurityTradeHaltTest, AHaltedSecurityDoesNotTradeToday) {
  const Services::HaltRecord halt = Services::DemoHalt();
  // The halt's last day still counts as halted. The days around it are found by adding or
  // subtracting 1 on the date number, which works only while the demo halt does not touch the
  // start or end of a month.
  const struct {
    const char* name;
    int date;
    bool traded;
    bool allowed;
  } rows[] = {
      {"the day before the halt", halt.firstDay - 1, false, true},
      {"the halt's last day", halt.lastDay, false, false},
      {"a trade on a halted day", halt.lastDay, true, true},
      {"the day after", halt.lastDay + 1, false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row has its own clock, set before the security is made, and gives it up at the end of
    // the row.
    SimulatedClock clock(LocalTimeOf(row.date));
    SecurityQuotation security;
    security.SetId(Services::kHaltedSecurityId);
    ASSERT_TRUE(security.IsNormal());
    // An open price and a volume make the security count as trading, and this outweighs the halt
    // record: the same last day is refused without them and allowed with them.
    if (row.traded) {
      security.GetTradePointer()->SetOpenPrice(10);
      security.GetTradePointer()->SetVolume(100);
    }
    EXPECT_EQ(security.AllowTradeToday(), row.allowed);
    EXPECT_EQ(security.IsTrading(), row.traded);
  }
}

}  // namespace
