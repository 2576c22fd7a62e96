// The warning history over result files written by the alerts themselves:
// the days listed newest first, a chosen day's records, and the one dialog
// hidden by its close box and shown again with the days read anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/table/Table.h"
#include "toolbox/WarnHistoryDlg.h"
#include "toolbox/tests/FundWarnFolder.h"
#include "widgets/tests/DialogTestSupport.h"
#include "widgets/tests/PumpSupport.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Writes the rows (five texts each) into the day's result file.
void SaveDay(FreshFundWarn& cfg, const char16_t* name, const Rows& rows) {
  Qn::Core::Table table;
  for (int col = 0; col < 5; ++col)
    table.AddCol(Qn::Core::dtype_val_string, false);
  for (const auto& row : rows) {
    const uint32_t at = table.GetRowCount();
    table.AddRow(1);
    for (uint32_t col = 0; col < row.size(); ++col)
      table.SetCell(col, at, FromUtf8(row[col]));
  }
  ASSERT_TRUE(cfg.SaveResult(table, 0, name));
}

std::vector<std::string> Days(HWND dialog) {
  std::vector<std::string> days;
  const HWND list = ::GetDlgItem(dialog, WarnHistoryDlg::kDayListId);
  for (int i = 0; i < static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0)); ++i) {
    char16_t text[32] = {};
    ::SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    days.push_back(ToUtf8(std::u16string_view(text)));
  }
  return days;
}

void ChooseDay(HWND dialog, int index) {
  const HWND list = ::GetDlgItem(dialog, WarnHistoryDlg::kDayListId);
  ::SendMessage(list, LB_SETCURSEL, index, 0);
  ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(WarnHistoryDlg::kDayListId, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(list));
}

class WarnHistoryDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = EmptyWarningFolder(); }
  void TearDown() override { pumptest::Pump(); }
  std::string folder;
};

TEST_F(WarnHistoryDlgTest, ListsTheDaysNewestFirstAndShowsTheChosenDaysRecords) {
  FreshFundWarn cfg;
  const Rows early = {{"组合甲", "最新组合收益率:-6.00%,收益率低于:-5.00%", "-5", "基金一、基金二", "2024-01-02"}};
  // SaveResult puts the newer record first.
  const Rows late = {{"组合乙", "最新组合收益率:12.00%,收益率高于:10.00%", "10", "基金三", "2024-01-05"},
                     {"组合甲", "最新组合收益率:-7.00%,收益率低于:-5.00%", "-5", "基金一、基金二", "2024-01-05"}};
  SaveDay(cfg, u"20240102.xml", early);
  SaveDay(cfg, u"\\20240105.xml", {late[1]});
  SaveDay(cfg, u"20240105.xml", {late[0]});
  // Files that are no day's result file are not listed.
  WriteBytes(folder + "/Fund_warncfg.xml", "<Data/>");
  WriteBytes(folder + "/2024010x.xml", "<Data/>");
  WriteBytes(folder + "/20240103.xml.bad", "<Data/>");

  dialogtest::OwnerWnd owner;
  WarnHistoryDlg history(cfg);
  EXPECT_FALSE(history.IsWindowVisible());
  history.Show(&owner);
  ASSERT_TRUE(history.IsWindowVisible());
  EXPECT_EQ(::GetWindow(history.m_hWnd, GW_OWNER), owner.m_hWnd);
  EXPECT_EQ(Days(history.m_hWnd), (std::vector<std::string>{"2024-01-05", "2024-01-02"}));
  EXPECT_EQ(ListRows(history.m_hWnd, WarnHistoryDlg::kRecordListId), late) << "the newest day is chosen";

  ChooseDay(history.m_hWnd, 1);
  EXPECT_EQ(ListRows(history.m_hWnd, WarnHistoryDlg::kRecordListId), early);

  // The close box hides the one dialog; showing it again reads the days anew and keeps the chosen one.
  ::SendMessage(history.m_hWnd, WM_CLOSE, 0, 0);
  const HWND window = history.m_hWnd;
  EXPECT_TRUE(::IsWindow(window));
  EXPECT_FALSE(history.IsWindowVisible());
  SaveDay(cfg, u"20240108.xml", {late[0]});
  history.Show(&owner);
  EXPECT_EQ(history.m_hWnd, window);
  EXPECT_TRUE(history.IsWindowVisible());
  EXPECT_EQ(Days(history.m_hWnd), (std::vector<std::string>{"2024-01-08", "2024-01-05", "2024-01-02"}));
  EXPECT_EQ(::SendMessage(::GetDlgItem(window, WarnHistoryDlg::kDayListId), LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(ListRows(history.m_hWnd, WarnHistoryDlg::kRecordListId), early);
}

TEST_F(WarnHistoryDlgTest, WithoutResultFilesNothingIsListed) {
  FreshFundWarn cfg;
  dialogtest::OwnerWnd owner;
  WarnHistoryDlg history(cfg);
  history.Show(&owner);
  EXPECT_TRUE(Days(history.m_hWnd).empty());
  EXPECT_TRUE(ListRows(history.m_hWnd, WarnHistoryDlg::kRecordListId).empty());
}

}  // namespace
