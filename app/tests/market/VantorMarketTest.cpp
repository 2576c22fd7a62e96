// The whole program on the market universe (10,000 funds and 5,000 stocks)
// against the stand-in, from an empty program folder, on the GTK backend
// under Xvfb: the logon, the data files, the securities, the main frame
// shown, and the keyboard search on typing a fund's initials. Too slow for
// the test command; scripts/bench.sh runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/tests/AppTestSupport.h"
#include "app/tests/DemoUserApp.h"
#include "core/util/UtilityString.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/MessageQueue.h"
#include "platform/mfc/CListBox.h"

namespace {

class VantorMarketTest : public apptest::AppTest {
 protected:
  Qn::Services::DemoUniverseSize UniverseSize() const override { return Qn::Services::kBenchmarkUniverse; }
};

TEST_F(VantorMarketTest, ShowsTheFrameAndFindsAFundByItsInitials) {
  std::vector<std::string> boxes;
  SetMessageBoxHook([&boxes](HWND, const CString& text, const CString&, UINT) {
    boxes.push_back(ToUtf8(text.View()));
    return IDYES;
  });
  DemoUserApp app;
  ASSERT_TRUE(app.InitInstance());
  Qn::App::MainFrame* frame = app.Frame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsWindowVisible());
  EXPECT_GT(GetSecurityCount(), 15000);

  // The last fund: its initials and number match a few funds, it among them.
  int32_t fund = 0;
  ForEachSecurity(
      [](Qn::Data::Security* security, void* found) {
        int32_t& last = *static_cast<int32_t*>(found);
        if (security->IsFundByCode())
          last = std::max(last, security->GetId());
        return false;
      },
      &fund);
  ASSERT_GE(fund, 2010000) << "a generated fund";
  const CString initials = Qn::Core::UtilityString::GetInitialPinYin(GetSecurityName(fund));
  ASSERT_GT(initials.GetLength(), 4);
  frame->PostMessage(WM_CHAR, initials[0]);
  ASSERT_TRUE(apptest::PumpUntil([frame] { return frame->Wizard().m_hWnd && frame->Wizard().IsWindowVisible(); }));
  for (int i = 1; i < initials.GetLength(); ++i)
    frame->Wizard().Edit().SendMessage(WM_CHAR, initials[i]);
  ASSERT_TRUE(apptest::PumpUntil([frame] { return frame->Wizard().List().GetCount() > 0; }));
  EXPECT_EQ(frame->Wizard().Edit().GetWindowTextString(), initials);
  bool listed = false;
  for (int i = 0; i < frame->Wizard().List().GetCount(); ++i)
    listed = listed || frame->Wizard().List().GetItemData(i) == static_cast<DWORD_PTR>(fund);
  EXPECT_TRUE(listed);
  EXPECT_LT(frame->Wizard().List().GetCount(), 100);

  EXPECT_EQ(boxes, std::vector<std::string>{});
  frame->SendMessage(WM_CLOSE);
  app.ExitInstance();
  SetMessageBoxHook(nullptr);
}

}  // namespace
