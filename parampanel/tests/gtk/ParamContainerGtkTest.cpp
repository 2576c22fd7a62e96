// End to end on an X display: a host window shows the parameter container
// on an indicator of the demo catalogue with parameters, the display-format
// strip and the condition editor; a click through the X server on a spin
// button reaches the bound parameter set before the host hears of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/param/CalParamManager.h"
#include "formula/tests/CalcFolderDictionaries.h"
#include "parampanel/param/ParamContainer.h"
#include "parampanel/param/ParamEditIntegerWithUpDown.h"
#include "parampanel/tests/CalcDemoFolders.h"
#include "parampanel/tests/gtk/ParamPageGtk.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/XTestInput.h"
#include "platform/gui/backend/Backend.h"
#include "widgets/tests/DialogTestSupport.h"

namespace {

using namespace gtktest;

const bool g_paramContainerGtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1), RegisterGtkBackend(), true);

constexpr guint32 kContainerGtkPanel = 0xD4D0C8;  // RGB(212, 208, 200) as the screen gives it

// Opens the page's controls to the test.
class ContainerGtkProbe : public ParamContainer {
 public:
  // The first spin-button control of the page, or none.
  ParamEditIntegerWithUpDown* FirstSpin(size_t& index) const {
    for (index = 0; index < m_controls.size(); ++index)
      if (auto* spin = dynamic_cast<ParamEditIntegerWithUpDown*>(m_controls[index].get())) return spin;
    return nullptr;
  }
};

// The parameter dialog's side: each change notice with the set's values as
// they stand when it arrives.
class ContainerGtkHost : public CWnd {
 public:
  struct Notice {
    WPARAM wParam;
    LPARAM lParam;
    std::vector<CString> values;
  };
  std::vector<Notice> notices;
  const Ind_Param* watched = nullptr;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PARAM_DATA_CHANGED && watched) notices.push_back({wParam, lParam, watched->paramValues});
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Something besides the panel colour is drawn inside the window.
bool ContainerGtkDrawn(HWND window) {
  const std::vector<std::uint32_t> shown = ScreenPixels(dialogtest::WindowRect(window));
  return std::any_of(shown.begin(), shown.end(), [](std::uint32_t p) { return p != kContainerGtkPanel; });
}

TEST(ParamContainerGtkTest, TheContainerShowsAnIndicatorsPageAndAClickReachesTheSet) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  ASSERT_GT(CalParamManager::GetInstance()->GetParamCount(10), 0);
  const FolderIndicators indicators;

  // An indicator of the catalogue with parameters, a spin button among them,
  // shown scaled and taking a comparison.
  ContainerGtkHost host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, u"指标参数", WS_POPUP | WS_VISIBLE, 0, 0, 480, 420, nullptr, nullptr));
  ContainerGtkProbe container;
  ASSERT_TRUE(container.CreateEx(WS_EX_CLIENTEDGE, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                 CRect(10, 10, 470, 410), &host, 4098));
  Ind_Param set;
  ParamEditIntegerWithUpDown* spin = nullptr;
  size_t spinIndex = 0;
  for (const auto& [id, indicator] : indicators.GetIndicators()) {
    if (indicator->GetShowUnit() != 1 || indicator->GetFilterLogic() == 0) continue;
    set = Ind_Param(indicator.get());
    set.compOp = static_cast<int16_t>(indicator->GetFilterLogic() & -indicator->GetFilterLogic());
    if (!container.InitParamUI(&set)) continue;
    spin = container.FirstSpin(spinIndex);
    if (spin) break;
  }
  ASSERT_NE(spin, nullptr);
  SCOPED_TRACE(ToUtf8(set.indicator->GetName().View()));

  // The header, each control, the format strip and the condition editor draw.
  container.UpdateWindow();
  for (HWND shown : {container.m_hWnd, spin->m_hWnd, ::GetDlgItem(container.m_hWnd, ParamContainer::kFormatStripId),
                     ::GetDlgItem(container.m_hWnd, ParamContainer::kConditionEditorId)}) {
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(::IsWindowVisible(shown));
    EXPECT_TRUE(ParamPagePumpUntil([&] { return ContainerGtkDrawn(shown); }));
  }

  // The spin button's upper half steps the value up once.
  const int before = std::atoi(ToUtf8(set.paramValues.at(spinIndex).View()).c_str());
  host.watched = &set;
  CRect spinButton;
  ::GetWindowRect(::GetDlgItem(spin->m_hWnd, ParamEditIntegerWithUpDown::kSpinId), &spinButton);
  ClickOnServer(spinButton.CenterPoint().x, spinButton.top + spinButton.Height() / 4);
  ASSERT_TRUE(ParamPagePumpUntil([&] { return !host.notices.empty(); }));
  const auto& notice = host.notices.front();
  EXPECT_EQ(notice.wParam, WPARAM{2});
  EXPECT_EQ(notice.lParam, reinterpret_cast<LPARAM>(container.m_hWnd));
  EXPECT_EQ(ToUtf8(notice.values.at(spinIndex).View()), std::to_string(before + 1));
  host.DestroyWindow();
}

}  // namespace
