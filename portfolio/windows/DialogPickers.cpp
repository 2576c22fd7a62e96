/*
 * Converts between the pickers' SYSTEMTIME and the ledger's date and time numbers, and reads an
 * entry's two pickers as one. Each picker's value has to pass IsStorableTime before a number is
 * handed out.
 */
#include "portfolio/windows/DialogPickers.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "platform/gui/controls/DateTime.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Window.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerTextChecks.h"

namespace Qn::AM::UI::DLG {

// 5 March 2024 gives 2024 * 10000 + 3 * 100 + 5 = 20240305.
int PickerDate(const SYSTEMTIME& value) { return value.wYear * 10000 + value.wMonth * 100 + value.wDay; }
// 09:05:07 gives 90507; the leading zero is lost, which PickerValue allows for.
int PickerTime(const SYSTEMTIME& value) { return value.wHour * 10000 + value.wMinute * 100 + value.wSecond; }

// Takes the digits apart again: 20240305 / 100 % 100 is month 3, and 90507 / 10000 is hour 9. The
// day of the week and the milliseconds stay 0.
SYSTEMTIME PickerValue(int date, int time) {
  SYSTEMTIME value{};
  value.wYear = static_cast<WORD>(date / 10000);
  value.wMonth = static_cast<WORD>(date / 100 % 100);
  value.wDay = static_cast<WORD>(date % 100);
  value.wHour = static_cast<WORD>(time / 10000);
  value.wMinute = static_cast<WORD>(time / 100 % 100);
  value.wSecond = static_cast<WORD>(time % 100);
  return value;
}

bool IsStorableTime(const SYSTEMTIME& value) {
  const int64_t seconds =
      CQnAMDateTime(PickerDate(value), PickerTime(value)).ToTime().GetTime();
  // The sign is tested first, so a time before 1970 is refused without asking IsValidTimeValue.
  return seconds >= 0 && IsValidTimeValue(&seconds);
}

bool ReadPickerDateTime(HWND dialog, UINT dateId, UINT timeId, int& date, int& time) {
  HWND datePicker = ::GetDlgItem(dialog, static_cast<int>(dateId));
  HWND timePicker = ::GetDlgItem(dialog, static_cast<int>(timeId));
  if (!datePicker || !timePicker) {
    Portfolio::CQnAMModule::LogMsg(u"获取日期失败.");
    return false;
  }
  SYSTEMTIME dateValue{};
  SYSTEMTIME timeValue{};
  // Both pickers deliver a full date and time, and each is checked whole, including the half that
  // is not used. The first bad one stops the loop and gets the focus.
  for (auto [picker, value] : {std::pair{datePicker, &dateValue}, std::pair{timePicker, &timeValue}}) {
    if (::SendMessage(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(value)) != GDT_VALID ||
        !IsStorableTime(*value)) {
      Portfolio::CQnAMModule::LogMsg(u"日期范围不合理.");
      ::SetFocus(picker);
      return false;
    }
  }
  // Written only after both pickers passed, so a failed read leaves the caller's values alone.
  date = PickerDate(dateValue);
  time = PickerTime(timeValue);
  return true;
}

void LimitPickerRange(HWND picker) {
  const SYSTEMTIME range[2] = {PickerValue(19700101, 235959), PickerValue(20371231, 235959)};
  ::SendMessage(picker, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range));
}

}  // namespace Qn::AM::UI::DLG
