// The fund-portfolio warnings of the main window in the running program:
// the check of message 2226 without hits pops nothing up; with a hit the
// warning pop-up shows it and the day's result file keeps it, and a second
// check finds nothing new; 1138 shows the one history dialog; 1147 runs the
// settings, whose acceptance checks at once and whose cancel does not.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/MainMessages.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/RunningProgramTest.h"
#include "business/alerts/CFundWarn_Cfg.h"
#include "core/table/Table.h"
#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/MessageBox.h"
#include "platform/mfc/tests/DialogScript.h"
#include "profile/SystemPath.h"
#include "services/DemoUniverse.h"
#include "toolbox/FundWarnSettingsDlg.h"
#include "toolbox/WarnHistoryDlg.h"
#include "widgets/popups/CWarnPop.h"

namespace fundwarningstest {

using apptest::PumpUntil;

class FundWarningsTest : public apptest::RunningProgramTest {
 protected:
  void SetUp() override {
    apptest::RunningProgramTest::SetUp();
    folder = ToLinuxPath(Qn::Core::SystemPath::GetInstance()->GetWarningPath().GetString());
  }
  // One portfolio of a demo fund bought long ago whose return is below 99%.
  void WriteHitConfig() const {
    const int bought = Qn::Services::MakeDemoUniverse().tradeDates.at(1100);
    std::ofstream(folder + "/Fund_warncfg.xml")
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Data><Config last=\"20\" pause=\"0\"/>"
           "<Warn><Fund id=\"1\" name=\"稳健组合\" stop=\"0\"><Item id=\"1\" limit=\"99\"/></Fund></Warn>"
           "<WarnSub><Fund id=\"1\"><Item id=\"2000001\" date=\""
        << bought << "\" value=\"100\"/></Fund></WarnSub></Data>\n";
    Qn::Business::CFundWarn_Cfg::GetInstance()->NotifyChange();
  }
  // The shown windows of the class that the main window owns.
  template <class Window>
  std::vector<Window*> Shown() const {
    struct Search {
      HWND owner;
      std::vector<Window*> found;
    } search{frame->m_hWnd, {}};
    ::EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL {
          auto* s = reinterpret_cast<Search*>(lParam);
          if (::GetWindow(hwnd, GW_OWNER) == s->owner && ::IsWindowVisible(hwnd))
            if (auto* window = dynamic_cast<Window*>(CWnd::FromHandlePermanent(hwnd)))
              s->found.push_back(window);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }
  CWarnPop* ShownPop() const {
    const auto pops = Shown<CWarnPop>();
    return pops.empty() ? nullptr : pops.front();
  }
  void Check() {
    frame->PostMessage(Qn::App::WM_CHECK_FUND_WARNINGS);
    ASSERT_TRUE(PumpUntil([] { return true; }));
  }

  std::string folder;
};

TEST_F(FundWarningsTest, WithoutHitsNothingPopsUp) {
  Check();
  EXPECT_EQ(ShownPop(), nullptr);
}

TEST_F(FundWarningsTest, AHitPopsUpOnceAndIsSavedForTheDay) {
  WriteHitConfig();
  Check();
  ASSERT_TRUE(PumpUntil([&] { return ShownPop() != nullptr; }));
  CWarnPop* pop = ShownPop();
  const CString shown = pop->Get_MsgText();
  EXPECT_NE(shown.Find(u"稳健组合"), -1) << ToUtf8(shown.GetString());
  EXPECT_NE(shown.Find(u"收益率低于:99.00%"), -1) << ToUtf8(shown.GetString());
  Qn::Core::Table saved;
  ASSERT_TRUE(Qn::Business::CFundWarn_Cfg::GetInstance()->LoadRes(saved, CString()));
  EXPECT_EQ(saved.GetRowCount(), 1u);

  Check();
  EXPECT_EQ(pop->Get_MsgText(), shown) << "the second check finds nothing new";
  ASSERT_TRUE(Qn::Business::CFundWarn_Cfg::GetInstance()->LoadRes(saved, CString()));
  EXPECT_EQ(saved.GetRowCount(), 1u);
}

TEST_F(FundWarningsTest, TheHistoryShowsOnceHoweverOftenItIsAsked) {
  for (int asked = 0; asked < 2; ++asked)
    frame->PostMessage(Qn::App::WM_SHOW_WARN_HISTORY, 1146, 0);
  ASSERT_TRUE(PumpUntil([&] { return !Shown<WarnHistoryDlg>().empty(); }));
  ASSERT_TRUE(PumpUntil([] { return true; }));
  EXPECT_EQ(Shown<WarnHistoryDlg>().size(), 1u);
}

TEST_F(FundWarningsTest, AcceptedSettingsCheckAtOnceAndCancelledOnesDoNot) {
  WriteHitConfig();
  for (const int answer : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(answer);
    bool ran = false;
    dialogtest::DialogScript script({[&](HWND dialog) {
      ran = dynamic_cast<FundWarnSettingsDlg*>(CWnd::FromHandlePermanent(dialog)) != nullptr;
      ::PostMessage(dialog, WM_COMMAND, static_cast<WPARAM>(answer), 0);
    }});
    frame->PostMessage(Qn::App::WM_OPEN_FUND_WARN_SETTINGS, 1147, 0);
    ASSERT_TRUE(PumpUntil([&] { return script.Finished(); }));
    ASSERT_TRUE(PumpUntil([] { return true; }));
    EXPECT_TRUE(ran);
    if (answer == IDCANCEL)
      EXPECT_EQ(ShownPop(), nullptr);
    else
      EXPECT_TRUE(PumpUntil([&] { return ShownPop() != nullptr; }));
  }
}

}  // namespace fundwarningstest
