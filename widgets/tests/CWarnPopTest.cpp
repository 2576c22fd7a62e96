// The warning pop-up's click areas: what each of 1145, 1146 and 1147 does
// to the pop-up and which messages reach the main window, in their order.
#include <gtest/gtest.h>

#include "PopupTestSupport.h"
#include "widgets/popups/CWarnPop.h"

namespace {

using poptest::Tick;
using pumptest::Pump;
using TestWarnPop = poptest::Open<CWarnPop>;

class CWarnPopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The main window's way: a skin, the corner, and three areas on the skin's title strip.
    ASSERT_TRUE(pop.SetSkin(poptest::WriteSkin(folder, 424, 200)));
    pop.Set_TextIndent(4, 24, 4, 4);
    pop.SetStyle(POP_POSITION_TOP_LEFT, POP_MODE_RISE);
    pop.Set_TimerElapse(20, 60000, 20, 10);
    pop.AddMouseRect(CRect(400, 4, 418, 20), CWarnPop::kCloseCommand);
    pop.AddMouseRect(CRect(300, 4, 350, 20), CWarnPop::kHistoryCommand);
    pop.AddMouseRect(CRect(350, 4, 400, 20), CWarnPop::kSettingsCommand);
    pop.PopMessage(poptest::WarnLines(0, 2), &main);
    Tick(clock, 20, 20);
    ASSERT_TRUE(pop.Displaying());
  }
  void Click(CPoint client) {
    const CPoint screen = pumptest::ScreenPoint(pop, client.x, client.y);
    InjectMouse(WM_MOUSEMOVE, screen);
    InjectMouse(WM_LBUTTONDOWN, screen);
    InjectMouse(WM_LBUTTONUP, screen);
    Pump();
  }

  SimulatedClock clock{SYSTEMTIME{2024, 3, 1, 5, 10, 0, 0, 0}};
  drawtest::TempFolder folder{"warnpop"};
  poptest::Recorder main{{WM_COMMAND, CWarnPop::kShowWarnHistory, CWarnPop::kOpenFundWarnSettings}};
  TestWarnPop pop;
};

TEST_F(CWarnPopTest, EachAreaActsAndTellsTheMainWindowInOrder) {
  const struct {
    const char* name;
    CPoint at;
    std::vector<poptest::Note> notes;
    bool stillShown;
  } cases[] = {
      {"history", {320, 10}, {{1138, 1146, 0}, {WM_COMMAND, 1146, 0}}, true},
      {"settings", {360, 10}, {{1147, 1147, 0}, {WM_COMMAND, 1147, 0}}, true},
      {"outside every area", {200, 12}, {{WM_COMMAND, 1847, 0}}, true},
      {"close", {405, 10}, {{WM_COMMAND, 1145, 0}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    main.notes.clear();
    Click(c.at);
    EXPECT_EQ(main.notes, c.notes);
    EXPECT_EQ(pop.IsWindowVisible() != FALSE, c.stillShown);
  }
  // Closed at once, without the hide animation and with the display time stopped.
  EXPECT_FALSE(pop.Displaying());
  Tick(clock, 60000);
  Tick(clock, 20, 30);
  EXPECT_FALSE(pop.IsWindowVisible());
}

TEST_F(CWarnPopTest, AnotherDefaultCommandAndACommandSentToThePopUp) {
  pop.Set_CommandId(2000);
  Click(CPoint(200, 12));
  EXPECT_EQ(main.notes, (std::vector<poptest::Note>{{WM_COMMAND, 2000, 0}}));

  pop.SendMessage(WM_COMMAND, CWarnPop::kCloseCommand, 0);
  EXPECT_FALSE(pop.IsWindowVisible());
  EXPECT_FALSE(pop.Displaying());
}

TEST_F(CWarnPopTest, WithoutANotifyWindowAClickOnlyActsOnThePopUp) {
  pop.SetNotifyWnd(nullptr);
  Click(CPoint(320, 10));
  Click(CPoint(405, 10));
  EXPECT_TRUE(main.notes.empty());
  EXPECT_FALSE(pop.IsWindowVisible());
}

}  // namespace
