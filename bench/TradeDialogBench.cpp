// The buy dialog of a listed fund on the ten-year ledger account, its
// holdings rewritten to 300 rows, on the headless backend with the account
// open in the login session as after a logon.
//
// A keystroke in the quantity box: the character typed (or taken back) and
// the automatic fee the change recomputes. And OK up to its question: the
// entry read and checked, the holding projected and the question composed,
// answered No. Goal: each under 20 ms.
#include <benchmark/benchmark.h>

#include "bench/AnchorPair.h"
#include "bench/LedgerAccountLogon.h"
#include "bench/LedgerBenchHoldings.h"
#include "bench/LedgerTenYearAccount.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/controls/DateTime.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/windows/CBuyStockDlg.h"
#include "portfolio/windows/DialogPickers.h"

namespace {

using LedgerBench::AddDays;
using Qn::AM::UI::DLG::CBuyStockDlg;

constexpr size_t kHoldings = 300;

// The dialog, modeless, on the first listed fund of the account's holdings,
// dated tomorrow with its price and quantity typed.
struct BuyDialog : LedgerBench::AccountLogon {
  BuyDialog() {
    if (!loggedOn || !LedgerBench::ReplaceHoldings(kHoldings)) return;
    dialog.SetSecurity(LedgerBench::HoldingIds(1).front());
    if (!dialog.Create(CBuyStockDlg::IDD, nullptr)) return;
    // Dated tomorrow and priced by hand: the bench's market has no quote of
    // today, and the ledger takes entries for days ahead.
    const SYSTEMTIME day = Qn::AM::UI::DLG::PickerValue(AddDays(Qn::AM::GetServerDate(), 1), 100000);
    for (UINT picker : {CBuyStockDlg::kDateId, CBuyStockDlg::kTimeId})
      ::SendMessage(::GetDlgItem(dialog.m_hWnd, static_cast<int>(picker)), DTM_SETSYSTEMTIME, GDT_VALID,
                    reinterpret_cast<LPARAM>(&day));
    ::SetWindowText(::GetDlgItem(dialog.m_hWnd, static_cast<int>(CBuyStockDlg::kPriceId)), u"100.000");
    quantity = ::GetDlgItem(dialog.m_hWnd, static_cast<int>(CBuyStockDlg::kQuantityId));
    ::SetWindowText(quantity, u"100");
    LedgerBench::PumpMessages();
    ready = quantity && !::GetWindowTextString(::GetDlgItem(dialog.m_hWnd, CBuyStockDlg::kFeeId)).IsEmpty();
  }
  ~BuyDialog() {
    if (::IsWindow(dialog.m_hWnd)) dialog.DestroyWindow();
  }

  CBuyStockDlg dialog;
  HWND quantity = nullptr;
  bool ready = false;
};

void BM_BuyDialogKeystroke(benchmark::State& state) {
  BuyDialog buy;
  if (!buy.ready) return state.SkipWithError("the buy dialog could not be opened on the ledger account");
  bool typing = true;
  for (auto _ : state) {
    state.SetIterationTime(Measure([&] {
                             ::SendMessage(buy.quantity, WM_CHAR, typing ? u'5' : VK_BACK, 0);
                             LedgerBench::PumpMessages();
                           }).seconds);
    typing = !typing;
  }
  state.counters["goal_ms"] = 20;
}
BENCHMARK(BM_BuyDialogKeystroke)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

void BM_BuyDialogQuestion(benchmark::State& state) {
  BuyDialog buy;
  if (!buy.ready) return state.SkipWithError("the buy dialog could not be opened on the ledger account");
  CString asked;
  const MessageBoxHook previous = SetMessageBoxHook([&asked](HWND, const CString& text, const CString&, UINT) {
    asked = text;
    return IDNO;
  });
  for (auto _ : state) {
    asked.Empty();
    state.SetIterationTime(Measure([&] { ::SendMessage(buy.dialog.m_hWnd, WM_COMMAND, IDOK, 0); }).seconds);
    if (asked.Find(u"操作完成后") < 0) {
      state.SkipWithError(("OK did not come to its question with the projection: " + ToUtf8(asked.View())).c_str());
      break;
    }
  }
  SetMessageBoxHook(previous);
  state.counters["goal_ms"] = 20;
}
BENCHMARK(BM_BuyDialogQuestion)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);

}  // namespace
