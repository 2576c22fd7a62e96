// The condition strip on the headless backend: the controls a parameter set
// shows by its indicator's data type and operator, the limit text and
// comparison word it answers, and what the user's changes make of them,
// with the change notices its parent gets.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "formula/condition/CompOp.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/table/TColInfo.h"
#include "parampanel/param/ConditionWnd.h"
#include "parampanel/tests/ParamChangeRecorder.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/controls/DateTime.h"
#include "platform/mfc/tests/MfcTestSupport.h"

namespace {

// An indicator without parameters (structure 13 has no defaults).
IndicatorInfo CondWndIndicator(int dataType, int logic, const CString& unit, int defaultUnit, int showUnit) {
  return IndicatorInfo(7, u"规模", u"Size", 13, logic, unit, CString(), dataType, defaultUnit, 2, 0, showUnit);
}

std::string CondWndUtf8(const CString& text) { return ToUtf8(text.View()); }

// Today on the test clock.
constexpr int32_t kCondWndToday = 20310615;

// The strip as the parameter page makes it: a 450 x 60 child of the page.
class ConditionWndWindows : public ::testing::Test {
 protected:
  // The strip is created with an empty rectangle and sized afterwards, so its controls get the
  // places the tests expect from the size change.
  void SetUp() override {
    host.CreateEx(0, nullptr, u"参数页", WS_POPUP | WS_VISIBLE, 0, 0, 500, 200, nullptr, nullptr);
    editor.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(), &host, 4097);
    editor.MoveWindow(0, 0, 450, 60, TRUE);
    Pump();
  }
  void TearDown() override {
    host.DestroyWindow();
    Pump();
  }

  HWND Child(UINT id) const { return ::GetDlgItem(editor.m_hWnd, static_cast<int>(id)); }
  // Reads the control's own style bit. IsWindowVisible would also depend on the parent windows,
  // which is not what a case describes.
  bool Shown(UINT id) const { return (::GetWindowLongPtr(Child(id), GWL_STYLE) & WS_VISIBLE) != 0; }
  bool Enabled(UINT id) const { return ::IsWindowEnabled(Child(id)) != FALSE; }
  std::string Text(UINT id) const { return CondWndUtf8(::GetWindowTextString(Child(id))); }
  std::vector<std::string> Lines(UINT id) const {
    std::vector<std::string> lines;
    const auto count = static_cast<int>(::SendMessage(Child(id), CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      // The length asked for leaves out the terminating zero, so the buffer needs one character
      // more.
      std::vector<char16_t> buffer(static_cast<size_t>(::SendMessage(Child(id), CB_GETLBTEXTLEN, i, 0)) + 1);
      ::SendMessage(Child(id), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buffer.data()));
      lines.push_back(CondWndUtf8(CString(buffer.data())));
    }
    return lines;
  }
  // The selected line's item data; -1 without a selection.
  int Selected(UINT id) const {
    // The answer is the code stored with the line, not its index: the operator list stores the
    // operator and the magnitude list the magnitude number. Without a selection the index is
    // negative and there is no line to ask about.
    const auto index = static_cast<int>(::SendMessage(Child(id), CB_GETCURSEL, 0, 0));
    return index < 0 ? -1 : static_cast<int>(::SendMessage(Child(id), CB_GETITEMDATA, index, 0));
  }
  int32_t Date(UINT id) const {
    SYSTEMTIME time{};
    // A picker without a valid date gives 0. Otherwise year, month and day are packed as in the
    // limit text: 2031, 6 and 15 give 20310615.
    if (::SendMessage(Child(id), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) != GDT_VALID) return 0;
    return time.wYear * 10000 + time.wMonth * 100 + time.wDay;
  }
  // The user picks line `index` of a list.
  void Pick(UINT id, int index) {
    ::SendMessage(Child(id), CB_SETCURSEL, index, 0);
    ::SendMessage(editor.m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Child(id)));
  }
  // The user sets a picker's date.
  void PickDate(UINT id, int32_t ymd) {
    // Unpacks the number again: 20210315 gives year 2021, then 202103 % 100 = 3 for the month, and
    // 15 for the day. The day of the week stays 0.
    SYSTEMTIME time{static_cast<WORD>(ymd / 10000), static_cast<WORD>(ymd / 100 % 100), 0,
                    static_cast<WORD>(ymd % 100)};
    ::SendMessage(Child(id), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
    // The notification is sent by hand to play the user's part, so the strip handles it as a
    // change made in the picker.
    NMHDR header{Child(id), id, DTN_DATETIMECHANGE};
    ::SendMessage(editor.m_hWnd, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&header));
  }
  // The user replaces an edit's text by typing.
  void Type(UINT id, const char16_t* text) {
    ::SendMessage(Child(id), EM_SETSEL, 0, -1);
    // The whole text was selected before, so the first character replaces it and the others
    // append. Each character is a change of its own, and the strip may report more than once per
    // call.
    for (const char16_t* c = text; *c; ++c) ::SendMessage(Child(id), WM_CHAR, *c, 0);
  }
  std::vector<std::pair<WPARAM, LPARAM>> Changes() {
    // Delivers notices still in the queue before handing over the record and emptying it, so each
    // call covers the time since the previous one.
    Pump();
    auto seen = std::move(host.changes);
    host.changes.clear();
    return seen;
  }
  std::string Limit() const { return CondWndUtf8(editor.GetLimitText()); }

  // Set before the strip exists, because new date conditions and unreadable dates fall back to the
  // clock's day.
  SimulatedClock clock{SYSTEMTIME{2031, 6, 0, 15, 9, 0, 0, 0}};
  ParamChangeRecorder host;
  ConditionWnd editor;
};

// The record after exactly one change, which is what a single choice in a list or a picker must
// leave.
const std::vector<std::pair<WPARAM, LPARAM>> kCondWndOneNotice = {{4, 0}};

// Shows one set after another in the same strip and compares each control with the case. As the
// strip is not recreated, this also covers clearing away what the previous data type or operator
// left.
TEST_F(ConditionWndWindows, ASetShowsTheControlsOfItsDataTypeAndOperator) {
  using Id = ConditionWnd;
  // Neither flag is 介于, yet the table expects 介于 in the list wherever 大于等于 is permitted, and not
  // where only 大于 or 小于 is.
  constexpr int kGreaterFamily = kCompGreater | kCompGreaterEqual;
  const struct {
    const char* name;
    int dataType, logic;
    const char16_t* unit;
    int defaultUnit, showUnit;
    // The operator -1 means a new condition, for which the strip proposes a start by data type; 0
    // means no condition. A ratio of 0 leaves the magnitude to the indicator's default unit, while
    // a set ratio such as 4 wins over a default of 3.
    int op, ratio;
    const char16_t* limits;
    // What the strip shows: a null edit text or a 0 date is a hidden control.
    std::vector<std::string> operators;
    int selectedOperator;
    const char* edit;
    const char* secondEdit;
    int32_t date, secondDate;
    bool valueEnabled;
    std::vector<std::string> magnitudes;
    // The magnitude number, not the line's index. It is -1 for integers, whose list holds just the
    // unit text with nothing selected.
    int selectedMagnitude;
    bool magnitudeEnabled;
    const char* limit;
    // Magnitude and operator in one number: the magnitude times 65536 plus the operator. Without
    // an operator the word is 0, even where the list has a magnitude selected.
    int32_t word;
  } cases[] = {
      {"real 大于 with magnitudes: the default unit is offered, the value cut at its comma", kTypeReal,
       kGreaterFamily, u"元", 3, 1, kCompGreater, 0, u"5,7", {"无条件", "大于", "大于等于", "介于"}, kCompGreater, "5",
       nullptr, 0, 0, true, {"元", "千元", "万元", "百万元", "亿元"}, 3, true, "5", 3 * 65536 + kCompGreater},
      {"real without a unit text asks for a magnitude", kTypeReal, kCompGreater, u"", 1, 1, kCompGreater, 2, u"1",
       {"无条件", "大于"}, kCompGreater, "1", nullptr, 0, 0, true, {"选数量级", "千", "万", "百万", "亿"}, 2, true,
       "1", 2 * 65536 + kCompGreater},
      {"real with a fixed magnitude", kTypeReal, kCompGreater, u"元", 3, 0, kCompGreater, 4, u"2.5",
       {"无条件", "大于"}, kCompGreater, "2.5", nullptr, 0, 0, true, {"百万元"}, 4, false, "2.5",
       4 * 65536 + kCompGreater},
      {"integer 大于 with 5,7 shows 5 and no second edit", kTypeInteger, kGreaterFamily, u"只", 1, 0, kCompGreater,
       0, u"5,7", {"无条件", "大于", "大于等于", "介于"}, kCompGreater, "5", nullptr, 0, 0, true, {"只"}, -1, false,
       "5", kCompGreater},
      {"integer 介于 splits at the first comma", kTypeInteger, kGreaterFamily, u"只", 1, 0, kCompBetween, 0, u"5,7",
       {"无条件", "大于", "大于等于", "介于"}, kCompBetween, "5", "7", 0, 0, true, {"只"}, -1, false, "5,7",
       kCompBetween},
      {"integer 介于 without a comma puts the value in both", kTypeInteger, kGreaterFamily, u"只", 1, 0,
       kCompBetween, 0, u"5", {"无条件", "大于", "大于等于", "介于"}, kCompBetween, "5", "5", 0, 0, true, {"只"}, -1,
       false, "5", kCompBetween},
      {"date 介于 shows both dates", kTypeDate, kCompEqual | kCompGreaterEqual, u"", 1, 0, kCompBetween, 0,
       u"20200101,20201231", {"无条件", "等于", "大于等于", "介于"}, kCompBetween, nullptr, nullptr, 20200101,
       20201231, true, {}, -1, false, "20200101,20201231", kCompBetween},
      {"date 小于 keeps the first date only", kTypeDate, kCompLess, u"", 1, 0, kCompLess, 0, u"20200101,20201231",
       {"无条件", "小于"}, kCompLess, nullptr, nullptr, 20200101, 0, true, {}, -1, false, "20200101", kCompLess},
      {"a new date condition starts at 等于 today", kTypeDate, kCompEqual, u"", 1, 0, -1, 0, u"",
       {"无条件", "等于"}, kCompEqual, nullptr, nullptr, kCondWndToday, 0, true, {}, -1, false, "", kCompEqual},
      {"a date that is no date leaves today", kTypeDate, kCompLess, u"", 1, 0, kCompLess, 0, u"abc",
       {"无条件", "小于"}, kCompLess, nullptr, nullptr, kCondWndToday, 0, true, {}, -1, false, "abc", kCompLess},
      {"a new text condition starts at 包含", kTypeText, kCompContains | kCompNotContains, u"", 1, 0, -1, 0, u"债",
       {"无条件", "包含", "不含"}, kCompContains, "债", nullptr, 0, 0, true, {}, -1, false, "债", kCompContains},
      {"a new number condition starts at 大于", kTypeInteger, kCompGreater, u"只", 1, 0, -1, 0, u"",
       {"无条件", "大于"}, kCompGreater, "", nullptr, 0, 0, true, {"只"}, -1, false, "", kCompGreater},
      {"no operator yet: the value waits", kTypeReal, kCompGreater, u"元", 3, 1, 0, 0, u"",
       {"无条件", "大于"}, 0, "", nullptr, 0, 0, false, {"元", "千元", "万元", "百万元", "亿元"}, 1, false, "", 0},
      {"an indicator without filter logic takes no condition", kTypeReal, 0, u"元", 1, 0, kCompGreater, 0, u"3",
       {"无条件"}, 0, "3", nullptr, 0, 0, false, {"元"}, 0, false, "3", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IndicatorInfo indicator = CondWndIndicator(c.dataType, c.logic, c.unit, c.defaultUnit, c.showUnit);
    Ind_Param set;
    set.indicator = &indicator;
    set.compOp = static_cast<int16_t>(c.op);
    set.compRatio = static_cast<int16_t>(c.ratio);
    set.limits = c.limits;
    editor.SetParam(&set);
    EXPECT_EQ(Lines(Id::kOperatorListId), c.operators);
    EXPECT_EQ(Selected(Id::kOperatorListId), c.selectedOperator);
    // An indicator that permits no operators offers 无条件 alone, and the list is then disabled.
    EXPECT_EQ(Enabled(Id::kOperatorListId), c.logic != 0);
    // Visibility is checked for every control in every case, but content and enabled state only
    // where the control is shown, as a hidden one may hold leftovers.
    EXPECT_EQ(Shown(Id::kValueEditId), c.edit != nullptr);
    if (c.edit) EXPECT_EQ(Text(Id::kValueEditId), c.edit);
    if (c.edit) EXPECT_EQ(Enabled(Id::kValueEditId), c.valueEnabled);
    EXPECT_EQ(Shown(Id::kSecondValueEditId), c.secondEdit != nullptr);
    if (c.secondEdit) EXPECT_EQ(Text(Id::kSecondValueEditId), c.secondEdit);
    EXPECT_EQ(Shown(Id::kDatePickerId), c.date != 0);
    if (c.date) EXPECT_EQ(Date(Id::kDatePickerId), c.date);
    if (c.date) EXPECT_EQ(Enabled(Id::kDatePickerId), c.valueEnabled);
    EXPECT_EQ(Shown(Id::kSecondDatePickerId), c.secondDate != 0);
    if (c.secondDate) EXPECT_EQ(Date(Id::kSecondDatePickerId), c.secondDate);
    EXPECT_EQ(Lines(Id::kMagnitudeListId), c.magnitudes);
    if (!c.magnitudes.empty()) EXPECT_EQ(Selected(Id::kMagnitudeListId), c.selectedMagnitude);
    EXPECT_EQ(Enabled(Id::kMagnitudeListId), c.magnitudeEnabled);
    // The limit comes from the set until the user changes something. A new date condition
    // therefore shows today in its picker but still answers an empty limit, and the unreadable abc
    // comes back unchanged.
    EXPECT_EQ(Limit(), c.limit);
    EXPECT_EQ(editor.GetCompWord(), c.word);
    // The proposed start is a matter of display: a new condition shows 等于, 包含 or 大于, while its set
    // keeps -1.
    EXPECT_EQ(set.compOp, c.op) << "showing a set leaves its operator";
    // Filling an edit raises the same notification as typing, so the strip has to hold back its
    // own notice while it shows a set.
    EXPECT_TRUE(Changes().empty()) << "showing a set is no change";
  }
}

// The limit of a date range is built again from both pickers at each change, so the date that was
// not touched has to survive.
TEST_F(ConditionWndWindows, AChangedSecondDateRewritesBothDates) {
  IndicatorInfo indicator = CondWndIndicator(kTypeDate, kCompGreaterEqual, u"", 1, 0);
  Ind_Param set;
  set.indicator = &indicator;
  set.compOp = kCompBetween;
  set.limits = u"20200101,20201231";
  editor.SetParam(&set);
  PickDate(ConditionWnd::kSecondDatePickerId, 20210315);
  EXPECT_EQ(Limit(), "20200101,20210315");
  EXPECT_EQ(Changes(), kCondWndOneNotice);
  // The first date changes while the second keeps the value picked before, not the 20201231 the
  // set still contains.
  PickDate(ConditionWnd::kDatePickerId, 20190102);
  EXPECT_EQ(Limit(), "20190102,20210315");
  EXPECT_EQ(Changes(), kCondWndOneNotice);
  EXPECT_EQ(CondWndUtf8(set.limits), "20200101,20201231") << "the page copies the result, not the strip";
}

TEST_F(ConditionWndWindows, ASingleDateIsTheWholeLimit) {
  // With 小于 as operator there is no second date, so the limit must be a single date without a
  // comma.
  IndicatorInfo indicator = CondWndIndicator(kTypeDate, kCompLess, u"", 1, 0);
  Ind_Param set;
  set.indicator = &indicator;
  set.compOp = kCompLess;
  set.limits = u"20200101";
  editor.SetParam(&set);
  PickDate(ConditionWnd::kDatePickerId, 20220630);
  EXPECT_EQ(Limit(), "20220630");
  EXPECT_EQ(Changes(), kCondWndOneNotice);
  // The second picker of a hidden 介于 changes nothing.
  PickDate(ConditionWnd::kSecondDatePickerId, 20230101);
  // The second picker exists although it is hidden. Its notification must neither add a second
  // date to the limit nor reach the parent as a change.
  EXPECT_EQ(Limit(), "20220630");
  EXPECT_TRUE(Changes().empty());
}

TEST_F(ConditionWndWindows, TypedValuesBecomeTheLimit) {
  IndicatorInfo indicator = CondWndIndicator(kTypeInteger, kCompGreaterEqual, u"只", 1, 0);
  Ind_Param set;
  set.indicator = &indicator;
  set.compOp = kCompBetween;
  set.limits = u"5,7";
  editor.SetParam(&set);
  // The other half of the limit stays as shown: 5,7 becomes 10,7, and typing 30 into the second
  // edit then gives 10,30.
  Type(ConditionWnd::kValueEditId, u"10");
  EXPECT_EQ(Limit(), "10,7");
  Type(ConditionWnd::kSecondValueEditId, u"30");
  EXPECT_EQ(Limit(), "10,30");
  const auto typed = Changes();
  EXPECT_FALSE(typed.empty());
  // How many notices arrive depends on the typing, so their content is compared and their number
  // is not.
  for (const auto& notice : typed) EXPECT_EQ(notice, kCondWndOneNotice[0]);

  // The same set is shown again with an operator that takes one value. The second edit still held
  // a value a moment ago, which must not appear in the new limit.
  set.compOp = kCompGreaterEqual;
  set.limits = u"5";
  editor.SetParam(&set);
  Type(ConditionWnd::kValueEditId, u"8");
  EXPECT_EQ(Limit(), "8");
}

TEST_F(ConditionWndWindows, ChoosingNoConditionClearsTheOperatorAndDisablesTheValue) {
  IndicatorInfo indicator = CondWndIndicator(kTypeInteger, kCompGreater, u"只", 1, 0);
  Ind_Param set;
  set.indicator = &indicator;
  // Goes through SetCompOp instead of the plain field, because the test relies on the set being a
  // variable from here on.
  set.SetCompOp(kCompGreater);
  set.limits = u"5";
  editor.SetParam(&set);
  ASSERT_TRUE(Enabled(ConditionWnd::kValueEditId));
  Pick(ConditionWnd::kOperatorListId, 0);
  EXPECT_EQ(set.compOp, 0);
  EXPECT_TRUE(set.isVariable) << "the set stays a variable";
  EXPECT_FALSE(Enabled(ConditionWnd::kValueEditId));
  EXPECT_EQ(editor.GetCompWord(), 0);
  EXPECT_EQ(Changes(), kCondWndOneNotice);

  // Choosing an operator again makes the set compare.
  Pick(ConditionWnd::kOperatorListId, 1);
  EXPECT_EQ(set.compOp, kCompGreater);
  EXPECT_TRUE(Enabled(ConditionWnd::kValueEditId));
  EXPECT_EQ(editor.GetCompWord(), kCompGreater);
  EXPECT_EQ(Changes(), kCondWndOneNotice);
}

TEST_F(ConditionWndWindows, AChosenMagnitudeStaysChosen) {
  IndicatorInfo indicator = CondWndIndicator(kTypeReal, kCompGreater | kCompGreaterEqual, u"元", 3, 1);
  Ind_Param set;
  set.indicator = &indicator;
  set.compOp = kCompGreater;
  set.limits = u"2";
  editor.SetParam(&set);
  Pick(ConditionWnd::kMagnitudeListId, 4);
  EXPECT_EQ(Selected(ConditionWnd::kMagnitudeListId), 5);
  EXPECT_EQ(editor.GetCompWord(), 5 * 65536 + kCompGreater);
  EXPECT_EQ(set.compRatio, 0) << "the page copies the magnitude";
  EXPECT_EQ(Changes(), kCondWndOneNotice);

  // Another operator keeps the chosen magnitude too.
  Pick(ConditionWnd::kOperatorListId, 2);
  EXPECT_EQ(set.compOp, kCompGreaterEqual);
  EXPECT_EQ(Selected(ConditionWnd::kMagnitudeListId), 5);
  EXPECT_EQ(editor.GetCompWord(), 5 * 65536 + kCompGreaterEqual);
  EXPECT_EQ(Changes(), kCondWndOneNotice);
}

TEST_F(ConditionWndWindows, WithoutASetTheListsStayEmptyAndChangesAreIgnored) {
  IndicatorInfo indicator = CondWndIndicator(kTypeInteger, kCompGreaterEqual, u"只", 1, 0);
  Ind_Param set;
  set.indicator = &indicator;
  set.compOp = kCompBetween;
  set.limits = u"5,7";
  // Shows a full range first, so that the lists and the second edit have something to lose when
  // the set goes away.
  editor.SetParam(&set);
  Ind_Param empty;
  // Runs once without a set and once with a set that was given no indicator; both must look the
  // same. The cast gives the two list elements one type, which the loop needs.
  for (Ind_Param* shown : {static_cast<Ind_Param*>(nullptr), &empty}) {
    editor.SetParam(shown);
    EXPECT_TRUE(Lines(ConditionWnd::kOperatorListId).empty());
    EXPECT_TRUE(Lines(ConditionWnd::kMagnitudeListId).empty());
    // The plain value edit is the resting state of the strip: it stays visible while the second
    // edit and the date picker are hidden.
    EXPECT_TRUE(Shown(ConditionWnd::kValueEditId));
    EXPECT_FALSE(Shown(ConditionWnd::kSecondValueEditId));
    EXPECT_FALSE(Shown(ConditionWnd::kDatePickerId));
    ::SendMessage(editor.m_hWnd, WM_COMMAND, MAKEWPARAM(ConditionWnd::kMagnitudeListId, CBN_SELCHANGE), 0);
    // A choice in a list has nothing to act on here, so it must pass without a notice to the
    // parent.
    EXPECT_TRUE(Changes().empty());
  }
}

TEST_F(ConditionWndWindows, ControlsFollowTheStripsWidth) {
  // Maps both corners from the screen to the strip, so the numbers below do not depend on where
  // the strip lies.
  const auto rect = [this](UINT id) {
    CRect r;
    ::GetWindowRect(Child(id), &r);
    ::MapWindowPoints(nullptr, editor.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  EXPECT_EQ(rect(ConditionWnd::kOperatorListId).left, 60);
  EXPECT_EQ(rect(ConditionWnd::kOperatorListId).Width(), 90);
  // The value field takes the width left between the two lists, with gaps of 8: the operator list
  // ends at 60 + 90 = 150, the field runs from 158 to 352, and the magnitude list starts at 360.
  // Edit and date picker share the rectangle, since a data type uses one or the other.
  EXPECT_EQ(rect(ConditionWnd::kValueEditId), CRect(158, 0, 450 - 98, 21));
  EXPECT_EQ(rect(ConditionWnd::kDatePickerId), CRect(158, 0, 450 - 98, 21));
  // The second row starts 8 below the first, at 21 + 8 = 29, and has the same height and width.
  EXPECT_EQ(rect(ConditionWnd::kSecondValueEditId), CRect(158, 29, 450 - 98, 50));
  EXPECT_EQ(rect(ConditionWnd::kSecondDatePickerId), CRect(158, 29, 450 - 98, 50));
  EXPECT_EQ(rect(ConditionWnd::kMagnitudeListId).left, 450 - 90);
}

}  // namespace
