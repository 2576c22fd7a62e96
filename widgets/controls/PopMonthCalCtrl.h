#pragma once
// A month calendar dropped down at a screen point for one day. The caller
// owns the object and calls PopWindow with the point, a start date
// (yyyymmdd) and the window that wants the answer; a chosen day comes to
// that window as a posted PopPicker::kAnswerMessage (1051) with wParam 1 and
// the date in lParam. Cancelling (Escape, activating another window) only
// hides the pop-up. The window stays for the next PopWindow.
#include <memory>

#include "platform/mfc/CMonthCalCtrl.h"
#include "widgets/controls/PopPicker.h"

class PopMonthCalCtrl : public CWnd {
  DECLARE_DYNAMIC(PopMonthCalCtrl)

 public:
  static constexpr int kWidth = 269;
  static constexpr int kHeight = 178;

  PopMonthCalCtrl();
  ~PopMonthCalCtrl() override;

  int GetDate() const { return m_date; }
  // Stores the date and, when the calendar exists, selects it there without
  // telling anyone; answers the previous value. A number that is no date is
  // stored but leaves the calendar's selection as it was.
  int SetDate(int date);
  void PopWindow(CPoint point, CWnd* owner) { PopWindow(point, GetDate(), owner); }
  // Shows the calendar at the point (screen coordinates) inside the owner's
  // top-level window with the date selected. Nothing happens when the
  // window cannot be made.
  void PopWindow(CPoint point, int date, CWnd* owner);

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int m_date;
  std::unique_ptr<CMonthCalCtrl> m_calendar;
  CWnd* m_owner = nullptr;  // not owned
  bool m_notify = true;     // false while SetDate selects a day

 private:
  // Escape cancels, Enter chooses the calendar's selection; true for those.
  bool OnKey(UINT vk);
};
