// The security and occurrence parameter controls: their values read from a
// line, names and fit sizes, the script texts they leave alone; and, on the
// headless backend over the demo universe's started data layer, the widget
// state each value gives, the keyboard search that typing opens, the chosen
// security and the mode and count changes with the notices the page gets.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "control/SecurityKBDict.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "data/tests/StartedDataLayer.h"
#include "parampanel/param/ParamEditNearlyOrNumber.h"
#include "parampanel/param/ParamEditSample.h"
#include "parampanel/param/ParamEditSampleAndNumber.h"
#include "parampanel/tests/ParamControlHost.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/Input.h"
#include "platform/gui/backend/Headless.h"
#include "widgets/tests/PumpSupport.h"

namespace {

// Compared texts go through here so both sides are UTF-8 std::strings, which match the narrow
// literals and print readably when an expectation fails.
std::string SecCtlUtf8(const CString& text) { return ToUtf8(text.View()); }

// An id the tests expect no security for, though it is positive and well formed. It shows that a
// control keeps such a value from its line but ignores it as a choice.
constexpr int32_t kSecCtlUnknownId = 1999999;

// Gives "left,top-right,bottom": CRect(77, 9, 197, 30) becomes "77,9-197,30". Comparing texts
// makes a failed layout check print all four coordinates at once.
std::string SecCtlRectText(const CRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

TEST(ParamSecurityControlsScript, ValuesNamesAndFitSizes) {
  // Base fit size with every border bit and no title: 78 by 39.
  const struct {
    const char* name;
    // A factory instead of a finished control, because the rows mix three classes and both the
    // default and the script constructor. Each pass of the loop gets a fresh object.
    std::function<std::unique_ptr<ParamControlBase>()> make;
    const char* value;
    int id;
    const char16_t* controlName;
    // The size grows from the 78 by 39 base. The sample's default edit box is 120 wide, so
    // EDITWIDTH=80 takes 40 off: 328 becomes 288. The code or number control has a second row 29
    // lower, hence 39 + 29 = 68.
    CSize fit;
  } cases[] = {
      {"sample, default", [] { return std::make_unique<ParamEditSample>(); }, "1", 101, u"样本编辑", CSize(328, 39)},
      {"sample", [] { return std::make_unique<ParamEditSample>(u"106|VALUE=1000001|EDITWIDTH=80"); }, "1000001", 101,
       u"样本编辑", CSize(288, 39)},
      {"sample without a value", [] { return std::make_unique<ParamEditSample>(u"106|PROMPT=股票"); }, "1", 101,
       u"样本编辑", CSize(328, 39)},
      {"sample of no number", [] { return std::make_unique<ParamEditSample>(u"106|VALUE=abc"); }, "0", 101, u"样本编辑",
       CSize(328, 39)},
      {"code or number, default", [] { return std::make_unique<ParamEditSampleAndNumber>(); }, "1", 0, u"代码或序号",
       CSize(392, 68)},
      {"code", [] { return std::make_unique<ParamEditSampleAndNumber>(u"107|VALUE=1000002"); }, "1000002", 0,
       u"代码或序号", CSize(392, 68)},
      {"number", [] { return std::make_unique<ParamEditSampleAndNumber>(u"107|VALUE=-3"); }, "-3", 0, u"代码或序号",
       CSize(392, 68)},
      {"lowest number: its sequence number stays a 32-bit one",
       [] { return std::make_unique<ParamEditSampleAndNumber>(u"107|VALUE=-2147483648"); }, "-2147483647", 0,
       u"代码或序号", CSize(392, 68)},
      {"latest, default", [] { return std::make_unique<ParamEditNearlyOrNumber>(); }, "0", 0, u"最新或序号",
       CSize(392, 39)},
      {"count", [] { return std::make_unique<ParamEditNearlyOrNumber>(u"108|VALUE=4"); }, "4", 0, u"最新或序号",
       CSize(392, 39)},
      {"count without a value", [] { return std::make_unique<ParamEditNearlyOrNumber>(u"108|PROMPT=次数"); }, "0", 0,
       u"最新或序号", CSize(392, 39)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The control gets no window in this test, so everything checked here comes from the script
    // line or the defaults alone.
    const std::unique_ptr<ParamControlBase> control = c.make();
    EXPECT_EQ(SecCtlUtf8(control->GetValueString(false)), c.value);
    EXPECT_EQ(control->GetId(), c.id);
    EXPECT_EQ(SecCtlUtf8(control->GetControlName()), SecCtlUtf8(c.controlName));
    EXPECT_EQ(control->GetFitSize(), c.fit);

    // They write no line, offer no property lines and take no script.
    CString line = u"stale";
    // The line starts with a text of its own, so a call that cleared it would fail the check just
    // as one that wrote to it.
    control->ToScriptString(line, true);
    control->ToGenerateScript(line, true);
    EXPECT_EQ(SecCtlUtf8(line), "stale");
    // The 9 is the value of no row and the expected title is empty, so a control that took either
    // part of this script would show it.
    control->ModifyByScript(u"0|TITLE=新|VALUE=9|EDITWIDTH=10", true);
    EXPECT_EQ(SecCtlUtf8(control->GetTitle()), "");
    EXPECT_EQ(SecCtlUtf8(control->GetValueString(false)), c.value);
  }

  // The minus sign selects number mode with the number's magnitude. That of -2147483648 would be
  // 2147483648, one more than an int holds, so the number is held at INT_MAX and the value reads
  // -2147483647.
  ParamEditSampleAndNumber lowest(u"107|VALUE=-2147483648");
  EXPECT_FALSE(lowest.IsCodeMode());
  EXPECT_EQ(lowest.GetNumber(), INT_MAX);
  ParamEditSample sample(u"106|VALUE=7");
  // SetValue is no way round a choice: given another well-formed number, the control still answers
  // 7.
  sample.SetValue(u"8");
  EXPECT_EQ(SecCtlUtf8(sample.GetValueString(false)), "7");
}

// Controls on the page over the started data layer, the keyboard search's
// dictionaries filled.
class ParamSecurityControlsWindows : public ParamControlHostTest<StartedDataLayerTest> {
 protected:
  // The order matters: the base fixture comes first, then the data layer has to be up before the
  // search dictionaries are filled. The ASSERTs are fatal, and googletest skips the test body
  // after a fatal failure in SetUp, so no test runs on half a setup.
  void SetUp() override {
    ParamControlHostTest::SetUp();
    ASSERT_TRUE(StartAndWait());
    FillKBDicts();
    for (const Qn::Services::DemoSecurity& security : universe.securities)
      if (Qn::Services::IsStock(security)) stocks.push_back(security.id);
    // The tests index stocks[0] and stocks[1] without checking, and need two different securities
    // to tell a real change from a repeated choice.
    ASSERT_GE(stocks.size(), 2u);
  }
  // Undoes SetUp in reverse: the dictionaries are emptied while the base fixture still stands.
  void TearDown() override {
    ClearKBDicts();
    ParamControlHostTest::TearDown();
  }

  // Types into the focused window, key by key, as a keyboard does.
  static void TypeKeys(const CString& text) {
    // Pumping after each character matters because the first one opens the search and moves the
    // focus into it. Later characters then go to the pop-up's edit line and not to the box where
    // the typing began.
    for (int i = 0; i < text.GetLength(); ++i) {
      ::InjectChar(text[i]);
      Pump();
    }
  }
  // The text of the keyboard search's edit line while the pop-up shows with
  // the focus in it.
  static std::optional<std::string> SearchText() {
    // Works from the focus outwards: the focused window is the edit line and its parent the
    // pop-up. The WS_POPUP test sorts out a control whose own edit box has the focus. No search
    // gives nullopt, which differs from an open search with empty text.
    const HWND focus = ::GetFocus();
    const HWND popup = focus ? ::GetParent(focus) : nullptr;
    if (!popup || !::IsWindowVisible(popup) || (::GetWindowLong(popup, GWL_STYLE) & WS_POPUP) == 0) return std::nullopt;
    return ToUtf8(::GetWindowTextString(focus).View());
  }
  // The code without its market suffix, as the demo universe lists it.
  std::string CodeOf(int32_t id) const {
    // A code such as "123456.XY" gives "123456". Without a dot find returns npos and substr keeps
    // the whole code; an id outside the universe gives an empty string.
    for (const Qn::Services::DemoSecurity& security : universe.securities)
      if (security.id == id) return security.code.substr(0, security.code.find('.'));
    return {};
  }
  // "name(code)" of a demo security.
  std::string LabelOf(int32_t id) const {
    // The id must belong to a security the data layer knows, as the result is used at once. The
    // check for an empty name keeps a comparison from passing on a label with nothing before the
    // bracket.
    const CString name = GetSecurity(id)->GetName();
    EXPECT_FALSE(name.IsEmpty());
    return SecCtlUtf8(name) + "(" + CodeOf(id) + ")";
  }
  static void Choose(const CWnd& control, int32_t id) {
    ::PostMessage(control.m_hWnd, Qn::Core::KBWizardWnd::kDefaultNotifyMsg, static_cast<WPARAM>(id), 0);
  }

  // Ids of the universe's stocks in the universe's order, refilled by SetUp for each test.
  std::vector<int32_t> stocks;
};

// Checks the places of the children for one control of each class, all on the same page. The
// values put the second and third control in number and count mode, so their number boxes are
// enabled.
TEST_F(ParamSecurityControlsWindows, ChildrenSitInTheContentArea) {
  auto sample = std::make_unique<ParamEditSample>(u"106|VALUE=1");
  auto both = std::make_unique<ParamEditSampleAndNumber>(u"107|VALUE=-3");
  auto count = std::make_unique<ParamEditNearlyOrNumber>(u"108|VALUE=2");
  Show(sample);
  Show(both);
  Show(count);
  // Rows are 21 high and the second starts 8 below the first: 9 + 21 + 8 = 38. Across, the code
  // row runs 70 for the radio button, 8 gap, 120 for the edit box, 8 gap, then the name; the
  // sample control leaves 10 before its name.
  const struct {
    const char* name;
    const CWnd* control;
    UINT id;
    CRect rect;
  } cases[] = {
      {"sample edit", sample.get(), ParamEditSample::kEditId, CRect(77, 9, 197, 30)},
      {"sample name", sample.get(), ParamEditSample::kNameId, CRect(207, 9, 327, 30)},
      {"code radio", both.get(), ParamEditSampleAndNumber::kCodeRadioId, CRect(77, 9, 147, 30)},
      {"code edit", both.get(), ParamEditSampleAndNumber::kCodeEditId, CRect(155, 9, 275, 30)},
      {"code name", both.get(), ParamEditSampleAndNumber::kNameId, CRect(283, 9, 395, 30)},
      {"number radio", both.get(), ParamEditSampleAndNumber::kNumberRadioId, CRect(77, 38, 147, 59)},
      {"latest radio", count.get(), ParamEditNearlyOrNumber::kLatestRadioId, CRect(77, 9, 167, 30)},
      {"count radio", count.get(), ParamEditNearlyOrNumber::kCountRadioId, CRect(175, 9, 265, 30)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SecCtlRectText(ChildRect(*c.control, c.id)), SecCtlRectText(c.rect));
  }
  // A 13-pixel spin button takes the right end of its edit box's place.
  const struct {
    const char* name;
    const CWnd* control;
    UINT edit;
    UINT spin;
    CRect place;
  } boxes[] = {
      {"number box", both.get(), ParamEditSampleAndNumber::kNumberEditId, ParamEditSampleAndNumber::kSpinId,
       CRect(155, 38, 275, 59)},
      {"count box", count.get(), ParamEditNearlyOrNumber::kNumberEditId, ParamEditNearlyOrNumber::kSpinId,
       CRect(273, 9, 373, 30)},
  };
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.name);
    // The edit box and its spin button are measured apart, then joined from the edit's top left to
    // the spin's bottom right. The number box's place ends at 275, so its edit must end at 275 -
    // 13 = 262 and the count box's at 373 - 13 = 360.
    const CRect edit = ChildRect(*b.control, b.edit);
    const CRect spin = ChildRect(*b.control, b.spin);
    EXPECT_EQ(SecCtlRectText(CRect(edit.left, edit.top, spin.right, spin.bottom)), SecCtlRectText(b.place));
    EXPECT_EQ(edit.right, spin.left);
    EXPECT_EQ(spin.Width(), 13);
    // The buddy is the window an up-down control works with. A spin button placed correctly but
    // tied to another window would pass the checks above and fail here.
    EXPECT_EQ(::SendMessage(Child(*b.control, b.spin), UDM_GETBUDDY, 0, 0),
              reinterpret_cast<LRESULT>(Child(*b.control, b.edit)));
  }
}

TEST_F(ParamSecurityControlsWindows, SampleShowsTheSecurityOfItsValue) {
  const struct {
    const char* name;
    int32_t id;
    std::string label;
  } cases[] = {
      {"known stock", stocks[0], LabelOf(stocks[0])},
      {"unknown id", kSecCtlUnknownId, "未指定"},
      {"no id", 0, "未指定"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The value keeps the id from the line even where no security belongs to it: 1999999 and 0
    // show the fallback label, yet ValueOf still gives the number itself.
    auto sample = std::make_unique<ParamEditSample>(FormatString(u"106|VALUE=%d", c.id));
    Show(sample);
    EXPECT_EQ(ChildText(*sample, ParamEditSample::kNameId), c.label);
    EXPECT_EQ(ChildText(*sample, ParamEditSample::kEditId), "");
    EXPECT_EQ(ValueOf(*sample), std::to_string(c.id));
    EXPECT_FALSE(SearchText()) << "the cleared edit box opened the search";
  }
}

TEST_F(ParamSecurityControlsWindows, SampleTypingSearchesAndOnlyAChoiceSetsTheValue) {
  // Starts on the first stock and later chooses the second, so the choice is a real change and
  // must give a notice.
  auto sample = std::make_unique<ParamEditSample>(FormatString(u"106|VALUE=%d", stocks[0]));
  Show(sample);
  const int32_t chosen = stocks[1];
  const std::string code = CodeOf(chosen);
  ::SetFocus(Child(*sample, ParamEditSample::kEditId));
  TypeKeys(FromUtf8(code));
  // The whole code has to arrive, including the first character, which was typed into the
  // control's own box before the pop-up had the focus.
  EXPECT_EQ(SearchText(), code);
  // Typing is only a search: until a match is taken, the old id stays and the page hears nothing.
  EXPECT_EQ(ValueOf(*sample), std::to_string(stocks[0]));
  EXPECT_TRUE(Changes().empty());

  // Enter takes the first match, the typed stock.
  pumptest::Key(VK_RETURN);
  // Reading the notices also uses them up. The empty results expected further down rely on this
  // one not turning up again.
  EXPECT_EQ(Changes(), OneNotice(*sample));
  EXPECT_EQ(ValueOf(*sample), std::to_string(chosen));
  EXPECT_EQ(sample->GetSecurityId(), chosen);
  EXPECT_EQ(ChildText(*sample, ParamEditSample::kNameId), LabelOf(chosen));
  EXPECT_EQ(ChildText(*sample, ParamEditSample::kEditId), "");
  EXPECT_FALSE(SearchText());

  // The same security again tells nothing; ids without a security are ignored.
  for (const int32_t id : {chosen, kSecCtlUnknownId, 0}) {
    SCOPED_TRACE(id);
    Choose(*sample, id);
    EXPECT_TRUE(Changes().empty());
    EXPECT_EQ(ValueOf(*sample), std::to_string(chosen));
    EXPECT_EQ(ChildText(*sample, ParamEditSample::kNameId), LabelOf(chosen));
  }
  // The ignored choices must not leave the control stuck: a valid, different id is still taken and
  // told once.
  Choose(*sample, stocks[0]);
  EXPECT_EQ(Changes(), OneNotice(*sample));
  EXPECT_EQ(ChildText(*sample, ParamEditSample::kNameId), LabelOf(stocks[0]));
}

TEST_F(ParamSecurityControlsWindows, CodeOrNumberShowsItsMode) {
  using Ctl = ParamEditSampleAndNumber;
  // The sign picks the mode: a negative value is a sequence number, so -3 shows 3 in the number
  // box, while zero and above is a security id and leaves the box at 1. Without a security the
  // name stays empty here, where the sample control shows a fallback text.
  const struct {
    const char* name;
    int32_t value;
    bool codeMode;
    std::string label;
    std::string number;
  } cases[] = {
      {"number", -3, false, "", "3"},
      {"known stock", stocks[0], true, LabelOf(stocks[0]), "1"},
      {"unknown id", kSecCtlUnknownId, true, "", "1"},
      {"no id", 0, true, "", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto both = std::make_unique<Ctl>(FormatString(u"107|VALUE=%d", c.value));
    Show(both);
    EXPECT_EQ(Checked(*both, Ctl::kCodeRadioId), c.codeMode);
    EXPECT_EQ(Checked(*both, Ctl::kNumberRadioId), !c.codeMode);
    EXPECT_EQ(Enabled(*both, Ctl::kCodeEditId), c.codeMode);
    // The name belongs to the code half, so it is greyed together with the code box in number
    // mode.
    EXPECT_EQ(Enabled(*both, Ctl::kNameId), c.codeMode);
    EXPECT_EQ(Enabled(*both, Ctl::kNumberEditId), !c.codeMode);
    EXPECT_EQ(ChildText(*both, Ctl::kNameId), c.label);
    EXPECT_EQ(ChildText(*both, Ctl::kCodeEditId), "");
    EXPECT_EQ(ChildText(*both, Ctl::kNumberEditId), c.number);
    EXPECT_EQ(SpinRange(*both, Ctl::kSpinId), std::make_pair(1, 50));
    EXPECT_EQ(ValueOf(*both), std::to_string(c.value));
    // Filling the children while the control is created must not count as an edit by the user.
    EXPECT_TRUE(Changes().empty());
  }
}

TEST_F(ParamSecurityControlsWindows, CodeOrNumberSwitchesModesAndCounts) {
  using Ctl = ParamEditSampleAndNumber;
  auto both = std::make_unique<Ctl>(u"107|VALUE=-3");
  Show(both);
  // The id (1) is unchanged, yet the value is: the page hears of it.
  Click(*both, Ctl::kCodeRadioId);
  EXPECT_TRUE(both->IsCodeMode());
  EXPECT_EQ(ValueOf(*both), "1");
  EXPECT_EQ(Changes(), OneNotice(*both));
  EXPECT_FALSE(Enabled(*both, Ctl::kNumberEditId));

  // The spin button of the disabled number box leaves the id alone.
  Click(*both, Ctl::kSpinId, -5);
  // The value is still the id, and the page gets no notice for a click that changed nothing it can
  // see.
  EXPECT_EQ(ValueOf(*both), "1");
  EXPECT_TRUE(Changes().empty());

  Click(*both, Ctl::kNumberRadioId);
  EXPECT_FALSE(both->IsCodeMode());
  // The expected text is built from what the box shows, so the check holds whatever the earlier
  // click on the disabled spin button did to that text.
  EXPECT_EQ(ValueOf(*both), "-" + ChildText(*both, Ctl::kNumberEditId));
  EXPECT_EQ(Changes(), OneNotice(*both));
  Click(*both, Ctl::kNumberRadioId);
  // Clicking the radio button that is already checked changes no mode, so there is nothing to
  // tell.
  EXPECT_TRUE(Changes().empty());

  ::SendMessage(Child(*both, Ctl::kNumberEditId), EM_SETSEL, 0, -1);
  ::SendMessage(Child(*both, Ctl::kNumberEditId), WM_CHAR, u'7', 0);
  // With all the text selected, the typed 7 replaces it instead of being appended. The value
  // carries the minus sign while GetNumber gives the plain 7.
  EXPECT_EQ(ValueOf(*both), "-7");
  EXPECT_EQ(both->GetNumber(), 7);
  EXPECT_EQ(Changes(), OneNotice(*both));

  // A chosen security in number mode would be a sequence number: ignored.
  Choose(*both, stocks[0]);
  EXPECT_TRUE(Changes().empty());
  EXPECT_EQ(ValueOf(*both), "-7");
}

TEST_F(ParamSecurityControlsWindows, CodeOrNumberSearchesTheCodeBox) {
  using Ctl = ParamEditSampleAndNumber;
  auto both = std::make_unique<Ctl>(u"107|VALUE=1");
  Show(both);
  // Without text the page's search request opens nothing.
  EXPECT_EQ(::SendMessage(both->m_hWnd, Ctl::kSearchCodeMsg, 0, 0), 1);
  EXPECT_FALSE(SearchText());

  const std::string code = CodeOf(stocks[0]);
  ::SendMessage(Child(*both, Ctl::kCodeEditId), WM_CHAR, code[0], 0);
  // One character typed straight into the code box is enough to open the search, and it is carried
  // over into the pop-up's line.
  EXPECT_EQ(SearchText(), code.substr(0, 1));
  pumptest::Key(VK_ESCAPE);
  EXPECT_FALSE(SearchText());
  // Escape closes the pop-up but leaves the typed text in the code box. That text is what the next
  // search request starts from.
  EXPECT_EQ(ChildText(*both, Ctl::kCodeEditId), code.substr(0, 1));
  EXPECT_EQ(::SendMessage(both->m_hWnd, Ctl::kSearchCodeMsg, 0, 0), 1);
  EXPECT_EQ(SearchText(), code.substr(0, 1));
  pumptest::Key(VK_ESCAPE);
  // Two searches opened and cancelled leave the value as it was, so no notice may have gathered by
  // now.
  EXPECT_TRUE(Changes().empty());

  for (const int32_t id : {kSecCtlUnknownId, 0}) {
    Choose(*both, id);
    EXPECT_TRUE(Changes().empty());
  }
  Choose(*both, stocks[0]);
  EXPECT_EQ(Changes(), OneNotice(*both));
  EXPECT_EQ(ValueOf(*both), std::to_string(stocks[0]));
  EXPECT_EQ(ChildText(*both, Ctl::kNameId), LabelOf(stocks[0]));
  // Taking a choice empties the code box. That is a text change too, and it must not open the
  // search again, which the next line checks.
  EXPECT_EQ(ChildText(*both, Ctl::kCodeEditId), "");
  EXPECT_FALSE(SearchText());
  Choose(*both, stocks[0]);
  EXPECT_TRUE(Changes().empty());
}

TEST_F(ParamSecurityControlsWindows, OccurrenceShowsTheLatestOrTheCount) {
  using Ctl = ParamEditNearlyOrNumber;
  // Zero stands for the latest occurrence and a positive value is the count itself. In latest mode
  // the disabled box still shows 1, not 0, in keeping with the spin range of 1 to 50.
  const struct {
    const char* name;
    int32_t value;
    bool latest;
    std::string number;
  } cases[] = {
      {"latest", 0, true, "1"},
      {"count", 5, false, "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto count = std::make_unique<Ctl>(FormatString(u"108|VALUE=%d", c.value));
    Show(count);
    EXPECT_EQ(Checked(*count, Ctl::kLatestRadioId), c.latest);
    EXPECT_EQ(Checked(*count, Ctl::kCountRadioId), !c.latest);
    EXPECT_EQ(Enabled(*count, Ctl::kNumberEditId), !c.latest);
    EXPECT_EQ(ChildText(*count, Ctl::kNumberEditId), c.number);
    EXPECT_EQ(SpinRange(*count, Ctl::kSpinId), std::make_pair(1, 50));
    EXPECT_EQ(ValueOf(*count), std::to_string(c.value));
    EXPECT_TRUE(Changes().empty());
  }
}

TEST_F(ParamSecurityControlsWindows, OccurrenceTakesTheCheckedCount) {
  using Ctl = ParamEditNearlyOrNumber;
  auto count = std::make_unique<Ctl>(u"108|VALUE=0");
  Show(count);
  // The spin button of the disabled box leaves the latest the latest.
  Click(*count, Ctl::kSpinId, -5);
  EXPECT_EQ(ValueOf(*count), "0");
  EXPECT_TRUE(Changes().empty());

  Click(*count, Ctl::kCountRadioId);
  EXPECT_TRUE(Enabled(*count, Ctl::kNumberEditId));
  // The count comes from the box's text at the moment of switching, so the expectation reads the
  // box instead of fixing a number.
  EXPECT_EQ(ValueOf(*count), ChildText(*count, Ctl::kNumberEditId));
  EXPECT_EQ(Changes(), OneNotice(*count));

  ::SendMessage(Child(*count, Ctl::kNumberEditId), EM_SETSEL, 0, -1);
  for (const char16_t c : {u'1', u'2'}) ::SendMessage(Child(*count, Ctl::kNumberEditId), WM_CHAR, c, 0);
  EXPECT_EQ(ValueOf(*count), "12");
  EXPECT_EQ(count->GetNumber(), 12);
  // The notices go out per character: the 1 and the 2 are told separately, although only the final
  // 12 is of interest to the person typing.
  EXPECT_EQ(Changes().size(), 2u);

  Click(*count, Ctl::kLatestRadioId);
  // Going back to the latest gives 0 again; the 12 typed before no longer counts towards the
  // value.
  EXPECT_EQ(ValueOf(*count), "0");
  EXPECT_FALSE(Enabled(*count, Ctl::kNumberEditId));
  EXPECT_EQ(Changes(), OneNotice(*count));
}

}  // namespace
