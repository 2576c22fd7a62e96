// The template tip on the headless screen, over the calculation folders the
// stand-in writes into the tests' program folder: whether [Tip] lets it
// show, what the person's clicks return and write back, and the window a
// picture sizes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "driver/tests/EngineHome.h"
#include "formula/config/CalcConfig.h"
#include "formula/config/CfgManager.h"
#include "formula/tip/DlgTip.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "services/CalcConfigFiles.h"
#include "services/CalcTipPictures.h"
#include "widgets/tests/DialogTestSupport.h"

namespace {

using dialogtest::ClickControl;
using dialogtest::DialogScript;

// What the dialog showed when the person first saw it.
struct TipSeen {
  bool shown = false;
  CString runCaption;
  bool ticked = false;
  CRect window;
};

class DlgTipTest : public testing::Test {
 protected:
  void SetUp() override {
    EngineHome();
    std::filesystem::remove_all(EngineHome().Linux("Config"));
    std::string error;
    ASSERT_TRUE(Qn::Services::WriteCalcConfigFiles(EngineHome().Linux(""), "http://127.0.0.1:8421",
                                                   Qn::Services::MakeDemoUniverse(), error))
        << error;
  }
  void TearDown() override { std::filesystem::remove_all(EngineHome().Linux("Config")); }

  static std::string ConfigBytes() { return EngineHome().ReadFile("Config/Report/Common/config.ini"); }

  // Shows the tip; once it is up the person looks and then acts.
  static CString ShowTip(DlgTip::ReportType type, bool force, TipSeen& seen, const std::function<void(HWND)>& act) {
    DialogScript script({[&](HWND dialog) {
      seen.shown = true;
      seen.runCaption = ::GetWindowTextString(::GetDlgItem(dialog, IDOK));
      seen.ticked = ::SendMessage(::GetDlgItem(dialog, DlgTip::kDontShowAgainId), BM_GETCHECK, 0, 0) == BST_CHECKED;
      seen.window = dialogtest::WindowRect(dialog);
      act(dialog);
    }});
    return DlgTip::Show(type, force, nullptr);
  }
};

void TipRun(HWND dialog) { ClickControl(dialog, IDOK); }
void TipClose(HWND dialog) { ClickControl(dialog, IDCANCEL); }
void TipTickAndRun(HWND dialog) {
  ClickControl(dialog, DlgTip::kDontShowAgainId);
  ClickControl(dialog, IDOK);
}
void TipTickAndClose(HWND dialog) {
  ClickControl(dialog, DlgTip::kDontShowAgainId);
  ClickControl(dialog, IDCANCEL);
}
void TipEscape(HWND) { dialogtest::Press(VK_ESCAPE); }

TEST_F(DlgTipTest, TheTipKeyDecidesAndTheBoxIsWrittenBackByEitherButton) {
  const auto kUnknown = static_cast<DlgTip::ReportType>(7);
  const struct {
    const char* name;
    DlgTip::ReportType type;
    int stored;  // -1: no key
    bool force;
    void (*act)(HWND);
    bool shown;
    const char16_t* caption;
    bool ticked;
    const char16_t* result;  // in the common folder; empty for none
    int written;             // -1: config.ini stays as it was
  } cases[] = {
      {"a report tip turned off stays hidden", DlgTip::kReportTemplate, 1, false, TipRun, false, u"", false, u"", -1},
      {"a filter tip turned off stays hidden", DlgTip::kFilterTemplate, 1, false, TipRun, false, u"", false, u"", -1},
      {"a report tip never answered runs its template", DlgTip::kReportTemplate, -1, false, TipRun, true,
       u"执行报表模版", false, u"reportTemplate.xml", 0},
      {"a forced filter tip shows the tick; clearing it and closing writes 0", DlgTip::kFilterTemplate, 1, true,
       TipTickAndClose, true, u"执行选股模版", true, u"", 0},
      {"ticking and running writes 1", DlgTip::kFilterTemplate, 0, false, TipTickAndRun, true, u"执行选股模版", false,
       u"filterTemplate.xml", 1},
      {"closing returns nothing even ticked, and the tick is kept", DlgTip::kReportTemplate, 0, false, TipTickAndClose,
       true, u"执行报表模版", false, u"", 1},
      {"Escape closes and keeps the box", DlgTip::kReportTemplate, 1, true, TipEscape, true, u"执行报表模版", true,
       u"", 1},
      {"closing untouched writes the box as it was", DlgTip::kFilterTemplate, 0, true, TipClose, true,
       u"执行选股模版", false, u"", 0},
      {"another kind runs nothing and writes nothing", kUnknown, -1, false, TipRun, true, u"", false, u"", -1},
  };
  const CString common = CfgManager::GetInstance()->GetCommonIndicatorPath();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CalcConfigInt& key = c.type == DlgTip::kFilterTemplate ? kTipFilter : kTipReport;
    const CalcConfigInt& other = c.type == DlgTip::kFilterTemplate ? kTipReport : kTipFilter;
    ASSERT_TRUE(WriteCalcConfig(other, 5));
    if (c.stored >= 0) {
      ASSERT_TRUE(WriteCalcConfig(key, c.stored));
    }
    const std::string before = ConfigBytes();

    TipSeen seen;
    const CString result = ShowTip(c.type, c.force, seen, c.act);
    EXPECT_EQ(seen.shown, c.shown);
    EXPECT_EQ(result, *c.result ? common + c.result : CString());
    if (c.shown) {
      EXPECT_EQ(seen.runCaption, CString(c.caption));
      EXPECT_EQ(seen.ticked, c.ticked);
    }
    if (c.written < 0) {
      EXPECT_EQ(ConfigBytes(), before);
    } else {
      EXPECT_EQ(ReadCalcConfig(key), c.written);
      EXPECT_EQ(ReadCalcConfig(other), 5) << "the other kind's key stays";
    }
    std::filesystem::remove(EngineHome().Linux("Config/Report/Common/config.ini"));
  }
}

// The picture fills the window above a 37-pixel strip; the buttons sit 8
// pixels above the bottom, the close button 16 pixels from the right edge
// and the run button 93 pixels to its left.
TEST_F(DlgTipTest, APictureSizesTheWindowAndTheControlsLineTheBottom) {
  struct Placed {
    CRect window, box, run, close;
    COLORREF title = 0, frame = 0, strip = 0;
  } placed;
  TipSeen seen;
  ShowTip(DlgTip::kReportTemplate, true, seen, [&](HWND dialog) {
    placed.window = dialogtest::WindowRect(dialog);
    placed.box = dialogtest::WindowRect(::GetDlgItem(dialog, DlgTip::kDontShowAgainId));
    placed.run = dialogtest::WindowRect(::GetDlgItem(dialog, IDOK));
    placed.close = dialogtest::WindowRect(::GetDlgItem(dialog, IDCANCEL));
    ::UpdateWindow(dialog);
    HDC dc = ::GetDC(dialog);
    placed.frame = ::GetPixel(dc, 1, 1);
    placed.title = ::GetPixel(dc, 20, 20);  // the title bar drawn white in the picture
    placed.strip = ::GetPixel(dc, 200, Qn::Services::kTipPictureHeight + 5);
    ::ReleaseDC(dialog, dc);
    TipClose(dialog);
  });
  const CRect& w = placed.window;
  EXPECT_EQ(w.Width(), Qn::Services::kTipPictureWidth);
  EXPECT_EQ(w.Height(), Qn::Services::kTipPictureHeight + DlgTip::kControlStrip);
  CRect workArea;
  ::SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0);
  EXPECT_NEAR(w.CenterPoint().x, workArea.CenterPoint().x, 1) << "centred";
  EXPECT_NEAR(w.CenterPoint().y, workArea.CenterPoint().y, 1);
  for (const CRect* control : {&placed.box, &placed.run, &placed.close}) {
    EXPECT_EQ(control->bottom, w.bottom - 8);
    EXPECT_EQ(control->Height(), 21);
  }
  EXPECT_EQ(placed.close.right, w.right - 16);
  EXPECT_EQ(placed.close.Width(), 85);
  EXPECT_EQ(placed.close.left - placed.run.left, 93);
  EXPECT_EQ(placed.box.left, w.left + 16);
  EXPECT_EQ(placed.box.Width(), 180);
  EXPECT_EQ(placed.frame, RGB(52, 92, 150));
  EXPECT_EQ(placed.title, RGB(255, 255, 255));
  EXPECT_EQ(placed.strip, ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(DlgTipTest, WithoutAPictureTheDialogKeepsItsTemplateSizeInGrey) {
  std::filesystem::remove(EngineHome().Linux("Config/Report/Common/filter.bmp"));
  CRect client;
  CRect units(0, 0, 338, 182);
  COLORREF corner = 0;
  TipSeen seen;
  const CString result = ShowTip(DlgTip::kFilterTemplate, false, seen, [&](HWND dialog) {
    ::GetClientRect(dialog, &client);
    ::MapDialogRect(dialog, &units);
    ::UpdateWindow(dialog);
    HDC dc = ::GetDC(dialog);
    corner = ::GetPixel(dc, 1, 1);
    ::ReleaseDC(dialog, dc);
    TipRun(dialog);
  });
  EXPECT_EQ(result, CfgManager::GetInstance()->GetCommonIndicatorPath() + u"filterTemplate.xml");
  EXPECT_EQ(client.Size(), units.Size());
  EXPECT_EQ(corner, ::GetSysColor(COLOR_BTNFACE));
}

}  // namespace
