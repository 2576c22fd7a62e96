// The fund-portfolio warning settings run modally over a configuration file
// of one portfolio, with a person scripted on the thread's timer: edits and
// a fund added by the keyboard search read back through a fresh load, a
// cancelled run leaving the file's bytes alone, and bad values and a failed
// save refused with the dialog left open.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "business/alerts/FundWarnPortfolios.h"
#include "data/securities/Security.h"
#include "platform/gui/MessageBox.h"
#include "platform/mfc/tests/DialogScript.h"
#include "toolbox/FundWarnSettingsDlg.h"
#include "toolbox/tests/FundWarnFolder.h"
#include "toolbox/tests/SampleWorld.h"
#include "widgets/tests/DialogTestSupport.h"

namespace Qn::Business {
// GoogleTest finds this by argument-dependent lookup, so it must stand in the type's own
// namespace. A failed comparison then shows readable fields, a holding for instance as fund id,
// "@20200102x1000".
void PrintTo(const FundWarnPortfolio& p, std::ostream* out) {
  *out << "{" << ToUtf8(std::u16string_view(p.id)) << " " << ToUtf8(std::u16string_view(p.name)) << " stop "
       << p.stop << " [" << ToUtf8(std::u16string_view(p.lower)) << ", " << ToUtf8(std::u16string_view(p.upper))
       << "]";
  for (const FundWarnHolding& h : p.holdings)
    *out << " " << h.fundId << "@" << h.date << "x" << ToUtf8(std::u16string_view(h.units));
  *out << "}";
}
}  // namespace Qn::Business

namespace {

using dialogtest::ClickControl;
using dialogtest::Step;
using Qn::Business::FundWarnPortfolio;
using Rows = std::vector<std::vector<std::string>>;

// Each test starts from an emptied warning folder holding a configuration with one portfolio, and
// from its own alerts object. Message boxes are answered by a hook and their texts collected, so a
// refusal can be checked without blocking the run.
class FundWarnSettingsDlgTest : public SampleWorldTest {
 protected:
  void SetUp() override {
    SampleWorldTest::SetUp();
    folder = EmptyWarningFolder();
    // The first fund is the one already held in the file; the second is left for a test to add.
    funds = First(Qn::Services::IsFund, 2);
    // Portfolio 3 is running (stop 0), with item 1 as its lower limit -5 and item 2 as its upper
    // limit 10. It holds 1000 units of the first fund from 2020-01-02; pop-ups last 5 seconds and
    // are not paused.
    WriteBytes(Config(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data><Config last=\"5\" pause=\"0\"/><Warn>"
                         "<Fund id=\"3\" name=\"组合甲\" stop=\"0\"><Item id=\"1\" limit=\"-5\"/>"
                         "<Item id=\"2\" limit=\"10\"/></Fund></Warn><WarnSub><Fund id=\"3\"><Item id=\"" +
                             std::to_string(funds[0]) + "\" date=\"20200102\" value=\"1000\"/></Fund></WarnSub></Data>\n");
    previousHook = SetMessageBoxHook([this](HWND, const CString& text, const CString&, UINT) {
      messages.push_back(ToUtf8(std::u16string_view(text)));
      return IDOK;
    });
  }
  void TearDown() override {
    // The hook captures this fixture, so it must be taken out before the fixture is destroyed.
    SetMessageBoxHook(previousHook);
    SampleWorldTest::TearDown();
  }
  std::string Config() const { return folder + "/Fund_warncfg.xml"; }
  static std::string Code(int id) { return ToUtf8(std::u16string_view(GetSecurity(id)->GetCode(false))); }
  static std::string Name(int id) { return ToUtf8(std::u16string_view(::GetSecurityName(id))); }
  static void SetText(HWND dialog, int id, const char* text) {
    ::SetWindowText(::GetDlgItem(dialog, id), FromUtf8(text));
  }
  // The run's answer; the dialog must be gone after the steps.
  INT_PTR Run(std::deque<Step> steps) {
    FundWarnSettingsDlg dialog(&host, cfg);
    // The pointer lets a step reach the dialog's search window. It is valid while the steps run,
    // since the dialog is a local of this function.
    running = &dialog;
    const INT_PTR result = dialogtest::RunModal(dialog, std::move(steps));
    EXPECT_NE(result, 0) << "the dialog stayed open after the last step";
    return result;
  }

  std::string folder;
  std::vector<int> funds;
  FreshFundWarn cfg;
  FundWarnSettingsDlg* running = nullptr;
  std::vector<std::string> messages;
  MessageBoxHook previousHook;
};

// Edits the loaded portfolio, adds a second one with a fund found by the search, and confirms. The
// lists are checked as shown in the dialog, then the file through a second alerts object.
TEST_F(FundWarnSettingsDlgTest, EditsAndAnAddedFundAreSavedAndReadBack) {
  Rows portfolios, holdings, added;
  const std::string code = Code(funds[1]);
  // Clicks and keys arrive as input, handled before the next step.
  EXPECT_EQ(Run({[&](HWND dialog) {
                   // Taken before the first edit, these rows show what was loaded.
                   portfolios = ListRows(dialog, FundWarnSettingsDlg::kPortfolioListId);
                   holdings = ListRows(dialog, FundWarnSettingsDlg::kHoldingListId);
                   // The spaces are deliberate: the row and the saved value are both expected as
                   // "12.5".
                   SetText(dialog, FundWarnSettingsDlg::kUpperEditId, " 12.5 ");
                   ClickControl(dialog, FundWarnSettingsDlg::kStopCheckId);
                 },
                 [&](HWND dialog) { ClickControl(dialog, FundWarnSettingsDlg::kAddPortfolioId); },
                 [&](HWND dialog) {
                   // From here the edits belong to the portfolio just added, while the first must
                   // keep its 12.5 and its stop mark without a separate save.
                   SetText(dialog, FundWarnSettingsDlg::kNameEditId, "组合乙");
                   SetText(dialog, FundWarnSettingsDlg::kLowerEditId, "-3");
                   // The seconds and the pause box belong to the whole configuration, not to a
                   // portfolio; they come back below as m_nLast and m_nPause.
                   SetText(dialog, FundWarnSettingsDlg::kSecondsEditId, "8");
                   ClickControl(dialog, FundWarnSettingsDlg::kPauseCheckId);
                 },
                 [&](HWND dialog) {
                   // The click gives the field the focus, so the injected characters go there as
                   // typing and open the search, unlike the text set directly in the other fields.
                   ClickControl(dialog, FundWarnSettingsDlg::kFundCodeEditId);
                   for (const char ch : code)
                     ::InjectChar(static_cast<WCHAR>(ch));
                 },
                 [&](HWND popup) {
                   // The keyboard search shows; Enter takes its first match into the code field.
                   EXPECT_EQ(popup, running->Wizard().m_hWnd);
                   // Enter goes to the pop-up; the next step checks that the code has landed in
                   // the field.
                   dialogtest::Press(VK_RETURN);
                 },
                 [&](HWND dialog) {
                   EXPECT_EQ(::GetWindowTextString(::GetDlgItem(dialog, FundWarnSettingsDlg::kFundCodeEditId)),
                             FromUtf8(code));
                   SetText(dialog, FundWarnSettingsDlg::kUnitsEditId, "500.5");
                   // The third member of SYSTEMTIME is the day of the week, so this is 4 March
                   // 2021, expected as "2021-03-04" in the list and 20210304 in the file.
                   SYSTEMTIME start{2021, 3, 0, 4};
                   ::SendMessage(::GetDlgItem(dialog, FundWarnSettingsDlg::kStartDateId), DTM_SETSYSTEMTIME,
                                 GDT_VALID, reinterpret_cast<LPARAM>(&start));
                   ClickControl(dialog, FundWarnSettingsDlg::kAddHoldingId);
                 },
                 [&](HWND dialog) {
                   // The rows must be read before OK, which closes the dialog and its lists.
                   added = ListRows(dialog, FundWarnSettingsDlg::kHoldingListId);
                   // This marker row separates the rows seen at the start from those seen at the
                   // end, so one comparison covers both.
                   portfolios.push_back({"--"});
                   for (auto& row : ListRows(dialog, FundWarnSettingsDlg::kPortfolioListId))
                     portfolios.push_back(row);
                   ClickControl(dialog, IDOK);
                 }}),
            IDOK);
  // The streamed part is evaluated on failure alone, so front() is not called on an empty vector.
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(portfolios, (Rows{{"组合甲", "-5", "10", "启用"},
                              {"--"},
                              {"组合甲", "-5", "12.5", "停止"},
                              {"组合乙", "-3", "", "启用"}}));
  EXPECT_EQ(holdings, (Rows{{Code(funds[0]), Name(funds[0]), "2020-01-02", "1000"}}));
  // The first portfolio's holding is absent here: the list shows the holdings of the portfolio
  // being edited.
  EXPECT_EQ(added, (Rows{{code, Name(funds[1]), "2021-03-04", "500.5"}}));

  // A new object has nothing in memory, so what it returns must come from the file.
  FreshFundWarn again;
  again.LoadExt();
  EXPECT_EQ(again.m_nLast, 8);
  EXPECT_EQ(again.m_nPause, 1);
  // The first portfolio keeps id 3 and its old holding; the added one is expected to get the next
  // id, 4.
  EXPECT_EQ(Qn::Business::ReadFundWarnPortfolios(again),
            (std::vector<FundWarnPortfolio>{{u"3", u"组合甲", true, u"-5", u"12.5", {{funds[0], 20200102, u"1000"}}},
                                            {u"4", u"组合乙", false, u"-3", u"", {{funds[1], 20210304, u"500.5"}}}}));
}

TEST_F(FundWarnSettingsDlgTest, CancelSavesNothing) {
  // Comparing bytes also catches a save that writes the same values in another layout.
  const std::string before = ReadBytes(Config());
  EXPECT_EQ(Run({[&](HWND dialog) {
                   SetText(dialog, FundWarnSettingsDlg::kNameEditId, "改名");
                   SetText(dialog, FundWarnSettingsDlg::kSecondsEditId, "30");
                   ClickControl(dialog, FundWarnSettingsDlg::kAddPortfolioId);
                 },
                 [&](HWND dialog) { ClickControl(dialog, IDCANCEL); }}),
            IDCANCEL);
  EXPECT_EQ(ReadBytes(Config()), before);
}

// Every case changes one field of the loaded portfolio or of the general settings and presses OK.
// The upper limit in the file is 10, so a lower limit of 10 is refused like 11: equal limits do
// not pass. A name of spaces counts as empty, and the seconds must be a whole number above zero.
TEST_F(FundWarnSettingsDlgTest, BadValuesAreToldAndTheDialogStays) {
  const struct {
    UINT field;
    const char* text;
    const char* message;
  } cases[] = {
      {FundWarnSettingsDlg::kLowerEditId, "abc", "组合“组合甲”的收益率下限不是有效的数字。"},
      {FundWarnSettingsDlg::kUpperEditId, "10%", "组合“组合甲”的收益率上限不是有效的数字。"},
      {FundWarnSettingsDlg::kLowerEditId, "10", "组合“组合甲”的收益率下限应小于上限。"},
      {FundWarnSettingsDlg::kLowerEditId, "11", "组合“组合甲”的收益率下限应小于上限。"},
      {FundWarnSettingsDlg::kNameEditId, "  ", "组合名称不能为空。"},
      {FundWarnSettingsDlg::kSecondsEditId, "0", "弹出显示时间应为正整数（秒）。"},
      {FundWarnSettingsDlg::kSecondsEditId, "2.5", "弹出显示时间应为正整数（秒）。"},
  };
  const std::string before = ReadBytes(Config());
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.text);
    // The hook appends to one vector throughout the test, so it is emptied to compare this case's
    // single message.
    messages.clear();
    HWND stayed = nullptr;
    EXPECT_EQ(Run({[&](HWND dialog) {
                     SetText(dialog, bad.field, bad.text);
                     ClickControl(dialog, IDOK);
                   },
                   [&](HWND dialog) {
                     // This step gets a window just when OK has not closed the dialog; Cancel then
                     // ends the run.
                     stayed = dialog;
                     ClickControl(dialog, IDCANCEL);
                   }}),
              IDCANCEL);
    EXPECT_NE(stayed, nullptr);
    EXPECT_EQ(messages, std::vector<std::string>{bad.message});
    // The unchanged file is also what lets the next case start from the same values.
    EXPECT_EQ(ReadBytes(Config()), before);
  }
}

TEST_F(FundWarnSettingsDlgTest, AFailedSaveIsToldAndTheDialogStays) {
  // A folder where the file should be: it can be neither read nor written.
  std::filesystem::remove(Config());
  // The file has to be removed first, because a directory cannot be created where a file of that
  // name stands.
  std::filesystem::create_directory(Config());
  EXPECT_EQ(Run({[&](HWND dialog) { ClickControl(dialog, FundWarnSettingsDlg::kAddPortfolioId); },
                 [&](HWND dialog) { ClickControl(dialog, IDOK); },
                 [&](HWND dialog) { ClickControl(dialog, IDCANCEL); }}),
            IDCANCEL);
  // Exactly one message is expected, so neither opening over the unreadable path nor adding a
  // portfolio may raise one of its own.
  EXPECT_EQ(messages, std::vector<std::string>{"预警设置保存失败，请检查预警目录是否可写。"});
  // The failed save must not have replaced the folder with a file.
  EXPECT_TRUE(std::filesystem::is_directory(Config()));
}

}  // namespace
