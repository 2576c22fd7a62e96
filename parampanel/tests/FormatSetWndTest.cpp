// The display format picker on the headless backend: the format a set
// shows, the word it yields, and a choice made with the keyboard, told once
// to the parent.
#include "parampanel/param/FormatSetWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/table/TColInfo.h"
#include "parampanel/tests/ParamChangeRecorder.h"
#include "platform/base/TextConvert.h"
#include "widgets/tests/PumpSupport.h"

namespace {

// Leaves open just what the tests vary: unit text, data type, default magnitude and decimals. The
// other values are the same for all indicators made here.
IndicatorInfo FormatSetIndicator(const CString& unit, int dataType, int defaultUnit, int decimal) {
  return IndicatorInfo(7, u"规模", u"", 1, 0, unit, u"", dataType, defaultUnit, decimal, 0, 1);
}

class FormatSetWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.CreateEx(0, nullptr, u"参数页", WS_POPUP | WS_VISIBLE, 0, 0, 500, 100, nullptr, nullptr);
    strip.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 10, 400, 32), &host, 4100);
    pumptest::Pump();
  }
  void TearDown() override {
    strip.DestroyWindow();
    host.DestroyWindow();
    pumptest::Pump();
  }

  HWND List(UINT id) const { return ::GetDlgItem(strip.m_hWnd, id); }
  std::string Text(UINT id, int index) const {
    const int length = static_cast<int>(::SendMessage(List(id), CB_GETLBTEXTLEN, index, 0));
    if (length < 0) return "<none>";
    CString text;
    ::SendMessage(List(id), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.GetBuffer(length + 1)));
    text.ReleaseBuffer(length);
    return ToUtf8(text.View());
  }
  std::string Shown(UINT id) const { return Text(id, static_cast<int>(::SendMessage(List(id), CB_GETCURSEL, 0, 0))); }

  // The user opens the list with F4, walks to the entry and takes it with Enter.
  void Choose(UINT id, int index) {
    ::SetFocus(List(id));
    pumptest::Key(VK_F4);
    // Reads the selection to know how many arrow keys are needed; one of the two loops does the
    // walking, the other has nothing to do.
    int at = static_cast<int>(::SendMessage(List(id), CB_GETCURSEL, 0, 0));
    for (; at < index; ++at) pumptest::Key(VK_DOWN);
    for (; at > index; --at) pumptest::Key(VK_UP);
    pumptest::Key(VK_RETURN);
  }
  // Hands over the notices since the last call and empties the record, so each expectation covers
  // one step.
  std::vector<std::pair<WPARAM, LPARAM>> Notices() {
    pumptest::Pump();
    return std::exchange(host.changes, {});
  }

  ParamChangeRecorder host;
  FormatSetWnd strip;
};

TEST_F(FormatSetWndTest, ShowsTheStoredOrDefaultFormat) {
  const IndicatorInfo yuan = FormatSetIndicator(u"元", kTypeReal, 3, 2);
  const IndicatorInfo bare = FormatSetIndicator(u"", kTypeReal, 2, 1);
  const IndicatorInfo text = FormatSetIndicator(u"元", kTypeText, 4, 4);
  // The rows run in order on one strip.
  const struct {
    const char* name;
    const IndicatorInfo* indicator;
    int ratio, decimals;  // the set's stored format; 0 and 0: none
    const char* magnitudeShown;
    const char* firstMagnitude;
    const char* decimalsShown;
    // Magnitude in the upper 16 bits, decimals in the lower: magnitude 3 with 2 decimals is 3 *
    // 65536 + 2 = 196610.
    int32_t word;
  } rows[] = {
      {"no stored format: the indicator's", &yuan, 0, 0, "万元", "元", "2", 3 * 65536 + 2},
      {"stored decimals beyond 5 show 0", &yuan, 2, 7, "千元", "元", "0", 2 * 65536},
      {"a magnitude without entry shows the first and counts 0", &yuan, 6, 3, "元", "元", "3", 3},
      {"no unit text", &bare, 0, 0, "千", "选择数量级", "1", 2 * 65536 + 1},
      {"a text indicator changes nothing", &text, 5, 5, "千", "选择数量级", "1", 2 * 65536 + 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Ind_Param set(const_cast<IndicatorInfo*>(row.indicator));
    set.SetCurrentRatio(row.ratio);
    set.SetCurrentDecimal(row.decimals);
    strip.SetParam(&set);
    EXPECT_EQ(Shown(FormatSetWnd::kMagnitudeListId), row.magnitudeShown);
    EXPECT_EQ(Text(FormatSetWnd::kMagnitudeListId, 0), row.firstMagnitude);
    EXPECT_EQ(Shown(FormatSetWnd::kDecimalsListId), row.decimalsShown);
    // The word need not match the entry shown: magnitude 6 has no entry, so the first is displayed
    // while the upper half is 0 and the word is just the 3 decimals.
    EXPECT_EQ(strip.GetFormatWord(), row.word);
    EXPECT_TRUE(Notices().empty());
    // `set` dies at the end of the iteration, so the strip is detached first. Detaching leaves the
    // display as it was: the text indicator in the last row still finds "千" and 1 decimal from the
    // row before, which gives 131073 again.
    strip.SetParam(nullptr);
  }
  EXPECT_EQ(::SendMessage(List(FormatSetWnd::kMagnitudeListId), CB_GETCOUNT, 0, 0), 5);
  EXPECT_EQ(::SendMessage(List(FormatSetWnd::kDecimalsListId), CB_GETCOUNT, 0, 0), 6);
}

TEST_F(FormatSetWndTest, EachChoiceTellsTheParentOnce) {
  IndicatorInfo yuan = FormatSetIndicator(u"元", kTypeReal, 3, 2);
  Ind_Param set(&yuan);
  strip.SetParam(&set);
  const std::vector<std::pair<WPARAM, LPARAM>> once = {{FormatSetWnd::kFormatChanged, 0}};

  Choose(FormatSetWnd::kMagnitudeListId, 4);
  EXPECT_EQ(Shown(FormatSetWnd::kMagnitudeListId), "亿元");
  EXPECT_EQ(Notices(), once);
  Choose(FormatSetWnd::kDecimalsListId, 4);
  EXPECT_EQ(Notices(), once);
  // Entry 4 of the magnitudes counts as 5, entry 4 of the decimals as 4, hence 327684.
  EXPECT_EQ(strip.GetFormatWord(), 5 * 65536 + 4);
  // The owner copies the word into the set; the strip leaves the set alone.
  EXPECT_EQ(set.GetCurrentRatio(), 3);
}

}  // namespace
