// The fund-portfolio check the main window runs on message 2226 in the
// running program: without hits no pop-up; with a hit the warning pop-up
// shows it and the day's result file keeps it; a second check finds
// nothing new.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/MainMessages.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/DemoUserApp.h"
#include "business/alerts/CFundWarn_Cfg.h"
#include "core/table/Table.h"
#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/MessageBox.h"
#include "profile/SystemPath.h"
#include "services/DemoUniverse.h"
#include "widgets/popups/CWarnPop.h"

namespace fundwarningstest {

using apptest::PumpUntil;

class FundWarningsTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    apptest::AppTest::SetUp();
    SetMessageBoxHook([](HWND, const CString&, const CString&, UINT) { return IDYES; });
    ASSERT_TRUE(app.InitInstance());
    frame = app.Frame();
    ASSERT_NE(frame, nullptr);
    folder = ToLinuxPath(Qn::Core::SystemPath::GetInstance()->GetWarningPath().GetString());
  }
  void TearDown() override {
    if (app.Frame() && app.Frame()->m_hWnd)
      app.Frame()->SendMessage(WM_CLOSE);
    app.ExitInstance();
    SetMessageBoxHook(nullptr);
    apptest::AppTest::TearDown();
  }
  // One portfolio of a demo fund bought long ago whose return is below 99%.
  void WriteHitConfig() const {
    const int bought = Qn::Services::MakeDemoUniverse().tradeDates.at(100);
    std::ofstream(folder + "/Fund_warncfg.xml")
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Data><Config last=\"20\" pause=\"0\"/>"
           "<Warn><Fund id=\"1\" name=\"稳健组合\" stop=\"0\"><Item id=\"1\" limit=\"99\"/></Fund></Warn>"
           "<WarnSub><Fund id=\"1\"><Item id=\"2000001\" date=\""
        << bought << "\" value=\"100\"/></Fund></WarnSub></Data>\n";
    Qn::Business::CFundWarn_Cfg::GetInstance()->NotifyChange();
  }
  // The shown warning pop-up of the main window; null for none.
  CWarnPop* ShownPop() const {
    struct Search {
      HWND owner;
      CWarnPop* found = nullptr;
    } search{frame->m_hWnd};
    ::EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL {
          auto* s = reinterpret_cast<Search*>(lParam);
          if (::GetWindow(hwnd, GW_OWNER) == s->owner && ::IsWindowVisible(hwnd))
            if (auto* pop = dynamic_cast<CWarnPop*>(CWnd::FromHandlePermanent(hwnd)))
              s->found = pop;
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }
  void Check() {
    frame->PostMessage(Qn::App::WM_CHECK_FUND_WARNINGS);
    ASSERT_TRUE(PumpUntil([] { return true; }));
  }

  DemoUserApp app;
  Qn::App::MainFrame* frame = nullptr;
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

}  // namespace fundwarningstest
