// The deposit and withdrawal dialogs run modally on the headless screen by a
// scripted person over a fresh account: amounts at and beyond their bounds,
// remarks at the length limit, entries before the account's modify time,
// modifications, and the ledger's refusal after the user confirmed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "driver/tests/LogMessages.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/controls/DateTime.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/model/CCashInOutEvent.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/tests/CashAccountWorld.h"
#include "portfolio/tests/EntryDialogActs.h"
#include "portfolio/tests/MessageAnswerer.h"
#include "portfolio/windows/CDepositFundDlg.h"
#include "portfolio/windows/CWithdrawFundDlg.h"
#include "widgets/tests/DialogTestSupport.h"

namespace Qn::AM::UI::DLG::CashDialogsTest {
namespace {

using dialogtest::Step;
using Testing::Joined;
using Testing::RunAct;
using Testing::ShownEntry;
// Runs the deposit and withdrawal dialogs through a table of cases and checks what each run shows,
// asks, logs and stores. The fixture first records one deposit of 1000, so each case starts from a
// known row. The test body picks the dialog class and the matching control ids, presets a recorded
// entry where the case modifies one, and hands RunAct a step that reads the controls before typing
// into them. The log capture and the message answerer are set up before the dialog runs, because
// their contents are compared afterwards along with the cash rows.
constexpr int kIn = LC::CCashInOutEvent::kCashIn;
constexpr int kOut = LC::CCashInOutEvent::kCashOut;

// Falls back to the withdrawal ids for any type but kIn. The test body chooses the dialog class by
// the same comparison, and the two must agree or the step would look for controls under the other
// dialog's ids.
const CCashTransferDlg::Variant& VariantOf(int type) {
  return type == kIn ? CDepositFundDlg::kVariant : CWithdrawFundDlg::kVariant;
}

// Unpacks the decimal-packed date and time: 20120305 gives 2012, 3 and 5, and 100000 gives 10, 0
// and 0. The whole stamp goes to whichever picker is named, so the caller sends it once to the
// date picker and once to the time picker.
void SetPicker(HWND dialog, UINT id, const CQnAMDateTime& when) {
  const int date = when.GetDate();
  const int time = when.GetTime();
  const SYSTEMTIME value{static_cast<WORD>(date / 10000),
                         static_cast<WORD>(date / 100 % 100),
                         0,
                         static_cast<WORD>(date % 100),
                         static_cast<WORD>(time / 10000),
                         static_cast<WORD>(time / 100 % 100),
                         static_cast<WORD>(time % 100),
                         0};
  ::SendMessage(::GetDlgItem(dialog, static_cast<int>(id)), DTM_SETSYSTEMTIME, GDT_VALID,
                reinterpret_cast<LPARAM>(&value));
}

// What the person types before pressing OK; an empty stamp or a null text
// leaves that control as the dialog shows it.
struct Typed {
  // One stamp drives both pickers; a case cannot set the date alone.
  const char16_t* stamp = nullptr;  // "yyyy-mm-dd hh:mm:ss"
  // Null and u"" differ: null leaves the amount alone, while u"" clears it, which is what the
  // empty amount case needs.
  const char16_t* amount = nullptr;
  std::optional<std::u16string> remark;
};

// The rows of the table fill these members by position, so a member added in the middle shifts the
// values after it. Members that few cases need stand at the end with defaults.
struct CashCase {
  const char* name;
  int dialog;                        // kIn or kOut
  std::optional<CCashEntry> preset;  // modify this recorded entry
  Typed typed;
  // The texts of the message boxes in the order they appeared, joined with "|"; empty means that
  // no box may appear.
  std::string boxes;
  INT_PTR result;       // IDCANCEL: still open after OK
  std::u16string rows;  // the cash rows afterwards
  // Given to the answerer for the whole run. The IDNO cases expect IDCANCEL and unchanged rows.
  int questionAnswer = IDYES;
  // The account's modify time is set to this first.
  const char16_t* modifyTime = nullptr;
  // What the dialog shows before the person types, when given.
  std::string shown;
  // A message of the system log, when given.
  const char16_t* logged = nullptr;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name for the parameter.
void PrintTo(const CashCase& c, std::ostream* out) { *out << c.name; }

// Not an ASCII character: 250 of them are 250 UTF-16 units but 750 bytes in UTF-8, so accepting
// this remark shows that the limit does not count bytes.
const std::u16string kRemark250(250, u'注');
const std::u16string kRemark251(251, u'注');
// Every case starts with 1000 paid in at 2012-03-04 10:00:00.
const std::u16string kSeed = u"2012-03-04 10:00:00|0|1000|;";
// The same deposit that SetUp enters and kSeed spells out. The three must change together, since
// the modification cases treat this entry as already recorded.
const CCashEntry kSeedEntry{20120304, 100000, kIn, 1000, u""};
// Expected for amounts that do not parse. A lone point is not among them: it reads as 0 and fails
// the lower bound instead.
const std::string kMalformed = "输入的金额格式不正确.";
const std::string kTooLong = "备注格式不正确(字数限制为250,实际为251)";

// clang-format off
const CashCase kCashCases[] = {
    {"a deposit of exactly 1", kIn, {}, {u"2012-03-05 10:00:00", u"1"}, "您确定要转入资金1.00元吗?", IDOK,
     kSeed + u"2012-03-05 10:00:00|0|1|;"},
    {"0.99 is below the least deposit", kIn, {}, {u"2012-03-05 10:00:00", u"0.99"}, "每次转入的金额不能小于1元.",
     IDCANCEL, kSeed},
    {"1000亿 is the most a deposit may be", kIn, {}, {u"2012-03-05 10:00:00", u"100000000000"},
     "您确定要转入资金100000000000.00元吗?", IDOK, kSeed + u"2012-03-05 10:00:00|0|1e+11|;"},
    {"one yuan more is refused", kIn, {}, {u"2012-03-05 10:00:00", u"100000000001"}, "每次转入的金额不能大于1000亿.",
     IDCANCEL, kSeed},
    {"a thousands separator", kIn, {}, {u"2012-03-05 10:00:00", u"1,000"}, kMalformed, IDCANCEL, kSeed},
    {"a minus sign", kOut, {}, {u"2012-03-05 10:00:00", u"-5"}, kMalformed, IDCANCEL, kSeed},
    {"a trailing blank", kIn, {}, {u"2012-03-05 10:00:00", u"5 "}, kMalformed, IDCANCEL, kSeed},
    {"an empty amount", kOut, {}, {u"2012-03-05 10:00:00", u""}, kMalformed, IDCANCEL, kSeed},
    {"a lone point reads as 0", kOut, {}, {u"2012-03-05 10:00:00", u"."}, "每次转出的金额不能小于1元.", IDCANCEL,
     kSeed},
    {"a withdrawal above 1000亿", kOut, {}, {u"2012-03-05 10:00:00", u"100000000001"},
     "每次转出的金额不能大于1000亿.", IDCANCEL, kSeed},
    {"a date before 1970 is only logged", kIn, {}, {u"1969-12-31 10:00:00", u"300"}, "", IDCANCEL, kSeed, IDYES,
     nullptr, "", u"日期范围不合理."},
    {"a date after 2038 is only logged", kIn, {}, {u"2039-01-01 10:00:00", u"300"}, "", IDCANCEL, kSeed, IDYES,
     nullptr, "", u"日期范围不合理."},
    {"a withdrawal remark of 250", kOut, {}, {u"2012-03-05 10:00:00", u"300", kRemark250},
     "您确定要转出资金300.00元吗?", IDOK, kSeed + u"2012-03-05 10:00:00|1|300|" + kRemark250 + u";"},
    {"a withdrawal remark of 251", kOut, {}, {u"2012-03-05 10:00:00", u"300", kRemark251}, kTooLong, IDCANCEL,
     kSeed},
    {"a deposit remark of 250", kIn, {}, {u"2012-03-05 10:00:00", u"300", kRemark250}, "您确定要转入资金300.00元吗?",
     IDOK, kSeed + u"2012-03-05 10:00:00|0|300|" + kRemark250 + u";"},
    // Unchecked, the ledger would refuse it only after the user confirmed.
    {"a deposit remark of 251 is refused before the question", kIn, {},
     {u"2012-03-05 10:00:00", u"300", kRemark251}, kTooLong, IDCANCEL, kSeed},
    {"No to the question keeps the dialog open", kIn, {}, {u"2012-03-05 10:00:00", u"300"},
     "您确定要转入资金300.00元吗?", IDCANCEL, kSeed, IDNO},
    {"an earlier deposit while the account is unmodified", kIn, {}, {u"2012-03-01 10:00:00", u"300"},
     "您确定要转入资金300.00元吗?", IDOK, u"2012-03-01 10:00:00|0|300|;" + kSeed, IDYES, u"2012-03-04 09:30:05"},
    {"an earlier deposit once the account was modified", kIn, {}, {u"2012-03-01 10:00:00", u"300"},
     " 资金转入时间早于帐户创建时间且交易记录不全，不能进行此操作！", IDCANCEL, kSeed, IDYES, u"2012-03-04 10:00:00"},
    {"an earlier withdrawal even while the account is unmodified", kOut, {}, {u"2012-03-01 10:00:00", u"300"},
     "资金转出时间早于帐户创建时间", IDCANCEL, kSeed, IDYES, u"2012-03-04 09:30:05"},
    // The ledger used to call it a muddle: "处理转出业务时发生错误:业务处理逻辑混乱!\n".
    {"a withdrawal above the cash is refused by the ledger as short of cash and still ends the dialog", kOut, {},
     {u"2012-03-05 10:00:00", u"1500"},
     "您确定要转出资金1500.00元吗?|该操作会导致可用资金不足，转出1500.00元，可用资金1000.00元!", IDOK, kSeed},
    {"a modification without a change", kIn, kSeedEntry, {}, "未做任何修改！", IDCANCEL, kSeed, IDYES, nullptr,
     "2012-03-04 10:00:00|1000.00|"},
    {"a change of the remark alone asks", kIn, kSeedEntry, {.remark = u"工资"}, "只修改了注释，是否继续？", IDOK,
     u"2012-03-04 10:00:00|0|1000|工资;"},
    {"No to the remark question keeps the dialog open", kIn, kSeedEntry, {.remark = u"工资"},
     "只修改了注释，是否继续？", IDCANCEL, kSeed, IDNO},
    {"a changed amount and time replace the record without a question", kIn, kSeedEntry,
     {u"2012-03-04 11:00:00", u"1500"}, "", IDOK, u"2012-03-04 11:00:00|0|1500|;"},
};
// clang-format on

class CashDialogTest : public Testing::CashAccountTest, public ::testing::WithParamInterface<CashCase> {
 protected:
  void SetUp() override {
    CashAccountTest::SetUp();
    ASSERT_EQ(Testing::EnterCash(Account(), kIn, 1000, 20120304, 100000), 0);
    // Reads the seed back the way the cases do. A fatal failure here keeps the test body from
    // running on a wrong starting state.
    ASSERT_EQ(CashRows().Str(), kSeed);
  }
  dialogtest::OwnerWnd owner;
};

// One body serves all cases, so what a case leaves out is either not typed or not compared.
TEST_P(CashDialogTest, StoresWhatTheChecksAndTheUserAccept) {
  const CashCase& c = GetParam();
  const CCashTransferDlg::Variant& ids = VariantOf(c.dialog);
  // Has to precede the dialog run, since the check of early entries depends on it. With 09:30:05,
  // the creation time, a deposit on 2012-03-01 is accepted; with 10:00:00 the same deposit is
  // refused.
  if (c.modifyTime) Account().SetModifyDateTime(CQnAMDateTime(CString(c.modifyTime)));
  std::string shown;
  const Step act = [&c, &ids, &shown](HWND dialog) {
    // Read before anything is typed, or the preset values would already be overwritten.
    shown = ShownEntry(dialog, ids);
    if (c.typed.stamp) {
      const CQnAMDateTime when{CString(c.typed.stamp)};
      SetPicker(dialog, ids.dateId, when);
      SetPicker(dialog, ids.timeId, when);
    }
    if (c.typed.amount) ::SetWindowText(::GetDlgItem(dialog, static_cast<int>(ids.amountId)), c.typed.amount);
    if (c.typed.remark)
      ::SetWindowText(::GetDlgItem(dialog, static_cast<int>(ids.remarkId)), CString(c.typed.remark->c_str()));
  };
  std::unique_ptr<CCashTransferDlg> dialog;
  if (c.dialog == kIn)
    dialog = std::make_unique<CDepositFundDlg>(&owner);
  else
    dialog = std::make_unique<CWithdrawFundDlg>(&owner);
  // The preset must be in place before the dialog runs, because the step reads the shown entry
  // first.
  if (c.preset) PresetCashEdit(*dialog, *c.preset);
  const TempLog log;
  const Testing::MessageAnswerer boxes(c.questionAnswer);
  // IDOK does not prove that anything was stored: the withdrawal of 1500 against 1000 ends with
  // IDOK though the ledger refused it. The row comparison below settles that.
  EXPECT_EQ(RunAct(*dialog, act), c.result);
  EXPECT_EQ(Joined(boxes.texts), c.boxes);
  EXPECT_EQ(CashRows().Str(), c.rows);
  if (!c.shown.empty()) EXPECT_EQ(shown, c.shown);
  // Checked just for the dates outside the range, where no box appears and the log is the one
  // visible sign of the refusal.
  if (c.logged) EXPECT_THAT(log.Messages(), ::testing::Contains(std::u16string(c.logged)));
}

INSTANTIATE_TEST_SUITE_P(Cases, CashDialogTest, ::testing::ValuesIn(kCashCases));

}  // namespace
}  // namespace Qn::AM::UI::DLG::CashDialogsTest
