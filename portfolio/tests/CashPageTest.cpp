// The cash records page on the headless screen over a fresh account: the
// running net amount, the commands that open the cash dialogs (cancelled,
// refused by the ledger, modifying a record), deleting and the logged import.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/TextConvert.h"
#include "platform/gui/MessageBox.h"
#include "platform/mfc/tests/DialogScript.h"
#include "portfolio/ledger/db/CEventDataTab.h"
#include "portfolio/ledger/model/CCashInOutEvent.h"
#include "portfolio/tests/CashAccountWorld.h"
#include "portfolio/tests/MessageAnswerer.h"
#include "portfolio/tests/RecordingWnd.h"
#include "portfolio/windows/CWithdrawFundDlg.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "portfolio/windows/import/CImportRecordDlg.h"
#include "portfolio/windows/views/PortfolioPages.h"
#include "portfolio/windows/views/cash/CQnAMWnd_FundData.h"

namespace Qn::AM::Testing {
namespace cashpage {

using Col = UI::CQnAMWnd_FundData::Col;
// Opens the cash page on a host window, sends it the commands a user would give and compares its
// table and the stored rows with what is expected. SetUp enters three movements on three days, and
// a test may change the ledger before it calls OpenPage. Rows, Table and Command need the page, so
// OpenPage comes first. Command returns the page's own answer, which does not always tell whether
// something changed, so tests also count or read rows.
constexpr int kIn = LC::CCashInOutEvent::kCashIn;
constexpr int kOut = LC::CCashInOutEvent::kCashOut;
constexpr DWORD kPageStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

class CashPageTest : public CashAccountTest {
 protected:
  void SetUp() override {
    CashAccountTest::SetUp();
    ASSERT_EQ(EnterCash(Account(), kIn, 1000, 20120304, 100000), 0);
    ASSERT_EQ(EnterCash(Account(), kOut, 300, 20120305, 100000), 0);
    ASSERT_EQ(EnterCash(Account(), kIn, 500, 20120306, 100000), 0);
  }

  // The page of item 3001 on the host, shown once.
  void OpenPage() {
    page = UI::MakePortfolioPage(3001);
    ASSERT_TRUE(page->Create(nullptr, u"资金记录", kPageStyle, CRect(), &host, 3001));
    page->MoveWindow(0, 0, 900, 400);
    page->SendMessage(UI::WM_AM_PAGE_SHOW);
    // Lets pending messages run before a test reads the table.
    PumpMessages();
  }
  // Reads through the page, which is null until OpenPage has run.
  Qn::Core::Table_Display& Table() const { return page->GetDataWnd()->GetTable(); }
  // Each row as "date|time|type|amount|net|remark" with the figures' texts.
  std::vector<std::string> Rows() const {
    // Collects the displayed text and not the stored values, so amounts appear as "1,000.00" and
    // types as words.
    std::vector<std::string> rows;
    for (uint32_t row = 0; row < Table().GetRowCount(); ++row) {
      std::string line;
      for (uint32_t col = 0; col < Table().GetColCount(); ++col) {
        CString text;
        Table().GetCellString(col, row, text);
        line += (col ? "|" : "") + ToUtf8(text.GetString());
      }
      rows.push_back(line);
    }
    return rows;
  }
  // Sends the command while the person does the steps in the dialog it
  // opens; its answer.
  LRESULT Command(UINT message, std::deque<dialogtest::Step> steps) {
    // The script must exist before the message is sent: SendMessage returns only after the page
    // has handled the command, including any modal dialog it opened.
    const dialogtest::DialogScript script(std::move(steps));
    const LRESULT result = page->SendMessage(message);
    PumpMessages();
    return result;
  }

  RecordingWnd host;
  // Declared after the host, so the page is destroyed before its parent window.
  std::unique_ptr<UI::CQnAMNormalWnd> page;
};

// Posted, not sent, so that the step returns before the dialog handles the cancel.
const dialogtest::Step kCancel = [](HWND dialog) { ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0); };

// Presses OK within the step, then closes a dialog that stayed open: a later
// step could overtake OK while the ledger's progress window lets the
// script's timer through.
void PressOk(HWND dialog) {
  ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
  ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
}

// The net amount is summed from the oldest row up, though the newest is shown first: 1000, then
// 1000 - 300 = 700, then 700 + 500 = 1200.
TEST_F(CashPageTest, NewestFirstWithTheNetAmountPaidInSoFar) {
  OpenPage();
  const std::vector<std::string> titles = {"日期", "时间", "类型", "金额", "累计净转入金额", "备注"};
  for (uint32_t col = 0; col < titles.size(); ++col) EXPECT_EQ(ToUtf8(Table().GetTitle(col).GetString()), titles[col]);
  EXPECT_THAT(Rows(), ::testing::ElementsAre("2012-03-06|10:00:00|转入|500.00|1,200.00|",
                                             "2012-03-05|10:00:00|转出|300.00|700.00|",
                                             "2012-03-04|10:00:00|转入|1,000.00|1,000.00|"));
}

TEST_F(CashPageTest, ACancelledDepositLeavesThePageAsItWas) {
  OpenPage();
  // Entered behind the page's back: only a reload would show it.
  ASSERT_EQ(EnterCash(Account(), kIn, 50, 20120307, 100000), 0);
  const MessageAnswerer boxes(IDYES);
  // -1 reports the cancel; the ledger now holds four movements, yet the page still shows three
  // because it did not reload.
  EXPECT_EQ(Command(UI::WM_AM_CASH_IN, {kCancel}), -1);
  EXPECT_EQ(Table().GetRowCount(), 3u);
  EXPECT_TRUE(boxes.texts.empty());
}

// 5000 exceeds the cash of 1000 - 300 + 500 + 50 = 1250, so the ledger refuses after the user
// confirmed. The command still answers 0, and the page reloads and shows the fourth movement.
TEST_F(CashPageTest, AWithdrawalTheLedgerRefusesStillEndsTheDialogAndRefreshes) {
  OpenPage();
  ASSERT_EQ(EnterCash(Account(), kIn, 50, 20120307, 100000), 0);
  const MessageAnswerer boxes(IDYES);
  const auto withdrawTooMuch = [](HWND dialog) {
    ::SetWindowText(::GetDlgItem(dialog, UI::DLG::CWithdrawFundDlg::kAmountId), u"5000");
    PressOk(dialog);
  };
  EXPECT_EQ(Command(UI::WM_AM_CASH_OUT, {withdrawTooMuch}), 0);
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(boxes.texts[0], u"您确定要转出资金5000.00元吗?");
  // Compares only the start of the refusal, as the rest carries figures.
  EXPECT_EQ(boxes.texts[1].rfind(u"该操作会导致", 0), 0u) << ToUtf8(boxes.texts[1]);
  EXPECT_EQ(Table().GetRowCount(), 4u) << "reloaded";
}

TEST_F(CashPageTest, ModifyingAWithdrawalPresetsItsDialogAndReplacesTheRecord) {
  OpenPage();
  // The last argument is the row, counted from 0 with the newest first, so 1 is the withdrawal of
  // 5 March.
  page->GetDataWnd()->SendMessage(UI::WM_AM_ROW_SELECTED, 1, 1);
  std::string shown;
  const auto change = [&shown](HWND dialog) {
    shown = ShownEntry(dialog, UI::DLG::CWithdrawFundDlg::kVariant);
    ::SetWindowText(::GetDlgItem(dialog, UI::DLG::CWithdrawFundDlg::kAmountId), u"400");
    PressOk(dialog);
  };
  const MessageAnswerer boxes(IDYES);
  EXPECT_EQ(Command(UI::WM_AM_MODIFY_RECORD, {change}), 0);
  EXPECT_EQ(shown, "2012-03-05 10:00:00|300.00|");
  EXPECT_TRUE(boxes.texts.empty());
  // The change carries into the net amounts of later rows: 1000 - 400 = 600, then 600 + 500 =
  // 1100. The oldest row is unaffected.
  EXPECT_THAT(Rows(), ::testing::ElementsAre("2012-03-06|10:00:00|转入|500.00|1,100.00|",
                                             "2012-03-05|10:00:00|转出|400.00|600.00|",
                                             "2012-03-04|10:00:00|转入|1,000.00|1,000.00|"));
}

TEST_F(CashPageTest, ACancelledModificationReturnsMinusOne) {
  OpenPage();
  EXPECT_EQ(Command(UI::WM_AM_MODIFY_RECORD, {kCancel}), -1);
  EXPECT_EQ(Table().GetRowCount(), 3u);
}

TEST_F(CashPageTest, DeletingAsksFirst) {
  OpenPage();
  page->GetDataWnd()->SendMessage(UI::WM_AM_ROW_SELECTED, 1, 0);
  {
    // Kept in its own scope so that this answerer is gone before the one that answers yes is
    // created.
    const MessageAnswerer no(IDNO);
    EXPECT_EQ(Command(UI::WM_AM_DELETE_RECORD, {}), 0);
    EXPECT_EQ(no.texts, std::vector<std::u16string>{u"确定要删除选中的记录?"});
  }
  EXPECT_EQ(CashRows().Str(), u"2012-03-04 10:00:00|0|1000|;2012-03-05 10:00:00|1|300|;2012-03-06 10:00:00|0|500|;");
  const MessageAnswerer yes(IDYES);
  // The answer is 0 here as after a No, so only the stored rows show that the newest movement was
  // deleted.
  EXPECT_EQ(Command(UI::WM_AM_DELETE_RECORD, {}), 0);
  EXPECT_EQ(CashRows().Str(), u"2012-03-04 10:00:00|0|1000|;2012-03-05 10:00:00|1|300|;");
  EXPECT_EQ(Table().GetRowCount(), 2u);
}

TEST_F(CashPageTest, WithoutRecordsDeleteAndModifyAskForOne) {
  // Removes the three movements before the page opens, so that it loads an empty table.
  ASSERT_TRUE(GL::CEventDataTab(Account().GetEventTableName(0)).DeleteAfter(u"2000-01-01 00:00:00"));
  OpenPage();
  ASSERT_EQ(Table().GetRowCount(), 0u);
  const MessageAnswerer boxes(IDOK);
  EXPECT_EQ(Command(UI::WM_AM_DELETE_RECORD, {}), 0);
  // With no record to work on, modify answers -1 but delete answers 0. The steps are empty because
  // no dialog opens, only a message box.
  EXPECT_EQ(Command(UI::WM_AM_MODIFY_RECORD, {}), -1);
  EXPECT_EQ(boxes.texts, (std::vector<std::u16string>{u"请选择要删除的记录", u"请选择要修改的记录"}));
}

// Each line holds date, time, type and amount separated by tabs. The import accepts "1,000", which
// the deposit dialog refuses as malformed, and gives both entries the same remark.
TEST_F(CashPageTest, ImportedEntriesAreRecordedAsOneSeries) {
  OpenPage();
  const dialogtest::Step import = [](HWND dialog) {
    ::SetWindowText(::GetDlgItem(dialog, UI::DLG::CImportRecordDlg::kTextId),
                    u"2012-03-04\t11:00:00\t转入\t1,000\r\n2012-03-04\t12:00:00\t转出\t200.5\r\n");
    PressOk(dialog);
  };
  EXPECT_EQ(Command(UI::WM_AM_IMPORT_RECORDS, {import}), 0);
  // The imported entries fall between the existing ones by date, making 3 + 2 = 5 rows.
  EXPECT_EQ(CashRows().Str(),
            u"2012-03-04 10:00:00|0|1000|;2012-03-04 11:00:00|0|1000|外部导入;2012-03-04 12:00:00|1|200.5|外部导入;"
            u"2012-03-05 10:00:00|1|300|;2012-03-06 10:00:00|0|500|;");
  EXPECT_EQ(Table().GetRowCount(), 5u);

  // A cancelled import records nothing.
  EXPECT_EQ(Command(UI::WM_AM_IMPORT_RECORDS, {kCancel}), 0);
  // A cancelled import answers 0, unlike a cancelled deposit with -1, so the unchanged count is
  // the real check.
  EXPECT_EQ(Table().GetRowCount(), 5u);
}

}  // namespace cashpage
}  // namespace Qn::AM::Testing
