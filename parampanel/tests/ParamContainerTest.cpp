// The parameter container on the headless backend: the pages it builds from
// a parameter set's structure or from any script, how it stacks them with
// the format strip and the condition editor, its header band, and how an
// edit reaches the bound set before the parent hears of it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "formula/condition/CompOp.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/param/CalParamManager.h"
#include "formula/table/TColInfo.h"
#include "parampanel/param/ConditionWnd.h"
#include "parampanel/param/FormatSetWnd.h"
#include "parampanel/param/ParamContainer.h"
#include "parampanel/param/ParamEditIntegerWithUpDown.h"
#include "parampanel/param/ParamEditString.h"
#include "parampanel/param/ParamRadioGroup.h"
#include "parampanel/tests/CalcDemoFolders.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/backend/Headless.h"
#include "widgets/tests/PumpSupport.h"

namespace {

std::string PcUtf8(const CString& text) { return ToUtf8(text.View()); }
std::vector<std::string> PcUtf8(const std::vector<CString>& texts) {
  std::vector<std::string> out;
  for (const CString& text : texts) out.push_back(PcUtf8(text));
  return out;
}

IndicatorInfo PcIndicator(int structType, int logic = 0, int showUnit = 0) {
  return IndicatorInfo(1201, u"日均成交额", u"Turnover", structType, logic, u"元", CString(), kTypeReal, 3, 2, 0,
                       showUnit);
}

// Opens the container's protected state to the tests.
class ParamContainerProbe : public ParamContainer {
 public:
  std::vector<std::string> Classes() const {
    std::vector<std::string> classes;
    for (const auto& control : m_controls) classes.push_back(control->GetRuntimeClass()->m_lpszClassName);
    return classes;
  }
  std::vector<std::string> Values() const {
    CStringArray values;
    GetParamValue(values);
    std::vector<std::string> out;
    for (int i = 0; i < values.GetSize(); ++i) out.push_back(PcUtf8(values[i]));
    return out;
  }
  ParamControlBase& Control(size_t index) const { return *m_controls.at(index); }
  Ind_Param* Bound() const { return m_param; }
  std::string Title() const { return PcUtf8(m_title); }
};

// The dialog's side: each change notice with the set's values as they
// stand when it arrives.
class ParamContainerParent : public CWnd {
 public:
  struct Notice {
    WPARAM wParam;
    LPARAM lParam;
    std::vector<std::string> values;
  };
  std::vector<Notice> notices;
  const Ind_Param* watched = nullptr;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PARAM_DATA_CHANGED)
      notices.push_back({wParam, lParam, watched ? PcUtf8(watched->paramValues) : std::vector<std::string>{}});
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The container as the parameter dialog makes it: a 460 x 600 child.
class ParamContainerWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process's parameter dictionary, read from the demo folders, says which structures have parameters.
    ASSERT_GT(CalParamManager::GetInstance()->GetParamCount(19), 0);
    parent.CreateEx(0, nullptr, u"指标参数", WS_POPUP | WS_VISIBLE, 0, 0, 520, 700, nullptr, nullptr);
    container.Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 460, 600), &parent, 4098);
    Pump();
  }
  void TearDown() override {
    container.DestroyWindow();
    parent.DestroyWindow();
    Pump();
  }
  static void Pump() { pumptest::Pump(); }

  HWND Child(UINT id) const { return ::GetDlgItem(container.m_hWnd, static_cast<int>(id)); }
  bool Shown(UINT id) const { return Child(id) && (::GetWindowLongPtr(Child(id), GWL_STYLE) & WS_VISIBLE) != 0; }
  CRect ChildRect(UINT id) const {
    CRect r;
    ::GetWindowRect(Child(id), &r);
    ::MapWindowPoints(nullptr, container.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  // The user picks entry `index` of a drop-down list inside a child window.
  static void PickIn(HWND owner, UINT id, int index) {
    const HWND list = ::GetDlgItem(owner, static_cast<int>(id));
    ::SendMessage(list, CB_SETCURSEL, index, 0);
    ::SendMessage(owner, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    Pump();
  }

  ParamContainerParent parent;
  ParamContainerProbe container;
};

// A structure above 58 (or below 0) has no parameters in the dictionary and
// used to pass for one without any: an empty page, and true.
TEST_F(ParamContainerWindows, StructuresWithoutAScriptRefuseWithAnEmptyPageAndKeepTheSet) {
  for (const int structType : {13, 25, 36, 39, 45, 53, 54, 55, 56, 59, 100, -1}) {
    SCOPED_TRACE(structType);
    IndicatorInfo indicator = PcIndicator(structType);
    Ind_Param set(&indicator);
    EXPECT_FALSE(container.InitParamUI(&set));
    EXPECT_TRUE(container.Classes().empty());
    EXPECT_EQ(container.Bound(), &set);
  }

  // No set, or one without indicator: false, and the page stays as it is.
  IndicatorInfo indicator = PcIndicator(10);
  Ind_Param set(&indicator);
  ASSERT_TRUE(container.InitParamUI(&set));
  Ind_Param bare;
  EXPECT_FALSE(container.InitParamUI(nullptr));
  EXPECT_FALSE(container.InitParamUI(&bare));
  EXPECT_EQ(container.Classes(), (std::vector<std::string>{"ParamDateEx", "ParamEditIntegerWithUpDown"}));
  EXPECT_EQ(container.Bound(), &set);
}

TEST_F(ParamContainerWindows, AnIndicatorWithoutParametersGivesAnEmptyPageUnderItsName) {
  IndicatorInfo indicator = PcIndicator(0);
  Ind_Param set(&indicator);
  EXPECT_TRUE(container.InitParamUI(&set));
  EXPECT_TRUE(container.Classes().empty());
  EXPECT_EQ(container.Title(), "指标名称:日均成交额;");
}

// Each page's classes by type id and the values shown: those of an empty
// set are the structure's defaults, which the set then holds too.
TEST_F(ParamContainerWindows, BuiltInPagesMakeEveryClassAndShowTheSetsValues) {
  const std::string spin = "ParamEditIntegerWithUpDown";
  const struct {
    int structType;
    std::vector<std::string> stored;  // empty: the set starts without values
    std::vector<std::string> classes;
    std::vector<std::string> values;
  } cases[] = {
      {8, {}, {"ParamDateReport"}, {"1"}},  // its script's trailing line feed adds no line
      // The growth base (1 同比, 2 环比) once defaulted to 0, which the page showed as 1.
      {4, {}, {"ParamReport", "ParamRadioGroup", "ParamRadioGroup"}, {"1", "1", "1"}},
      {10, {}, {"ParamDateEx", spin}, {"1", "3"}},
      {10, {"20240105", "7"}, {"ParamDateEx", spin}, {"20240105", "7"}},
      {19,
       {},
       {"ParamDateEx", spin, spin, spin, spin, "ParamCheckBoxGroup", "ParamRadioGroup"},
       {"1", "2", "2", "2", "2", "0", "1"}},
      {37, {"2020", "1"}, {spin, "ParamEditNearlyOrNumber"}, {"2020", "1"}},
      {40, {}, {"ParamReportSpecial", "ParamComboBox"}, {"1", "123"}},
      {43, {}, {"ParamReportSpecial", "ParamEditSample"}, {"1", "1"}},
      {44, {}, {"ParamReportSpecial", "ParamEditSampleAndNumber"}, {"1", "1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.structType);
    IndicatorInfo indicator = PcIndicator(c.structType);
    Ind_Param set;
    set.indicator = &indicator;
    for (const std::string& value : c.stored) set.paramValues.push_back(FromUtf8(value));
    ASSERT_TRUE(container.InitParamUI(&set));
    EXPECT_EQ(container.Classes(), c.classes);
    EXPECT_EQ(container.Values(), c.values);
    EXPECT_EQ(PcUtf8(set.paramValues), c.values);
    for (size_t i = 0; i < c.classes.size(); ++i)
      EXPECT_EQ(::GetDlgItem(container.m_hWnd, static_cast<int>(ParamContainer::kFirstControlId + i)),
                container.Control(i).m_hWnd)
          << i;
  }
}

TEST_F(ParamContainerWindows, BuiltInScriptsSplitIntoLines) {
  CStringArray lines;
  lines.Add(u"left over");
  EXPECT_FALSE(ParamContainer::GetUIScript(nullptr, lines));
  EXPECT_EQ(lines.GetSize(), 0);
  const struct {
    int structType;
    bool found;
    int lines;
  } cases[] = {{8, true, 1}, {33, true, 1}, {19, true, 7}, {13, false, 0}, {0, false, 0}, {59, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.structType);
    IndicatorInfo indicator = PcIndicator(c.structType);
    EXPECT_EQ(ParamContainer::GetUIScript(&indicator, lines), c.found);
    EXPECT_EQ(lines.GetSize(), c.lines);
  }
}

// A template saved before its structure grew holds fewer values than the
// page has controls: the page used to read and write past the set's list.
TEST_F(ParamContainerWindows, AShortValueListIsLengthenedWithTheStructuresDefaults) {
  IndicatorInfo indicator = PcIndicator(19);
  Ind_Param set;
  set.indicator = &indicator;
  set.paramValues = {u"20240105", u"5"};
  ASSERT_TRUE(container.InitParamUI(&set));
  const std::vector<std::string> expected{"20240105", "5", "2", "2", "2", "0", "1"};
  EXPECT_EQ(PcUtf8(set.paramValues), expected);
  EXPECT_EQ(container.Values(), expected);
  container.SendMessage(WM_PARAM_DATA_CHANGED, 2, reinterpret_cast<LPARAM>(container.Control(6).m_hWnd));
  EXPECT_EQ(PcUtf8(set.paramValues), expected);
}

TEST_F(ParamContainerWindows, ScriptPagesSkipTheBuiltInOnlyClassesAndKeepALinesOwnValue) {
  container.InitUIByScript(
      u"101|PROMPT=名称|VARNAME=NAME|VALUE=abc\n106|PROMPT=股票代码\n107|TITLE=重仓股\n108|PROMPT=次数\n"
      u"303|INDUSTRYTYPE=QN\n501|SINGLEPERIOD=0\nno control here\n"
      u"103|VARNAME=DAYS|LOWER=1|UPPER=10|VALUE=7|VALUE=3");
  EXPECT_EQ(container.Classes(), (std::vector<std::string>{"ParamEditString", "ParamEditIntegerWithUpDown"}));
  EXPECT_EQ(container.Values(), (std::vector<std::string>{"abc", "7"}));
  CString script;
  container.GetParamValueScript(script);
  EXPECT_EQ(PcUtf8(script), "|NAME=abc|DAYS=7");
  EXPECT_EQ(container.Bound(), nullptr);
  EXPECT_FALSE(Shown(ParamContainer::kFormatStripId));
  EXPECT_FALSE(Shown(ParamContainer::kConditionEditorId));

  container.InitUIGenerate(u"设计", u"");
  EXPECT_TRUE(container.Classes().empty());
  EXPECT_EQ(container.Title(), "设计");
}

TEST_F(ParamContainerWindows, FixedPagesByParameterId) {
  const struct {
    uint32_t id;
    std::vector<std::string> classes;
    std::vector<std::string> titles;
    std::vector<std::string> prompts;
  } cases[] = {
      {3, {"ParamReport", "ParamRadioGroup"}, {"报告期", "报表类型"}, {"", ""}},
      {13, {"ParamDateEx", "ParamEditString"}, {"截止日期", ""}, {"", "比较基准"}},
      {7, {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_TRUE(container.InitUiByParamId(c.id));
    ASSERT_EQ(container.Classes(), c.classes);
    for (size_t i = 0; i < c.classes.size(); ++i) {
      EXPECT_EQ(PcUtf8(container.Control(i).GetTitle()), c.titles[i]);
      EXPECT_EQ(PcUtf8(container.Control(i).GetPromptText()), c.prompts[i]);
    }
  }
  container.InitUiByParamId(3);
  const auto& reportType = dynamic_cast<const ParamRadioGroup&>(container.Control(1));
  EXPECT_FALSE(reportType.GetButtonMode());
  EXPECT_EQ(reportType.GetCount(), 4);
}

// Page 3's report-type group is made with nothing chosen; its windows chose
// the first item, so it held -1 until they existed. The same page without a
// container window gives the values the shown page gives.
TEST_F(ParamContainerWindows, FixedPageThreeHoldsWhatItShowsBeforeItHasWindows) {
  ParamContainerProbe unshown;
  unshown.InitUiByParamId(3);
  const std::vector<std::string> before = unshown.Values();
  container.InitUiByParamId(3);
  EXPECT_EQ(container.Values().at(1), "1") << "合并报表(调整后)";
  EXPECT_EQ(before, container.Values());
}

TEST_F(ParamContainerWindows, ControlsStackUnderTheFormatStripAndAboveTheConditionEditor) {
  CRect client;
  container.GetClientRect(&client);
  const int width = client.Width() - 2 * 12;
  const struct {
    const char* name;
    int showUnit;
    int logic;
    bool format;
    bool condition;
  } cases[] = {
      {"neither", 0, 0, false, false},
      {"format strip", 1, 0, true, false},
      {"condition editor", 0, kCompGreater, false, true},
      {"both", 1, kCompGreater, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IndicatorInfo indicator = PcIndicator(10, c.logic, c.showUnit);
    Ind_Param set(&indicator);
    ASSERT_TRUE(container.InitParamUI(&set));
    EXPECT_EQ(Shown(ParamContainer::kFormatStripId), c.format);
    EXPECT_EQ(Shown(ParamContainer::kConditionEditorId), c.condition);
    const int top = c.format ? 12 + 21 + 12 : 12;
    if (c.format) {
      EXPECT_EQ(ChildRect(ParamContainer::kFormatStripId), CRect(12, 12, 12 + width, 12 + 21));
    }
    const CRect first = ChildRect(ParamContainer::kFirstControlId);
    const CRect second = ChildRect(ParamContainer::kFirstControlId + 1);
    EXPECT_EQ(first, CRect(12, top, 12 + width, top + container.Control(0).GetFitSize().cy));
    EXPECT_EQ(second.top, first.bottom + 12);
    EXPECT_EQ(second.Width(), width);
    if (c.condition) {
      EXPECT_EQ(ChildRect(ParamContainer::kConditionEditorId),
                CRect(12, second.bottom + 12, 12 + width, second.bottom + 12 + 50));
    }
  }

  // A control anchored at its top touches the one above it.
  container.InitUIByScript(u"103|PROMPT=均线1|ANCHORTOP=0\n103|PROMPT=均线2|ANCHORTOP=1\n103|PROMPT=均线3");
  const CRect first = ChildRect(ParamContainer::kFirstControlId);
  const CRect second = ChildRect(ParamContainer::kFirstControlId + 1);
  EXPECT_EQ(first.top, 12);
  EXPECT_EQ(second.top, first.bottom);
  EXPECT_EQ(ChildRect(ParamContainer::kFirstControlId + 2).top, second.bottom + 12);
}

TEST_F(ParamContainerWindows, WithoutTheConditionTheEditorIsNeverMade) {
  ParamContainerProbe plain;
  plain.SetShowCondition(false);
  plain.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &parent, 4099);
  IndicatorInfo indicator = PcIndicator(10, kCompGreater, 1);
  Ind_Param set(&indicator);
  ASSERT_TRUE(plain.InitParamUI(&set));
  EXPECT_EQ(::GetDlgItem(plain.m_hWnd, ParamContainer::kConditionEditorId), nullptr);
  EXPECT_NE(::GetDlgItem(plain.m_hWnd, ParamContainer::kFormatStripId), nullptr);
}

// The title sits in a band above a sunken line, over the client area.
TEST_F(ParamContainerWindows, TheHeaderBandShowsTheTitleAboveASunkenLine) {
  IndicatorInfo indicator = PcIndicator(0);
  Ind_Param set(&indicator);
  ASSERT_TRUE(container.InitParamUI(&set));
  Pump();
  CRect client;
  container.GetClientRect(&client);
  EXPECT_EQ(client.Height(), 600 - 20);
  const Image image = CaptureWindow(container.m_hWnd);
  const int x = 300;
  EXPECT_EQ(image.At(x, 2), RGB(212, 208, 200));
  EXPECT_EQ(image.At(x, 18), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(image.At(x, 19), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(image.At(x, 30), RGB(212, 208, 200)) << "the client area";
  int dark = 0;
  for (int y = 0; y < 18; ++y)
    for (int px = 4; px < 200; ++px) {
      const COLORREF pixel = image.At(px, y);
      dark += GetRValue(pixel) < 80 && GetGValue(pixel) < 80 && GetBValue(pixel) < 80;
    }
  EXPECT_GT(dark, 0) << "指标名称";
}

// The spin button of the second control steps its value; the set holds the
// new value by the time the dialog hears of the change.
TEST_F(ParamContainerWindows, AnEditReachesTheSetBeforeTheParentHearsOfIt) {
  IndicatorInfo indicator = PcIndicator(10);
  Ind_Param set(&indicator);
  ASSERT_TRUE(container.InitParamUI(&set));
  Pump();
  parent.watched = &set;
  parent.notices.clear();
  CRect spin;
  ::GetWindowRect(::GetDlgItem(container.Control(1).m_hWnd, ParamEditIntegerWithUpDown::kSpinId), &spin);
  const CPoint upper(spin.CenterPoint().x, spin.top + spin.Height() / 4);
  ::InjectMouse(WM_LBUTTONDOWN, upper);
  ::InjectMouse(WM_LBUTTONUP, upper);
  Pump();
  ASSERT_EQ(parent.notices.size(), 1u);
  EXPECT_EQ(parent.notices[0].wParam, WPARAM{2});
  EXPECT_EQ(parent.notices[0].lParam, reinterpret_cast<LPARAM>(container.m_hWnd));
  EXPECT_EQ(parent.notices[0].values, (std::vector<std::string>{"1", "4"}));

  // A control added to the built page has no value of the set to write.
  container.AddParam(std::make_unique<ParamEditString>(u"101|VALUE=extra"));
  parent.notices.clear();
  container.SendMessage(WM_PARAM_DATA_CHANGED, 2, 0);
  ASSERT_EQ(parent.notices.size(), 1u);
  EXPECT_EQ(parent.notices[0].values, (std::vector<std::string>{"1", "4"}));
}

TEST_F(ParamContainerWindows, TheFormatAndTheComparisonAreWrittenBack) {
  IndicatorInfo indicator = PcIndicator(10, kCompGreater | kCompGreaterEqual, 1);
  Ind_Param set(&indicator);
  set.compOp = kCompGreater;
  set.limits = u"5";
  ASSERT_TRUE(container.InitParamUI(&set));
  Pump();
  parent.notices.clear();

  // Four decimals in the format strip.
  PickIn(Child(ParamContainer::kFormatStripId), FormatSetWnd::kDecimalsListId, 4);
  auto* strip = dynamic_cast<FormatSetWnd*>(CWnd::FromHandle(Child(ParamContainer::kFormatStripId)));
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(set.GetFormatWord(), strip->GetFormatWord());
  EXPECT_EQ(set.GetCurrentDecimal(), 4);

  // Another magnitude in the condition editor.
  const HWND editorWnd = Child(ParamContainer::kConditionEditorId);
  PickIn(editorWnd, ConditionWnd::kMagnitudeListId, 1);
  auto* editor = dynamic_cast<ConditionWnd*>(CWnd::FromHandle(editorWnd));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(set.GetCompWord(), editor->GetCompWord());
  EXPECT_EQ(set.compOp, kCompGreater);
  EXPECT_EQ(PcUtf8(set.limits), PcUtf8(editor->GetLimitText()));

  ASSERT_EQ(parent.notices.size(), 2u);
  for (const auto& notice : parent.notices) {
    EXPECT_EQ(notice.wParam, WPARAM{2});
    EXPECT_EQ(notice.lParam, reinterpret_cast<LPARAM>(container.m_hWnd));
  }
}

}  // namespace
