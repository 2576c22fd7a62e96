#pragma once
// A fresh ledger whose account "Growth" (created 2012-03-04 09:30:05) is the
// login session's current account, for the cash dialogs and the cash page.
// Their scripted person runs on the thread's timers, which a standing
// simulated clock never fires: a ticker thread moves the clock on, a few
// simulated minutes a test at most, so every entry stays on known days.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/Window.h"
#include "platform/gui/controls/DateTime.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/tests/ClockTicker.h"
#include "portfolio/tests/LedgerAccountFixture.h"
#include "portfolio/tests/LedgerAccountTables.h"
#include "portfolio/tests/LedgerDbFixture.h"
#include "portfolio/windows/CCashTransferDlg.h"
#include "portfolio/windows/DialogPickers.h"

namespace Qn::AM::Testing {

class CashAccountTest : public CurrentAccountTest {
 protected:
  static LC::CAssetAccount& Account() { return *CLoginSession::GetInstance()->GetCurrentAccount(); }

  // The account's cash rows, oldest first: "date|type|amount|remark;".
  CString CashRows() {
    return Records(u"select F_DATE, F_TYPE, F_SUM, F_REMARK from " + Account().GetEventTableName(0) +
                   u" order by F_DATE");
  }

  SimulatedClock clock{SYSTEMTIME{2012, 3, 0, 4, 9, 30, 5, 0}};

 private:
  ClockTicker m_ticker{clock};
};

// What a cash dialog shows: the date of its date picker with the time of its
// time picker, the amount and the remark, as "yyyy-mm-dd hh:mm:ss|amount|remark".
inline std::string ShownEntry(HWND dialog, const UI::DLG::CCashTransferDlg::Variant& ids) {
  const auto picked = [dialog](UINT id) {
    SYSTEMTIME value{};
    ::SendMessage(::GetDlgItem(dialog, static_cast<int>(id)), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value));
    return value;
  };
  const SYSTEMTIME date = picked(ids.dateId);
  const SYSTEMTIME time = picked(ids.timeId);
  const CQnAMDateTime when(UI::DLG::PickerDate(date), UI::DLG::PickerTime(time));
  const auto text = [dialog](UINT id) {
    return ToUtf8(::GetWindowTextString(::GetDlgItem(dialog, static_cast<int>(id))).GetString());
  };
  return ToUtf8(when.Format().GetString()) + "|" + text(ids.amountId) + "|" + text(ids.remarkId);
}

}  // namespace Qn::AM::Testing
