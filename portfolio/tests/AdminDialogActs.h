#pragma once
// The scripted person of the user and account administration dialog tests:
// buttons pressed, entries typed, and the rows of report lists and drop-down
// lists read and chosen. Each act works on the dialog that is up. A press is
// handled within its act, so a dialog it opens runs the acts that follow
// until it closes, and a ledger run it starts (whose progress window lets
// the script's timer through) finds no act left to run.
#include <deque>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/mfc/CListCtrl.h"
#include "platform/mfc/tests/DialogScript.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/datamanage/LedgerDatabaseUpkeep.h"
#include "portfolio/tests/ClockTicker.h"
#include "portfolio/tests/LedgerAccountFixture.h"
#include "portfolio/tests/LoggedInUser.h"
#include "portfolio/tests/MessageAnswerer.h"
#include "widgets/tests/DialogTestSupport.h"

namespace Qn::AM::Testing {

using dialogtest::Step;

// A click as the button reports it, handled before the act goes on.
inline void Click(HWND dialog, UINT id) {
  ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}
inline Step Press(UINT id) {
  return [id](HWND dialog) { Click(dialog, id); };
}
inline void Type(HWND dialog, UINT id, const CString& text) { ::SetWindowText(::GetDlgItem(dialog, id), text); }
// Types the entries, then presses the button.
inline Step TypeAndPress(std::vector<std::pair<UINT, CString>> entries, UINT button) {
  return [entries, button](HWND dialog) {
    for (const auto& [id, text] : entries) Type(dialog, id, text);
    Click(dialog, button);
  };
}

inline CListCtrl& ReportList(HWND dialog, UINT id) {
  return *static_cast<CListCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, id)));
}
// The first column's texts, or the column's.
inline std::vector<std::u16string> Rows(HWND dialog, UINT id, int column = 0) {
  const CListCtrl& list = ReportList(dialog, id);
  std::vector<std::u16string> rows;
  for (int row = 0; row < list.GetItemCount(); ++row) rows.push_back(list.GetItemText(row, column).Str());
  return rows;
}
// The rows whose first column holds the names become the selection.
inline void SelectRows(HWND dialog, UINT id, const std::vector<const char16_t*>& names) {
  CListCtrl& list = ReportList(dialog, id);
  for (int row = 0; row < list.GetItemCount(); ++row) {
    bool wanted = false;
    for (const char16_t* name : names) wanted |= list.GetItemText(row, 0) == name;
    list.SetItemState(row, wanted ? LVIS_SELECTED : 0, LVIS_SELECTED);
  }
}
inline std::vector<std::u16string> SelectedRows(HWND dialog, UINT id) {
  const CListCtrl& list = ReportList(dialog, id);
  std::vector<std::u16string> rows;
  for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
    rows.push_back(list.GetItemText(row, 0).Str());
  return rows;
}
inline Step SelectAndPress(UINT listId, std::vector<const char16_t*> names, UINT button) {
  return [listId, names, button](HWND dialog) {
    SelectRows(dialog, listId, names);
    Click(dialog, button);
  };
}

// The modal run of the acts: DoModal's answer. After the last act (which
// may act on a dialog the run opened), `atEnd` looks at the dialog and it is
// cancelled: the answer is IDCANCEL unless the dialog ended meanwhile.
inline INT_PTR RunActs(CDialog& dialog, std::deque<Step> acts, Step atEnd = {}) {
  Step last = std::move(acts.back());
  acts.pop_back();
  acts.push_back([&dialog, last, atEnd](HWND hwnd) {
    last(hwnd);
    if (!::IsWindow(dialog.m_hWnd)) return;
    if (atEnd) atEnd(dialog.m_hWnd);
    ::PostMessage(dialog.m_hWnd, WM_COMMAND, IDCANCEL, 0);
  });
  dialogtest::DialogScript script(std::move(acts));
  return dialog.DoModal();
}

// A drop-down list's entries in order.
inline std::vector<std::u16string> Entries(HWND dialog, UINT id) {
  const HWND list = ::GetDlgItem(dialog, id);
  std::vector<std::u16string> entries;
  const int count = static_cast<int>(::SendMessage(list, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    CString entry;
    const int length = static_cast<int>(::SendMessage(list, CB_GETLBTEXTLEN, i, 0));
    ::SendMessage(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry.GetBuffer(length + 1)));
    entry.ReleaseBuffer();
    entries.push_back(entry.Str());
  }
  return entries;
}

// ann (password "Secret") logged in with her default account on a fresh
// ledger beside the demo's market data; message boxes answered Yes; a clock
// that runs for the scripts' timers.
class AdminDialogTest : public LedgerMarketDbTest {
 protected:
  void SetUp() override {
    LedgerMarketDbTest::SetUp();
    ASSERT_TRUE(CreateSystemTables());
    CreateAndLogIn(u"ann");
    m_ticker.emplace(clock);
  }
  void TearDown() override {
    m_ticker.reset();
    CLoginSession::GetInstance()->Logout();
    LedgerMarketDbTest::TearDown();
  }

  dialogtest::OwnerWnd owner;
  MessageAnswerer boxes{IDYES};

 private:
  std::optional<ClockTicker> m_ticker;
};

}  // namespace Qn::AM::Testing
