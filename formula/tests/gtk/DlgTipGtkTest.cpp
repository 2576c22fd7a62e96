// End to end on an X display: the screening template's tip shows the
// stand-in's "filter.bmp" on the screen, and a person closes it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

#include "driver/tests/EngineHome.h"
#include "formula/tip/DlgTip.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/GtkTestSupport.h"
#include "platform/gui/backend/Backend.h"
#include "platform/gui/gdi/BmpDecode.h"
#include "platform/mfc/tests/DialogScript.h"
#include "services/CalcConfigFiles.h"

namespace {

using namespace gtktest;

const bool g_tipGtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1), RegisterGtkBackend(), true);

// How many of the pixels are the picture's own.
size_t Matching(const std::vector<uint32_t>& shown, const std::vector<uint32_t>& picture) {
  size_t same = 0;
  for (size_t i = 0; i < shown.size() && i < picture.size(); ++i)
    same += shown[i] == picture[i];
  return same;
}

TEST(DlgTipGtkTest, TheFilterTipShowsItsPictureOnTheScreen) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  std::filesystem::remove_all(EngineHome().Linux("Config"));
  std::string error;
  ASSERT_TRUE(Qn::Services::WriteCalcConfigFiles(EngineHome().Linux(""), "http://127.0.0.1:8421",
                                                 Qn::Services::MakeDemoUniverse(), error))
      << error;
  std::ifstream file(EngineHome().Linux("Config/Report/Common/filter.bmp"), std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  const auto picture = DecodeBmp(bytes);
  ASSERT_TRUE(picture);

  // The tip runs its loop on this thread; the person looks from another once it shows.
  std::atomic<HWND> tip = nullptr;
  std::atomic<bool> ended = false;
  dialogtest::DialogScript script({[&](HWND shown) { tip = shown; }});
  std::vector<uint32_t> seen;
  std::thread person([&] {
    for (int i = 0; i < 1000 && !ended; ++i) {
      if (HWND shown = tip.load()) {
        RECT r;
        ::GetWindowRect(shown, &r);
        if (GtkWidget* window = ToolkitWindowAt(r.left, r.top)) {
          seen = WindowPixels(window, RECT{0, 0, picture->width, picture->height});
          if (Matching(seen, picture->pixels) == picture->pixels.size()) break;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Closed whether or not the picture came: a tip left up would hang the test.
    if (tip.load()) ::PostMessage(tip.load(), WM_COMMAND, IDCANCEL, 0);
  });
  const CString result = DlgTip::Show(DlgTip::kFilterTemplate, true, nullptr);
  ended = true;
  person.join();
  EXPECT_TRUE(result.IsEmpty());
  ASSERT_EQ(seen.size(), picture->pixels.size());
  EXPECT_EQ(Matching(seen, picture->pixels), picture->pixels.size()) << "the picture as the file holds it";
  const std::set<uint32_t> colours(seen.begin(), seen.end());
  EXPECT_GE(colours.size(), 6u) << "a screenshot with content";
  std::filesystem::remove_all(EngineHome().Linux("Config"));
}

}  // namespace
