// The account settings sheet and its pages on a fresh account's settings
// tables: the interest-rate, pay-day and charge-rate pages driven one by one,
// and the sheet run modally by a scripted person; message boxes are answered
// by the test. A table made to refuse its writes (a trigger) shows what a
// failed save leaves behind.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/base/TextConvert.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/DateTime.h"
#include "platform/mfc/tests/DialogScript.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/model/CAccountSettingManagerProxy.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/tests/EntryDialogActs.h"
#include "portfolio/tests/LedgerAccountFixture.h"
#include "portfolio/tests/MessageAnswerer.h"
#include "portfolio/windows/DialogPickers.h"
#include "portfolio/windows/settings/CSysSettingDlg.h"
#include "widgets/tests/DialogTestSupport.h"

namespace Qn::AM::UI::DLG::AccountSettingsSheetTest {
namespace {

using LC::CAssetAccount;
using Testing::Joined;
using Testing::MessageAnswerer;

// The list's lines, cells joined by " " and lines by "|".
std::string Lines(HWND dialog, UINT listId) {
  HWND list = ::GetDlgItem(dialog, static_cast<int>(listId));
  const int lines = static_cast<int>(::SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
  int columns = 0;
  for (LVCOLUMN column{LVCF_WIDTH}; ::SendMessage(list, LVM_GETCOLUMN, static_cast<WPARAM>(columns),
                                                  reinterpret_cast<LPARAM>(&column));)
    ++columns;
  std::string shown;
  for (int line = 0; line < lines; ++line) {
    shown += line ? "|" : "";
    for (int column = 0; column < columns; ++column) {
      WCHAR text[64] = {};
      LVITEM item{};
      item.iSubItem = column;
      item.pszText = text;
      item.cchTextMax = 64;
      ::SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&item));
      shown += (column ? " " : "") + ToUtf8(text);
    }
  }
  return shown;
}

void Click(CWnd& dialog, UINT id) {
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

void SetPicker(CWnd& dialog, UINT id, int date) {
  SYSTEMTIME value = PickerValue(date, 0);
  ::SendMessage(::GetDlgItem(dialog, static_cast<int>(id)), DTM_SETSYSTEMTIME, GDT_VALID,
                reinterpret_cast<LPARAM>(&value));
}

int PickerOf(CWnd& dialog, UINT id) {
  SYSTEMTIME value{};
  ::SendMessage(::GetDlgItem(dialog, static_cast<int>(id)), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value));
  return PickerDate(value);
}

bool Enabled(CWnd& dialog, UINT id) { return ::IsWindowEnabled(::GetDlgItem(dialog, static_cast<int>(id))) != 0; }

// Double-clicks the cell, as the person opening the editor does.
void DoubleClickCell(HWND list, int row, int column) {
  RECT cell{LVIR_LABEL, column, 0, 0};
  ::SendMessage(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
  const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  ::SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessage(list, WM_LBUTTONUP, 0, at);
  ::SendMessage(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  ::SendMessage(list, WM_LBUTTONUP, 0, at);
}

void TypeChars(const std::u16string& chars) {
  for (const char16_t ch : chars) ::SendMessage(::GetFocus(), WM_CHAR, ch, 1);
}

// A fresh ledger whose account "Growth" is the session's current account:
// pay days 320, 620, 920 and 1220, the four default charge rates, and no
// interest rates (there is no data layer for the benchmark).
class SettingsPagesTest : public Testing::CurrentAccountTest {
 protected:
  static LC::CAccountSettingManagerProxy Settings() {
    return LC::CAccountSettingManagerProxy(CLoginSession::GetInstance()->GetCurrentAccount());
  }
  static CString Table(int index) {
    return CLoginSession::GetInstance()->GetCurrentAccount()->GetSettingTableName(index);
  }
  static bool Run(const CString& sql) { return CDBConnection::Execute(sql) == 1; }
  // Makes the table refuse a second row with the same value of the
  // expression among the rows the condition takes in.
  static bool MakeUnique(int index, const CString& expression, const CString& condition = u"1 = 1") {
    return Run(u"create unique index unique_value on " + Table(index) + u" (" + expression + u") where " + condition);
  }
  static std::vector<int> YearlyDays() {
    std::vector<int> days;
    Settings().LoadYearlyPayDays(days);
    return days;
  }
  static std::vector<GL::CChargeRateTabRow> ChargeRates() {
    std::vector<GL::CChargeRateTabRow> rows;
    Settings().LoadChargeRates(rows);
    return rows;
  }

  dialogtest::OwnerWnd owner;
};

// Interest rates: the list shows two decimals, one line per date, and a
// save keeps the stored value of every rate whose text was not changed.
TEST_F(SettingsPagesTest, InterestRatesKeepWhatWasNotEdited) {
  ASSERT_TRUE(Settings().SaveInterestRates({{20100101, 0.3575}, {20120101, 2.25}}));
  MessageAnswerer boxes(IDYES);
  CIRateDlg page;
  ASSERT_TRUE(page.Create(CIRateDlg::IDD, &owner));
  EXPECT_EQ(Lines(page, CIRateDlg::kListId), "1 20120101 2.25|2 20100101 0.36");
  EXPECT_EQ(PickerOf(page, CIRateDlg::kDateId), 20120101);
  EXPECT_EQ(ToUtf8(::GetWindowTextString(::GetDlgItem(page, CIRateDlg::kRateId)).GetString()), "2.25");
  EXPECT_FALSE(page.IsChanged());

  SetPicker(page, CIRateDlg::kDateId, 20120101);
  ::SetWindowText(::GetDlgItem(page, CIRateDlg::kRateId), u"3");
  Click(page, CIRateDlg::kSetId);
  SetPicker(page, CIRateDlg::kDateId, 20150101);
  ::SetWindowText(::GetDlgItem(page, CIRateDlg::kRateId), u"1.5");
  Click(page, CIRateDlg::kSetId);
  EXPECT_EQ(Lines(page, CIRateDlg::kListId), "1 20120101 3|2 20100101 0.36|3 20150101 1.5");
  EXPECT_TRUE(page.IsChanged());

  Click(page, CIRateDlg::kSaveId);
  EXPECT_FALSE(page.IsChanged());
  std::map<int, double> stored;
  ASSERT_TRUE(Settings().LoadInterestRates(stored));
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_FLOAT_EQ(stored[20100101], 0.3575) << "unedited, not rounded to 0.36";
  EXPECT_FLOAT_EQ(stored[20120101], 3);
  EXPECT_FLOAT_EQ(stored[20150101], 1.5);

  Click(page, CIRateDlg::kResetId);
  EXPECT_EQ(Lines(page, CIRateDlg::kListId), "1 20150101 1.50|2 20120101 3.00|3 20100101 0.36");
  EXPECT_EQ(Joined(boxes.texts), "放弃修改并重新载入当前配置?");
}

// A refused write leaves the stored rates as they were and the page changed:
// the table takes each rate once, and the new line, written first as the
// earlier date, repeats the stored one.
TEST_F(SettingsPagesTest, AFailedRateSaveKeepsTheTableAndTheEdits) {
  ASSERT_TRUE(Settings().SaveInterestRates({{20100101, 2.25}}));
  ASSERT_TRUE(MakeUnique(CAssetAccount::kInterestRateTable, u"F_RATE"));
  MessageAnswerer boxes(IDYES);
  CIRateDlg page;
  ASSERT_TRUE(page.Create(CIRateDlg::IDD, &owner));
  SetPicker(page, CIRateDlg::kDateId, 20090101);
  ::SetWindowText(::GetDlgItem(page, CIRateDlg::kRateId), u"2.25");
  Click(page, CIRateDlg::kSetId);
  Click(page, CIRateDlg::kSaveId);
  EXPECT_EQ(Joined(boxes.texts), "保存失败,请重试");
  EXPECT_TRUE(page.IsChanged());
  EXPECT_EQ(Lines(page, CIRateDlg::kListId), "1 20100101 2.25|2 20090101 2.25");
  std::map<int, double> stored;
  ASSERT_TRUE(Settings().LoadInterestRates(stored));
  EXPECT_EQ(stored.size(), 1u);
  EXPECT_FLOAT_EQ(stored[20100101], 2.25);
}

// A yearly day must exist in its month (29 February does); a day already in
// the list adds nothing and leaves the page as it was.
TEST_F(SettingsPagesTest, YearlyDaysMustExist) {
  MessageAnswerer boxes(IDYES);
  CIPayDlg page;
  ASSERT_TRUE(page.Create(CIPayDlg::IDD, &owner));
  EXPECT_EQ(Lines(page, CIPayDlg::kYearlyListId), "1 320|2 620|3 920|4 1220");
  EXPECT_EQ(::SendMessage(::GetDlgItem(page, CIPayDlg::kYearlyCheckId), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(::SendMessage(::GetDlgItem(page, CIPayDlg::kFixedCheckId), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_FALSE(Enabled(page, CIPayDlg::kFixedListId));
  EXPECT_FALSE(Enabled(page, CIPayDlg::kDateId));
  EXPECT_TRUE(Enabled(page, CIPayDlg::kMonthId));
  const struct {
    int month;
    int day;
    const char* boxes;
    bool added;
  } cases[] = {{3, 20, "", false},
               {2, 31, "所选日期不存在,请重新选择.", false},
               {4, 31, "所选日期不存在,请重新选择.", false},
               {2, 29, "", true},
               {12, 31, "", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.month * 100 + c.day);
    boxes.texts.clear();
    const bool wasChanged = page.IsChanged();
    ::SendMessage(::GetDlgItem(page, CIPayDlg::kMonthId), CB_SETCURSEL, static_cast<WPARAM>(c.month - 1), 0);
    ::SendMessage(::GetDlgItem(page, CIPayDlg::kDayId), CB_SETCURSEL, static_cast<WPARAM>(c.day - 1), 0);
    const std::string before = Lines(page, CIPayDlg::kYearlyListId);
    Click(page, CIPayDlg::kYearlyAddId);
    EXPECT_EQ(Joined(boxes.texts), c.boxes);
    EXPECT_EQ(Lines(page, CIPayDlg::kYearlyListId) != before, c.added);
    EXPECT_EQ(page.IsChanged(), c.added || wasChanged);
  }
  Click(page, CIPayDlg::kSaveId);
  EXPECT_FALSE(page.IsChanged());
  EXPECT_EQ(YearlyDays(), (std::vector<int>{229, 320, 620, 920, 1220, 1231}));
}

// Unticking "每年" and saving removes the yearly days; "使用默认" brings
// back the four; deleting several lines renumbers the rest; "重置" drops
// fixed dates added to an empty list.
TEST_F(SettingsPagesTest, PayDayListsAndTheirBoxes) {
  MessageAnswerer boxes(IDYES);
  CIPayDlg page;
  ASSERT_TRUE(page.Create(CIPayDlg::IDD, &owner));
  HWND yearly = ::GetDlgItem(page, CIPayDlg::kYearlyListId);
  for (const int line : {0, 2}) {
    LVITEM state{};
    state.stateMask = LVIS_SELECTED;
    state.state = LVIS_SELECTED;
    ::SendMessage(yearly, LVM_SETITEMSTATE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&state));
  }
  Click(page, CIPayDlg::kYearlyDeleteId);
  EXPECT_EQ(Lines(page, CIPayDlg::kYearlyListId), "1 620|2 1220");
  EXPECT_TRUE(page.IsChanged());

  ::SendMessage(::GetDlgItem(page, CIPayDlg::kYearlyCheckId), BM_SETCHECK, BST_UNCHECKED, 0);
  Click(page, CIPayDlg::kYearlyCheckId);
  EXPECT_FALSE(Enabled(page, CIPayDlg::kYearlyListId));
  EXPECT_FALSE(Enabled(page, CIPayDlg::kYearlyAddId));
  EXPECT_EQ(Lines(page, CIPayDlg::kYearlyListId), "1 620|2 1220") << "unticking keeps the lines";
  Click(page, CIPayDlg::kSaveId);
  EXPECT_TRUE(YearlyDays().empty());
  Click(page, CIPayDlg::kResetId);
  EXPECT_EQ(Lines(page, CIPayDlg::kYearlyListId), "");
  EXPECT_EQ(::SendMessage(::GetDlgItem(page, CIPayDlg::kYearlyCheckId), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_FALSE(Enabled(page, CIPayDlg::kMonthId));

  ::SendMessage(::GetDlgItem(page, CIPayDlg::kFixedCheckId), BM_SETCHECK, BST_CHECKED, 0);
  Click(page, CIPayDlg::kFixedCheckId);
  EXPECT_TRUE(Enabled(page, CIPayDlg::kDateId));
  for (const int date : {20120501, 20120101, 20120501}) {
    SetPicker(page, CIPayDlg::kDateId, date);
    Click(page, CIPayDlg::kFixedAddId);
  }
  EXPECT_EQ(Lines(page, CIPayDlg::kFixedListId), "1 20120501|2 20120101");
  Click(page, CIPayDlg::kResetId);
  EXPECT_EQ(Lines(page, CIPayDlg::kFixedListId), "");
  EXPECT_FALSE(page.IsChanged());

  Click(page, CIPayDlg::kDefaultsId);
  EXPECT_EQ(Lines(page, CIPayDlg::kYearlyListId), "1 320|2 620|3 920|4 1220");
  EXPECT_EQ(::SendMessage(::GetDlgItem(page, CIPayDlg::kYearlyCheckId), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(::SendMessage(::GetDlgItem(page, CIPayDlg::kFixedCheckId), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(Lines(page, CIPayDlg::kFixedListId), "");
  EXPECT_EQ(YearlyDays(), (std::vector<int>{320, 620, 920, 1220}));
  EXPECT_EQ(Joined(boxes.texts), "放弃修改并重新载入当前配置?|放弃修改并重新载入当前配置?|确定恢复默认的设置?");
}

// The table takes one day a month here, so 31 March cannot follow 20 March:
// the emptying and the 20th are undone with it.
TEST_F(SettingsPagesTest, AFailedPayDaySaveKeepsTheDaysAndTheEdits) {
  ASSERT_TRUE(MakeUnique(CAssetAccount::kInterestPayTable, u"F_DATE / 100 % 100"));
  MessageAnswerer boxes(IDYES);
  CIPayDlg page;
  ASSERT_TRUE(page.Create(CIPayDlg::IDD, &owner));
  Click(page, CIPayDlg::kYearlyClearId);
  for (const int day : {20, 31}) {
    ::SendMessage(::GetDlgItem(page, CIPayDlg::kDayId), CB_SETCURSEL, static_cast<WPARAM>(day - 1), 0);
    Click(page, CIPayDlg::kYearlyAddId);
  }
  Click(page, CIPayDlg::kSaveId);
  EXPECT_EQ(Joined(boxes.texts), "保存失败,请重试");
  EXPECT_TRUE(page.IsChanged());
  EXPECT_EQ(Lines(page, CIPayDlg::kYearlyListId), "1 320|2 331");
  EXPECT_EQ(YearlyDays(), (std::vector<int>{320, 620, 920, 1220}));
}

constexpr const char* kDefaultRates =
    "沪市基金买入 0.0030 5.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000|"
    "沪市基金卖出 0.0030 5.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000|"
    "深市基金买入 0.0030 5.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000|"
    "深市基金卖出 0.0030 5.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000";

// Charge rates show four decimals; an edited cell is stored, the others keep
// their stored values.
TEST_F(SettingsPagesTest, ChargeRatesKeepWhatWasNotEdited) {
  MessageAnswerer boxes(IDYES);
  {
    CChargeRateDlg page;
    ASSERT_TRUE(page.Create(CChargeRateDlg::IDD, &owner));
    EXPECT_EQ(Lines(page, CChargeRateDlg::kListId), kDefaultRates);
  }
  std::vector<GL::CChargeRateTabRow> rows = ChargeRates();
  ASSERT_EQ(rows.size(), 4u);
  rows[0].rateOfCommission = 0.00025f;
  ASSERT_TRUE(Settings().UpdateChargeRates(rows));

  CChargeRateDlg page;
  ASSERT_TRUE(page.Create(CChargeRateDlg::IDD, &owner));
  HWND list = ::GetDlgItem(page, CChargeRateDlg::kListId);
  DoubleClickCell(list, 1, 2);
  HWND editor = ::GetDlgItem(list, CChargeRateDlg::kEditorId);
  ASSERT_TRUE(editor);
  EXPECT_EQ(::GetFocus(), editor);
  TypeChars(u"6");
  ::SetFocus(list);
  EXPECT_TRUE(page.IsChanged());
  Click(page, CChargeRateDlg::kSaveId);
  EXPECT_FALSE(page.IsChanged());
  rows = ChargeRates();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_FLOAT_EQ(rows[0].rateOfCommission, 0.00025f) << "shown as 0.0003, not edited";
  EXPECT_FLOAT_EQ(rows[1].lowLimitCommission, 6);
  EXPECT_FLOAT_EQ(rows[1].rateOfCommission, 0.003f);
  EXPECT_TRUE(boxes.texts.empty());
}

// The older table of one row per market is shown as four lines and stored
// as four rows; when the update is refused (the table takes each minimum
// commission other than the defaults' 5 once) the account keeps its two rows
// instead of the defaults.
TEST_F(SettingsPagesTest, TheTwoRowTableIsConvertedOnlyWhole) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "update refused" : "converted");
    const CString table = Table(CAssetAccount::kChargeRateTable);
    ASSERT_TRUE(Run(u"drop index if exists unique_value"));
    ASSERT_TRUE(Run(u"delete from " + table));
    ASSERT_TRUE(Run(u"insert into " + table + u" (F_TYPE, F_NAME, F_RateOfCommision, F_LowLimit_Commision, "
                    u"F_RateOfTransfer, F_LowLimit_Transfer, F_HighLimit_Transfer, F_RateOfStampTax, "
                    u"F_RateOfHandling, F_LowLimit_Handling) values (0, 'a', 0.001, 1, 0, 0, 0, 0.001, 0, 0), "
                    u"(1, 'b', 0.002, 2, 0, 0, 0, 0.001, 0, 0)"));
    if (refused)
      ASSERT_TRUE(MakeUnique(CAssetAccount::kChargeRateTable, u"F_LowLimit_Commision", u"F_LowLimit_Commision <> 5"));
    MessageAnswerer boxes(IDYES);
    CChargeRateDlg page;
    ASSERT_TRUE(page.Create(CChargeRateDlg::IDD, &owner));
    EXPECT_EQ(Lines(page, CChargeRateDlg::kListId),
              "沪市基金买入 0.0010 1.0000 0.0000 0.0000 0.0000 0.0010 0.0000 0.0000|"
              "沪市基金卖出 0.0010 1.0000 0.0000 0.0000 0.0000 0.0010 0.0000 0.0000|"
              "深市基金买入 0.0020 2.0000 0.0000 0.0000 0.0000 0.0010 0.0000 0.0000|"
              "深市基金卖出 0.0020 2.0000 0.0000 0.0000 0.0000 0.0010 0.0000 0.0000");
    EXPECT_EQ(Joined(boxes.texts), refused ? "更新费率记录失败." : "");
    const std::vector<GL::CChargeRateTabRow> rows = ChargeRates();
    const std::vector<float> minimums = refused ? std::vector<float>{1, 2} : std::vector<float>{1, 1, 2, 2};
    ASSERT_EQ(rows.size(), minimums.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].type, static_cast<int>(i));
      EXPECT_FLOAT_EQ(rows[i].lowLimitCommission, minimums[i]);
    }
  }
}

// Two lines may not share a minimum commission other than 5 here: the first
// update is undone with the refused second.
TEST_F(SettingsPagesTest, AFailedChargeRateSaveKeepsTheEdits) {
  MessageAnswerer boxes(IDYES);
  CChargeRateDlg page;
  ASSERT_TRUE(page.Create(CChargeRateDlg::IDD, &owner));
  ASSERT_TRUE(MakeUnique(CAssetAccount::kChargeRateTable, u"F_LowLimit_Commision", u"F_LowLimit_Commision <> 5"));
  HWND list = ::GetDlgItem(page, CChargeRateDlg::kListId);
  for (const int line : {0, 1}) {
    DoubleClickCell(list, line, 2);
    TypeChars(u"7");
    ::SetFocus(list);
  }
  Click(page, CChargeRateDlg::kSaveId);
  EXPECT_EQ(Joined(boxes.texts), "更新费率记录失败.|保存失败,请重试");
  EXPECT_TRUE(page.IsChanged());
  EXPECT_EQ(Lines(page, CChargeRateDlg::kListId).rfind("沪市基金买入 0.0030 7 ", 0), 0u);
  EXPECT_FLOAT_EQ(ChargeRates()[0].lowLimitCommission, 5);
}

HWND PageWith(HWND sheet, UINT controlId) {
  for (HWND child = ::GetWindow(sheet, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (::GetDlgItem(child, static_cast<int>(controlId))) return child;
  return nullptr;
}

// The sheet: one page per tab; Enter ends an edit, which enables "保存",
// without pressing a default button; closing with an unsaved charge rate asks, and only Yes stores it.
TEST_F(SettingsPagesTest, TheSheetShowsAPagePerTabAndAsksOnClose) {
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    MessageAnswerer boxes(answer);
    CSysSettingDlg sheet;
    std::vector<std::string> shown;  // the visible page's list lines, by step
    const auto visiblePages = [&](HWND dialog) {
      std::string pages;
      for (const UINT id : {CChargeRateDlg::kListId, CIRateDlg::kListId, CIPayDlg::kYearlyListId})
        pages += ::IsWindowVisible(PageWith(dialog, id)) ? "1" : "0";
      return pages;
    };
    const auto clickTab = [](HWND dialog, int tab) {
      HWND tabs = ::GetDlgItem(dialog, CSysSettingDlg::kTabId);
      RECT item{};
      ::SendMessage(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
      POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
      ::ClientToScreen(tabs, &at);
      InjectMouse(WM_LBUTTONDOWN, at);
      InjectMouse(WM_LBUTTONUP, at);
    };
    int tabCount = 0;
    HWND editor = nullptr;
    bool editorShownAfterEnter = true;
    bool saveEnabledAfterEnter = false;
    const INT_PTR result = dialogtest::RunModal(
        sheet, {[&](HWND dialog) {
                  tabCount = static_cast<int>(
                      ::SendMessage(::GetDlgItem(dialog, CSysSettingDlg::kTabId), TCM_GETITEMCOUNT, 0, 0));
                  shown.push_back(visiblePages(dialog));
                  clickTab(dialog, 2);
                },
                [&](HWND dialog) {
                  shown.push_back(visiblePages(dialog));
                  clickTab(dialog, 0);
                },
                [&](HWND dialog) {
                  shown.push_back(visiblePages(dialog));
                  HWND list = ::GetDlgItem(PageWith(dialog, CChargeRateDlg::kListId), CChargeRateDlg::kListId);
                  DoubleClickCell(list, 2, 2);
                  editor = ::GetFocus();
                  TypeChars(u"8");
                  dialogtest::Press(VK_RETURN);
                },
                [&](HWND dialog) {
                  editorShownAfterEnter = ::IsWindowVisible(editor);
                  saveEnabledAfterEnter = ::IsWindowEnabled(
                      ::GetDlgItem(PageWith(dialog, CChargeRateDlg::kSaveId), CChargeRateDlg::kSaveId));
                  dialogtest::ClickControl(dialog, IDCANCEL);
                }});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(tabCount, 3);
    EXPECT_EQ(shown, (std::vector<std::string>{"100", "001", "100"}));
    EXPECT_FALSE(editorShownAfterEnter);
    EXPECT_TRUE(saveEnabledAfterEnter);
    EXPECT_EQ(Joined(boxes.texts), "是否保存修改?") << "no default button pressed";
    EXPECT_FLOAT_EQ(ChargeRates()[2].lowLimitCommission, answer == IDYES ? 8 : 5);
  }
}

}  // namespace
}  // namespace Qn::AM::UI::DLG::AccountSettingsSheetTest
